#pragma once
// Builds `*.pak` archives: the tree of entries is packed into one archive of
// format version 0.1 (UTF-8 names), each file one raw deflate stream.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct pak_source_t {
  std::string name;  // one UTF-8 path component
  bool folder = false;
  std::vector<std::uint8_t> data;
  std::uint64_t write_time = 0;  // FILETIME: 100 ns units since 1601
  std::vector<pak_source_t> children;
};

// The entries of a folder on disk, sub-folders (the "lang_" folders among
// them) included, each level sorted by name. Throws std::runtime_error.
std::vector<pak_source_t> pak_tree_from_folder(const std::filesystem::path& folder);

// The whole archive in memory. Throws std::runtime_error.
std::vector<std::uint8_t> pak_build(const std::vector<pak_source_t>& root);

// Writes the archive beside `file` and moves it into place. Throws std::runtime_error.
void pak_write_file(const std::filesystem::path& file, const std::vector<std::uint8_t>& archive);

std::uint64_t filetime_from(std::filesystem::file_time_type t);
