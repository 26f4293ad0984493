#pragma once
// Files placed in the test program's own folder, where resource paths start.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/module.h"
#include "support/temp_folder.h"

// Test processes run side by side and share the program folder: a file is
// replaced by a rename, so that no reader sees it half written.
inline void write_program_file(const std::string& relative, const std::string& bytes)
{
  const std::u16string& folder = program_folder();
  const std::filesystem::path target = std::filesystem::path(std::string(folder.begin(), folder.end())) / relative;
  if (std::filesystem::exists(target) && temp_folder::read(target) == bytes) return;
  std::filesystem::path temporary = target;
  temporary += "." + std::to_string(::getpid()) + ".tmp";
  temp_folder::write(temporary, bytes);
  std::filesystem::rename(temporary, target);
}

// A file name of this test process alone, for a file whose bytes differ
// from test to test: another process could replace a shared one between
// this process's write and its read.
inline std::string process_file_name(const std::string& base) { return base + "_" + std::to_string(::getpid()); }
