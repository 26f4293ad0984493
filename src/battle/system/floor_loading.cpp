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
    w = data::bt_config_int_or(std::int32_t(data::config_field_size_first + data::config_field_size_stride * (b - 24)),
                               w);
    h = data::bt_config_int_or(
        std::int32_t(data::config_field_size_first + 1 + data::config_field_size_stride * (b - 24)), h);
  }
  return true;
}

}  // namespace

void strata_t::refill_floor_state()
{
  hub.floor_state.word = std::uint32_t(data::get_integer_value(data::floor_state_entry));
  hub.floor_state.floor_id = data::get_integer_value(data::floor_id_entry);
  hub.floor_state.level = data::get_integer_value(data::floor_level_entry);
  hub.floor_state.record = data::find_floorinf(hub.floor_state.floor_id);
  hub.floor_state.record_flags = hub.floor_state.record ? hub.floor_state.record->flag_word() : 0;
}

bool strata_t::load_stratum(bool flag)
{
  refill_floor_state();
  hub.population.set_initial_population_pending((hub.floor_state.word & fixed_size_bit) == 0);
  floor_condition_ = roll_floor_event(hub.floor_state);
  reset_floor_optionals();
  hub.population.forget_floor_races();
  const info::floorinf_t* record = hub.floor_state.record;
  if (!record) return false;
  const std::string name(record->terrain());
  const std::int32_t rank = record->generation_word;
  const std::int32_t w = std::int16_t(std::uint32_t(rank) & 0xFFFF);
  const std::int32_t h = std::int16_t(std::uint32_t(rank) >> 16);
  switch (hub.floor_state.kind()) {
    case 1:
    case 4:
      return load_raw_stratum(2, rank, name, 2, flag);
    case 2:
      return load_fixed_stratum(data::bt_config_int_or(data::config_paired_floor_width, 5),
                                data::bt_config_int_or(data::config_paired_floor_height, 5), name, 2, flag);
    case 5:
      return load_fixed_stratum(data::bt_config_int_or(data::config_fixed_room_width, 9),
                                data::bt_config_int_or(data::config_fixed_room_height, 9), name, 2, flag);
    case 3: {
      std::int32_t fw = 0, fh = 0;
      if (field_selected_size(stratum::find_fieldinf(stratum::field_key(name)), fw, fh))
        return load_fixed_stratum(fw, fh, name, 2, flag);
      if (h == 0) return load_raw_stratum(1, rank, name, 2, flag);
      return load_fixed_stratum(w, h, name, 2, flag);
    }
    default:
      if ((hub.floor_state.word & fixed_size_bit) && h != 0) return load_fixed_stratum(w, h, name, 2, flag);
      return load_raw_stratum(0, rank, name, 2, flag);
  }
}

bool strata_t::load_raw_stratum(std::int32_t mode, std::int32_t rank, const std::string& name, std::int32_t ver,
                                bool flag)
{
  hub.floor_state.width = 0;
  hub.floor_state.height = 0;
  stratum_ = stratum_source_t{1, ver, rank, 0, 0, name};
  hub.parts.stage->set_floor(nullptr);
  hub.floor_holder.floor.reset();
  horizontal_t<int> size{0, 0};
  if (!stratum::build_stratum(hub.floor_holder, hub.streams.seeds.data(), {&hub.advancers, &hub.draw_nodes},
                              stratum::build_mode(mode), std::uint32_t(rank), &size))
    return false;
  hub.floor_state.width = size.x;
  hub.floor_state.height = size.y;
  return load_stratum_map(name, ver, flag);
}

bool strata_t::load_fixed_stratum(std::int32_t w, std::int32_t h, const std::string& name, std::int32_t ver, bool flag)
{
  hub.floor_state.width = w;
  hub.floor_state.height = h;
  stratum_ = stratum_source_t{2, ver, 0, std::int16_t(w), std::int16_t(h), name};
  hub.parts.stage->set_floor(nullptr);
  hub.floor_holder.floor.reset();
  if (!stratum::build_with(hub.floor_holder, {&hub.advancers, &hub.draw_nodes},
                           [&](ROGUE::CRogueMap& m) { ROGUE::CreateSingleRoomMap(m, w, h); }))
    return false;
  load_stratum_map(name, ver, flag);
  return true;
}

bool strata_t::load_stratum_map(const std::string& name, std::int32_t ver, bool)
{
  hub.impl->load_map([&](core::field_work_t& work) {
    if (!hub.floor_holder.floor) return false;
    stratum::field_work_loader loader(work);
    return hub.floor_holder.floor->load_field(loader, hub.streams.seeds.data(), ver, name);
  });
  hub.parts.stage->set_floor(hub.floor_holder.floor.get());
  const bool one_stage = hub.floor_holder.floor && (hub.floor_holder.floor->field_record().flags & 1);
  hub.parts.stage->set_stage_mode(one_stage ? 5 : 1);
  hub.parts.stage->update_field_camera();
  return true;
}

}  // namespace tobiro::battle
