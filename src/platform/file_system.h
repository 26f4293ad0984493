// File-system calls in the shape the file layer expects. Paths come in as
// the program's wide paths (backslashes allowed) and are used as UTF-8 with
// '/' separators. Failures report Win32 error numbers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/win_types.h"

constexpr DWORD GENERIC_READ = 0x80000000u;
constexpr DWORD GENERIC_WRITE = 0x40000000u;
constexpr DWORD FILE_APPEND_DATA = 0x0004;  // every write goes to the end
constexpr DWORD FILE_SHARE_READ = 1;
constexpr DWORD FILE_SHARE_WRITE = 2;
constexpr DWORD CREATE_NEW = 1;
constexpr DWORD CREATE_ALWAYS = 2;
constexpr DWORD OPEN_EXISTING = 3;
constexpr DWORD OPEN_ALWAYS = 4;
constexpr DWORD TRUNCATE_EXISTING = 5;
constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;
constexpr DWORD FILE_FLAG_RANDOM_ACCESS = 0x10000000u;
constexpr DWORD FILE_FLAG_SEQUENTIAL_SCAN = 0x08000000u;
constexpr DWORD MOVEFILE_REPLACE_EXISTING = 1;
constexpr DWORD MOVEFILE_COPY_ALLOWED = 2;
constexpr DWORD MOVEFILE_WRITE_THROUGH = 8;

namespace native_fs {

// UTF-8 with '/' separators.
std::string native_path(std::u16string_view path);
std::u16string wide_path(std::string_view native);

// True for a path that starts at the root ("/…", or "\…" in program form).
bool is_absolute(std::u16string_view path);

// The existing path that matches native without regard to ASCII case, one
// component at a time; the input itself when no such path exists.
std::string match_case(const std::string& native);

struct file_info {
  bool is_folder;
  std::uint64_t size;
  FILETIME last_write;
};
// ERROR_SUCCESS and the information, or the error.
DWORD query(const std::string& native, file_info& info);

// A file descriptor, or -1 with the error stored in *error. Only regular
// files open: a folder, FIFO or device in their place is ERROR_ACCESS_DENIED
// at once, never a wait.
int open(const std::string& native, DWORD access, DWORD disposition, DWORD flags, DWORD* error);
bool read(int fd, void* buffer, std::size_t size, std::size_t* done, DWORD* error);
bool write(int fd, const void* data, std::size_t size, DWORD* error);
bool seek(int fd, std::int64_t offset, int whence, std::int64_t* position, DWORD* error);
bool flush(int fd, DWORD* error);
bool close(int fd, DWORD* error);
// Exactly `size` bytes from `offset`, without moving the file position;
// false when the file ends first or a read fails.
bool read_at(int fd, std::uint64_t offset, void* buffer, std::size_t size);

// The whole content of a regular file, refused as open() refuses, and when
// larger than maximum bytes (ERROR_FILE_TOO_LARGE).
bool read_whole_file(const std::string& native, std::string& bytes, std::uint64_t maximum, DWORD* error);

// Creates the folder and its missing parents.
bool create_folders(const std::string& native, DWORD* error);

// Creates a unique empty file "<prefix><hex>.tmp" in folder; empty on failure.
std::string create_temp_file(const std::string& folder, const char* prefix, DWORD* error);

// Renames from over to; with write_through, the folder entry is flushed too.
bool move_replace(const std::string& from, const std::string& to, bool write_through, DWORD* error);
// Renames from to `to` only while nothing stands there (ERROR_FILE_EXISTS
// otherwise): the check and the rename are one step.
bool move_no_replace(const std::string& from, const std::string& to, bool write_through, DWORD* error);
bool remove(const std::string& native);
// Makes the folder's entries durable (after a rename or a delete).
bool flush_folder(const std::string& folder);

// The folder part of a native path (without the trailing '/'), "." for none.
std::string folder_of(const std::string& native);

}  // namespace native_fs
