/*
 * Applies what the floor's flags reveal, ages the party's held items and passes on the floor's
 * stage warnings. When a floor has been initialised, held items age first and the floor is then
 * sensed: the map is revealed, and enemies, traps and items are marked in one call to the stage.
 * Stage warnings run apart from this, with floor_stage_t deciding from the elapsed turns whether
 * announce_stage is called back.
 */
#include <algorithm>
#include <cstring>

#include "battle/system/battle_system.h"
#include "game_data/record_queries.h"
#include "game_data/records/floor_records.h"
#include "game_data/records/skill_records.h"
#include "game_data/records/unit_records.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/item_names.h"
#include "game_data/store/random_draws.h"
#include "game_data/store/value_tables.h"
#include "game_data/text/bt_text.h"

namespace tobiro::battle {

namespace {

constexpr std::uint32_t reveal_map = 0x100;
constexpr std::uint32_t mark_enemies = 0x200;
constexpr std::uint32_t mark_traps = 0x400;
constexpr std::uint32_t mark_items = 0x800;
// Held items neither grow nor turn on floors with this condition.
constexpr std::uint32_t items_kept = 0x400;

bool record_type_between(const object_t& object, std::int32_t low, std::int32_t high)
{
  // An object without a record matches no range.
  return object.record && object.record->type >= low && object.record->type <= high;
}

}  // namespace

std::uint32_t strata_t::floor_sense_word() const
{
  // The word at byte 192 of the difficulty record: its flag byte and the
  // three bytes after it.
  std::uint32_t word = 0;
  if (hub.difficulty()) std::memcpy(&word, &hub.difficulty()->flags, sizeof word);
  return word;
}

void strata_t::sense_floor()
{
  const std::uint32_t senses = data::dungeon_section_get().floor_flags;
  if ((senses & reveal_map) && floor_holder_.floor) floor_holder_.floor->reveal_all();
  std::set<std::int32_t> ids;
  for (const auto& [cell, lower] : registry.lowers()) {
    if (!lower) continue;
    // Record type 3 is marked as a trap, types 6 to 11 as items.
    if (((senses & mark_traps) && record_type_between(*lower, 3, 3)) ||
        ((senses & mark_items) && record_type_between(*lower, 6, 11)))
      ids.insert(lower->id);
  }
  if (senses & mark_enemies)
    for (const auto& [id, unit] : registry.units()) {
      if (!unit || unit->type != unit_type_enemy) continue;
      // An x of INT_MIN means the unit has no cell; bit 0 of its first flags entry counts it as on
      // the floor all the same.
      const bool on_floor = unit->cell.x != INT_MIN || (unit->flags[0] & 1);
      if (on_floor && unit->is_visible() && !unit->has_passive(info::passive_unrevealed)) ids.insert(unit->id);
    }
  if (!ids.empty()) parts.stage->marker(ids);
}

detection_state_t& strata_t::detection()
{
  // The floor's flags are copied on the first call only, so a later change to them does not reach
  // this mask from here.
  if (!detection_.started) {
    detection_.started = true;
    detection_.source_masks[detection_state_t::floor_source] = data::dungeon_section_get().floor_flags;
  }
  return detection_;
}

void strata_t::on_initialized_floor()
{
  age_held_items();
  sense_floor();
}

// Rolls for every matching item before any grows, so the chance rests on growth from earlier
// calls. Growth then adds the addend, capped at the factor and never below 1: 98 plus 5 under a
// factor of 100 gives 100. Returns whether any item turned.
bool strata_t::age_held_items()
{
  if (floor_condition_ & items_kept) return false;
  const std::shared_ptr<unit_t> player = registry.player_unit();
  if (!player) return false;
  const std::vector<const info::passiveinf_t*> growths = player->passive_records(info::passive_item_growth);
  if (growths.empty()) return false;
  std::vector<data::item_t>& held = data::item_section_for_change(data::game_data_store().items).items;
  bool turned = false;
  for (const info::passiveinf_t* growth : growths)
    for (data::item_t& item : held) {
      if (item.id != growth->target1) continue;
      // A stack with growth 30 turns with chance 0.3; an individual item gets 0, because its level
      // sits where the growth would be.
      const double percent = item.individual() ? 0.0 : double(item.level_or_rot.rot);
      if (!Xorshift::chance(percent / 100.0, streams.ritem)) continue;
      const info::unitinf_t* target = data::find_unitinf(growth->target2);
      if (!target) continue;
      if (item.is_identified()) {
        // The name is taken before the id changes, so the message names the item as it was.
        bt_message_t message = bt_text_plain(214);
        parts.cockpit->log(data::append_name(item, message).body);
      }
      if (!turned) parts.stage->play_effect(u"ef098", 1.0);
      turned = true;
      item.id = target->id;
      item.record = target;
      // The turned item starts from 0, but the loop below still grows it if a growth passive
      // targets its new id.
      item.level_or_rot.rot = 0.0f;
    }
  // An individual item keeps its level where a stack keeps its growth.
  for (const info::passiveinf_t* growth : growths)
    for (data::item_t& item : held)
      if (item.id == growth->target1 && !item.individual())
        item.level_or_rot.rot = std::max(std::min(item.level_or_rot.rot + growth->addend, growth->factor), 1.0f);
  return turned;
}

void strata_t::advance_floor_stage(bool quiet)
{
  stage_turn_ = std::int32_t(turns.block().e4);
  // The turn above is recorded even for floor kind 2, which gets no stage check.
  if (floor_state_.kind() == 2) return;
  stage_.check(turns.block().e4 - turns.block().e7, quiet,
               [this](std::int32_t index, bool q) { announce_stage(index, q); });
}

void strata_t::announce_stage(std::int32_t index, bool quiet)
{
  // Index 0 logs text 184, index 2 text 186; a quiet call skips the log but still tells the
  // cockpit.
  if (!quiet) parts.cockpit->log(bt_text_plain(std::uint32_t(184 + index)).body);
  parts.cockpit->miasma(index, quiet);
}

}  // namespace tobiro::battle
