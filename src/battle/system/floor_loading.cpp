/*
 * Loads the floor that the stored integer values describe. The floor state is refilled first, then
 * the event is rolled and what belonged to the previous floor is reset, and the floor's kind
 * decides between a generated layout and a single room of fixed size. Both ways detach the stage,
 * replace the held floor and end in the same step, which loads the field and hands the new floor
 * to the stage.
 */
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

// Set in the floor word, this bit turns off the initial population, and on a floor of a plain kind
// it selects the size stored in the record.
constexpr std::uint32_t fixed_size_bit = 0x20000000u;

// Width and height of a kind-3 floor whose field record selects a size by
// its bits 24 to 28: the highest set bit whose configuration ids exist wins.
bool field_selected_size(const stratum::fieldinf_t& field, std::int32_t& w, std::int32_t& h)
{
  // Without a size bit the outputs are left untouched and the caller falls back to the floor
  // record.
  if ((field.flags & 0x1F000000u) == 0) return false;
  w = 9;
  h = 9;
  for (std::uint32_t b = 24; b <= 28; ++b) {
    if (!(field.flags & (1u << b))) continue;
    // Width and height fall back separately. With bits 24 and 26 set, a missing height for 26
    // keeps the one read for 24, or 9 if that is missing too.
    w = data::bt_config_int_or(std::int32_t(data::config_field_size_first + data::config_field_size_stride * (b - 24)),
                               w);
    h = data::bt_config_int_or(
        std::int32_t(data::config_field_size_first + 1 + data::config_field_size_stride * (b - 24)), h);
  }
  return true;
}

}  // namespace

// An unknown floor id leaves the record null and its flags zero, so readers have to test the
// record first.
void strata_t::refill_floor_state()
{
  floor_state_.word = std::uint32_t(data::get_integer_value(data::floor_state_entry));
  floor_state_.floor_id = data::get_integer_value(data::floor_id_entry);
  floor_state_.level = data::get_integer_value(data::floor_level_entry);
  floor_state_.record = data::find_floorinf(floor_state_.floor_id);
  floor_state_.record_flags = floor_state_.record ? floor_state_.record->flag_word() : 0;
}

bool strata_t::load_stratum(bool flag)
{
  // Must come first: the population flag, the event roll and the choice of layout all read the
  // refilled state.
  refill_floor_state();
  population.set_initial_population_pending((floor_state_.word & fixed_size_bit) == 0);
  floor_condition_ = roll_floor_event(floor_state_);
  reset_floor_optionals();
  population.forget_floor_races();
  const info::floorinf_t* record = floor_state_.record;
  // Tested after the resets, so a floor without a record still drops the state of the one before
  // it.
  if (!record) return false;
  const std::string name(record->terrain());
  const std::int32_t rank = record->generation_word;
  // The word packs two signed 16-bit sizes, width in the low half: 0x0009000B is 11 wide and 9
  // high. The generated layouts get the same word whole.
  const std::int32_t w = std::int16_t(std::uint32_t(rank) & 0xFFFF);
  const std::int32_t h = std::int16_t(std::uint32_t(rank) >> 16);
  switch (floor_state_.kind()) {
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
      // A size chosen by the field beats the one in the record; a record height of 0 means no
      // fixed size and leads to a generated layout.
      if (field_selected_size(stratum::find_fieldinf(stratum::field_key(name)), fw, fh))
        return load_fixed_stratum(fw, fh, name, 2, flag);
      if (h == 0) return load_raw_stratum(1, rank, name, 2, flag);
      return load_fixed_stratum(w, h, name, 2, flag);
    }
    default:
      if ((floor_state_.word & fixed_size_bit) && h != 0) return load_fixed_stratum(w, h, name, 2, flag);
      return load_raw_stratum(0, rank, name, 2, flag);
  }
}

bool strata_t::load_raw_stratum(std::int32_t mode, std::int32_t rank, const std::string& name, std::int32_t ver,
                                bool flag)
{
  // The size is unknown until the layout is built, so it reads 0 by 0 meanwhile and stays so if
  // the build fails.
  floor_state_.width = 0;
  floor_state_.height = 0;
  stratum_ = stratum_source_t{1, ver, rank, 0, 0, name};
  // The stage was given a plain pointer to the held floor, so it has to let go before the floor is
  // destroyed.
  parts.stage->set_floor(nullptr);
  floor_holder_.floor.reset();
  horizontal_t<int> size{0, 0};
  if (!stratum::build_stratum(floor_holder_, streams.seeds.data(), {&hub.advancers, &hub.draw_nodes},
                              stratum::build_mode(mode), std::uint32_t(rank), &size))
    return false;
  floor_state_.width = size.x;
  floor_state_.height = size.y;
  return load_stratum_map(name, ver, flag);
}

bool strata_t::load_fixed_stratum(std::int32_t w, std::int32_t h, const std::string& name, std::int32_t ver, bool flag)
{
  // Here the size is known beforehand and is stored before the build; it remains even when the
  // build fails.
  floor_state_.width = w;
  floor_state_.height = h;
  stratum_ = stratum_source_t{2, ver, 0, std::int16_t(w), std::int16_t(h), name};
  // Detached before the reset for the same reason as in load_raw_stratum.
  parts.stage->set_floor(nullptr);
  floor_holder_.floor.reset();
  if (!stratum::build_with(floor_holder_, {&hub.advancers, &hub.draw_nodes},
                           [&](ROGUE::CRogueMap& m) { ROGUE::CreateSingleRoomMap(m, w, h); }))
    return false;
  load_stratum_map(name, ver, flag);
  return true;
}

bool strata_t::load_stratum_map(const std::string& name, std::int32_t ver, bool)
{
  hub.impl->load_map([&](core::field_work_t& work) {
    // Without a built floor the callback reports failure to load_map rather than reach through a
    // null pointer.
    if (!floor_holder_.floor) return false;
    stratum::field_work_loader loader(work);
    return floor_holder_.floor->load_field(loader, streams.seeds.data(), ver, name);
  });
  parts.stage->set_floor(floor_holder_.floor.get());
  // Bit 0 of the field's flags selects stage mode 5, otherwise 1. The camera is updated last,
  // after the floor and the mode are set.
  const bool one_stage = floor_holder_.floor && (floor_holder_.floor->field_record().flags & 1);
  parts.stage->set_stage_mode(one_stage ? 5 : 1);
  parts.stage->update_field_camera();
  return true;
}

}  // namespace tobiro::battle
