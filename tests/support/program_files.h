#pragma once
// Files placed in the test program's own folder, where resource paths start.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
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

// Held by a test that writes program files under a name other tests write
// with other bytes (a demo picture's name for a test's own picture), from
// before it writes them until it no longer reads them: otherwise a test
// running side by side may replace them in between, and the first test draws
// the other's picture.
class program_files_lock {
 public:
  program_files_lock()
      : fd_(::open((std::string(program_folder().begin(), program_folder().end()) + ".program_files.lock").c_str(),
                   O_RDWR | O_CREAT | O_CLOEXEC, 0644))
  {
    if (fd_ >= 0)
      while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {}
  }
  ~program_files_lock()
  {
    if (fd_ >= 0) ::close(fd_);
  }
  program_files_lock(const program_files_lock&) = delete;
  program_files_lock& operator=(const program_files_lock&) = delete;

 private:
  int fd_;
};

// A file name of this test process alone, for a file whose bytes differ
// from test to test: another process could replace a shared one between
// this process's write and its read.
inline std::string process_file_name(const std::string& base) { return base + "_" + std::to_string(::getpid()); }
