#include "battle/system/battle_system.h"
#include "battle/system/floor_event.h"
#include "dungeon/field/field_work_loader.h"
#include "dungeon/room_records.h"
#include "dungeon/room_tables.h"
#include "game_data/bt_config.h"
#include "game_data/record_queries.h"
#include "game_data/records/floor_records.h"
#include "game_data/store/value_tables.h"

namespace tobiro::battle {

namespace {

constexpr std::uint32_t fixed_size_bit = 0x20000000u;

// Width and height of a kind-3 floor whose field record selects a size by
// its bits 24 to 28: the highest set bit whose configuration ids exist wins.
bool field_selected_size(const stratum::fieldinf_t& field, std::int32_t& w, std::int32_t& h)
{
  if ((field.flags & 0x1F000000u) == 0) return false;
  w = 9;
  h = 9;
  for (std::uint32_t b = 24; b <= 28; ++b) {
    if (!(field.flags & (1u << b))) continue;
    w = data::bt_config_int_or(std::int32_t(237 + 2 * (b - 24)), w);
    h = data::bt_config_int_or(std::int32_t(238 + 2 * (b - 24)), h);
  }
  return true;
}

}  // namespace

void system_t::refill_floor_state()
{
  floor_state.word = std::uint32_t(data::get_integer_value(6));
  floor_state.floor_id = data::get_integer_value(7);
  floor_state.level = data::get_integer_value(18);
  floor_state.record = data::find_floorinf(floor_state.floor_id);
  floor_state.record_flags = floor_state.record ? floor_state.record->flag_word() : 0;
}

bool system_t::load_stratum(bool flag)
{
  refill_floor_state();
  initial_population_pending = (floor_state.word & fixed_size_bit) == 0;
  floor_condition = roll_floor_event(floor_state);
  reset_floor_optionals();
  if (enemy_races) {
    enemy_races->entries.clear();
    enemy_races->pick();
  }
  const info::floorinf_t* record = floor_state.record;
  if (!record) return false;
  const std::string name(record->terrain());
  const std::int32_t rank = record->generation_word;
  const std::int32_t w = std::int16_t(std::uint32_t(rank) & 0xFFFF);
  const std::int32_t h = std::int16_t(std::uint32_t(rank) >> 16);
  switch (floor_state.kind()) {
    case 1:
    case 4:
      return load_raw_stratum(2, rank, name, 2, flag);
    case 2:
      return load_fixed_stratum(data::bt_config_int_or(91, 5), data::bt_config_int_or(92, 5), name, 2, flag);
    case 5:
      return load_fixed_stratum(data::bt_config_int_or(93, 9), data::bt_config_int_or(94, 9), name, 2, flag);
    case 3: {
      std::int32_t fw = 0, fh = 0;
      if (field_selected_size(stratum::find_fieldinf(stratum::field_key(name)), fw, fh))
        return load_fixed_stratum(fw, fh, name, 2, flag);
      if (h == 0) return load_raw_stratum(1, rank, name, 2, flag);
      return load_fixed_stratum(w, h, name, 2, flag);
    }
    default:
      if ((floor_state.word & fixed_size_bit) && h != 0) return load_fixed_stratum(w, h, name, 2, flag);
      return load_raw_stratum(0, rank, name, 2, flag);
  }
}

bool system_t::load_raw_stratum(std::int32_t mode, std::int32_t rank, const std::string& name, std::int32_t ver,
                                bool flag)
{
  floor_state.width = 0;
  floor_state.height = 0;
  stratum = stratum_source_t{1, ver, rank, 0, 0, name};
  parts.stage->set_floor(nullptr);
  floor_holder.floor.reset();
  horizontal_t<int> size{0, 0};
  if (!stratum::build_stratum(floor_holder, seeds.data(), {&advancers, &draw_nodes}, stratum::build_mode(mode),
                              std::uint32_t(rank), &size))
    return false;
  floor_state.width = size.x;
  floor_state.height = size.y;
  return load_stratum_map(name, ver, flag);
}

bool system_t::load_fixed_stratum(std::int32_t w, std::int32_t h, const std::string& name, std::int32_t ver, bool flag)
{
  floor_state.width = w;
  floor_state.height = h;
  stratum = stratum_source_t{2, ver, 0, std::int16_t(w), std::int16_t(h), name};
  parts.stage->set_floor(nullptr);
  floor_holder.floor.reset();
  if (!stratum::build_with(floor_holder, {&advancers, &draw_nodes},
                           [&](ROGUE::CRogueMap& m) { ROGUE::CreateSingleRoomMap(m, w, h); }))
    return false;
  load_stratum_map(name, ver, flag);
  return true;
}

bool system_t::load_stratum_map(const std::string& name, std::int32_t ver, bool)
{
  impl->load_map([&](core::field_work_t& work) {
    if (!floor_holder.floor) return false;
    stratum::field_work_loader loader(work);
    return floor_holder.floor->load_field(loader, seeds.data(), ver, name);
  });
  parts.stage->set_floor(floor_holder.floor.get());
  const bool one_stage = floor_holder.floor && (floor_holder.floor->field_record().flags & 1);
  parts.stage->set_stage_mode(one_stage ? 5 : 1);
  parts.stage->update_field_camera();
  return true;
}

race_distributer_t& system_t::race_distributer()
{
  if (!enemy_races) {
    enemy_races = std::make_unique<race_distributer_t>();
    enemy_races->stream = seeded_xorshift64(seeds, 1, 0);
    enemy_races->second_stream = enemy_races->stream;
    enemy_races->limit = 1.0;
    enemy_races->hit_bias = 0.5;
  }
  if (enemy_races->entries.empty() && floor_state.record) {
    if (const info::floorinf_t* header = data::find_floorinf(INT_MIN)) {
      for (std::size_t column = 0; column < 16; ++column)
        if (floor_state.record->weights[column] > 0.0f)
          enemy_races->entries.push_back({floor_state.record->weights[column], std::int32_t(header->weights[column])});
      enemy_races->pick();
    }
  }
  return *enemy_races;
}

}  // namespace tobiro::battle
