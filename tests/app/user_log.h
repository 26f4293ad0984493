#pragma once
// The game's log as text: it is written in UTF-16; the tests read its
// ASCII characters.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

// Adds to `text` what the log gained past its first `read` bytes and moves
// `read` on, so that a log the game is still writing is read once, not
// again at every look. A log shorter than what was read was begun anew and
// is read from its start. A unit only half written is left for the next call.
inline void follow_utf16_log(const std::filesystem::path& path, std::uintmax_t& read, std::string& text)
{
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  const std::streamoff end = in ? std::streamoff(in.tellg()) : 0;
  if (end < 0 || std::uintmax_t(end) < read) {
    read = 0;
    text.clear();
  }
  // The first unit is the byte-order mark.
  const std::uintmax_t from = read < 2 ? 2 : read;
  if (std::uintmax_t(end) < from + 2) return;
  std::string bytes((std::uintmax_t(end) - from) & ~std::uintmax_t(1), '\0');
  in.seekg(std::streamoff(from));
  if (!in.read(bytes.data(), std::streamsize(bytes.size()))) return;
  for (size_t i = 0; i + 1 < bytes.size(); i += 2)
    if (bytes[i + 1] == 0) text.push_back(bytes[i]);
  read = from + bytes.size();
}

inline std::string read_utf16_log(const std::filesystem::path& path)
{
  std::uintmax_t read = 0;
  std::string text;
  follow_utf16_log(path, read, text);
  return text;
}
