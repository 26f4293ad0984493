/*
 * Carries out whole-file copy, delete and attribute calls on POSIX files and reports failures
 * through the last error. Wide paths first pass through native, which converts them and matches
 * the case of existing names. CopyFileW checks source and target, then leaves the work to
 * copy_through_temporary, which fills a temporary file and renames it into place. Two process-wide
 * hooks let tests inject errors into copy and delete and replace the wait in Sleep; they are not
 * guarded by a lock.
 */
#include "platform/file_operations.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <thread>
#include <utility>

#include "platform/last_error.h"

namespace {

std::function<DWORD(file_operation, std::u16string_view)>& fault_hook()
{
  // A function-local static is built on first use, so the hook can be set even during static
  // initialisation.
  static std::function<DWORD(file_operation, std::u16string_view)> hook;
  return hook;
}

std::function<void(DWORD)>& sleep_hook()
{
  static std::function<void(DWORD)> hook;
  return hook;
}

BOOL fail(DWORD error)
{
  SetLastError(error);
  return FALSE;
}

// The injected error of a test, 0 without one.
DWORD injected(file_operation op, const char16_t* path) { return fault_hook() ? fault_hook()(op, path) : 0; }

std::string native(const char16_t* path) { return native_fs::match_case(native_fs::native_path(path)); }

// A missing file when its folder exists, a missing path otherwise.
DWORD missing_error(const std::string& path)
{
  struct stat st {};
  const std::string folder = native_fs::folder_of(path);
  return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
}

DWORD errno_error(const std::string& path)
{
  // errno has to be that of the call that just failed, so nothing may come between that call and
  // this one. Only ENOENT needs the path, to tell a missing file from a missing folder.
  return errno == ENOENT ? missing_error(path) : win32_error_from_errno(errno);
}

class descriptor {
 public:
  explicit descriptor(int fd) : fd_(fd) {}
  ~descriptor()
  {
    if (fd_ >= 0) ::close(fd_);
  }
  descriptor(const descriptor&) = delete;
  descriptor& operator=(const descriptor&) = delete;
  int get() const { return fd_; }
  bool close()
  {
    // The descriptor is given up before closing, so the destructor does not close the same number
    // again, even when close fails.
    const int fd = std::exchange(fd_, -1);
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

// Copies the open source into a fresh temporary file beside the target and
// renames it over the target. ERROR_SUCCESS or the failure.
DWORD copy_through_temporary(int source, const struct stat& source_info, const std::string& target)
{
  DWORD error = 0;
  // The temporary file sits in the target's folder because rename cannot cross file systems.
  const std::string temp = native_fs::create_temp_file(native_fs::folder_of(target), "TLX", &error);
  if (temp.empty()) return error;
  descriptor out(::open(temp.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC));
  bool ok = out.get() >= 0;
  char buffer[65536];
  while (ok) {
    const ssize_t n = ::read(source, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // Zero is the end of the source and means success; a negative count is a read error.
      ok = n == 0;
      break;
    }
    ok = native_fs::write(out.get(), buffer, static_cast<std::size_t>(n), &error);
  }
  // A failed write has already stored its error; a failed open or read has left only errno.
  if (!ok && error == 0) error = win32_error_from_errno(errno);
  if (ok) {
    // The times are set after the last write, which would otherwise move the modification time
    // again.
    const struct timespec times[2] = {source_info.st_atim, source_info.st_mtim};
    ok = ::fsync(out.get()) == 0 && ::futimens(out.get(), times) == 0;
    if (!ok) error = win32_error_from_errno(errno);
  }
  // close can still report a delayed write error, so it has to succeed before the target is
  // replaced.
  if (ok && !out.close()) {
    ok = false;
    error = win32_error_from_errno(errno);
  }
  if (ok && native_fs::move_replace(temp, target, true, &error)) return ERROR_SUCCESS;
  // Reached on failure only: the temporary file is dropped and the old target is still in place.
  native_fs::remove(temp);
  // The fallback keeps a failed copy from returning 0, which the caller would read as success.
  return error ? error : ERROR_GEN_FAILURE;
}

}  // namespace

BOOL CopyFileW(const char16_t* existing, const char16_t* target, BOOL fail_if_exists)
{
  if (!existing || !target || !*existing || !*target) return fail(ERROR_INVALID_PARAMETER);
  if (const DWORD error = injected(file_operation::copy, target)) return fail(error);
  const std::string from = native(existing);
  const std::string to = native(target);
  // O_NONBLOCK keeps the open from hanging on a FIFO without a writer; the fstat below then turns
  // away whatever is not a regular file.
  descriptor source(::open(from.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (source.get() < 0) return fail(errno_error(from));
  struct stat info {};
  if (::fstat(source.get(), &info) != 0) return fail(win32_error_from_errno(errno));
  if (!S_ISREG(info.st_mode)) return fail(ERROR_ACCESS_DENIED);
  struct stat existing_target {};
  if (::stat(to.c_str(), &existing_target) == 0) {
    if (fail_if_exists) return fail(ERROR_FILE_EXISTS);
    if (!S_ISREG(existing_target.st_mode)) return fail(ERROR_ACCESS_DENIED);
  }
  const DWORD error = copy_through_temporary(source.get(), info, to);
  if (error != ERROR_SUCCESS) return fail(error);
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}

BOOL DeleteFileW(const char16_t* path)
{
  if (!path || !*path) return fail(ERROR_PATH_NOT_FOUND);
  if (const DWORD error = injected(file_operation::remove, path)) return fail(error);
  const std::string name = native(path);
  struct stat st {};
  // lstat looks at the name itself, so a symbolic link to a folder is not taken for a folder and
  // only the link is unlinked.
  if (::lstat(name.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return fail(ERROR_ACCESS_DENIED);
  if (::unlink(name.c_str()) != 0) return fail(errno_error(name));
  // The removal is a change to the folder, so the folder is what gets flushed.
  native_fs::flush_folder(native_fs::folder_of(name));
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}

BOOL SetFileAttributesW(const char16_t* path, DWORD)
{
  if (!path || !*path) return fail(ERROR_PATH_NOT_FOUND);
  const std::string name = native(path);
  struct stat st {};
  if (::stat(name.c_str(), &st) != 0) return fail(errno_error(name));
  // Only a file without the owner's write bit is changed, and its other mode bits stay. Folders
  // are left alone and count as success.
  if (!S_ISDIR(st.st_mode) && !(st.st_mode & S_IWUSR) && ::chmod(name.c_str(), st.st_mode | S_IWUSR) != 0)
    return fail(win32_error_from_errno(errno));
  return TRUE;
}

DWORD GetFileAttributesW(const char16_t* path)
{
  if (!path || !*path) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return INVALID_FILE_ATTRIBUTES;
  }
  const std::string name = native(path);
  struct stat st {};
  if (::stat(name.c_str(), &st) != 0) {
    SetLastError(errno_error(name));
    return INVALID_FILE_ATTRIBUTES;
  }
  return S_ISDIR(st.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
}

void Sleep(DWORD milliseconds)
{
  if (sleep_hook()) {
    sleep_hook()(milliseconds);
    return;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void set_file_fault_hook(std::function<DWORD(file_operation, std::u16string_view)> hook)
{
  fault_hook() = std::move(hook);
}

void set_sleep_hook(std::function<void(DWORD)> hook) { sleep_hook() = std::move(hook); }
