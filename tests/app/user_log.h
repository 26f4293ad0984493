#pragma once
// The game's log as text: it is written in UTF-16; the tests read its
// ASCII characters.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

inline std::string read_utf16_log(const std::filesystem::path& path)
{
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), {});
  std::string ascii;
  for (size_t i = 2; i + 1 < bytes.size(); i += 2)
    if (bytes[i + 1] == 0) ascii.push_back(bytes[i]);
  return ascii;
}
