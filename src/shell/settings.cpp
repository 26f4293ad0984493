/*
 * Ties each settings variable to its registry value through one table, built by expanding the row
 * list with this file's macros. Callers pass the variable itself, and its address finds the row
 * that supplies key, name and default. Start-up reads whole steps in table order, and later calls
 * store, clear or reset single settings. The table stays writable because clamp_cursor_image
 * replaces a default at run time, which later resets and default checks then use.
 */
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
  // sysconf gives -1 for a value it cannot tell, which must not reach the unsigned product.
  if (pages <= 0 || page_size <= 0) return false;
  bytes = static_cast<uint64_t>(pages) * static_cast<uint64_t>(page_size);
  return true;
}

// The older query reports at most 4 GiB - 1.
bool physical_total_32(uint32_t& bytes)
{
  struct sysinfo info {};
  if (sysinfo(&info) != 0) return false;
  // totalram counts units of mem_unit bytes; widening first keeps the product in 64 bits.
  const uint64_t total = static_cast<uint64_t>(info.totalram) * info.mem_unit;
  // Capped, not cut off: 8 GiB would otherwise wrap to 0 and look like no memory.
  bytes = static_cast<uint32_t>(std::min<uint64_t>(total, 0xFFFFFFFFu));
  return true;
}

}  // namespace

// image_cache_default runs during static initialisation, for EnableImageCache and for the row
// table. A function-local static exists at its first use, whatever the order of initialisation.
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
    // With neither total known, the image cache defaults to off.
    if (!MemoryQueries().older_total(older)) return 0;
    total = older;
  }
  return total >= kOneGiB ? 1 : 0;
}

namespace {

// No int32_t exceeds this bound, so the check in read_row never replaces such a row's value.
constexpr int32_t any = std::numeric_limits<int32_t>::max();

// The initialisers are positional and must follow the member order of setting_row.
// SETTING(SoundVolume, main, 95, 100, start_up) becomes {u"SoundVolume", sub_key::main,
// &SoundVolume, 95, 100, read_step::start_up}. Colour and HSV rows keep 0 as default_value; their
// real default is default_colour.
setting_row all_rows[] = {
#define SETTING(name, key, default_value, highest, step) \
  {u"" #name, sub_key::key, &name, default_value, highest, read_step::step},
#define SETTING_ELEMENT(variable, name, key, default_value, step) \
  {u"" #name, sub_key::key, &variable, default_value, any, read_step::step},
#define SETTING_COLOUR(name, key, default_colour, step) \
  {u"" #name, sub_key::key, nullptr, 0, any, read_step::step, value_type::colour, &name, default_colour},
#define SETTING_HSV(name, key, default_colour, step) \
  {u"" #name, sub_key::key, name, 0, any, read_step::step, value_type::hsv, nullptr, default_colour},
#include "shell/setting_rows.h"
#undef SETTING
#undef SETTING_ELEMENT
#undef SETTING_COLOUR
#undef SETTING_HSV
};

constexpr DWORD kHsvBytes = 4 * sizeof(int32_t);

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
  if (row.type == value_type::hsv) {
    // Read into a local buffer, so a missing or wrongly sized value leaves the four live words
    // untouched.
    int32_t hsv[4];
    DWORD size = 0;
    if (!ReadRegistryValue(sub_key_name(row.key), row.name, hsv, sizeof hsv, &size) || size != kHsvBytes) return false;
    std::copy(hsv, hsv + 4, row.variable);
    return true;
  }
  int32_t value = 0;
  if (!read_stored(row.key, row.name, value)) return false;
  // Colours skip the bound: 0x99FFFFFF is negative as an int32_t, and the cast restores its bits.
  // For a dword row with highest 100 and default 95, a stored 150 gives 95 while 100 stays.
  if (row.type == value_type::colour)
    *row.colour = static_cast<uint32_t>(value);
  else
    *row.variable = value > row.highest ? row.default_value : value;
  return true;
}

// The row of a setting's variable; null, with a log line, for a variable
// that has none.
setting_row* row_of(const void* variable)
{
  // Matches by address, so a copy of a setting finds no row. An HSV array matches through its
  // first word, and the pointer a row does not use is null.
  for (setting_row& row : all_rows)
    if (row.variable == variable || row.colour == variable) return &row;
  debug_log("settings: a variable without a row");
  return nullptr;
}

void clear_row(const void* variable)
{
  if (const setting_row* row = row_of(variable)) DeleteRegistryValue(sub_key_name(row->key), row->name);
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
  const setting_row* row = row_of(&setting);
  return row && read_row(*row);
}

bool read(uint32_t& colour)
{
  const setting_row* row = row_of(&colour);
  return row && read_row(*row);
}

bool read(int32_t (&hsv)[4])
{
  const setting_row* row = row_of(hsv);
  return row && read_row(*row);
}

void store(const int32_t& setting, settings_write write)
{
  if (const setting_row* row = row_of(&setting))
    WriteRegistryDword(static_cast<DWORD>(setting), sub_key_name(row->key), row->name, write);
}

void store_unless_default(const int32_t& setting)
{
  if (const setting_row* row = row_of(&setting))
    WriteRegistryDwordUnlessDefault(static_cast<DWORD>(setting), static_cast<DWORD>(row->default_value),
                                    sub_key_name(row->key), row->name);
}

void store_unless_default(const uint32_t& colour)
{
  if (const setting_row* row = row_of(&colour))
    WriteRegistryDwordUnlessDefault(colour, row->default_colour, sub_key_name(row->key), row->name);
}

void store_unless_default(const int32_t (&hsv)[4])
{
  const setting_row* row = row_of(hsv);
  if (!row) return;
  int32_t fallback[4];
  hsv_from_argb(row->default_colour, fallback);
  // Once a value is stored, even the default must be written, or the old value would return at the
  // next start.
  if (RegistryValueExists(sub_key_name(row->key), row->name) || !std::equal(hsv, hsv + 4, fallback))
    WriteRegistryValue(sub_key_name(row->key), row->name, REG_BINARY, hsv, kHsvBytes);
}

void clear(const int32_t& setting) { clear_row(&setting); }
void clear(const uint32_t& colour) { clear_row(&colour); }
void clear(const int32_t (&hsv)[4]) { clear_row(hsv); }

void reset(int32_t& setting)
{
  if (const setting_row* row = row_of(&setting)) {
    DeleteRegistryValue(sub_key_name(row->key), row->name);
    setting = row->default_value;
  }
}

void reset(uint32_t& colour)
{
  if (const setting_row* row = row_of(&colour)) {
    DeleteRegistryValue(sub_key_name(row->key), row->name);
    colour = row->default_colour;
  }
}

void reset(int32_t (&hsv)[4])
{
  if (const setting_row* row = row_of(hsv)) {
    DeleteRegistryValue(sub_key_name(row->key), row->name);
    hsv_from_argb(row->default_colour, hsv);
  }
}

int32_t default_of(const int32_t& setting)
{
  const setting_row* row = row_of(&setting);
  // A variable without a row counts as its own default.
  return row ? row->default_value : setting;
}

void hsv_from_argb(uint32_t argb, int32_t hsv[4])
{
  const int32_t r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
  const int32_t high = r > g ? (r > b ? r : b) : (g > b ? g : b);
  const int32_t low = r < g ? (r < b ? r : b) : (g < b ? g : b);
  int32_t hue = 0, saturation = 0;
  // Greys, black included, keep hue and saturation 0, which also avoids dividing by zero below.
  if (high != low) {
    saturation = (high - low) * 255 / high;
    if (high == r)
      hue = 60 * (g - b) / (high - low);
    else if (high == g)
      hue = 60 * (b - r) / (high - low) + 120;
    else
      hue = 60 * (r - g) / (high - low) + 240;
    // Only the red case can go negative: red 255, green 0, blue 128 gives -30, stored as 330.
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
  // Both colour rows have the step `own`, so read_rows has not touched them. Whichever form is
  // read, the other is derived from it; with neither stored, the default 0x99FFFFFF gives {0, 0,
  // 255, 153}.
  if (read(WndColorHSV)) {
    WndColor = HsvToColor(WndColorHSV);
  } else {
    read(WndColor);
    hsv_from_argb(WndColor, WndColorHSV);
  }
}

void clamp_cursor_image(int32_t records)
{
  // Must follow the start-up read, which would overwrite the clamped value. With 2 records, an
  // image of 2 becomes 1; a count of 0 leaves it alone. The stored value does not change here.
  if (records > 0 && CursorImage >= records) CursorImage = records - 1;
  if (setting_row* row = row_of(&CursorImage)) row->default_value = CursorImage;
}

void read_texture_filters() { read_rows(read_step::texture_filters); }

void read_voice_settings() { read_rows(read_step::voice); }

}  // namespace settings
