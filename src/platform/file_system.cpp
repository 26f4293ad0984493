/*
 * Translates the program's wide paths into UTF-8 POSIX paths and wraps file calls so that errno
 * comes back as Win32 error numbers. A path goes through native_path and then match_case, which
 * finds existing entries whose case differs; the other functions use the native path as given.
 * open yields a descriptor that read, read_at, write, seek and flush work on until close. Where a
 * function takes an error slot, set fills both that slot and the last error.
 */
#include "platform/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>

#include "platform/data_name_fold.h"
#include "platform/last_error.h"
#include "platform/utf.h"

namespace native_fs {
namespace {

void set(DWORD* error, DWORD value)
{
  // The slot is optional; the last error is set either way.
  if (error) *error = value;
  SetLastError(value);
}

DWORD from_errno() { return win32_error_from_errno(errno); }

// ENOENT means a missing file when the folder exists, a missing path otherwise.
DWORD open_error(const std::string& native)
{
  // errno is examined first, since the stat below may overwrite it.
  if (errno != ENOENT) return from_errno();
  struct stat st {};
  const std::string folder = folder_of(native);
  if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return ERROR_PATH_NOT_FOUND;
  return ERROR_FILE_NOT_FOUND;
}

FILETIME to_filetime(const struct timespec& ts)
{
  // 100 ns intervals since 1601-01-01.
  const std::uint64_t t = (static_cast<std::uint64_t>(ts.tv_sec) + 11644473600ull) * 10000000ull +
                          static_cast<std::uint64_t>(ts.tv_nsec) / 100;
  return {static_cast<DWORD>(t), static_cast<DWORD>(t >> 32)};
}

// Whether a folder entry is the wanted name under the data names' case rule,
// unit by unit over their UTF-16 forms.
bool same_loose_name(std::string_view entry, std::u16string_view wanted)
{
  const std::u16string name = wide_path(entry);
  // The case rule maps unit to unit, so names of different length cannot match.
  if (name.size() != wanted.size()) return false;
  for (std::size_t i = 0; i < name.size(); ++i)
    if (upper_data_name_unit(name[i]) != upper_data_name_unit(wanted[i])) return false;
  return true;
}

}  // namespace

std::string native_path(std::u16string_view path)
{
  // The buffer is sized for the longest possible result and then cut to what was written.
  std::string out(utf8_bytes_max(path.size()), '\0');
  out.resize(utf16_to_utf8(path.data(), path.size(), out.data(), out.size()));
  for (char& c : out)
    if (c == '\\') c = '/';
  return out;
}

std::u16string wide_path(std::string_view native)
{
  // UTF-16 never needs more units than UTF-8 has bytes: one byte gives one unit, four bytes give
  // two.
  std::u16string out(native.size(), u'\0');
  out.resize(utf8_to_utf16(native.data(), native.size(), out.data(), out.size()));
  return out;
}

bool is_absolute(std::u16string_view path) { return !path.empty() && (path[0] == u'/' || path[0] == u'\\'); }

std::string match_case(const std::string& native)
{
  struct stat st {};
  // A path that exists as written is returned untouched, so an exact name wins over one that
  // differs in case.
  if (native.empty() || ::lstat(native.c_str(), &st) == 0) return native;
  std::string result;
  std::size_t pos = 0;
  if (native[0] == '/') {
    result = "/";
    pos = 1;
  }
  // Resolves one part at a time. With "tex" on disk, "/data/TEX" grows from "/" to "/data/", then
  // the scan of that folder finds "tex" and the result is "/data/tex".
  while (pos <= native.size()) {
    std::size_t next = native.find('/', pos);
    if (next == std::string::npos) next = native.size();
    const std::string part = native.substr(pos, next - pos);
    // Empty parts are skipped, so "a//b" comes out as "a/b" once the slow path is taken.
    if (!part.empty()) {
      std::string candidate = result + part;
      if (::lstat(candidate.c_str(), &st) != 0 && part != "." && part != "..") {
        DIR* dir = ::opendir(result.empty() ? "." : result.c_str());
        const std::u16string wanted = wide_path(part);
        bool found = false;
        while (dir) {
          const dirent* e = ::readdir(dir);
          if (!e) break;
          // The first match in readdir order is taken; that order is not sorted, so two names that
          // differ only in case have no fixed winner.
          if (same_loose_name(e->d_name, wanted)) {
            candidate = result + e->d_name;
            found = true;
            break;
          }
        }
        if (dir) ::closedir(dir);
        // The rest does not exist yet: keep it as given.
        if (!found) return result + native.substr(pos);
      }
      result = candidate;
      // The slash is added only where the input had one, which also keeps a trailing slash.
      if (next < native.size()) result += '/';
    }
    pos = next + 1;
  }
  return result;
}

DWORD query(const std::string& native, file_info& info)
{
  struct stat st {};
  // stat follows symbolic links, so type, size and time are those of the link's target.
  if (::stat(native.c_str(), &st) != 0) return errno == ENOENT ? open_error(native) : from_errno();
  info.is_folder = S_ISDIR(st.st_mode);
  info.size = static_cast<std::uint64_t>(st.st_size);
  info.last_write = to_filetime(st.st_mtim);
  return ERROR_SUCCESS;
}

int open(const std::string& native, DWORD access, DWORD disposition, DWORD, DWORD* error)
{
  int flags = O_CLOEXEC;
  const bool r = access & GENERIC_READ;
  const bool w = access & (GENERIC_WRITE | FILE_APPEND_DATA);
  // Neither read nor write access asked for still opens the file read-only.
  flags |= (r && w) ? O_RDWR : w ? O_WRONLY : O_RDONLY;
  if (access & FILE_APPEND_DATA) flags |= O_APPEND;
  switch (disposition) {
    case CREATE_NEW:
      flags |= O_CREAT | O_EXCL;
      break;
    case CREATE_ALWAYS:
      flags |= O_CREAT | O_TRUNC;
      break;
    case OPEN_ALWAYS:
      flags |= O_CREAT;
      break;
    case TRUNCATE_EXISTING:
      flags |= O_TRUNC;
      break;
    case OPEN_EXISTING:
      break;
    default:
      set(error, ERROR_INVALID_PARAMETER);
      return -1;
  }
  // Non-blocking until the file is known to be a regular one: opening a FIFO
  // would otherwise wait for a writer forever.
  const int fd = ::open(native.c_str(), flags | O_NONBLOCK, 0644);
  // ENXIO is what a FIFO without a reader gives when opened for writing with O_NONBLOCK. It gets
  // the same answer as other files that are not regular.
  if (fd < 0) {
    set(error, errno == ENXIO ? ERROR_ACCESS_DENIED : open_error(native));
    return -1;
  }
  struct stat st {};
  // F_SETFL replaces the status flags, so passing only O_APPEND removes O_NONBLOCK while appending
  // still works.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || ::fcntl(fd, F_SETFL, flags & O_APPEND) != 0) {
    ::close(fd);
    set(error, ERROR_ACCESS_DENIED);
    return -1;
  }
  set(error, ERROR_SUCCESS);
  return fd;
}

bool read_at(int fd, std::uint64_t offset, void* buffer, std::size_t size)
{
  auto* p = static_cast<std::uint8_t*>(buffer);
  while (size > 0) {
    // pread takes its own offset and leaves the descriptor's position where it was.
    const ssize_t n = ::pread(fd, p, size, static_cast<off_t>(offset));
    if (n < 0 && errno == EINTR) continue;
    // End of file before the full size counts as failure here, unlike in read; the buffer may then
    // be partly filled.
    if (n <= 0) return false;
    p += n;
    offset += static_cast<std::uint64_t>(n);
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

bool read(int fd, void* buffer, std::size_t size, std::size_t* done, DWORD* error)
{
  std::size_t total = 0;
  auto* p = static_cast<char*>(buffer);
  while (total < size) {
    const ssize_t n = ::read(fd, p + total, size - total);
    if (n < 0) {
      if (errno == EINTR) continue;
      if (done) *done = total;
      set(error, from_errno());
      return false;
    }
    // End of file ends the loop and still succeeds, so a caller has to compare *done with the size
    // to notice a short read.
    if (n == 0) break;
    total += static_cast<std::size_t>(n);
  }
  if (done) *done = total;
  return true;
}

bool write(int fd, const void* data, std::size_t size, DWORD* error)
{
  std::size_t total = 0;
  const auto* p = static_cast<const char*>(data);
  while (total < size) {
    // write may take only part of the data, so the loop goes on from the first byte not yet
    // written.
    const ssize_t n = ::write(fd, p + total, size - total);
    if (n < 0) {
      if (errno == EINTR) continue;
      set(error, from_errno());
      return false;
    }
    total += static_cast<std::size_t>(n);
  }
  return true;
}

bool seek(int fd, std::int64_t offset, int whence, std::int64_t* position, DWORD* error)
{
  const off_t r = ::lseek(fd, static_cast<off_t>(offset), whence);
  // lseek answers EINVAL when the position would fall before the start of the file.
  if (r < 0) {
    set(error, errno == EINVAL ? ERROR_NEGATIVE_SEEK : from_errno());
    return false;
  }
  if (position) *position = r;
  return true;
}

bool flush(int fd, DWORD* error)
{
  if (::fsync(fd) != 0) {
    set(error, from_errno());
    return false;
  }
  return true;
}

bool close(int fd, DWORD* error)
{
  if (::close(fd) != 0) {
    set(error, from_errno());
    return false;
  }
  return true;
}

// On success bytes holds the file, on failure it is empty. A file of exactly the maximum size is
// still accepted.
bool read_whole_file(const std::string& native, std::string& bytes, std::uint64_t maximum, DWORD* error)
{
  bytes.clear();
  const int fd = open(native, GENERIC_READ, OPEN_EXISTING, 0, error);
  if (fd < 0) return false;
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0;
  if (!ok) {
    set(error, from_errno());
  } else if (static_cast<std::uint64_t>(st.st_size) > maximum) {
    set(error, ERROR_FILE_TOO_LARGE);
    ok = false;
  } else {
    bytes.resize(static_cast<std::size_t>(st.st_size));
    std::size_t done = 0;
    ok = read(fd, bytes.data(), bytes.size(), &done, error);
    // The file may have shrunk since fstat, so the string is cut to what was really read.
    bytes.resize(done);
  }
  ::close(fd);
  if (!ok) bytes.clear();
  return ok;
}

bool create_folders(const std::string& native, DWORD* error)
{
  std::string partial;
  std::size_t pos = 0;
  // Creates each leading part in turn: "/a/b" gives "", which is skipped, then "/a" and "/a/b". A
  // folder that already exists is fine.
  while (pos <= native.size()) {
    std::size_t next = native.find('/', pos);
    if (next == std::string::npos) next = native.size();
    partial = native.substr(0, next);
    if (!partial.empty() && ::mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) {
      set(error, from_errno());
      return false;
    }
    pos = next + 1;
  }
  // EEXIST also comes from a plain file of that name, so the last check makes sure that a folder
  // is there.
  struct stat st {};
  if (::stat(native.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    set(error, ERROR_PATH_NOT_FOUND);
    return false;
  }
  return true;
}

std::string create_temp_file(const std::string& folder, const char* prefix, DWORD* error)
{
  // Starting at the process id makes it likely that two programs begin with different names; the
  // atomic step gives threads different numbers.
  static std::atomic<unsigned> counter{static_cast<unsigned>(::getpid())};
  for (int attempt = 0; attempt < 65535; ++attempt) {
    char name[32];
    // Prefix "TLX" and counter 0x1A2B give "TLX1A2B.tmp". The buffer has room for a prefix of 23
    // characters; a longer one is cut off.
    std::snprintf(name, sizeof name, "%s%X.tmp", prefix, (counter.fetch_add(1) & 0xFFFFu));
    std::string path = folder + "/" + name;
    // O_EXCL makes the check and the creation one step, so a name in use is never opened. The
    // empty file stays behind to hold the name and is the caller's to fill or remove.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0) {
      ::close(fd);
      return path;
    }
    if (errno != EEXIST) {
      set(error, open_error(path));
      return {};
    }
  }
  set(error, ERROR_FILE_EXISTS);
  return {};
}

bool move_replace(const std::string& from, const std::string& to, bool write_through, DWORD* error)
{
  // rename replaces an existing target in one step, so another process sees either the old file or
  // the new one.
  if (::rename(from.c_str(), to.c_str()) != 0) {
    set(error, from_errno());
    return false;
  }
  // The rename has already happened, so the result of the flush does not change the answer.
  if (write_through) flush_folder(folder_of(to));
  return true;
}

bool move_no_replace(const std::string& from, const std::string& to, bool write_through, DWORD* error)
{
  // RENAME_NOREPLACE makes the kernel refuse an existing target as part of the rename, leaving no
  // gap between a check and the move.
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) != 0) {
    set(error, from_errno());
    return false;
  }
  if (write_through) flush_folder(folder_of(to));
  return true;
}

bool remove(const std::string& native) { return ::unlink(native.c_str()) == 0; }

bool flush_folder(const std::string& folder)
{
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  // Syncing the folder itself makes a new, renamed or removed entry last through a crash.
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

std::string folder_of(const std::string& native)
{
  const std::size_t slash = native.rfind('/');
  // "save.dat" gives ".", "/save.dat" gives "/" and "/a/b" gives "/a", so the result is never
  // empty for these forms and can be opened as a folder.
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return native.substr(0, slash);
}

}  // namespace native_fs
