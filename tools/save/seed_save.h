#pragma once
// Puts a save file into a slot of the game's user folder for a player to
// load, never over a file that is already there.
#include <cstddef>
#include <cstdint>

enum class seed_result { installed, kept, not_a_save, failed };

// The file's bytes become the slot's file when the slot has none; a slot
// with a file (or anything else by that name) keeps it untouched. Bytes that
// are no readable save are refused. The path tables must be set up.
seed_result SeedSaveSlot(const uint8_t* bytes, size_t size, int slot);
