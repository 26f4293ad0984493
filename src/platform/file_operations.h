// Whole-file operations in the shape of the Windows calls the save slots
// use: copy with overwrite, delete, attributes. Paths are the program's wide
// paths. Failures set the last error (Win32 numbers) and return FALSE.
#pragma once

#include <functional>
#include <string_view>

#include "platform/file_system.h"
#include "platform/win_types.h"

constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;
constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFFu;

// Copies a regular file. The copy never leaves the target half written: it
// is made as a "TLX" file in the target's folder, flushed, given the
// source's last write time, renamed over the target, and the folder is
// flushed. With fail_if_exists an existing target gives ERROR_FILE_EXISTS.
BOOL CopyFileW(const char16_t* existing, const char16_t* target, BOOL fail_if_exists);
BOOL DeleteFileW(const char16_t* path);
// Makes the file writable for its owner; the attributes have no other form
// here. FALSE for a missing file.
BOOL SetFileAttributesW(const char16_t* path, DWORD attributes);
// FILE_ATTRIBUTE_NORMAL (or FILE_ATTRIBUTE_DIRECTORY) for an existing path,
// INVALID_FILE_ATTRIBUTES with the last error otherwise.
DWORD GetFileAttributesW(const char16_t* path);

// Blocks the thread; the wait between attempts on a busy file.
void Sleep(DWORD milliseconds);

// Test hooks. The fault hook is asked before each copy (with the target)
// and each delete; a nonzero answer fails the call with that error number.
// The sleep hook replaces the real wait. Empty functions restore the plain
// behaviour.
enum class file_operation { copy, remove };
void set_file_fault_hook(std::function<DWORD(file_operation, std::u16string_view path)> hook);
void set_sleep_hook(std::function<void(DWORD milliseconds)> hook);
