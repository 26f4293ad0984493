#pragma once
// The text form of a save file for `save dump`.
#include <cstddef>
#include <cstdint>
#include <string>

// Describes the file's bytes; false with the failed check in `text` when
// they are not a save image.
bool DumpSaveFile(const uint8_t* bytes, size_t size, std::string& text);
