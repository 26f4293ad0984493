/*
 * Decides for each object whether the player's view shows it and whether it is counted for the
 * markers, and gathers the results in an update that is later flushed into an action. The recorder
 * walks the registry and hands both answers to note_object. An object's hide_token carries the
 * state between updates: it is set while the object is faded out, so a fade is queued only when
 * view is lost and released only when it returns. flush_view_update empties what was gathered, so
 * it runs after the recording.
 */
#include "battle/turn/views/view_updates.h"

#include <memory>
#include <utility>

#include "battle/act/actor_suborders.h"
#include "battle/act/marker_suborders.h"
#include "battle/act/visibility_suborders.h"
#include "battle/logic/actions/use_order.h"
#include "battle/system/battle_system.h"
#include "battle/turn/views/view_scope.h"
#include "battle/unit/enemy_unit.h"
#include "battle/unit/npc_unit.h"
#include "dungeon/stratum.h"
#include "game_data/records/skill_records.h"
#include "game_data/records/unit_records.h"
#include "game_data/store/game_data_store.h"
#include "shell/settings.h"

namespace tobiro::battle::turn {

namespace {

constexpr std::uint8_t record_no_exclamation = 0x02;
constexpr std::uint32_t floor_reveals_enemies = 0x02;
constexpr std::int32_t fade_point = 5;
constexpr std::int32_t keep_point = 4;

// The current record wins over the base one when both are set. The result can still be null, so
// the callers test it.
const info::unitinf_t* shown_record(const object_t& object)
{
  return object.current_record ? object.current_record : object.record;
}

bool exclamations_on() { return settings::BtlExclamation != 0; }

// A unit without a record passes, since only a record can carry the excluding flag. Type word
// 0x0100 with no record gives true, 0x0001 gives false.
bool hostile_without_exclamation_flag(const battle::unit_t& unit)
{
  const info::unitinf_t* record = shown_record(unit);
  return (unit.type_word() & 0xFF00) != 0 && !(record && (record->flags70 & record_no_exclamation));
}

// note_object calls this only when a fade begins, so an object that stays out of view is noted
// once. Objects that are not units drop out at the cast.
void note_out_of_view(object_t& object)
{
  auto* unit = dynamic_cast<battle::unit_t*>(&object);
  if (!unit || !object.system || !exclamations_on() || !hostile_without_exclamation_flag(*unit)) return;
  object.system->staging.note_out_of_view(object.id);
}

void note_in_view(logic::scoped_t& update, object_t& object)
{
  auto* enemy = dynamic_cast<unit::enemy_unit_t*>(&object);
  system_t* system = object.system;
  if (!enemy || !system || !exclamations_on() || !hostile_without_exclamation_flag(*enemy)) return;
  // Asked before the tests for a condition or hiding, so the staging hears of the return even when
  // no greeting follows.
  const bool was_seen = system->staging.note_back_in_view(object.id);
  if (enemy->object_condition_on() || enemy->is_hidden() || was_seen) return;
  update.discards.push_back(system->staging.greet(object.id));
}

// Only the top left cell decides, so an area reaching into a second room belongs to the room of
// that cell. Without a floor or with a negative cell number the answer is -1.
std::int32_t room_of_area(const system_t& system, const h_rect_t<int>& area)
{
  const stratum::implement_t* floor = system.floor();
  const auto cell = static_cast<std::int32_t>(grid_no_of({area.left, area.top}));
  if (!floor || cell < 0) return -1;
  return floor->room_of(stratum::grid_no(cell));
}

// Other objects get a half-open rectangle of one cell: cell (3, 4) becomes left 3, top 4, right 4,
// bottom 5.
h_rect_t<int> area_of(const object_t& object)
{
  if (const auto* unit = dynamic_cast<const battle::unit_t*>(&object)) return unit->footprint();
  return {object.cell.x, object.cell.y, object.cell.x + 1, object.cell.y + 1};
}

// The views of the floor's objects that the player's steps record.
class floor_view_recorder_t final : public view_recorder_t {
 public:
  void note_room(system_t& system, unit::unit_t& player, std::int32_t cells, std::set<std::int32_t> forced,
                 std::int32_t room, logic::scoped_t& update) override
  {
    const std::int32_t mode = floor_reveal_mode();
    // In a valid room every object is shown and only the counting depends on sight; with -1
    // everything recorded here fades out. The flag also keeps objects whose own room is -1 from
    // matching a room of -1.
    const bool shown = room != -1;
    for (const auto& [id, unit] : system.registry.units()) {
      if (!unit || unit->is_player()) continue;
      // One of the four reasons is enough, but an invisible unit is not counted even when it is
      // forced.
      const bool counted = shown && unit->is_visible() &&
                           (forced.contains(unit->id) || room_of_area(system, unit->footprint()) == room ||
                            sees_within(player, *unit, cells) || is_revealed_enemy(*unit, mode));
      note_object(update, *unit, shown, counted);
    }
    for (const auto& [cell, lower] : system.registry.lowers()) {
      if (!lower) continue;
      const bool counted = shown && lower->is_visible() &&
                           (room_of_area(system, area_of(*lower)) == room || sees_within(player, *lower, cells));
      note_object(update, *lower, shown, counted);
    }
  }

  void note_all_sighted(system_t& system, unit::unit_t& player, std::int32_t cells, logic::scoped_t& update) override
  {
    const std::int32_t mode = floor_reveal_mode();
    for (const auto& [id, unit] : system.registry.units()) {
      if (!unit || unit->is_player()) continue;
      // Here sight decides the fade as well as the count. A unit in range but not visible keeps
      // its actor shown and is just left out of the markers.
      const bool seen = sees_within(player, *unit, cells) || is_revealed_enemy(*unit, mode);
      note_object(update, *unit, seen, seen && unit->is_visible());
    }
    for (const auto& [cell, lower] : system.registry.lowers()) {
      if (!lower) continue;
      const bool seen = sees_within(player, *lower, cells);
      note_object(update, *lower, seen, seen && lower->is_visible());
    }
  }

  void note_sighted(system_t&, unit::unit_t& player, unit::unit_t& npc, std::int32_t cells,
                    logic::scoped_t& update) override
  {
    const bool seen = sees_within(player, npc, cells) || is_revealed_enemy(npc, floor_reveal_mode());
    note_object(update, npc, seen, seen && npc.is_visible());
  }

  void note_shown(unit::unit_t& npc, bool seen, logic::scoped_t& update) override
  {
    // Passing true ends a running fade whatever `seen` says.
    note_object(update, npc, true, seen);
  }

  // One record of what the stage last showed, whichever player it shows.
  logic::shown_state_t& marker_state(unit::unit_t&) override { return marker_state_; }

 private:
  logic::shown_state_t marker_state_;
};

}  // namespace

void note_object(logic::scoped_t& update, object_t& object, bool shown, bool counted)
{
  if (counted) update.marked.insert(object.id);
  // Raised even for an object that is not counted, so the next flush sends a marker sub-order
  // after any recording, which also lets the markers shrink.
  update.marks_dirty = true;
  if (!shown) {
    // A token already present means the fade was queued earlier; a second one would replace it and
    // leave the first fade's weak pointer without an owner.
    if (object.hide_token) return;
    object.hide_token = std::make_shared<int>(0);
    const auto* npc = dynamic_cast<const unit::npc_unit_t*>(&object);
    // The object owns the token and the update holds it weakly, so the entry alone does not keep
    // the fade alive. Objects that are not npcs fade to 0.0.
    update.hides.emplace_back(object.id, npc ? npc->hidden_opacity() : 0.0, std::weak_ptr<void>(object.hide_token));
    note_out_of_view(object);
    return;
  }
  if (!object.hide_token) return;
  // The exchange empties the object's token at once, so a repeated call stops at the test above,
  // while the reference moves into the discards and outlives this call.
  update.discards.push_back(std::exchange(object.hide_token, nullptr));
  note_in_view(update, object);
}

std::int32_t floor_reveal_mode() { return (data::dungeon_section_get().floor_flags & floor_reveals_enemies) ? 2 : 1; }

// Mode 2 skips the record and floor tests because floor_reveal_mode has already read the floor
// flag. Modes other than 1 and 2 make both tests here, and a missing record then reveals nothing.
bool is_revealed_enemy(const object_t& object, std::int32_t reveal_mode)
{
  if (reveal_mode == 1) return false;
  if (reveal_mode != 2) {
    const info::unitinf_t* record = shown_record(object);
    if (!record || record->type != 1 || !(data::dungeon_section_get().floor_flags & floor_reveals_enemies))
      return false;
  }
  const auto* enemy = dynamic_cast<const unit::enemy_unit_t*>(&object);
  return enemy && !enemy->has_passive(info::passive_unrevealed);
}

// Both rectangles are half-open and one shared cell is enough. A viewer spanning 5 to 6 with
// `cells` 2 gets a range of 3 to 8, so a one-cell object at 7 is seen and one at 8 is not.
bool sees_within(const unit::unit_t& viewer, const object_t& object, std::int32_t cells)
{
  if (viewer.sight_range().unlimited) return true;
  const h_rect_t<int> near{viewer.area().left - cells, viewer.area().top - cells, viewer.area().right + cells,
                           viewer.area().bottom + cells};
  const h_rect_t<int> at = area_of(object);
  return at.left < near.right && near.left < at.right && at.top < near.bottom && near.top < at.bottom;
}

void flush_view_update(act::action_t& action, logic::scoped_t& update, bool hide_flag, std::int32_t marker_mode,
                       bool force_marker)
{
  if (!update.hides.empty()) {
    auto hides = std::make_unique<act::hides_so>();
    hides->time_point = fade_point;
    hides->entries = std::move(update.hides);
    // A moved-from container has no guaranteed content, so clearing it makes sure the next flush
    // does not send old entries.
    update.hides.clear();
    hides->flag_a = hide_flag;
    hides->value = -1;
    action.push_suborder(std::move(hides));
  }
  if (!update.discards.empty()) {
    auto held = std::make_unique<act::discard_objects_so>();
    held->anchor = keep_point;
    held->objects = std::move(update.discards);
    update.discards.clear();
    action.push_suborder(std::move(held));
  }
  // Dereferenced without a test, so the update must have been made with a shown state.
  logic::shown_state_t& shown = *update.shown_state;
  if (shown.blind != marker_mode) {
    // Mode 0 is remembered without a sub-order, so going from 1 to 0 and back to 1 sends the blind
    // mode again.
    shown.blind = marker_mode;
    if (marker_mode != 0) {
      auto blind = std::make_unique<act::marker_blind_so>();
      blind->blind = marker_mode == 1;
      action.push_suborder(std::move(blind));
    }
  }
  // An empty set does not raise marks_dirty by itself, not even with force_marker; the empty
  // marker goes out only if recording raised it.
  if (update.marked.empty())
    shown.marked.clear();
  else if (force_marker || update.marked != shown.marked)
    update.marks_dirty = true;
  if (update.marks_dirty) {
    update.marks_dirty = false;
    auto marker = std::make_unique<act::marker_so>();
    marker->units = update.marked;
    marker->at_first_time = update.style != 0;
    action.push_suborder(std::move(marker));
  }
  // Emptied even when no marker was sent, so units counted for this flush do not carry over into
  // the next.
  update.marked.clear();
}

view_recorder_t& floor_view_recorder()
{
  // A single recorder, built on first use, so all callers share its one marker state.
  static floor_view_recorder_t recorder;
  return recorder;
}

}  // namespace tobiro::battle::turn
