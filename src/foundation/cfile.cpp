/*
 * Holds one descriptor from open to close over native_fs and turns a failed step into a FALSE
 * result with a stored error code. Reading, writing and seeking need a successful open first;
 * without one they fail with ERROR_INVALID_HANDLE. When they succeed they leave the stored error
 * as it was, so it has meaning only after a failure.
 */
#include "foundation/cfile.h"

#include <cstdio>
#include <string>

BOOL _CFile::open(const char16_t* path, DWORD access, DWORD share, DWORD disposition, DWORD flags)
{
  (void)share;
  if (is_open()) close();
  const std::string native = native_fs::match_case(native_fs::native_path(path ? path : u""));
  DWORD error = 0;
  fd_ = native_fs::open(native, access, disposition, flags, &error);
  // Only a write that failed for want of its folder is tried again, once; the second open sets the
  // error that is reported, so folder_error is dropped.
  if (fd_ < 0 && (access & GENERIC_WRITE) && error == ERROR_PATH_NOT_FOUND) {
    DWORD folder_error = 0;
    native_fs::create_folders(native_fs::folder_of(native), &folder_error);
    fd_ = native_fs::open(native, access, disposition, flags, &error);
  }
  last_error_ = fd_ < 0 ? error : 0;
  return fd_ >= 0;
}

BOOL _CFile::seek(std::int64_t offset)
{
  DWORD error = 0;
  if (fd_ < 0 || !native_fs::seek(fd_, offset, SEEK_SET, nullptr, &error)) {
    last_error_ = fd_ < 0 ? ERROR_INVALID_HANDLE : error;
    return FALSE;
  }
  return TRUE;
}

BOOL _CFile::read(void* buffer, std::size_t size, std::size_t* done)
{
  DWORD error = 0;
  if (fd_ < 0) {
    last_error_ = ERROR_INVALID_HANDLE;
    if (done) *done = 0;
    return FALSE;
  }
  if (!native_fs::read(fd_, buffer, size, done, &error)) {
    last_error_ = error;
    return FALSE;
  }
  return TRUE;
}

BOOL _CFile::write(const void* data, std::size_t size)
{
  DWORD error = 0;
  if (fd_ < 0) {
    last_error_ = ERROR_INVALID_HANDLE;
    return FALSE;
  }
  if (!native_fs::write(fd_, data, size, &error)) {
    last_error_ = error;
    return FALSE;
  }
  return TRUE;
}

BOOL _CFile::close(bool flush)
{
  if (fd_ < 0) return FALSE;
  DWORD error = 0;
  bool ok = true;
  if (flush && !native_fs::flush(fd_, &error)) {
    last_error_ = error;
    ok = false;
  }
  // Runs after a failed flush too, so that the descriptor is released; an error here replaces the
  // flush's.
  if (!native_fs::close(fd_, &error)) {
    last_error_ = error;
    ok = false;
  }
  fd_ = -1;
  return ok ? TRUE : FALSE;
}
