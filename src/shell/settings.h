#pragma once
// The user settings: one process-wide variable per stored value, holding the
// compiled-in default until start-up reads the stored values once. From then
// on the variables are the truth; the settings pages change them live and
// store them. Each DWORD setting is one row of shell/setting_rows.h: its
// name, sub-key, default, clamp and read step live there and nowhere else.
#include <cstddef>
#include <cstdint>

namespace settings {

// 1 on machines with at least 1 GiB of physical memory: the 64-bit total
// decides, and when it cannot be had the older 32-bit total does.
int32_t image_cache_default();

// The two queries of the physical memory total; tests replace them.
struct memory_queries {
  bool (*total)(uint64_t& bytes);
  bool (*older_total)(uint32_t& bytes);
};
memory_queries& MemoryQueries();

#define SETTING(name, sub_key, default_value, highest, step) inline int32_t name = default_value;
#include "shell/setting_rows.h"
#undef SETTING

// The message window colour in both forms: hue, saturation, value, alpha,
// and ARGB. A 16-byte "WndColorHSV" wins over "WndColor".
inline int32_t WndColorHSV[4] = {0, 0, 255, 0x99};
inline uint32_t WndColor = 0x99FFFFFF;

// Sub-key "voice", values MENS, HINARO, TSUKINA, LADIES: bits 0-15 volume
// in percent, bit 16 the character's voice off, bit 17 its group off.
inline int32_t character_voice[4] = {100, 100, 100, 100};
inline const char16_t* const character_voice_names[4] = {u"MENS", u"HINARO", u"TSUKINA", u"LADIES"};

// The `CursorImage` the settings page offers as its default; start-up
// replaces it once the cursor table is read.
inline int32_t cursor_image_default = CursorImage;

enum class sub_key : uint8_t { main, voice };
enum class read_step : uint8_t { start_up, texture_filters, display, voice, own };

struct setting_row {
  const char16_t* name;
  sub_key key;
  int32_t* variable;
  int32_t default_value;
  // A stored value above it gives the default.
  int32_t highest;
  read_step step;
};

// Every row of shell/setting_rows.h, in its order.
const setting_row* rows();
std::size_t row_count();
const char16_t* sub_key_name(sub_key key);

// Reads every row of the step: a stored DWORD replaces the variable (or
// gives the default when it is above the row's highest value); a missing
// one leaves the variable as it is.
void read_rows(read_step step);
// Reads one setting as its step does; false when none is stored.
bool read(int32_t& setting);
// Writes a setting as it stands.
void store(const int32_t& setting);
// Writes a setting unless it equals its default and none is stored yet.
void store_unless_default(const int32_t& setting);
// Deletes the stored value, so that the default applies at the next start.
void clear(const int32_t& setting);
// Deletes the stored value and puts the default back into the variable.
void reset(int32_t& setting);

// The start-up rows and the message window colour. The message font and
// the values read with the device are read by their own steps.
void read_start_up_settings();

// After the cursor table is read: clamps `CursorImage` below the record
// count and remembers the result as the page's default.
void clamp_cursor_image(int32_t records);

// The texture filters, read once the device exists.
void read_texture_filters();

// `male`, `female` and the character values of sub-key "voice".
void read_voice_settings();

// The colour forms of the message window: HSV (hue 0-359, saturation,
// value and alpha 0-255) from ARGB.
void hsv_from_argb(uint32_t argb, int32_t hsv[4]);

}  // namespace settings
