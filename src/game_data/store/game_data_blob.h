// The whole store at once: the new-game reset of every section and the blob
// that saves and loads them all.
#pragma once

#include <cstdint>
#include <vector>

namespace tobiro::data {

// The new-game reset of every stored section: holders to their reset
// values, the section objects deleted.
void reset_store();
// The latest result back to none; called when a battle system is set up.
void reset_result();
// The reset of all game data, in one fixed order: the section objects are
// dropped, the store takes its new-game values and every table,
// configuration document and cache is released so that its next use
// reloads it. Runs before a saved game is decoded and when the script
// engine starts and shuts down.
void reset_all();

// Reads a blob (one tdx object) after resetting all game data; false when
// the bytes hold no object.
bool decode_game_data(const std::uint8_t* cursor, const std::uint8_t* end);
// Appends the blob; always true.
bool encode_game_data(std::vector<std::uint8_t>& out);

}  // namespace tobiro::data
