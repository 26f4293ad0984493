/*
 * Copies and deletes files through Windows, trying again while the error is one that a passing
 * holder of the file causes and giving up at once on other errors. A copy whose source is absent
 * turns into a delete, so the destination then matches the source in being absent too. The
 * target's attributes are cleared beforehand, since a read-only file can be neither overwritten
 * nor deleted.
 */
#include "system_menus/save/file_retry.h"

#include "platform/file_operations.h"
#include "platform/last_error.h"

namespace {

constexpr int kAttempts = 10;
constexpr DWORD kRetryWait = 50;

bool busy(DWORD error)
{
  return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION || error == ERROR_USER_MAPPED_FILE;
}

}  // namespace

bool CopyFileRetry(const std::u16string& destination, const std::u16string& source)
{
  if (destination.empty() || source.empty()) return false;
  SetFileAttributesW(destination.c_str(), FILE_ATTRIBUTE_NORMAL);
  for (int attempt = 1; attempt <= kAttempts; ++attempt) {
    if (CopyFileW(source.c_str(), destination.c_str(), FALSE)) return true;
    // Read at once, since later system calls replace the thread's last error.
    const DWORD error = GetLastError();
    if (busy(error)) {
      // No wait follows the last attempt: ten failures cost nine waits, about 450 ms.
      if (attempt < kAttempts) Sleep(kRetryWait);
      continue;
    }
    // Only a source that is truly not there empties the destination.
    const bool source_missing = (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) &&
                                GetFileAttributesW(source.c_str()) == INVALID_FILE_ATTRIBUTES &&
                                (GetLastError() == ERROR_FILE_NOT_FOUND || GetLastError() == ERROR_PATH_NOT_FOUND);
    if (source_missing) return DeleteFileRetry(destination) == 0;
    return false;
  }
  return false;
}

DWORD DeleteFileRetry(const std::u16string& path)
{
  if (path.empty()) return ERROR_PATH_NOT_FOUND;
  DWORD error = 0;
  for (int attempt = 1; attempt <= kAttempts; ++attempt) {
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    if (DeleteFileW(path.c_str())) return 0;
    error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return 0;
    if (!busy(error)) return error;
    if (attempt < kAttempts) Sleep(kRetryWait);
  }
  return error;
}
