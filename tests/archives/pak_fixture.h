/*
 * Describes files and folders as a tree of sources, which is then built into an archive and
 * written to disk. Folders take their children ready made, so a tree is put together from the
 * inside out.
 */
#pragma once
// Small archives made by our writer for the tests.
#include <filesystem>
#include <string>
#include <vector>

#include "pak_writer.h"

inline pak_source_t pak_file(std::string name, std::string text, std::uint64_t time = 1000)
{
  pak_source_t s;
  s.name = std::move(name);
  s.data.assign(text.begin(), text.end());
  s.write_time = time;
  return s;
}

inline pak_source_t pak_folder(std::string name, std::vector<pak_source_t> children)
{
  pak_source_t s;
  s.name = std::move(name);
  s.folder = true;
  s.children = std::move(children);
  return s;
}

// Widens byte by byte, so it suits ASCII paths.
inline std::u16string wide(const std::filesystem::path& p)
{
  const std::string s = p.string();
  return std::u16string(s.begin(), s.end());
}

inline std::filesystem::path write_archive(const std::filesystem::path& file, const std::vector<pak_source_t>& root)
{
  pak_write_file(file, pak_build(root));
  return file;
}
