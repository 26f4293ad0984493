// The file handle wrapper of the file layer.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/file_system.h"
#include "platform/win_types.h"

class _CFile {
 public:
  _CFile() = default;
  _CFile(const _CFile&) = delete;
  _CFile& operator=(const _CFile&) = delete;
  ~_CFile() { close(); }

  // 1 on success, 0 with last_error set. Writing opens create missing folders.
  BOOL open(const char16_t* path, DWORD access, DWORD share, DWORD disposition, DWORD flags);
  BOOL seek(std::int64_t offset);
  BOOL read(void* buffer, std::size_t size, std::size_t* done);
  BOOL write(const void* data, std::size_t size);
  // Flushes the file to the disk when flush is set, then closes it; 0 when
  // nothing was open or a step failed.
  BOOL close(bool flush = true);

  bool is_open() const { return fd_ >= 0; }
  DWORD last_error() const { return last_error_; }
  void set_last_error(DWORD error) { last_error_ = error; }

 private:
  int fd_ = -1;
  DWORD last_error_ = 0;
};
