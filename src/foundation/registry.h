#pragma once
// Single values under the current user's key "Software\TallimoWorks\dorvani_3_trial"
// or one of its sub-keys ("main", "voice", "custom"), kept by the settings
// store. A null or empty sub-key means the key itself. Failures are reported
// by the result alone.
#include "foundation/settings_store.h"
#include "platform/win_types.h"

BOOL RegistryValueExists(const char16_t* sub_key, const char16_t* name);
// A maximum of 0 means none: the buffer must hold the whole value. A stored
// value larger than a given maximum is not read at all.
BOOL ReadRegistryValue(const char16_t* sub_key, const char16_t* name, void* buffer, DWORD maximum, DWORD* size);
BOOL WriteRegistryValue(const char16_t* sub_key, const char16_t* name, DWORD type, const void* data, DWORD size,
                        settings_write write = settings_write::flushed);
// A size of 0 takes the size the type implies (4 for DWORDs, 8 for QWORDs, else 0).
BOOL WriteRegistryValueSized(const char16_t* sub_key, const char16_t* name, DWORD type, const void* data, DWORD size);
BOOL WriteRegistryDword(DWORD value, const char16_t* sub_key, const char16_t* name,
                        settings_write write = settings_write::flushed);
// -1 when the value equals the default and none is stored (nothing written),
// else the result of WriteRegistryDword.
int WriteRegistryDwordUnlessDefault(DWORD value, DWORD default_value, const char16_t* sub_key, const char16_t* name);
// 1 when the value is gone afterwards (a missing key or value included).
BOOL DeleteRegistryValue(const char16_t* sub_key, const char16_t* name);

// The key-assignment table "KeyCustom" under "custom": twelve entries, read
// from the store until a read succeeds, then kept for the run.
inline constexpr int key_custom_entries = 12;
DWORD GetKeyCustom(int entry);
