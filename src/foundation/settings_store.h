#pragma once
// The settings store in place of the current user's registry. A key path
// "Software\<maker>\<product>[\<sub-key>]" names one file in the folder
// <config home>/<maker>/<product>/ (see user_folders.h): "@" for the key
// itself, else the sub-key folded to lower case with every character outside
// [a-z0-9_-] written as %XXXX, so no key name can leave that folder. Key and
// value names compare without case. Every change rewrites the key's file
// atomically (temporary file, fsync, rename, folder fsync; see
// settings_write.h for a change without the syncs). Results are Win32
// error numbers. settings_key_file.h names the file of a key.
#include <cstdint>
#include <string_view>
#include <vector>

#include "foundation/settings_write.h"
#include "platform/win_types.h"

constexpr DWORD REG_NONE = 0;
constexpr DWORD REG_SZ = 1;
constexpr DWORD REG_EXPAND_SZ = 2;
constexpr DWORD REG_BINARY = 3;
constexpr DWORD REG_DWORD = 4;
constexpr DWORD REG_DWORD_BIG_ENDIAN = 5;
constexpr DWORD REG_MULTI_SZ = 7;
constexpr DWORD REG_QWORD = 11;

// ERROR_SUCCESS when the key exists, ERROR_FILE_NOT_FOUND when not.
DWORD settings_open_key(std::u16string_view key_path);
// Creates the key (and its folders) when missing.
DWORD settings_create_key(std::u16string_view key_path);
// ERROR_FILE_NOT_FOUND for a missing key or value.
DWORD settings_query_value(std::u16string_view key_path, std::u16string_view name, DWORD* type,
                           std::vector<std::uint8_t>* data);
// Creates the key when missing and stores the value.
DWORD settings_set_value(std::u16string_view key_path, std::u16string_view name, DWORD type, const void* data,
                         DWORD size, settings_write write = settings_write::flushed);
// ERROR_FILE_NOT_FOUND for a missing key or value.
DWORD settings_delete_value(std::u16string_view key_path, std::u16string_view name);
