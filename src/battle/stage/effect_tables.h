// The stage's two effect tables ("btEffect": effects that travel from a
// unit to its targets; "btSingly": one-shot effects on a unit or a spot):
// the fields of their records, their look-ups by id, and the effect times
// that grow with the distance.
#pragma once

#include <array>
#include <cstdint>

#include "dungeon/grid.h"
#include "game_data/records/stage_records.h"

namespace tobiro::Interface {

struct effect_fields_t {
  std::int32_t effect;
  std::uint8_t flags0, flags1, flags2;
  float scale, y_offset;
  float start_angle, start_radius, start_height;
  float end_angle, end_radius, end_height;
  float value_a, value_b;
  double time_per_cell, time_1, time_2, time_3;
};

struct singly_fields_t {
  std::int32_t effect;
  float height, scale, height_factor, scale_factor;
  std::uint8_t flags;
};

// The fields of a record, read from their places in the stored bytes.
effect_fields_t effect_fields(const effectinf_t& record);
singly_fields_t singly_fields(const singlyinf_t& record);

// The record of the id, or null; of records sharing an id, the first in
// the file.
const effectinf_t* find_effectinf(std::int32_t id);
const singlyinf_t* find_singlyinf(std::int32_t id);

// The four times of the effect from the source area to the target cell
// point: with the distance flag, each grows by the time per cell for every
// cell of distance, and the first is that growth alone; all 0 without a
// record.
std::array<double, 4> effect_timing(std::int32_t id, const h_rect_t<int>& source, float_pair target);

}  // namespace tobiro::Interface
