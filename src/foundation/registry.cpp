/*
 * Reads and writes single values of the user's settings by turning a sub-key and a name into the
 * settings store's full key path. Store errors are reduced to a 0 or 1 result, and the typed
 * writers all go through WriteRegistryValue. GetKeyCustom adds a cached table on top of
 * ReadRegistryValue.
 */
#include "foundation/registry.h"

#include <cstring>
#include <string>
#include <vector>

#include "platform/product_identity.h"
#include "platform/little_endian.h"

namespace {

std::u16string key_path(const char16_t* sub_key)
{
  std::u16string path = std::u16string(u"Software\\") + kMakerAndProduct;
  if (sub_key && *sub_key) {
    path += u'\\';
    path += sub_key;
  }
  return path;
}

// A string view must not be built from a null pointer, so a null name becomes the empty one.
std::u16string_view value_name(const char16_t* name)
{
  return name ? std::u16string_view(name) : std::u16string_view();
}

}  // namespace

BOOL RegistryValueExists(const char16_t* sub_key, const char16_t* name)
{
  return settings_query_value(key_path(sub_key), value_name(name), nullptr, nullptr) == ERROR_SUCCESS ? 1 : 0;
}

BOOL ReadRegistryValue(const char16_t* sub_key, const char16_t* name, void* buffer, DWORD maximum, DWORD* size)
{
  // Cleared first, so that every failure below reports a size of 0.
  if (size) *size = 0;
  std::vector<std::uint8_t> data;
  if (settings_query_value(key_path(sub_key), value_name(name), nullptr, &data) != ERROR_SUCCESS) return 0;
  if (maximum != 0 && data.size() > maximum) return 0;
  // An empty stored value succeeds even without a buffer.
  if (!data.empty()) {
    if (!buffer) return 0;
    std::memcpy(buffer, data.data(), data.size());
  }
  if (size) *size = static_cast<DWORD>(data.size());
  return 1;
}

BOOL WriteRegistryValue(const char16_t* sub_key, const char16_t* name, DWORD type, const void* data, DWORD size,
                        settings_write write)
{
  return settings_set_value(key_path(sub_key), value_name(name), type, data, size, write) == ERROR_SUCCESS ? 1 : 0;
}

BOOL WriteRegistryValueSized(const char16_t* sub_key, const char16_t* name, DWORD type, const void* data, DWORD size)
{
  if (size == 0) {
    if (type == REG_DWORD || type == REG_DWORD_BIG_ENDIAN) size = 4;
    if (type == REG_QWORD) size = 8;
  }
  return WriteRegistryValue(sub_key, name, type, data, size);
}

BOOL WriteRegistryDword(DWORD value, const char16_t* sub_key, const char16_t* name, settings_write write)
{
  // Low byte first whatever the machine's own order: 0x12345678 is stored as 78 56 34 12.
  const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
                                 static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
  return WriteRegistryValue(sub_key, name, REG_DWORD, bytes, 4, write);
}

int WriteRegistryDwordUnlessDefault(DWORD value, DWORD default_value, const char16_t* sub_key, const char16_t* name)
{
  // A stored value is overwritten even by the default; skipping that write would leave the old
  // setting in force.
  if (value == default_value && !RegistryValueExists(sub_key, name)) return -1;
  return WriteRegistryDword(value, sub_key, name);
}

BOOL DeleteRegistryValue(const char16_t* sub_key, const char16_t* name)
{
  const DWORD r = settings_delete_value(key_path(sub_key), value_name(name));
  return r == ERROR_SUCCESS || r == ERROR_FILE_NOT_FOUND ? 1 : 0;
}

DWORD GetKeyCustom(int entry)
{
  // Twelve entries of 4 bytes make 48. The zeros stand for every entry until a read succeeds, and
  // for the tail when the stored value is shorter.
  static std::uint8_t table[key_custom_entries * 4] = {};
  static bool stored = false;
  if (entry < 0 || entry >= key_custom_entries) return 0;
  if (!stored) stored = ReadRegistryValue(u"custom", u"KeyCustom", table, sizeof table, nullptr) != 0;
  const std::uint8_t* p = table + entry * 4;
  return load_le32(p);
}
