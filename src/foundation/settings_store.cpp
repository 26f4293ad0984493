#include "foundation/settings_store.h"

#include <sys/stat.h>
#include <unicode/uchar.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <string>

#include "foundation/file_layer.h"
#include "foundation/log.h"
#include "foundation/settings_key_file.h"
#include "platform/file_system.h"
#include "platform/last_error.h"
#include "platform/user_folders.h"

namespace fs = std::filesystem;

namespace {

// A key file: "GSK1", the value count, then per value the name length in
// UTF-16 units, the name, the type, the data size and the data (little endian).
constexpr char file_magic[4] = {'G', 'S', 'K', '1'};

struct value_t {
  std::u16string name;
  DWORD type = REG_NONE;
  std::vector<std::uint8_t> data;
};

std::mutex& store_mutex()
{
  static std::mutex m;
  return m;
}

char16_t fold(char16_t c)
{
  return static_cast<char16_t>(c >= 0xD800 && c <= 0xDFFF ? c : u_foldCase(c, U_FOLD_CASE_DEFAULT));
}

bool same_name(std::u16string_view a, std::u16string_view b)
{
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (fold(a[i]) != fold(b[i])) return false;
  return true;
}

std::string utf16_ascii(std::u16string_view s)
{
  std::string out;
  for (char16_t c : s) out.push_back(static_cast<char>(c));
  return out;
}

bool plain_ascii_component(std::u16string_view s)
{
  if (s.empty() || s == u"." || s == u"..") return false;
  for (char16_t c : s)
    if (c < 0x21 || c > 0x7E || c == u'/' || c == u'\\') return false;
  return true;
}

std::string encoded_key_name(std::u16string_view sub_key)
{
  if (sub_key.empty()) return "@";
  static const char hex[] = "0123456789abcdef";
  std::string out;
  for (char16_t raw : sub_key) {
    const char16_t c = fold(raw);
    if ((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_' || c == u'-') {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back('%');
      for (int shift = 12; shift >= 0; shift -= 4) out.push_back(hex[(c >> shift) & 0xF]);
    }
  }
  return out;
}

void put32(std::string& out, std::uint32_t v)
{
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
}

struct reader_t {
  const std::string& bytes;
  std::size_t pos = 0;

  bool take(std::size_t n) { return bytes.size() - pos >= n; }
  std::uint32_t get32()
  {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[pos + i])) << (8 * i);
    pos += 4;
    return v;
  }
};

// False, with no values, for a file that does not parse.
bool decode(const std::string& bytes, std::vector<value_t>& values)
{
  values.clear();
  reader_t r{bytes};
  if (!r.take(8) || std::memcmp(bytes.data(), file_magic, 4) != 0) return false;
  r.pos = 4;
  const std::uint32_t count = r.get32();
  for (std::uint32_t i = 0; i < count; ++i) {
    value_t v;
    if (!r.take(4)) break;
    const std::uint32_t units = r.get32();
    if (units > (bytes.size() - r.pos) / 2) break;
    for (std::uint32_t u = 0; u < units; ++u, r.pos += 2)
      v.name.push_back(static_cast<char16_t>(static_cast<std::uint8_t>(bytes[r.pos]) |
                                             static_cast<std::uint8_t>(bytes[r.pos + 1]) << 8));
    if (!r.take(8)) break;
    v.type = r.get32();
    const std::uint32_t size = r.get32();
    if (!r.take(size)) break;
    v.data.assign(bytes.begin() + static_cast<std::ptrdiff_t>(r.pos),
                  bytes.begin() + static_cast<std::ptrdiff_t>(r.pos + size));
    r.pos += size;
    values.push_back(std::move(v));
  }
  if (values.size() == count) return true;
  values.clear();
  return false;
}

std::string encode(const std::vector<value_t>& values)
{
  std::string out(file_magic, 4);
  put32(out, static_cast<std::uint32_t>(values.size()));
  for (const value_t& v : values) {
    put32(out, static_cast<std::uint32_t>(v.name.size()));
    for (char16_t c : v.name) {
      out.push_back(static_cast<char>(c & 0xFF));
      out.push_back(static_cast<char>(c >> 8));
    }
    put32(out, v.type);
    put32(out, static_cast<std::uint32_t>(v.data.size()));
    out.append(v.data.begin(), v.data.end());
  }
  return out;
}

// A key file never holds more than this; anything larger is not one.
constexpr std::uint64_t max_key_file_bytes = 16u << 20;

// Each damaged or unreadable file is reported once a run, not at every read.
bool first_report(const fs::path& file)
{
  static std::set<fs::path> reported;
  return reported.insert(file).second;
}

enum class read_t { values, missing, unreadable };

// The values of a key file. A missing file is a missing key; anything in its
// place that cannot be read (a folder, a FIFO, a device, a file too large)
// holds no values and is logged, as is a damaged file, which the next
// change of the key replaces whole.
read_t read_values(const fs::path& file, std::vector<value_t>& values)
{
  values.clear();
  std::string bytes;
  DWORD error = 0;
  if (!native_fs::read_whole_file(file.string(), bytes, max_key_file_bytes, &error)) {
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return read_t::missing;
    if (first_report(file))
      debug_log_utf8("settings: cannot read \"%s\" (error %lu); its values are not used.", file.c_str(),
                     static_cast<unsigned long>(error));
    return read_t::unreadable;
  }
  if (!decode(bytes, values) && first_report(file))
    debug_log_utf8("settings: \"%s\" is damaged; its values are reset.", file.c_str());
  return read_t::values;
}

// A key file as it stood when it was read or written: its identity, size
// and change times. A rename over it gives it another identity.
struct file_stamp {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec modified{}, changed{};

  bool operator==(const file_stamp& o) const
  {
    return device == o.device && inode == o.inode && size == o.size && modified.tv_sec == o.modified.tv_sec &&
           modified.tv_nsec == o.modified.tv_nsec && changed.tv_sec == o.changed.tv_sec &&
           changed.tv_nsec == o.changed.tv_nsec;
  }
};

// False when no regular file is there; `absent` then tells whether nothing
// at all is (the key is missing) rather than something unreadable.
bool stamp_of(const fs::path& file, file_stamp& out, bool* absent = nullptr)
{
  struct stat st {};
  const bool found = ::stat(file.c_str(), &st) == 0;
  if (absent) *absent = !found && errno == ENOENT;
  if (!found || !S_ISREG(st.st_mode)) return false;
  out = {st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
  return true;
}

// The values of each key file with the stamp they were read or written
// under. Some settings are asked for every frame (the key assignments, the
// value viewer's word): they are answered from here, and a file is read
// and decoded again only once something else has changed it.
struct cached_key {
  file_stamp stamp;
  std::vector<value_t> values;
};

std::map<fs::path, cached_key>& key_cache()
{
  static std::map<fs::path, cached_key> keys;
  return keys;
}

// The values of a key file, from the cache while the file is unchanged,
// else read into `scratch`; `read_values` tells what a missing or
// unreadable file gives.
read_t cached_values(const fs::path& file, std::vector<value_t>& scratch, const std::vector<value_t>*& values)
{
  values = &scratch;
  file_stamp stamp;
  bool absent = false;
  if (!stamp_of(file, stamp, &absent)) {
    key_cache().erase(file);
    // A key asked for every frame that was never written is missing at
    // once, without opening it and looking at its folder again.
    return absent ? read_t::missing : read_values(file, scratch);
  }
  const auto known = key_cache().find(file);
  if (known != key_cache().end() && known->second.stamp == stamp) {
    values = &known->second.values;
    return read_t::values;
  }
  const read_t read = read_values(file, scratch);
  file_stamp after;
  // Kept only when the file did not change while it was read.
  if (read == read_t::values && stamp_of(file, after) && after == stamp)
    key_cache()[file] = {stamp, scratch};
  else
    key_cache().erase(file);
  return read;
}

// A copy of the key file's values, to change and write back.
read_t values_to_change(const fs::path& file, std::vector<value_t>& values)
{
  const std::vector<value_t>* known = nullptr;
  const read_t read = cached_values(file, values, known);
  if (known != &values) values = *known;
  return read;
}

// Remembers what a successful write left in the file.
void remember(const fs::path& file, const std::vector<value_t>& values)
{
  file_stamp stamp;
  if (stamp_of(file, stamp))
    key_cache()[file] = {stamp, values};
  else
    key_cache().erase(file);
}

// Through the one transactional writer: a temporary "TLX" file in the key's
// folder, flushed, renamed over the key file, the folder flushed (the two
// flushes only for a flushed write).
DWORD replace_file(const fs::path& file, const std::string& bytes, settings_write write = settings_write::flushed)
{
  DWORD error = 0;
  if (!native_fs::create_folders(file.parent_path().string(), &error)) return error;
  SetLastError(ERROR_SUCCESS);
  const bool flush = write == settings_write::flushed;
  if (SaveFile(native_fs::wide_path(file.string()).c_str(), bytes.data(), bytes.size(), flush)) return ERROR_SUCCESS;
  const DWORD last = GetLastError();
  return last != ERROR_SUCCESS ? last : ERROR_WRITE_FAULT;
}

std::vector<value_t>::iterator find_value(std::vector<value_t>& values, std::u16string_view name)
{
  auto it = values.begin();
  while (it != values.end() && !same_name(it->name, name)) ++it;
  return it;
}

}  // namespace

fs::path settings_key_file(std::u16string_view key_path)
{
  std::vector<std::u16string_view> parts;
  std::size_t start = 0;
  while (start <= key_path.size()) {
    std::size_t end = key_path.find(u'\\', start);
    if (end == std::u16string_view::npos) end = key_path.size();
    if (end > start) parts.push_back(key_path.substr(start, end - start));
    start = end + 1;
  }
  if (parts.size() < 3 || !same_name(parts[0], u"Software") || !plain_ascii_component(parts[1]) ||
      !plain_ascii_component(parts[2]))
    return {};
  const auto sub_start = parts[2].data() + parts[2].size() - key_path.data();
  std::u16string_view sub = key_path.substr(static_cast<std::size_t>(sub_start));
  while (!sub.empty() && sub.front() == u'\\') sub.remove_prefix(1);
  while (!sub.empty() && sub.back() == u'\\') sub.remove_suffix(1);
  return user_config_home() / utf16_ascii(parts[1]) / utf16_ascii(parts[2]) / encoded_key_name(sub);
}

DWORD settings_open_key(std::u16string_view key_path)
{
  const fs::path file = settings_key_file(key_path);
  std::error_code ec;
  return !file.empty() && fs::is_regular_file(file, ec) ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
}

DWORD settings_create_key(std::u16string_view key_path)
{
  const fs::path file = settings_key_file(key_path);
  if (file.empty()) return ERROR_ACCESS_DENIED;
  std::lock_guard lock(store_mutex());
  std::error_code ec;
  if (fs::is_regular_file(file, ec)) return ERROR_SUCCESS;
  return replace_file(file, encode({}));
}

DWORD settings_query_value(std::u16string_view key_path, std::u16string_view name, DWORD* type,
                           std::vector<std::uint8_t>* data)
{
  const fs::path file = settings_key_file(key_path);
  if (file.empty()) return ERROR_FILE_NOT_FOUND;
  std::lock_guard lock(store_mutex());
  std::vector<value_t> scratch;
  const std::vector<value_t>* values = nullptr;
  if (cached_values(file, scratch, values) != read_t::values) return ERROR_FILE_NOT_FOUND;
  const auto it =
      std::find_if(values->begin(), values->end(), [&](const value_t& v) { return same_name(v.name, name); });
  if (it == values->end()) return ERROR_FILE_NOT_FOUND;
  if (type) *type = it->type;
  if (data) *data = it->data;
  return ERROR_SUCCESS;
}

DWORD settings_set_value(std::u16string_view key_path, std::u16string_view name, DWORD type, const void* data,
                         DWORD size, settings_write write)
{
  const fs::path file = settings_key_file(key_path);
  if (file.empty()) return ERROR_ACCESS_DENIED;
  if (!data && size > 0) return ERROR_INVALID_PARAMETER;
  std::lock_guard lock(store_mutex());
  std::vector<value_t> values;
  values_to_change(file, values);
  auto it = find_value(values, name);
  if (it == values.end()) it = values.insert(values.end(), value_t{std::u16string(name), type, {}});
  it->type = type;
  it->data.clear();
  if (size > 0) it->data.assign(static_cast<const std::uint8_t*>(data), static_cast<const std::uint8_t*>(data) + size);
  const DWORD result = replace_file(file, encode(values), write);
  if (result == ERROR_SUCCESS) remember(file, values);
  return result;
}

DWORD settings_delete_value(std::u16string_view key_path, std::u16string_view name)
{
  const fs::path file = settings_key_file(key_path);
  if (file.empty()) return ERROR_FILE_NOT_FOUND;
  std::lock_guard lock(store_mutex());
  std::vector<value_t> values;
  if (values_to_change(file, values) != read_t::values) return ERROR_FILE_NOT_FOUND;
  const auto it = find_value(values, name);
  if (it == values.end()) return ERROR_FILE_NOT_FOUND;
  values.erase(it);
  const DWORD result = replace_file(file, encode(values));
  if (result == ERROR_SUCCESS) remember(file, values);
  return result;
}
