// Drop-table records: nine tables of one 36-byte layout.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tobiro::info {

struct drop_band_t {
  std::int16_t low_level;
  std::int16_t high_level;
  std::int16_t weight_low;   // percent at the low level
  std::int16_t weight_high;  // percent at the high level
};
static_assert(sizeof(drop_band_t) == 8);

struct droppedinf_t {
  std::int32_t id;           // top byte: 0x00 plain, 0x01 trap, 0x26/0x29/0x2A stop, else item
  std::int16_t first_level;  // periodic placement
  std::int16_t last_level;
  std::int32_t step;
  std::uint8_t reserved12[4];
  drop_band_t bands[2];
  std::uint8_t mode_flags;  // bit 0 kind 0/2, bit 4 kind 1 level 1, bit 5 kind 1
                            // levels 2-3, bit 7 kind 3
  std::uint8_t reserved33[3];

  std::int32_t key() const { return id; }
};
static_assert(sizeof(droppedinf_t) == 36);
static_assert(offsetof(droppedinf_t, first_level) == 4);
static_assert(offsetof(droppedinf_t, last_level) == 6);
static_assert(offsetof(droppedinf_t, step) == 8);
static_assert(offsetof(droppedinf_t, bands) == 16);
static_assert(offsetof(droppedinf_t, mode_flags) == 32);

// The nine drop tables share one record layout.
using droppedinf_nml_dungeon_t = droppedinf_t;
using droppedinf_kaeraz1_t = droppedinf_t;
using droppedinf_kaeraz2_t = droppedinf_t;
using droppedinf_kodoku1_t = droppedinf_t;
using droppedinf_veryeasy_t = droppedinf_t;
using droppedinf_easy_t = droppedinf_t;
using droppedinf_normal_t = droppedinf_t;
using droppedinf_hard_t = droppedinf_t;
using droppedinf_nightmare_t = droppedinf_t;

}  // namespace tobiro::info
