#pragma once
// The two files of what the player has seen, kept beside the saves: the
// read messages (a bitmap per script) and the seen choices (per script and
// choice point, the values chosen there). Integers are little-endian; a
// script's name is UTF-16 with its terminating zero.
//
//   read messages: u32 entries; per entry: name, u32 n, n bitmap bytes
//   seen choices:  u32 entries; per entry: name, u32 points; per point:
//                  u32 values, the values as u32
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Message numbers and choice points run from 0 to this; larger ones are
// refused, so that neither a script nor a file can make a store grow
// without bound.
inline constexpr std::int32_t kLargestMarkNumber = 1048575;

struct ReadMarkEntry {
  std::u16string name;
  std::vector<std::uint8_t> bits;  // bit n of byte n / 8: message n read
  bool operator==(const ReadMarkEntry&) const = default;
};

struct SeenChoiceEntry {
  std::u16string name;
  std::vector<std::vector<std::uint32_t>> points;  // values chosen per point
  bool operator==(const SeenChoiceEntry&) const = default;
};

// False, leaving `out` alone, when a count or a length runs past the bytes
// or past the largest number.
bool ParseReadMarks(const std::uint8_t* data, std::size_t size, std::vector<ReadMarkEntry>& out);
bool ParseSeenChoices(const std::uint8_t* data, std::size_t size, std::vector<SeenChoiceEntry>& out);

std::vector<std::uint8_t> WriteReadMarks(const std::vector<ReadMarkEntry>& entries);
std::vector<std::uint8_t> WriteSeenChoices(const std::vector<SeenChoiceEntry>& entries);

// The script's name as both stores key it: the path's last part without
// its extension.
std::u16string ScriptNameOfPath(std::u16string_view path);
