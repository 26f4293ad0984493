/*
 * Decides and carries out one call of an enemy's turn. enemy_turn() finds the unit, may hold it at
 * a reserved position, and hands it to a run object that tries a counterattack, then a skill, then
 * movement. In run(), a nonzero result from one stage ends the call and 0 lets the next go on.
 * Movement collects the units in reach, updates the awareness, chase and patrol counts, and passes
 * from chase through patrol to a doorway or corridor step. Those counts live in the AI memory and
 * last between calls, while the run's own fields last for one call.
 */
#include "battle/turn/ai/enemy_turn.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "battle/logic/actions/unit_terms.h"
#include "battle/logic/class_cast.h"
#include "battle/logic/actions/skill_bytes.h"
#include "battle/logic/engine/steps.h"
#include "battle/logic/engine/evasive_steps.h"
#include "battle/logic/grid_queries.h"
#include "battle/logic/memory_queries.h"
#include "battle/logic/side_filter.h"
#include "battle/logic/unit_view.h"
#include "battle/logic/use_permission.h"
#include "battle/logic/visibility.h"
#include "battle/system/battle_system.h"
#include "battle/turn/ai/enemy_memory.h"
#include "battle/turn/ai/enemy_patrol.h"
#include "battle/turn/helpers/grid_geometry.h"
#include "battle/turn/orders/log_orders.h"
#include "battle/turn/ai/ai_turn_marks.h"
#include "battle/turn/ai/turn_skill_uses.h"
#include "battle/turn/ai/unit_turns.h"
#include "battle/unit/condition_edits.h"
#include "battle/unit/enemy_unit.h"
#include "battle/unit/message_names.h"
#include "battle/unit/npc_unit.h"
#include "dungeon/stratum.h"
#include "game_data/record_queries.h"
#include "game_data/records/skill_records.h"
#include "game_data/records/unit_records.h"
#include "game_data/store/random_draws.h"
#include "game_data/text/bt_text.h"

namespace tobiro::battle::turn {

namespace {

constexpr std::int32_t skill_retaliation = 0x10000083;
constexpr std::int32_t skill_plain_attack = 0x22000001;
constexpr std::int32_t condition_after_side_step = 0x24000034;
constexpr std::uint32_t text_retaliation = 276;
constexpr std::int32_t chase_in_seen_room = 15;
constexpr std::int32_t roam_validation_steps = 100;
constexpr std::int32_t listed_step_kind = 2;
constexpr logic::triple_t no_blocked_hint{-1, -1, -2};
// The -1 stands where use_remembered_facing() passes a direction, so this hint names none.
constexpr ai_facing_hint_t ordinary_hint{-1, 0, 1, 1};

// Record flags: call for help (byte 70), one-turn patrol (byte 72), warp
// mode 3 (byte 74); the boss bit of the kind flags stands beside them.
constexpr std::uint8_t record_calls_for_help = 0x10;
constexpr std::uint8_t record_one_turn_patrol = 0x01;
constexpr std::uint8_t record_warp_mode_3 = 0x20;
constexpr std::uint32_t kind_boss = 0x02;

using seen_map_t = std::multimap<std::int32_t, std::shared_ptr<unit::unit_t>>;

// A unit larger than one cell is represented by its top-left cell, so the room lookups below ask
// for the room of that cell.
std::int32_t cell_of(const h_rect_t<int>& area) { return static_cast<std::int32_t>(grid_no_of({area.left, area.top})); }

h_rect_t<int> moved_area(const h_rect_t<int>& r, std::int32_t dir)
{
  const horizontal_t<int>& d = dir_offset(dir);
  return {r.left + d.x, r.top + d.y, r.right + d.x, r.bottom + d.y};
}

bool is_doorway_of(const stratum::implement_t& floor, std::int32_t room, std::int32_t cell)
{
  // -1 is in use both for a corridor and for an unset goal, and neither can name a doorway.
  if (room < 0 || cell < 0) return false;
  const std::vector<stratum::grid_no>& doorways = floor.room_doorways(room);
  return std::find(doorways.begin(), doorways.end(), stratum::grid_no(cell)) != doorways.end();
}

// The direction from one area's centre toward the other's; -1 when they
// share it.
std::int32_t facing_between(const h_rect_t<int>& from, const h_rect_t<int>& to)
{
  const float_pair a = rect_center(from);
  const float_pair b = rect_center(to);
  return logic::dir_from_vector(b.x - a.x, b.y - a.y);
}

// Empties the slot as it reads it: a reaction is handed out once, whether or not the caller can
// act on it. The result is null when the unit is gone.
std::shared_ptr<battle::unit_t> take_target(logic::evasive_step_t& slot)
{
  if (!slot.data) return nullptr;
  std::shared_ptr<battle::unit_t> target = slot.data->reference.lock();
  slot.data->reference.reset();
  return target;
}

bool holds_target(const logic::evasive_step_t& slot) { return slot.data && !slot.data->reference.expired(); }

bool cell_within_rect_margin(const h_rect_t<int>& rect, std::int32_t cell)
{
  // Right and bottom are exclusive, so comparing with <= adds one cell of margin there too: the
  // area {5, 5, 6, 6} accepts x and y from 4 to 6.
  const horizontal_t<int> p = grid_point_of(stratum::grid_no(cell));
  return p.x >= rect.left - 1 && p.x <= rect.right && p.y >= rect.top - 1 && p.y <= rect.bottom;
}

// One call of an enemy's turn. Every return path leaves the AI memory as
// the next call needs it; the reserved-position guard outlives the run.
class enemy_turn_run_t {
 public:
  // The enemy must have a system, which enemy_turn() checks first. The floor may be null and is
  // tested where it is used. Sight and the turn count are read once and stay fixed for the run.
  enemy_turn_run_t(const npc_turn_args_t& args, unit::npc_unit_t& enemy, bool reserved)
      : args_(args),
        enemy_(enemy),
        ai_(enemy.ai_memory()),
        system_(*enemy.system),
        floor_(enemy.system->floor()),
        reserved_(reserved),
        sight_(enemy.sight_range()),
        npc_turn_(enemy.system->turns.block().npc_turn_count)
  {
  }

  std::int32_t run()
  {
    act_first_ = acts_first();
    if (!sight_.unlimited)
      if (const std::int32_t result = retaliate(); result != 0) return result;
    if (skills_considered()) {
      try_skill_ = true;
      // A reaction still held keeps the skill back so that chase() can try the side step first;
      // try_skill_ remembers that a skill was allowed, and chase() may then defer it to the end.
      if (!reaction_pending()) {
        if (!act_first_) {
          // An enemy that waits moves first and uses its skill in end_step() if it did not get to
          // move.
          use_at_end_ = true;
        } else {
          if (const std::int32_t result = use_skill(ordinary_hint); result != 0) return result;
          if (args_.phase == 2)
            if (const std::int32_t result = use_remembered_facing(); result != 0) return result;
        }
      }
    }
    return movement();
  }

 private:
  // Names the stage movement() goes to next: patrol(), after_patrol() or end_step(). A stage that
  // has settled the call fills its result instead, and movement() returns that before looking at
  // this value.
  enum class next_t { patrol, after_patrol, end };

  // -------------------------------------------------------------- set-up
  bool acts_first()
  {
    if (system_.rewards.pop_until_living()) return true;
    for (const info::passiveinf_t* p : enemy_.passive_records(info::passive_stays_near))
      if (p && waits_for_others(*p)) return false;
    return true;
  }

  // A waiting passive without a value always holds the enemy back; one with
  // a value does so for an enemy of no boss side that has a level, or for
  // one that holds money.
  bool waits_for_others(const info::passiveinf_t& passive) const
  {
    if (passive.target1 == 0) return true;
    const auto* enemy = logic::class_cast<const unit::enemy_unit_t>(&enemy_);
    if (!enemy) return false;
    const unit::enemy_status_t& status = enemy->status();
    // A boss, or an enemy of level 0, falls through to the money test: holding 50 it waits,
    // holding 0 it does not.
    if (!is_boss() && status.level.level != 0) return true;
    return status.money_set && status.money > 0;
  }

  bool is_boss() const { return (logic::kind_flags(enemy_) & kind_boss) != 0; }

  h_rect_t<int> area() const { return enemy_.area(); }
  std::int32_t position_cell() const { return cell_of(area()); }
  std::int32_t room_of_cell(std::int32_t cell) const
  {
    return floor_ && cell >= 0 ? floor_->room_of(stratum::grid_no(cell)) : -1;
  }
  std::int32_t room_of_unit(const battle::unit_t& unit) const { return room_of_cell(cell_of(logic::unit_area(unit))); }
  std::int32_t step_kind() const { return args_.mode == 2 ? 2 : 0; }
  const info::unitinf_t* record() const { return enemy_.current_record ? enemy_.current_record : enemy_.record; }
  // The byte and the bit are passed separately, so the caller must pair each mask with the byte it
  // belongs to. Without a record the flag counts as unset.
  bool record_flag(std::uint8_t info::unitinf_t::*byte, std::uint8_t bit) const
  {
    const info::unitinf_t* r = record();
    return r && (r->*byte & bit) != 0;
  }
  bool alert_on() const { return system_.conditions().alert.has_value(); }

  std::shared_ptr<unit::unit_t> shared_of(unit::unit_t& unit) const
  {
    // The address is compared as well as the id, because the entry under this id could be a
    // different object.
    const auto found = system_.registry.units().find(unit.id);
    if (found != system_.registry.units().end() && found->second.get() == &unit)
      return logic::class_pointer_cast<unit::unit_t>(found->second);
    // This pointer is not null but owns nothing, so it must not outlive the unit it points to.
    return {std::shared_ptr<unit::unit_t>(), &unit};
  }

  bool within_reach(const battle::unit_t& other) const
  {
    // Depends on room_, which is -1 until movement() fills it, so nothing before that point may
    // rely on this test. A negative sight range counts as 0 cells.
    return logic::unit_near(enemy_, other, room_, {std::max(0, sight_.cells), sight_.unlimited});
  }

  // ----------------------------------------------------------- reactions
  std::int32_t retaliate()
  {
    for (logic::evasive_step_t* slot : {&ai_.side_step, &ai_.back_step})
      if (slot->needs_refresh) logic::refresh_step(*slot, enemy_);
    if (args_.target && args_.phase == 1) {
      if (ai_.side_step.data && args_.mode == 1) logic::update_step(ai_.side_step, enemy_, *args_.target);
      // After a counterattack the slot gets no new update for two turns: with one on turn 10,
      // turns 11 and 12 are passed over and turn 13 is the first to satisfy 10 + 2 < 13.
      if (ai_.back_step.data && retaliation_turn(ai_) + 2 < npc_turn_)
        logic::update_step(ai_.back_step, enemy_, *args_.target);
    }
    // The reference is used up even if the attacker turns out not to be adjacent, so the later
    // reaction_pending() no longer finds a back step.
    const std::shared_ptr<battle::unit_t> attacker = take_target(ai_.back_step);
    if (!attacker || !rect_adjacent(logic::unit_area(*attacker), area())) return 0;
    auto* attacker_unit = logic::class_cast<unit::unit_t>(attacker.get());
    const std::int32_t toward_enemy = facing_between(logic::unit_area(*attacker), area());
    const info::skillinf_t* skill = data::find_skillinf(skill_retaliation);
    if (!attacker_unit || toward_enemy == -1 || !skill) return 0;
    // The direction runs from the attacker to the enemy, so half a turn makes the enemy face the
    // attacker: 2 becomes 6. It is set before the skill is executed and stays set even if that
    // returns 0.
    enemy_.dir = dir_rotate(toward_enemy, 4);
    const bool second_pass = args_.mode == 2 && logic::skill_bit(*skill, 87, 6);
    const std::int32_t result = turn_skill_uses()->execute_skill_once(args_.orders, args_.player_action, enemy_,
                                                                      *attacker_unit, *skill, second_pass);
    if (result == 0) return 0;
    bt_message_t message = bt_text_plain(text_retaliation);
    unit::unit_message_name(message, enemy_);
    args_.orders.push_back(act::make_log(nullptr, enemy_.id, std::make_shared<const std::u16string>(message.body)));
    // Recorded only after a nonzero result, so an attempt that came to nothing does not start the
    // pause checked above.
    retaliation_turn(ai_) = npc_turn_;
    return result;
  }

  // Looks at the slots without emptying them, so run() can ask here and chase() can still take the
  // side step.
  bool reaction_pending() const { return holds_target(ai_.side_step) || holds_target(ai_.back_step); }

  // -------------------------------------------------------------- skills
  bool skills_considered() const
  {
    if (!args_.may_act || args_.phase < 1 || !logic::passive25_allows(enemy_)) return false;
    if (args_.mode == 2 && moved_held_mark(ai_)) {
      if (!enemy_.has_passive(info::passive_hasted)) return false;
      // Once the mark is set, mode 2 needs a hasted entry with target1 below 1. An empty list
      // fails as well, since none_of is true for it.
      const std::vector<const info::passiveinf_t*> entries = enemy_.passive_records(info::passive_hasted);
      if (std::none_of(entries.begin(), entries.end(), [](const info::passiveinf_t* p) { return p && p->target1 < 1; }))
        return false;
    }
    // A rest turn of 0 means none is recorded. With a rest on turn 10, skills are refused on turn
    // 11, on turn 12 only for a slowed enemy, and from turn 13 no longer.
    if (sight_.unlimited && rest_turn(ai_) != 0) {
      if (npc_turn_ == rest_turn(ai_) + 1) return false;
      if (npc_turn_ == rest_turn(ai_) + 2 && enemy_.has_passive(info::passive_slowed)) return false;
    }
    return true;
  }

  std::int32_t use_skill(const ai_facing_hint_t& hint)
  {
    const bool warps_far = is_boss() || record_flag(&info::unitinf_t::flags74, record_warp_mode_3);
    enemy_use_request_t request;
    request.mode = args_.mode;
    request.unlimited_sight = sight_.unlimited;
    request.reserved_position = reserved_;
    // Mode 3 needs both phase 2 and a far-warping enemy; a boss in phase 1 still gets 2.
    request.warp_mode = args_.phase == 2 && warps_far ? 3 : 2;
    request.hint = hint;
    return turn_skill_uses()->enemy_use_skill(args_.orders, args_.player_action, enemy_, args_.target, request);
  }

  // A step found blocked before may set the facing of a second try.
  std::int32_t use_remembered_facing()
  {
    const logic::triple_t step = blocked_step(ai_);
    const logic::triple_t hint = blocked_hint(ai_);
    std::optional<ai_facing_hint_t> facing;
    bool from_hint = false;
    // The blocked step counts only while the enemy still stands on the cell it was recorded for,
    // and only on the same turn. In other cases the blocked hint is considered instead.
    if (logic::triple_is_set(step) && step.first == position_cell()) {
      if (npc_turn_ == static_cast<std::uint32_t>(step.third))
        facing = ai_facing_hint_t{step.second, 1, 0, 1};
      else
        from_hint = logic::triple_is_set(hint);
    } else {
      from_hint = logic::triple_is_set(hint);
    }
    // A hint is not used on the turn that recorded it. For one from turn 7, turn 8 passes 1 in the
    // second field and later turns pass 0.
    if (from_hint && npc_turn_ > static_cast<std::uint32_t>(hint.third))
      facing = ai_facing_hint_t{
          hint.second, static_cast<std::uint8_t>(npc_turn_ == static_cast<std::uint32_t>(hint.third) + 1), 0, 1};
    if (!facing) return 0;
    // Not read again, but it shares ownership of the treatment until use_skill() has returned.
    const std::shared_ptr<logic::treatment_t> held = logic::meddling_treatment_top();
    return use_skill(*facing);
  }

  // The common way out for paths that did not move. It returns 0 unless run() or chase() has put
  // the skill off until now.
  std::int32_t end_step() { return use_at_end_ ? use_skill(ordinary_hint) : 0; }

  // ------------------------------------------------------------ movement
  bool may_move() const { return enemy_.can_act(0) && !enemy_.hug && enemy_.hug_partner.expired(); }

  std::int32_t movement()
  {
    if (!args_.may_roam || reserved_) return end_step();
    std::int32_t& hold = hold_value(ai_);
    // The hold lasts only as long as the slowed passive; once that is gone the value is cleared
    // and the enemy may move in this same call.
    if (hold != 0 && !enemy_.has_passive(info::passive_slowed)) hold = 0;
    if (hold != 0 || !may_move()) return end_step();
    // A waiting enemy returns 0 here rather than through end_step(), which would use the deferred
    // skill in the earlier phase, before movement has been tried.
    if (args_.phase < 2) return act_first_ ? end_step() : 0;

    // Must come before the reach tests, which read it. It is not refreshed after a step, so for
    // the rest of the run it names the room the enemy started from.
    room_ = room_of_cell(position_cell());
    near_ = args_.target && !logic::is_marked(*args_.target) && within_reach(*args_.target);
    collect_seen_units();
    // Taken before the target is added below: that entry gives later steps a unit to check but
    // does not mean that anything was seen.
    seen_ = !seen_units_.empty();
    if (!seen_ && args_.target) seen_units_.emplace(room_of_unit(*args_.target), shared_of(*args_.target));
    aware_ = seen_ || near_;
    // The value before the update is kept for after_patrol(). Once contact is lost, the following
    // movement passes read 2, 1 and then 0, so two of them can still follow the target to its
    // exit.
    old_awareness_ = awareness(ai_);
    if (aware_)
      awareness(ai_) = 2;
    else if (awareness(ai_) > 0)
      --awareness(ai_);

    next_t next = next_t::after_patrol;
    if (sight_.unlimited) {
      if (step_around()) return moved();
    } else {
      if (aware_ || alert_on()) {
        if (record_flag(&info::unitinf_t::flags70, record_calls_for_help)) call_for_help();
        if (act_first_) {
          alarm_turns(ai_) = 0;
        } else {
          // Turns are spent until a doorway step succeeds. If none is possible, a count of 3 falls
          // to 0 within this one call, and the chase count is left at 2 or more.
          while (alarm_turns(ai_) > 0) {
            --alarm_turns(ai_);
            chase_turns(ai_) = std::max(chase_turns(ai_), 2);
            if (room_ != -1 && floor_ && logic::head_for_doorway(args_.orders, enemy_, room_, &blocked_))
              return moved();
          }
        }
      }
      update_chase();
      next = next_t::patrol;
      if (chase_turns(ai_) > 0) {
        // The turn is paid for before the chase is tried, so a count of 1 still allows one
        // attempt. Negative counts do not reach this block.
        --chase_turns(ai_);
        std::optional<std::int32_t> result;
        next = chase(result);
        if (result) return *result;
      }
    }
    if (next == next_t::patrol) {
      std::optional<std::int32_t> result;
      next = patrol(result);
      if (result) return *result;
    }
    if (next == next_t::after_patrol) return after_patrol();
    return end_step();
  }

  // Every successful step ends through here. It keeps the chase going if someone is still in
  // reach, clears the blocked hint, and gives -1, which callers treat as a finished call.
  std::int32_t moved()
  {
    set_chase_state(0, 2);
    return -1;
  }

  void collect_seen_units()
  {
    const bool own_side = logic::party_side(enemy_);
    // The map's units that may be of the other side, in its order, as a walk
    // over it meets them: nothing here adds, removes, replaces or retypes a
    // unit.
    for (const std::shared_ptr<battle::unit_t>* slot : system_.registry.units().slots_of_side(!own_side)) {
      const std::shared_ptr<battle::unit_t>& other = *slot;
      // The list holds candidates only, so the side is checked again for each unit.
      if (other.get() == &enemy_ || logic::party_side(*other) == own_side) continue;
      // Hit points below 1 count as dead, so a unit left with 0.5 is passed over.
      if (other->hp() < 1.0 || !within_reach(*other)) continue;
      auto shared = logic::class_pointer_cast<unit::unit_t>(other);
      if (!shared || logic::is_marked(*shared)) continue;
      // The map is ordered by room number, with corridors (-1) first and units of one room in the
      // order met. The approaches later follow that order, not the distance.
      seen_units_.emplace(room_of_unit(*shared), std::move(shared));
    }
  }

  // With unlimited sight the enemy only tries the cells around it, the one
  // it faces first; in a corridor only that one.
  bool step_around()
  {
    std::vector<logic::step_t> steps;
    if (room_ != -1) {
      steps = logic::neighbour_steps(enemy_);
      // The partition is stable, so the other cells keep their order behind the faced one.
      std::stable_partition(steps.begin(), steps.end(), [&](const logic::step_t& s) { return s.dir == enemy_.dir; });
    } else {
      steps.push_back(logic::make_step({area().left, area().top}, enemy_.dir));
    }
    return logic::try_steps(args_.orders, enemy_, steps, step_kind()) == 1;
  }

  // Someone the enemy sees could strike it down with a plain attack: it
  // waits for help rather than acting first.
  void call_for_help()
  {
    std::set<const unit::unit_t*> visited;
    const auto visit = [&](const unit::unit_t& other) {
      // Once one unit has settled the matter the remaining visits do nothing. The set keeps a unit
      // found by both loops from being tested twice.
      if (!act_first_ || !visited.insert(&other).second) return;
      const unit::attack_source_t& attack = other.attack_source();
      if (attack.skill_id == skill_plain_attack && attack.skill && logic::can_attack(other, enemy_, *attack.skill))
        act_first_ = false;
    };
    for (const auto& [room, other] : seen_units_) visit(*other);
    // This loop takes in the other units of the map whether or not they are in seen_units_;
    // can_attack() decides whether they matter.
    for (const auto& [id, other] : system_.registry.units())
      if (const auto* full = logic::class_cast<const unit::unit_t>(other.get()); full && full != &enemy_) visit(*full);
  }

  void update_chase()
  {
    std::int32_t& chase = chase_turns(ai_);
    if (alert_on()) {
      // During an alert a negative count turns positive, so -1 becomes 1 for an aware enemy. An
      // unaware one stops chasing.
      chase = aware_ ? std::max(std::abs(chase), 1) : 0;
    } else if (chase == 0 && patrol_turns(ai_) == 0) {
      set_chase_state(aware_ ? 1 : -1, 1);
    } else if (player_moved(ai_) && aware_) {
      set_chase_state(1, 1);
    } else if (act_first_ && chase < 3) {
      if (room_ != -1 && seen_units_.count(room_) != 0)
        chase = chase_in_seen_room;
      else if (aware_)
        chase = 1;
    }
    player_moved(ai_) = false;
  }

  // A positive kind sets the value outright, 0 sets it only if a listed unit is in reach, and a
  // negative kind does not set it. A listed unit in the enemy's room overrides all three with the
  // long chase, unless sight is unlimited.
  void set_chase_state(std::int32_t kind, std::int32_t value)
  {
    std::int32_t& chase = chase_turns(ai_);
    player_moved(ai_) = false;
    if (room_ != -1 && seen_units_.count(room_) != 0 && !sight_.unlimited) {
      chase = chase_in_seen_room;
    } else if (kind > 0) {
      chase = value;
    } else if (kind == 0 && std::any_of(seen_units_.begin(), seen_units_.end(), [&](const auto& entry) {
                 return !logic::is_marked(*entry.second) && within_reach(*entry.second);
               })) {
      chase = value;
    } else if (room_ == -1 && !route(ai_).empty() && room_of_cell(route(ai_).front()) != -1) {
      chase = 0;
    }
    // Cleared on each call, so a caller that wants to keep the hint must save it first, as
    // patrol() does.
    blocked_hint(ai_) = no_blocked_hint;
  }

  // --------------------------------------------------------------- chase
  next_t chase(std::optional<std::int32_t>& result)
  {
    // A waiting enemy only follows the path toward the target. If that step succeeds the filled
    // result ends the call, and the patrol named here does not run.
    if (!act_first_) {
      if (args_.target && step_by_points(*args_.target)) result = moved();
      return next_t::patrol;
    }
    if (const std::shared_ptr<battle::unit_t> pending = take_target(ai_.side_step)) {
      const h_rect_t<int> other = logic::unit_area(*pending);
      if (rect_adjacent(area(), other)) {
        std::vector<logic::step_t> steps = logic::neighbour_steps(enemy_);
        // Keeps only the steps after which the enemy would still be next to the unit, so it moves
        // around it and not away.
        std::erase_if(steps, [&](const logic::step_t& s) { return !rect_adjacent(moved_area(area(), s.dir), other); });
        if (!steps.empty() && logic::try_steps(args_.orders, enemy_, steps, listed_step_kind) == 1) {
          if (args_.mode == 1 && data::find_conditioninf(condition_after_side_step))
            unit::add_condition(enemy_, condition_after_side_step, 1.0);
          result = moved();
          return next_t::end;
        }
      }
      // The side step has been used up without a move, so the skill run() held back for it is now
      // due at the end, unless another reaction is still pending.
      use_at_end_ = try_skill_ && !reaction_pending();
      patrol_turns(ai_) = 0;
      return next_t::after_patrol;
    }
    // Tests whether the optional holds a value, not whether that value is nonzero.
    if ((result = approach_target_and_seen())) return next_t::end;
    // Outside mode 1 a recorded blocker ends the call with 0 and no patrol; in mode 1 the enemy
    // goes on to patrol.
    if (args_.mode != 1 && logic::triple_is_set(blocked_hint(ai_))) {
      result = 0;
      return next_t::end;
    }
    return next_t::patrol;
  }

  std::optional<std::int32_t> approach_target_and_seen()
  {
    unit::unit_t* target = args_.target;
    if (target && (near_ || (alert_on() && !logic::is_marked(*target)))) {
      // With near_ false, as an alert allows, standing next to the target does not count as having
      // arrived, and a step is still tried.
      const std::int32_t r = approach(logic::unit_area(*target), near_);
      if (r > 0) return moved();
      const info::skillinf_t* attack = enemy_.attack_source().skill;
      // Standing next to the target settles the call only if the plain attack source can reach it;
      // otherwise the blocker is noted and the other seen units are tried.
      if (r < 0 && attack && logic::can_attack(enemy_, *target, *attack)) return moved();
      record_blocked_step();
    }
    // Tests seen_ and not the map, which may hold just the target added as a fallback.
    if (seen_)
      for (const auto& [room, other] : seen_units_) {
        if (approach(logic::unit_area(*other), true) != 0) return moved();
        record_blocked_step();
      }
    return std::nullopt;
  }

  // 1 when the enemy stepped toward the area, -1 when it already stands
  // next to it and close is enough, 0 when no step was possible.
  std::int32_t approach(const h_rect_t<int>& target, bool close)
  {
    if (close && rect_adjacent(area(), target)) return -1;
    // The goal is saved and put back around the approach, so a chase step does not replace the
    // goal that patrol() and after_patrol() work toward.
    const std::int32_t goal = goal_cell(ai_);
    const bool stepped = logic::approach_rect(args_.orders, enemy_, step_kind(), false, 0, target, &blocked_);
    goal_cell(ai_) = goal;
    return stepped ? 1 : 0;
  }

  bool step_by_points(const unit::unit_t& target)
  {
    logic::path_step_out_t out;
    return logic::path_step_from_unit(args_.orders, enemy_, room_of_unit(target), step_kind(),
                                      {target.area().left, target.area().top}, out);
  }

  // The units standing where the enemy could not step, the nearest to its
  // facing first: the first one of the other side is remembered.
  void record_blocked_step()
  {
    // One blocker is recorded per run, so the first failed approach that finds one decides and
    // later ones change nothing.
    if (blocked_recorded_) return;
    // Nothing moves between the failed approaches of one call, so the
    // blocked directions are gathered once.
    if (!blocked_dirs_) blocked_dirs_ = blocked_directions();
    // Mostly no unit of the other side stands next to the enemy: then no
    // direction needs ranking.
    if (std::none_of(blocked_dirs_->begin(), blocked_dirs_->end(), [](bool b) { return b; })) return;
    for (const std::int32_t dir : blocked_direction_order(enemy_.dir)) {
      if (!(*blocked_dirs_)[static_cast<std::size_t>(dir)]) continue;
      const horizontal_t<int>& d = dir_offset(dir);
      const std::int32_t cell = static_cast<std::int32_t>(grid_no_of({area().left + d.x, area().top + d.y}));
      logic::triple_t& hint = blocked_hint(ai_);
      // The same cell and direction keep their first turn. A blocker noted on turn 7 and met again
      // on turn 8 stays at 7, and use_remembered_facing() counts from there.
      if (cell != hint.first || dir != hint.second) hint = {cell, dir, static_cast<std::int32_t>(npc_turn_)};
      blocked_recorded_ = true;
      return;
    }
  }

  // The directions in which a living unit of the other side stands next to
  // the enemy; the unit map's cell index names the units around it.
  std::array<bool, 8> blocked_directions() const
  {
    std::array<bool, 8> blocked{};
    const h_rect_t<int> own = area();
    const h_rect_t<int> around{own.left - 1, own.top - 1, own.right + 1, own.bottom + 1};
    const bool own_party = logic::party_flags(enemy_) == 0;
    // The approaches' walk from here found the same units, unless the
    // rectangle met the edge of the numbers. Each unit found overlaps the
    // rectangle; one found twice sets the same directions again.
    std::vector<unit_area_t> found;
    const bool walked_here =
        blocked_.unit == &enemy_ && blocked_.area == own && blocked_.near && logic::grown_rect(own, 1) == around;
    if (!walked_here) system_.registry.units().unit_areas_in_rect(around, &enemy_, found);
    for (const unit_area_t& other : walked_here ? blocked_.near->units : found) {
      if (other.unit->hp() < 1.0) continue;
      const auto* full = logic::class_cast<const unit::unit_t>(other.unit);
      if (!full || (logic::party_flags(*full) == 0) == own_party) continue;
      // The whole area is shifted and compared, so one large unit can block several directions:
      // with the enemy at {5, 5, 6, 6}, a unit at {6, 4, 7, 7} blocks all three on its right.
      for (std::int32_t dir = 0; dir < 8; ++dir)
        if (logic::rects_overlap(other.area, moved_area(own, dir))) blocked[static_cast<std::size_t>(dir)] = true;
    }
    return blocked;
  }

  // -------------------------------------------------------------- patrol
  bool renews_patrol() const
  {
    // Callers must have a floor and a room. Without doorways a finished patrol is renewed at once,
    // as there is no way out to head for.
    const std::deque<std::int32_t>& cells = route(ai_);
    const std::int32_t patrol = patrol_turns(ai_);
    if (patrol == 0 && floor_->room_doorways(room_).empty()) return true;
    if (cells.size() >= 2) {
      const std::int32_t newest = room_of_cell(cells[0]);
      // True just after entering the room: the front cell is a corridor cell, or it lies in this
      // room and the one before it does not lie in any. This replaces even a patrol still running.
      if (newest == -1 || (newest == room_ && room_of_cell(cells[1]) == -1)) return true;
    }
    return patrol == 0 && cells.empty();
  }

  next_t patrol(std::optional<std::int32_t>& result)
  {
    std::int32_t& patrol = patrol_turns(ai_);
    if (room_ == -1 || alert_on() || !floor_) {
      patrol = 0;
      return next_t::after_patrol;
    }
    if (renews_patrol())
      patrol = draw_patrol_turns(record_flag(&info::unitinf_t::flags72, record_one_turn_patrol), roam_rng(ai_));
    if (patrol == 0) return next_t::after_patrol;
    std::int32_t& goal = goal_cell(ai_);
    // A goal is dropped once the enemy is within one cell of it or when it lies in another room,
    // and a new one is drawn below.
    if (goal != -1 && (room_of_cell(goal) != room_ || cell_within_rect_margin(area(), goal))) goal = -1;
    if (goal == -1) {
      const horizontal_t<int> at =
          draw_patrol_goal(floor_->room_rect(room_), {area().left, area().top}, patrol, roam_rng(ai_));
      goal = static_cast<std::int32_t>(grid_no_of(at));
    }
    // The count moves toward zero from either side, 3 to 2 or -3 to -2. The goal is drawn before
    // this, while the sign still tells the way round.
    patrol += patrol > 0 ? -1 : 1;
    // The last turn clears the goal, so it takes no patrol step: a count of 1 goes straight on to
    // after_patrol().
    if (patrol == 0) {
      roam_steps(ai_) = 0;
      goal = -1;
      trail(ai_).clear();
    }
    if (goal != -1) {
      // A copy, because goal refers to the AI memory and the approach may change it there.
      const std::int32_t kept_goal = goal;
      const logic::triple_t kept_hint = blocked_hint(ai_);
      const std::int32_t from = position_cell();
      const bool stepped = logic::approach_cell(args_.orders, enemy_, step_kind(), false, 0,
                                                grid_point_of(stratum::grid_no(kept_goal)), &blocked_);
      goal_cell(ai_) = kept_goal;
      if (stepped) {
        ++roam_steps(ai_);
        result = moved();
        // moved() has cleared the hint. If the enemy is still on the same cell, the blocker it
        // noted still applies and is put back.
        if (position_cell() == from) blocked_hint(ai_) = kept_hint;
        return next_t::end;
      }
    }
    if (patrol == 0) set_chase_state(0, 2);
    return next_t::after_patrol;
  }

  // ----------------------------------------------------- after the patrol
  std::int32_t after_patrol()
  {
    if (room_ == -1) return corridor_step();
    if (act_first_) {
      if (alert_on()) {
        if (const std::optional<std::int32_t> result = approach_target_and_seen()) return *result;
        return end_step();
      }
      const unit::unit_t* target = args_.target;
      // For a short while after losing contact, the doorway the target left by becomes the goal,
      // provided it belongs to this room. It is set before head_for_doorway() runs.
      if (old_awareness_ > 0 && target && target->pc && floor_) {
        const std::int32_t exit = target->pc->exit_doorway;
        if (exit != goal_cell(ai_) && is_doorway_of(*floor_, room_, exit)) goal_cell(ai_) = exit;
      }
    }
    // Patrol steps raise the same counter, so the check below comes after 100 steps of both kinds
    // together.
    if (++roam_steps(ai_) >= roam_validation_steps) {
      roam_steps(ai_) = 0;
      validate_doorway_goal();
    }
    if (floor_ && logic::head_for_doorway(args_.orders, enemy_, room_, &blocked_)) return moved();
    return end_step();
  }

  void validate_doorway_goal()
  {
    if (!floor_) return;
    std::int32_t& goal = goal_cell(ai_);
    // A goal that is not a doorway of this room is dropped. With no goal left the trail keeps only
    // this room's doorways; with a valid one it is emptied.
    if (goal != -1 && !is_doorway_of(*floor_, room_, goal)) goal = -1;
    if (goal == -1)
      std::erase_if(trail(ai_), [&](std::int32_t cell) { return !is_doorway_of(*floor_, room_, cell); });
    else
      trail(ai_).clear();
  }

  // In a corridor the enemy keeps to its way; without a route it goes for
  // the player now and then, else along the path it would take.
  std::int32_t corridor_step()
  {
    if (!route(ai_).empty()) {
      if (logic::wander(args_.orders, enemy_, step_kind()) == 1) return moved();
      return end_step();
    }
    // The draw comes last, so the generator advances only for an enemy that acts first and has a
    // target.
    if (act_first_ && args_.target && Xorshift::chance(0.5, roam_rng(ai_))) {
      // For an aware enemy, already standing next to the target counts as done. A failed approach
      // ends the step here and does not fall back to the path below.
      if (approach(logic::unit_area(*args_.target), aware_) != 0) return moved();
      record_blocked_step();
      return end_step();
    }
    if (args_.target && step_by_points(*args_.target)) return moved();
    return end_step();
  }

  const npc_turn_args_t& args_;
  unit::npc_unit_t& enemy_;
  logic::ai_t& ai_;
  system_t& system_;
  const stratum::implement_t* floor_;
  const bool reserved_;
  const unit::sight_t sight_;
  const std::uint32_t npc_turn_;

  // Set once at the start of run(); call_for_help() can turn it to false, and nothing turns it
  // back.
  bool act_first_ = true;
  std::optional<std::array<bool, 8>> blocked_dirs_;
  bool try_skill_ = false;
  bool use_at_end_ = false;
  std::int32_t room_ = -1;
  bool near_ = false;
  bool seen_ = false;
  bool aware_ = false;
  std::int32_t old_awareness_ = 0;
  // Keyed by room. When nothing was seen it may hold the target alone, so seen_ tells the two
  // cases apart.
  seen_map_t seen_units_;
  bool blocked_recorded_ = false;
  // Until the enemy steps, nothing moves and no other unit acts during its
  // movement: every approach of the run shares what it found blocked.
  logic::blocked_steps_t blocked_;
};

}  // namespace

std::int32_t enemy_turn(const npc_turn_args_t& args)
{
  auto* enemy = logic::class_cast<unit::npc_unit_t>(&args.unit);
  // The run dereferences the system while it is being built, so a unit without one is turned away
  // here with 0.
  if (!enemy || !enemy->system) return 0;
  std::shared_ptr<unit::unit_t> self;
  if (const auto found = enemy->system->registry.units().find(enemy->id);
      found != enemy->system->registry.units().end())
    self = logic::class_pointer_cast<unit::unit_t>(found->second);
  // Declared first so that it goes last: the enemy returns from its
  // reserved position only after the whole call.
  std::unique_ptr<logic::boss_placement_t> reserved;
  // The slot is filled only if the enemy was placed at a reserve. The run then skips movement and
  // tells its skill requests about it.
  logic::place_boss_at_reserve(reserved, self);
  enemy_turn_run_t run(args, *enemy, reserved != nullptr);
  return run.run();
}

}  // namespace tobiro::battle::turn
