/*
 * Reads effect records out of the static tables: records are found by id, their bytes are copied
 * into plain field structs, and effect_timing combines both to stretch an effect's times with the
 * distance it travels.
 */
#include "battle/stage/effect_tables.h"

#include <cmath>
#include <cstring>

#include "game_data/static_tables.h"

namespace tobiro::Interface {

namespace {

// A field at a fixed place of a fixed-size record; the place is checked
// against the record's size when the program is built.
template <class T, std::size_t Offset, class Record>
T field(const Record& record)
{
  static_assert(Offset + sizeof(T) <= sizeof(Record), "field outside the record");
  T value;
  // Copying the bytes avoids misaligned reads: the doubles at 60, 68, 76 and 84 are not at
  // multiples of 8.
  std::memcpy(&value, reinterpret_cast<const unsigned char*>(&record) + Offset, sizeof(T));
  return value;
}

}  // namespace

effect_fields_t effect_fields(const effectinf_t& r)
{
  // The values fill effect_fields_t by position, so this order must match its members. Some
  // places, such as 32 and 48, are skipped on purpose of the layout and not read.
  return {
      field<std::int32_t, 4>(r), field<std::uint8_t, 8>(r), field<std::uint8_t, 9>(r), field<std::uint8_t, 10>(r),
      field<float, 12>(r),       field<float, 16>(r),       field<float, 20>(r),       field<float, 24>(r),
      field<float, 28>(r),       field<float, 36>(r),       field<float, 40>(r),       field<float, 44>(r),
      field<float, 52>(r),       field<float, 56>(r),       field<double, 60>(r),      field<double, 68>(r),
      field<double, 76>(r),      field<double, 84>(r),
  };
}

singly_fields_t singly_fields(const singlyinf_t& r)
{
  return {field<std::int32_t, 4>(r), field<float, 8>(r),  field<float, 12>(r),
          field<float, 16>(r),       field<float, 20>(r), field<std::uint8_t, 28>(r)};
}

const effectinf_t* find_effectinf(std::int32_t id) { return data::find_by_key(data::effect_table().records(), id); }

const singlyinf_t* find_singlyinf(std::int32_t id) { return data::find_by_key(data::singly_table().records(), id); }

std::array<double, 4> effect_timing(std::int32_t id, const h_rect_t<int>& source, float_pair target)
{
  const effectinf_t* record = find_effectinf(id);
  if (!record) return {0.0, 0.0, 0.0, 0.0};
  const effect_fields_t f = effect_fields(*record);
  if ((f.flags0 & 1) == 0) return {f.time_per_cell, f.time_1, f.time_2, f.time_3};
  const world_point a = rect_to_world(source);
  const world_point b = point_to_world(target);
  // A cell is 5 world units wide. Over 15 units, or 3 cells, a time per cell of 0.1 gives a growth
  // of 0.3, and a time_1 of 0.5 becomes 0.8.
  const double cells = std::hypot(double(b.x) - a.x, double(b.z) - a.z) / 5.0;
  const double grown = f.time_per_cell * cells;
  return {grown, f.time_1 + grown, f.time_2 + grown, f.time_3 + grown};
}

}  // namespace tobiro::Interface
