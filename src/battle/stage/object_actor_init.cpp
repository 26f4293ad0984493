/*
 * Builds the init record from which a stage actor is made, for units and for floor objects. Each
 * maker finds the record in effect for its object, takes the actor id from it and picks a marker
 * kind. Neither returns null: when no record is found, the fields that depend on it stay at zero
 * or at their defaults.
 */
#include "battle/stage/object_actor_init.h"

#include "battle/stage/actor_records.h"
#include "battle/system/record_in_effect.h"
#include "battle/system/unit_seam.h"
#include "game_data/records/unit_actor.h"
#include "game_data/records/unit_records.h"

namespace tobiro::Interface {

namespace {

constexpr std::uint8_t record_flag_object = 0x01;    // byte 70, bit 0
constexpr std::uint8_t record_flag_object2 = 0x02;   // byte 70, bit 1
constexpr std::uint8_t record_flag_may_hide = 0x01;  // byte 71, bit 0
constexpr std::uint8_t second_flag_linked = 0x02;
constexpr std::uint8_t second_flag_placed = 0x04;

}  // namespace

std::int32_t lower_marker_kind(const info::unitinf_t& record)
{
  // The type range is tested first, so a type 8 record that also has the object flag gives 2, not
  // 5.
  if (record.type >= 6 && record.type <= 11) return 2;
  if ((record.flags70 & record_flag_object) != 0) return 5;
  switch (record.type) {
    case 3:
      return 1;
    case 4:
      return 4;
    case 5:
      return 3;
    default:
      return 0;
  }
}

std::int32_t unit_marker_kind(const battle::unit_t& unit)
{
  // The tests run in order of precedence: a non-zero flags[0] hides flags[1], and a flags[1] of
  // 0x06 gives 9 because the linked bit is tested before the placed one.
  if (unit.flags[0] != 0) return unit.leader() ? 13 : 12;
  const std::uint8_t second = unit.flags[1];
  // The link record that would raise a linked unit to 10 or 11 is not kept
  // by the units: every linked unit counts as linked once.
  if ((second & second_flag_linked) != 0) return 9;
  if ((second & second_flag_placed) != 0) return 8;
  if (second != 0) {
    const info::unitinf_t* record = record_in_effect(unit);
    // A missing record gives 7, the same as a record without the flag.
    return record && (record->flags70 & record_flag_object2) != 0 ? 6 : 7;
  }
  return 0;
}

std::shared_ptr<unit_actor_init_t> make_unit_actor_init(const battle::unit_t& unit, horizontal_t<int> cell,
                                                        std::int32_t direction)
{
  auto init = std::make_shared<unit_actor_init_t>();
  const info::unitinf_t* record = record_in_effect(unit);
  init->unit = unit.id;
  init->actor_id = record ? info::actor_id_of(*record) : 0;
  init->marker_kind = unit_marker_kind(unit);
  init->cell = cell;
  // Values outside 0..7 fall back to 4, so -1 and 8 both become 4.
  init->direction = direction < 0 || direction > 7 ? 4 : direction;
  return init;
}

std::shared_ptr<unit_actor_init_t> make_lower_actor_init(const battle::lower_t& object)
{
  auto init = std::make_shared<unit_actor_init_t>();
  const info::unitinf_t* record = record_in_effect(object);
  init->unit = object.id;
  init->cell = object.cell;
  if (!record) return init;
  init->actor_id = info::actor_id_of(*record);
  init->marker_kind = lower_marker_kind(*record);
  init->may_hide = (record->flags71 & record_flag_may_hide) != 0 ? 1 : 0;
  return init;
}

}  // namespace tobiro::Interface
