#include "system_menus/title/gallery_data.h"

#include <algorithm>
#include <cstring>

#include "foundation/data_name.h"
#include "foundation/file_layer.h"
#include "foundation/log.h"
#include "foundation/random.h"
#include "foundation/resource_paths.h"
#include "platform/little_endian.h"
#include "system_menus/title/title_scramble.h"

namespace {

constexpr std::size_t kEntryRecord = 64;
constexpr std::size_t kEntryNameBytes = 63;
constexpr std::size_t kMaxNamesPerEntry = 8;
constexpr std::size_t kFlagHeader = 8;
constexpr std::size_t kShortestFlagFile = 10;

gallery_data& data() { return Gallery(); }

loaded_block read_table(const std::string& file, std::size_t& size)
{
  size = 0;
  return read_data_file(resource_path_ansi(4, file.c_str()), &size);
}

// The user-file numbers of the saves: the slots, the automatic ring, the
// interrupt save, the spares beside them and the global data file. A flag
// file written over one of them would destroy a save.
bool is_save_number(int32_t number) { return (number >= 1 && number <= 112) || number == 311 || number == 980; }

// Visits the entry and bit of the first name that matches, as far as there
// are flag bytes; a ninth name is reported with `error` and skipped.
template <class Visit>
bool find_name(std::string_view name, const char* error, Visit visit)
{
  gallery_data& g = data();
  const std::string wanted = upper_ansi_data_name(name);
  const std::size_t searched = std::min(g.entries.size(), g.flags.size());
  for (std::size_t e = 0; e < searched; ++e) {
    const std::vector<std::string_view> names = EntryNames(g.entries[e]);
    for (std::size_t n = 0; n < names.size(); ++n) {
      if (n >= kMaxNamesPerEntry) {
        debug_log(error, g.entries[e].c_str(), std::string(name).c_str());
        break;
      }
      if (upper_ansi_data_name(names[n]) == wanted) return visit(e, n);
    }
  }
  return false;
}

// Walks every counted name of every entry; `visit` answers false to stop
// with false. Reports a missing flag byte and a ninth name with `prefix`.
template <class Visit>
bool walk_all(const char* prefix, Visit visit)
{
  gallery_data& g = data();
  if (g.entries.empty()) return false;
  for (std::size_t e = 0; e < g.entries.size(); ++e) {
    if (e >= g.flags.size()) {
      debug_log("Title: %s error: %d < %d", prefix, static_cast<int>(g.flags.size()), static_cast<int>(e));
      return false;
    }
    const std::vector<std::string_view> names = EntryNames(g.entries[e]);
    for (std::size_t n = 0; n < names.size(); ++n) {
      if (n >= kMaxNamesPerEntry) {
        debug_log("Title: %s error: item(\"%s\") %d", prefix, g.entries[e].c_str(), 0);
        return false;
      }
      if (!names[n].empty() && names[n][0] == '*') continue;
      if (!visit(e, n, names[n])) return false;
    }
  }
  return true;
}

void append_seen(std::string_view name)
{
  data().seen_log.append(name);
  data().seen_log.push_back('\0');
}

bool flag_load_failed()
{
  data().flags.clear();
  debug_log("Title: LoadFlag error.");
  return false;
}

}  // namespace

gallery_data& Gallery()
{
  static gallery_data g;
  return g;
}

void ResetGallery() { Gallery() = gallery_data{}; }

std::vector<std::string_view> EntryNames(const std::string& entry)
{
  std::string_view text(entry.data(), std::min(entry.size(), kEntryNameBytes));
  text = text.substr(0, text.find('\0'));
  std::vector<std::string_view> names;
  if (text.empty()) return names;
  for (std::size_t start = 0;;) {
    const std::size_t plus = text.find('+', start);
    names.push_back(text.substr(start, plus == std::string_view::npos ? std::string_view::npos : plus - start));
    if (plus == std::string_view::npos) break;
    start = plus + 1;
  }
  return names;
}

bool LoadTitleNames(const std::string& file)
{
  std::size_t size = 0;
  const loaded_block block = read_table(file, size);
  if (!block || size < kEntryRecord) {
    debug_log("Title: LoadName error.");
    return false;
  }
  std::vector<std::string> entries(size / kEntryRecord);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const char* record = reinterpret_cast<const char*>(block.data() + i * kEntryRecord);
    entries[i].assign(record, strnlen(record, kEntryRecord));
  }
  data().entries = std::move(entries);
  return true;
}

bool LoadTitleBalloons(const std::string& file)
{
  const char16_t* path = resource_path_ansi(4, file.c_str());
  if (!file_exists(path)) return true;
  std::size_t size = 0;
  const loaded_block block = read_data_file(path, &size);
  if (!block || size < kEntryRecord) {
    debug_log("Title: LoadBalloon error.");
    return false;
  }
  std::vector<std::u16string> texts(size / kEntryRecord);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const uint8_t* record = block.data() + i * kEntryRecord;
    for (std::size_t c = 0; c < kEntryRecord / 2; ++c) {
      const char16_t unit = load_le16(record + 2 * c);
      if (unit == 0) break;
      texts[i].push_back(unit);
    }
  }
  data().balloons = std::move(texts);
  return true;
}

bool LoadTitlePages(const std::string& file)
{
  std::size_t size = 0;
  const loaded_block block = read_table(file, size);
  gallery_data& g = data();
  if (!block || size < 4) {
    g.entries.clear();
    debug_log("Title: LoadPage error.");
    return false;
  }
  const std::size_t modes = size / 4;
  if (g.page_counts.size() < modes) g.page_counts.resize(modes, -1);
  for (std::size_t i = 0; i < modes; ++i) g.page_counts[i] = static_cast<int32_t>(load_le32(block.data() + 4 * i));
  g.mode = -1;
  return true;
}

bool LoadTitleScrambleCode(const std::string& file)
{
  std::size_t size = 0;
  const loaded_block block = read_table(file, size);
  if (!block || size < 4) {
    debug_log("Title: LoadScranbleCode error.");
    return false;
  }
  data().scramble_code = load_le32(block.data());
  return true;
}

bool LoadTitleFlags(int32_t number)
{
  gallery_data& g = data();
  if (is_save_number(number)) return flag_load_failed();
  g.flag_path = make_user_file_path(user_file_kinds, 1, number);
  g.seen_log.clear();
  if (g.entries.empty() || g.scramble_code == 0) return flag_load_failed();
  g.flags.assign(g.entries.size(), 0);
  if (!file_exists(g.flag_path.c_str())) return true;
  std::size_t size = 0;
  loaded_block block = load_file(g.flag_path.c_str(), &size);
  if (!block) return true;
  if (!MarkFlagFileNames(block.data(), size)) return flag_load_failed();
  if (size >= kShortestFlagFile) SaveTitleFlags();
  return true;
}

bool MarkFlagFileNames(uint8_t* bytes, std::size_t size)
{
  if (size < kShortestFlagFile) return true;
  uint8_t* payload = bytes + kFlagHeader;
  const std::size_t length = size - kFlagHeader;
  if (!ScrambleTitleData(load_le32(bytes), load_le32(bytes + 4), data().scramble_code, payload, length)) return false;
  for (std::size_t start = 0; start < length;) {
    const char* name = reinterpret_cast<const char*>(payload + start);
    const std::size_t n = strnlen(name, length - start);
    if (n > 0) SetMeFlag(std::string_view(name, n), false);
    start += n + 1;
  }
  return true;
}

bool SaveTitleFlags()
{
  const gallery_data& g = data();
  if (g.seen_log.empty() || g.scramble_code == 0 || g.flag_path.empty()) return false;
  std::vector<uint8_t> buffer(kFlagHeader + g.seen_log.size());
  const uint32_t seed = xorshift128_next();
  store_le32(buffer.data(), 2);
  store_le32(buffer.data() + 4, seed);
  std::memcpy(buffer.data() + kFlagHeader, g.seen_log.data(), g.seen_log.size());
  ScrambleTitleData(2, seed, g.scramble_code, buffer.data() + kFlagHeader, g.seen_log.size());
  return SaveFile(g.flag_path.c_str(), buffer.data(), buffer.size(), true) != 0;
}

bool SetMeFlag(std::string_view name, bool save)
{
  if (name.empty() || name[0] == '*') return false;
  return find_name(name, "Title: SetMeFlag error: item(\"%s\") fname(\"%s\")", [&](std::size_t e, std::size_t n) {
    uint8_t& byte = data().flags[e];
    const uint8_t bit = static_cast<uint8_t>(1u << n);
    if (byte & bit) return true;
    byte |= bit;
    append_seen(name);
    if (save) SaveTitleFlags();
    return true;
  });
}

bool CheckFlag(std::string_view name)
{
  if (name.empty() || name[0] == '*') return false;
  return find_name(name, "Title: FindFlag error: item(\"%s\") fname(\"%s\")",
                   [](std::size_t e, std::size_t n) { return (data().flags[e] >> n & 1) != 0; });
}

bool SetFullCompFlag(bool save)
{
  const bool complete = walk_all("SetFullCompFlag", [](std::size_t e, std::size_t n, std::string_view name) {
    uint8_t& byte = data().flags[e];
    const uint8_t bit = static_cast<uint8_t>(1u << n);
    if (!(byte & bit)) {
      byte |= bit;
      append_seen(name);
    }
    return true;
  });
  if (complete && save) SaveTitleFlags();
  return complete;
}

bool CheckFullCompFlag()
{
  return walk_all("CheckFullCompFlag",
                  [](std::size_t e, std::size_t n, std::string_view) { return (data().flags[e] >> n & 1) != 0; });
}

int32_t GetSave99Flag(int32_t index)
{
  const gallery_data& g = data();
  return index >= 0 && static_cast<std::size_t>(index) < g.flags.size() ? g.flags[index] : 0;
}

void SetSave99Flag(int32_t index, int32_t value)
{
  gallery_data& g = data();
  if (static_cast<uint32_t>(index) >= g.flags.size()) return;
  g.flags[index] = static_cast<uint8_t>(value);
  SaveTitleFlags();
}

void UnlockGallery()
{
  for (uint8_t& byte : data().flags) byte = 0xFF;
}

void SetTitleMode(int32_t mode) { data().mode = mode; }

void SetTitlePage(int32_t page)
{
  gallery_data& g = data();
  if (g.mode < 0) return;
  if (g.pages.size() <= static_cast<std::size_t>(g.mode)) g.pages.resize(g.mode + 1, -1);
  g.pages[g.mode] = page;
}

void SetTitlePageMax(int32_t count)
{
  gallery_data& g = data();
  if (g.mode < 0) return;
  if (g.page_counts.size() <= static_cast<std::size_t>(g.mode)) g.page_counts.resize(g.mode + 1, -1);
  g.page_counts[g.mode] = count;
}

int32_t GetTitlePage()
{
  const gallery_data& g = data();
  if (g.mode < 0 || static_cast<std::size_t>(g.mode) >= g.pages.size()) return -1;
  return g.pages[g.mode];
}

void StepTitlePage(int32_t step)
{
  const gallery_data& g = data();
  if (g.mode < 0 || static_cast<std::size_t>(g.mode) >= g.page_counts.size()) return;
  const int32_t count = g.page_counts[g.mode];
  if (count == -1) return;
  int32_t page = GetTitlePage() + step;
  if (page <= 0)
    page = count;
  else if (page > count)
    page = 1;
  SetTitlePage(page);
}

int32_t EntrySeenState(int32_t entry)
{
  const gallery_data& g = data();
  if (entry < 0 || static_cast<std::size_t>(entry) >= g.entries.size()) return -1;
  if (!g.entries[entry].empty() && g.entries[entry][0] == '*') return -1;
  const uint8_t byte = static_cast<std::size_t>(entry) < g.flags.size() ? g.flags[entry] : 0;
  return byte != 0 ? 2 : 1;
}
