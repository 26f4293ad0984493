#include "shell/settings.h"

#include "foundation/log.h"
#include "foundation/registry.h"
#include "foundation/settings_store.h"
#include "shell/window_colour.h"

#include <iterator>
#include <algorithm>
#include <limits>
#include <sys/sysinfo.h>
#include <unistd.h>

namespace settings {

namespace {

bool physical_total(uint64_t& bytes)
{
  const long pages = sysconf(_SC_PHYS_PAGES), page_size = sysconf(_SC_PAGESIZE);
  if (pages <= 0 || page_size <= 0) return false;
  bytes = static_cast<uint64_t>(pages) * static_cast<uint64_t>(page_size);
  return true;
}

// The older query reports at most 4 GiB - 1.
bool physical_total_32(uint32_t& bytes)
{
  struct sysinfo info {};
  if (sysinfo(&info) != 0) return false;
  const uint64_t total = static_cast<uint64_t>(info.totalram) * info.mem_unit;
  bytes = static_cast<uint32_t>(std::min<uint64_t>(total, 0xFFFFFFFFu));
  return true;
}

}  // namespace

memory_queries& MemoryQueries()
{
  static memory_queries queries{physical_total, physical_total_32};
  return queries;
}

int32_t image_cache_default()
{
  constexpr uint64_t kOneGiB = 1073741824;
  uint64_t total = 0;
  if (!MemoryQueries().total(total)) {
    uint32_t older = 0;
    if (!MemoryQueries().older_total(older)) return 0;
    total = older;
  }
  return total >= kOneGiB ? 1 : 0;
}

namespace {

constexpr int32_t any = std::numeric_limits<int32_t>::max();

const setting_row all_rows[] = {
#define SETTING(name, key, default_value, highest, step) \
  {u"" #name, sub_key::key, &name, default_value, highest, read_step::step},
#include "shell/setting_rows.h"
#undef SETTING
};

// A stored DWORD, or false when there is none of that size.
bool read_stored(sub_key key, const char16_t* name, int32_t& value)
{
  int32_t stored = 0;
  DWORD size = 0;
  if (!ReadRegistryValue(sub_key_name(key), name, &stored, sizeof stored, &size) || size != sizeof stored) return false;
  value = stored;
  return true;
}

bool read_row(const setting_row& row)
{
  int32_t value = 0;
  if (!read_stored(row.key, row.name, value)) return false;
  *row.variable = value > row.highest ? row.default_value : value;
  return true;
}

// The row of a setting's variable; null, with a log line, for a variable
// that has none.
const setting_row* row_of(const int32_t& variable)
{
  for (const setting_row& row : all_rows)
    if (row.variable == &variable) return &row;
  debug_log("settings: a variable without a row");
  return nullptr;
}

}  // namespace

const setting_row* rows() { return all_rows; }
std::size_t row_count() { return std::size(all_rows); }

const char16_t* sub_key_name(sub_key key) { return key == sub_key::voice ? u"voice" : u"main"; }

void read_rows(read_step step)
{
  for (const setting_row& row : all_rows)
    if (row.step == step) read_row(row);
}

bool read(int32_t& setting)
{
  const setting_row* row = row_of(setting);
  return row && read_row(*row);
}

void store(const int32_t& setting)
{
  if (const setting_row* row = row_of(setting))
    WriteRegistryDword(static_cast<DWORD>(setting), sub_key_name(row->key), row->name);
}

void store_unless_default(const int32_t& setting)
{
  if (const setting_row* row = row_of(setting))
    WriteRegistryDwordUnlessDefault(static_cast<DWORD>(setting), static_cast<DWORD>(row->default_value),
                                    sub_key_name(row->key), row->name);
}

void clear(const int32_t& setting)
{
  if (const setting_row* row = row_of(setting)) DeleteRegistryValue(sub_key_name(row->key), row->name);
}

void reset(int32_t& setting)
{
  if (const setting_row* row = row_of(setting)) {
    DeleteRegistryValue(sub_key_name(row->key), row->name);
    setting = row->default_value;
  }
}

void hsv_from_argb(uint32_t argb, int32_t hsv[4])
{
  const int32_t r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
  const int32_t high = r > g ? (r > b ? r : b) : (g > b ? g : b);
  const int32_t low = r < g ? (r < b ? r : b) : (g < b ? g : b);
  int32_t hue = 0, saturation = 0;
  if (high != low) {
    saturation = (high - low) * 255 / high;
    if (high == r)
      hue = 60 * (g - b) / (high - low);
    else if (high == g)
      hue = 60 * (b - r) / (high - low) + 120;
    else
      hue = 60 * (r - g) / (high - low) + 240;
    if (hue < 0) hue += 360;
  }
  hsv[0] = hue;
  hsv[1] = saturation;
  hsv[2] = high;
  hsv[3] = static_cast<int32_t>(argb >> 24);
}

void read_start_up_settings()
{
  read_rows(read_step::start_up);

  // The colour: a 16-byte HSV form wins; otherwise the ARGB form.
  int32_t hsv[4];
  DWORD size = 0;
  if (ReadRegistryValue(u"main", u"WndColorHSV", hsv, sizeof hsv, &size) && size == sizeof hsv) {
    for (int i = 0; i < 4; ++i) WndColorHSV[i] = hsv[i];
    WndColor = HsvToColor(WndColorHSV);
  } else {
    int32_t argb = 0;
    if (read_stored(sub_key::main, u"WndColor", argb)) WndColor = static_cast<uint32_t>(argb);
    hsv_from_argb(WndColor, WndColorHSV);
  }
}

void clamp_cursor_image(int32_t records)
{
  if (records > 0 && CursorImage >= records) CursorImage = records - 1;
  cursor_image_default = CursorImage;
}

void read_texture_filters() { read_rows(read_step::texture_filters); }

void read_voice_settings()
{
  read_rows(read_step::voice);
  for (int i = 0; i < 4; ++i) read_stored(sub_key::voice, character_voice_names[i], character_voice[i]);
}

}  // namespace settings
