#pragma once
// The user settings: one process-wide variable per stored value, holding the
// compiled-in default until start-up reads the stored values once. From then
// on the variables are the truth; the settings pages change them live and
// store them. Each setting is one row of shell/setting_rows.h: its name,
// sub-key, type, default, clamp and read step live there and nowhere else.
#include <cstddef>
#include <cstdint>

#include "foundation/settings_write.h"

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
#define SETTING_ELEMENT(variable, name, sub_key, default_value, step)
#define SETTING_COLOUR(name, sub_key, default_colour, step) inline uint32_t name = default_colour;
#define SETTING_HSV(name, sub_key, default_colour, step)
#include "shell/setting_rows.h"
#undef SETTING
#undef SETTING_ELEMENT
#undef SETTING_COLOUR
#undef SETTING_HSV

// The message window colour's HSV form (hue 0-359, saturation, value and
// alpha 0-255): the form of its row's default colour until start-up reads it.
inline int32_t WndColorHSV[4] = {0, 0, 255, 0x99};

// The voice word of each character of the voice page, in the order of its
// table: bits 0-15 volume in percent, bit 16 the character's voice off,
// bit 17 its group off.
inline int32_t character_voice[4] = {100, 100, 100, 100};

enum class sub_key : uint8_t { main, voice };
enum class read_step : uint8_t { start_up, texture_filters, display, voice, own };

// How a row's value is held and stored.
enum class value_type : uint8_t {
  dword,   // an int32_t, stored as a DWORD
  colour,  // an ARGB uint32_t, stored as a DWORD
  hsv,     // the four words of a colour's HSV form, stored as 16 bytes
};

struct setting_row {
  const char16_t* name;
  sub_key key;
  // A dword row's value, or an hsv row's first word.
  int32_t* variable;
  // A dword row's default. Start-up replaces the default of `CursorImage`
  // once the cursor table is read (clamp_cursor_image).
  int32_t default_value;
  // A stored dword above it gives the default.
  int32_t highest;
  read_step step;
  value_type type = value_type::dword;
  // A colour row's value.
  uint32_t* colour = nullptr;
  // The default of a colour row, and the colour whose HSV form is an hsv
  // row's default.
  uint32_t default_colour = 0;
};

// Every row of shell/setting_rows.h, in its order.
const setting_row* rows();
std::size_t row_count();
const char16_t* sub_key_name(sub_key key);

// Reads every row of the step: a stored value replaces the variable (a
// stored dword above the row's highest value gives the default); a missing
// one, or one of another size, leaves the variable as it is.
void read_rows(read_step step);
// Reads one setting as its step does; false when none is stored.
bool read(int32_t& setting);
bool read(uint32_t& colour);
bool read(int32_t (&hsv)[4]);
// Writes a setting as it stands.
void store(const int32_t& setting, settings_write write = settings_write::flushed);
// Writes a setting unless it equals its default and none is stored yet.
void store_unless_default(const int32_t& setting);
void store_unless_default(const uint32_t& colour);
void store_unless_default(const int32_t (&hsv)[4]);
// Deletes the stored value, so that the default applies at the next start.
void clear(const int32_t& setting);
void clear(const uint32_t& colour);
void clear(const int32_t (&hsv)[4]);
// Deletes the stored value and puts the default back into the variable.
void reset(int32_t& setting);
void reset(uint32_t& colour);
void reset(int32_t (&hsv)[4]);
// The default of a setting: its row's.
int32_t default_of(const int32_t& setting);

// The start-up rows and the message window colour, whose 16-byte HSV form
// wins over its ARGB form. The message font and the values read with the
// device are read by their own steps.
void read_start_up_settings();

// After the cursor table is read: clamps `CursorImage` below the record
// count and makes the result its default, the one the settings page offers.
void clamp_cursor_image(int32_t records);

// The texture filters, read once the device exists.
void read_texture_filters();

// `male`, `female` and the character voice words of sub-key "voice".
void read_voice_settings();

// The colour forms of the message window: HSV (hue 0-359, saturation,
// value and alpha 0-255) from ARGB.
void hsv_from_argb(uint32_t argb, int32_t hsv[4]);

}  // namespace settings
