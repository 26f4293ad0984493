// The battle's answers to the item menus' questions about inventory entries
// and the floor under the player: may it be used, put down, picked up,
// equipped from the floor; which skill an item command performs; and the
// appraisals the menus and the floor commands trigger. Every check answers
// "no" without a player unit, a record or an entry at the index, and
// changes nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "dungeon/grid.h"

namespace tobiro::data {
struct item_t;
}
namespace tobiro::info {
struct skillinf_t;
struct unitinf_t;
}  // namespace tobiro::info

namespace tobiro::battle {
class system_t;
class litem_t;
class ltrap_t;
namespace unit {
class unit_t;
}
namespace logic {
class skill_use_t;
}
}  // namespace tobiro::battle

namespace tobiro::battle::gateway {

// btUnit byte 68 bit 7: the item may lie on the floor or be thrown.
inline constexpr std::uint8_t item_may_be_put_down = 0x80;

// The player unit as the rules see it; null without one.
std::shared_ptr<unit::unit_t> player_of(system_t& system);
bool has_player_unit(system_t& system);

// The skill of an item command type (-1, 0, 1, 2); null for other types.
const info::skillinf_t* item_command_skill(std::int32_t command_type);
// The skill an item performs when a command acts with it; the player's
// passive 128 turns it into its stronger form when that form exists.
const info::skillinf_t* item_action_skill(system_t& system, std::int32_t item_id);

// 1 usable now, -1 usable but not payable now (the menu greys it), 0 not
// usable at all.
std::int32_t can_use_item_at(system_t& system, std::int32_t index);
bool can_use_item(system_t& system, std::int32_t index);
bool can_use_floor_item(system_t& system, const data::item_t& value);

// Whether the unit's passive-25 restrictions still let it part with items.
bool may_drop_items(const unit::unit_t& unit);
// `strict` also asks the record's second put-down permission.
bool can_put_down(system_t& system, std::int32_t index, bool strict);
bool can_put_down_value(system_t& system, const data::item_t& value);
// A free cell for an item of the record around the player, on the spiral
// turned by the player's facing.
std::optional<horizontal_t<int>> free_cell_around(system_t& system, const unit::unit_t& player,
                                                  const info::unitinf_t& record);
bool has_free_cell(system_t& system, std::int32_t index);
bool inventory_entry_present(system_t& system, std::int32_t index);

// The floor items lying in the player's area, in the floor's order; none
// without a player unit.
std::vector<std::shared_ptr<litem_t>> floor_items_in_player_area(system_t& system);
// The floor item in the player's area equal to the value, else the first
// of the same kind; empty without one.
std::shared_ptr<litem_t> find_floor_item(system_t& system, const data::item_t& value);
bool can_pick_up(system_t& system, const data::item_t& value);
bool can_equip_floor_item(system_t& system, std::int32_t owner, const data::item_t& value);
bool item_value_exchangeable(system_t& system, const data::item_t& value);
// The first trap of the record in the player's area.
std::shared_ptr<ltrap_t> find_floor_trap(system_t& system, std::int32_t record_id);
bool floor_trap_present(system_t& system, std::int32_t record_id);

// Whether an item command needs no confirmation: it would reach no unit
// of the party (with command type 0 only the nearest target counts).
bool item_command_safe(system_t& system, std::int32_t index, std::int32_t command_type);
// Whether the command would reach someone: a unit of the party for an
// item thrown freely, else an opposing unit in the player's view.
bool item_command_safe_ex(system_t& system, std::int32_t index, std::int32_t command_type);

// The value's kind becomes known to the party and the dungeon.
void appraise(const data::item_t& value);
// With passive 143, every unappraised kind in the inventory becomes known.
void appraise_by_passive_143(const unit::unit_t& unit);
void auto_appraise(system_t& system);
// With passive 144, every unappraised entry of the range is appraised.
void appraise_by_passive_144(const unit::unit_t& unit, std::span<data::item_t> entries);

// A regrouping back into the recorded formation waits until a regrouping
// has recorded every active valet's place; every other skill is ready.
bool formation_ready(const info::skillinf_t& record);

// Readies the use of an item from the inventory or the floor; `second` and
// `third` are the items the menu hands on (null when not given). An
// appraisal item used on a third item (which the menu has appraised already)
// may, by btConfig 76's chance, appraise every other entry as well; the use
// then shows as the wider appraisal. A two-item use given both items logs
// their names once its actions have run.
void prepare_item_use(const data::item_t& item, logic::skill_use_t& use, const data::item_t* second,
                      const data::item_t* third);

}  // namespace tobiro::battle::gateway
