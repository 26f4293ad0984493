/*
 * Shoves the units a use has hit, one target after another, and writes the outcome into the order.
 * after_compute finds each target's subject and hands it to knock_target, which lets resolve_push
 * move the units on the grid and then walks the line of shoved units, calling collision_damage for
 * both sides of each impact. A push_state_t carries the movement over to the log and damage step,
 * which reads final positions and so has to come second. One revive set serves the whole use, so a
 * unit brought down by an earlier collision still takes part in later pushes.
 */
#include "battle/logic/actions/knockback_action.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#include "battle/logic/actions/condition_presentation.h"
#include "battle/logic/actions/record_fields.h"
#include "battle/logic/actions/skill_engine_seam.h"
#include "battle/logic/actions/unit_terms.h"
#include "battle/logic/grid_queries.h"
#include "battle/logic/occupancy.h"
#include "battle/logic/skill_use.h"
#include "battle/system/battle_system.h"
#include "battle/unit/condition_edits.h"
#include "battle/unit/hug.h"
#include "battle/unit/message_names.h"
#include "battle/unit/unit_base.h"
#include "game_data/bt_config.h"
#include "game_data/records/skill_records.h"
#include "game_data/records/unit_records.h"
#include "game_data/text/bt_text.h"

namespace tobiro::battle::logic {

namespace {

constexpr std::int32_t mode_push = 3;
constexpr std::int32_t text_enemy_knocked = 205;
constexpr std::int32_t text_party_knocked = 204;
constexpr std::int32_t text_ran_into = 206;
constexpr std::int32_t text_wall = 207;
constexpr std::int32_t text_shoved = 208;
constexpr std::int32_t text_collision_damage = 14;
constexpr std::int32_t damage_kind_collision = 2;
// Read from the unit record's flags70: it sets the weight of a pile-up node and adds a reaction
// when the unit goes down.
constexpr std::uint8_t flag_heavy = 0x20;

// Takes the width only; square_at uses it for both axes, so a unit's area is treated as square.
std::int32_t size_of(const unit::unit_t& unit) { return unit.area().right - unit.area().left; }

h_rect_t<int> square_at(horizontal_t<int> p, std::int32_t size) { return {p.x, p.y, p.x + size, p.y + size}; }

// The right and bottom edges are exclusive: a unit of size 2 at (3, 4) tests x 3 and 4 with y 4
// and 5.
bool wall_in(const system_t& system, const h_rect_t<int>& square)
{
  for (int y = square.top; y < square.bottom; ++y)
    for (int x = square.left; x < square.right; ++x)
      if (is_wall_cell(system.floor(), {x, y})) return true;
  return false;
}

std::shared_ptr<unit::unit_t> shared_unit(unit::unit_t& unit)
{
  return std::dynamic_pointer_cast<unit::unit_t>(unit.shared_from_this());
}

// Only zero or non-zero counts, so units with party flags 1 and 2 are on the same side.
bool same_side(const unit::unit_t& a, const unit::unit_t& b) { return (party_flags(a) == 0) == (party_flags(b) == 0); }

void log_named(act::action_t& order, std::int32_t key, const battle::unit_t& unit)
{
  bt_message_t message = bt_text_plain(static_cast<std::uint32_t>(key));
  unit::unit_message_name(message, unit);
  order.push_show_log<6>(message.body);
}

// The unit already took collision damage earlier in this use.
bool carries_damage(const act::action_t& order, std::int32_t unit_id)
{
  const auto of = [unit_id](const std::unique_ptr<act::damage_record_t>& d) { return d && d->unit_id == unit_id; };
  for (const auto& subject : order.subjects) {
    if (of(subject->knockback_damage)) return true;
    // The nodes hang one behind the other from the subject. A unit that was merely shoved by
    // another target has its damage only here, not in a subject's knockback_damage.
    for (const act::pileup_t* node = subject->pileup.get(); node; node = node->pileup.get())
      if (of(node->first_damage) || of(node->second_damage)) return true;
  }
  return false;
}

double collision_ratio(const unit::unit_t& unit)
{
  // The party bits are tested before the boss bit, so they win when a unit has both; a unit with
  // none of them keeps the enemy ratio.
  std::int32_t id = data::config_collision_ratio_enemy;
  if (party_flags(unit) & 1u)
    id = data::config_collision_ratio_player;
  else if (party_flags(unit) & 2u)
    id = data::config_collision_ratio_valet;
  else if (kind_flags(unit) & 2u)
    id = data::config_collision_ratio_boss;
  return data::bt_config_double_or(id, 0.01);
}

// Passive 7 raises the damage by its factors and addends.
double collision_factor(const unit::unit_t& unit)
{
  if (!unit.has_passive(info::passive_target_side)) return 1.0;
  // The records add up instead of multiplying: factors 0.2 and 0.3 with addends 0 and 0.1 give 1 +
  // 0.5 + 0.1 = 1.6.
  double factors = 0.0;
  double addends = 0.0;
  for (const info::passiveinf_t* p : unit.passive_records(info::passive_target_side)) {
    factors += p->factor;
    addends += p->addend;
  }
  return 1.0 + factors + addends;
}

}  // namespace

revive_scope_t::revive_scope_t(system_t& system, const revive_set_t& revive) : system_(system)
{
  for (const std::shared_ptr<unit::unit_t>& unit : revive) {
    // The map holds its own shared pointers and the old HP, so closing the scope does not depend
    // on the revive set staying as it was.
    hp_.emplace(unit, unit->hp());
    unit->set_hp(1.0, false);
    // emplace fails for an id that is already registered, so only ids added here are noted and
    // later erased.
    if (system_.registry.units().emplace(unit->id, unit).second) inserted_.insert(unit->id);
  }
}

revive_scope_t::~revive_scope_t()
{
  // The saved value may be below 1, which makes the unit count as down again once the push is
  // resolved.
  for (const auto& [unit, hp] : hp_) unit->set_hp(hp, false);
  for (const std::int32_t id : inserted_) system_.registry.units().erase(id);
}

void release_hold(act::action_t& order, unit::unit_t& unit)
{
  const std::shared_ptr<unit::unit_t> holder = unit::hug_holder_of(unit);
  if (!holder) return;
  unit::condition_edit_t edit = unit::remove_condition(*holder, info::condition_hold);
  if (edit.changed) condition_presentation()->present_changes(order, *holder, edit.ids_before, {});
}

// Asked for the target and again for the units in its way, so both follow the same rule.
bool displaceable(const unit::unit_t& unit)
{
  return !fixed_by_record(unit) && !unit.has_passive(info::passive_unmovable) && link_usable(unit);
}

std::int32_t resolve_push(unit::unit_t& user, unit::unit_t& target, const info::skillinf_t& record, push_state_t& state,
                          revive_set_t& revive, bool* moved)
{
  // A non-zero first parameter pushes along the user's facing; zero pushes along the line from the
  // user's centre to the target's.
  const std::int32_t dir = param_int(record, 0) != 0 ? user.dir
                                                     : dir_from_vector(target.area_center().x - user.area_center().x,
                                                                       target.area_center().y - user.area_center().y);
  const horizontal_t<int> step = dir_offset(dir);
  system_t& system = *target.system;
  // Has to be open before the search for blockers, which skips units below 1 HP. It closes on
  // return, so callers see the old HP again.
  const revive_scope_t scope(system, revive);

  // One entry stands for one cell still to go, and a distance below 1 counts as 1. Distance 3
  // starts as T, T, T.
  std::vector<unit::unit_t*> steps(static_cast<std::size_t>(std::max(param_int(record, 1), 1)), &target);
  // After a pass in which something moved, the entries left over are tried again, since a move may
  // have made room for them.
  while (!steps.empty()) {
    bool any_moved = false;
    std::size_t i = 0;
    while (i < steps.size()) {
      unit::unit_t* x = steps[i];
      const horizontal_t<int> p{x->cell.x + step.x, x->cell.y + step.y};
      if (can_stand_at(*x, mode_push, p)) {
        // emplace keeps the first entry, so the origin stays the cell before the whole push
        // however many cells follow.
        state.origins.emplace(x, x->cell);
        x->set_position(p);
        state.moved.insert(x);
        // Having moved on, the unit is no longer held by whatever stopped it before.
        state.stops.erase(x);
        // The index stays put because the next entry slides into this place.
        steps.erase(steps.begin() + static_cast<std::ptrdiff_t>(i));
        if (moved) *moved = true;
        any_moved = true;
        continue;
      }
      const h_rect_t<int> destination = square_at(p, size_of(*x));
      if (wall_in(system, destination)) {
        state.stops.emplace(x, nullptr);
        ++i;
        continue;
      }
      unit::unit_t* blocker = nullptr;
      std::size_t own = i;
      // The list size means that no unit has been queued ahead of x yet.
      std::size_t first_pushed = steps.size();
      for (const auto& [id, object] : system.registry.units()) {
        auto* y = dynamic_cast<unit::unit_t*>(object.get());
        if (!y || y == x || !rects_overlap(y->area(), destination) || y->hp() < 1.0) continue;
        if (fixed_by_record(*y)) {
          blocker = y;
          continue;
        }
        // A unit already waiting is not queued again. Otherwise a unit blocked by one that stands
        // against a wall would queue it over and over and the pass would never end.
        if (!displaceable(*y) || std::find(steps.begin(), steps.end(), y) != steps.end()) continue;
        std::size_t count = 1;
        if (first_pushed == steps.size()) {
          // The first unit in the way takes over the steps x has left, while x keeps a single one
          // to close up. With T, T, T blocked by Y, two later entries are removed, count becomes 3
          // and the list reads Y, Y, Y, T. Further units in the way get one step each.
          const auto rest = std::remove(steps.begin() + static_cast<std::ptrdiff_t>(own) + 1, steps.end(), x);
          count += static_cast<std::size_t>(steps.end() - rest);
          steps.erase(rest, steps.end());
          first_pushed = own;
        }
        steps.insert(steps.begin() + static_cast<std::ptrdiff_t>(own), count, y);
        own += count;
      }
      if (first_pushed < own) {
        // Back to the first queued unit, so that the way is cleared before x tries its step again.
        state.stops.erase(x);
        i = first_pushed;
        continue;
      }
      if (blocker) state.stops.emplace(x, blocker);
      ++i;
    }
    if (!any_moved) {
      // Nobody could move, so the waiting units are listed as part of the collision at the cells
      // they stand on. With T against Y and Y against a wall, both end up here and both take
      // damage. The moved flag stays untouched, as no cell changed.
      for (unit::unit_t* u : steps) {
        state.origins.emplace(u, u->cell);
        state.moved.insert(u);
      }
      break;
    }
  }
  return dir;
}

void knockback_t::after_compute(targets_t& targets, std::int32_t)
{
  // Gathered over all targets before the first push, so the order of the targets does not decide
  // who counts as a body.
  revive_set_t revive;
  for (const auto& target : targets)
    if (target->unit->hp() < 1.0) revive.insert(target->unit);
  std::vector<std::shared_ptr<unit::unit_t>> knocked;
  for (const auto& target : targets) {
    act::subject_t* subject = nullptr;
    // Searched from the back, so the unit's latest subject is the one that gets the push.
    for (auto it = order->subjects.rbegin(); it != order->subjects.rend() && !subject; ++it)
      if ((*it)->unit_id == target->unit->id) subject = it->get();
    if (!subject) continue;
    knocked.push_back(target->unit);
    knock_target(*subject, *target, revive);
  }
  if (param_int(*record, 2) == 0) return;
  // Waits until all pushes are done, then turns each target by half a circle: 6 becomes (6 + 4) %
  // 8 = 2. Targets that had a subject but were not pushed turn as well, and the value replaces the
  // direction knock_target wrote.
  for (const std::shared_ptr<unit::unit_t>& unit : knocked) {
    unit->dir = (unit->dir + 4) % 8;
    for (auto it = order->subjects.rbegin(); it != order->subjects.rend(); ++it)
      if ((*it)->unit_id == unit->id) {
        (*it)->direction = unit->dir;
        break;
      }
  }
}

bool knockback_t::knock_target(act::subject_t& subject, combatant_t& target, revive_set_t& revive)
{
  unit::unit_t& unit = *target.unit;
  // The damage test keeps a unit that already collided because of an earlier target from being
  // pushed a second time in the same use.
  if (subject.state < 2 || !displaceable(unit) || carries_damage(*order, unit.id) || !unit.system) return false;
  release_hold(*order, unit);

  push_state_t state;
  const std::int32_t dir = resolve_push(*user->unit, unit, *record, state, revive);
  // The opposite of the push direction, so pushed units are shown facing back the way they came.
  const std::int32_t facing = (dir + 4) % 8;
  log_named(*order, party_flags(unit) == 0 ? text_enemy_knocked : text_party_knocked, unit);
  subject.area_end = unit.area();
  subject.direction = facing;

  // The target starts the chain as the first previous and must not run into itself.
  state.moved.erase(&unit);
  std::vector<unit::unit_t*> chain(state.moved.begin(), state.moved.end());
  const auto distance = [&unit](const unit::unit_t* other) {
    const float dx = other->area_center().x - unit.area_center().x;
    const float dy = other->area_center().y - unit.area_center().y;
    return dx * dx + dy * dy;
  };
  // The set is ordered by address, which says nothing about the line. Sorting by squared distance
  // from the target's final place gives the order in which the units were hit.
  std::sort(chain.begin(), chain.end(),
            [&](const unit::unit_t* a, const unit::unit_t* b) { return distance(a) < distance(b); });

  unit::unit_t* previous = &unit;
  act::pileup_t* node = nullptr;
  std::int32_t timing = 0;
  // Each impact damages the unit running in at the current timing and the unit it hits one later.
  // For target A and units B and C, A takes damage at 0, B at 1 when hit and again at 1 when it
  // runs into C, and C at 2.
  for (unit::unit_t* shoved : chain) {
    shoved->dir = facing;
    auto next = std::make_unique<act::pileup_t>();
    next->id = shoved->id;
    next->turn_dir = shoved->dir;
    next->origin = state.origins.count(shoved) ? state.origins.at(shoved) : shoved->cell;
    next->area = shoved->area();
    next->weight = shoved->current_record && (shoved->current_record->flags70 & flag_heavy) ? 12 : 0;
    act::pileup_t* added = next.get();
    (node ? node->pileup : subject.pileup) = std::move(next);
    log_named(*order, text_ran_into, *shoved);
    auto dealt = collision_damage(subject, node, *previous, revive, timing, true, false);
    (node ? node->first_damage : subject.knockback_damage) = std::move(dealt);
    ++timing;
    added->second_damage = collision_damage(subject, added, *shoved, revive, timing, false, false);
    log_named(*order, text_shoved, *shoved);
    previous = shoved;
    node = added;
  }

  // Only the last unit of the line can have met a wall or a fixed unit. That stop costs it damage
  // once more; a fixed unit is named in the log but loses nothing.
  const auto stop = state.stops.find(previous);
  if (stop != state.stops.end()) {
    if (stop->second) {
      log_named(*order, text_ran_into, *stop->second);
    } else {
      bt_message_t message = bt_text_plain(text_wall);
      bt_message_put_col(message, party_flags(*previous) == 0 ? bt_colour_unit : u"[80ffff]");
      order->push_show_log<6>(message.body);
    }
    (node ? node->first_damage : subject.knockback_damage) =
        collision_damage(subject, node, *previous, revive, timing, true, true);
  }
  return true;
}

// Writes the new HP at once and returns the record for the caller to store. node is the pile-up
// node of the damaged unit, or null when that unit is the target itself.
std::unique_ptr<act::damage_record_t> knockback_t::collision_damage(act::subject_t& subject, act::pileup_t* node,
                                                                    unit::unit_t& unit, revive_set_t& revive,
                                                                    std::int32_t timing, bool hit_first, bool stopped)
{
  const double max_hp = unit.max_hp();
  const double before = unit.hp_capped();
  double damage = collision_ratio(unit) * max_hp * collision_factor(unit);
  // Rounds to the nearest whole number and takes at least 1: 30 maximum HP at 0.01 gives 0.3,
  // which becomes 1. The upper bound keeps the cast to 32 bits below valid.
  damage = std::clamp(std::floor(std::nearbyint(damage)), 1.0, 2147483647.0);
  unit.set_hp_within(std::max(0.0, before - damage), false, max_hp);
  const double after = unit.hp();
  const bool down = after < 1.0;
  // Stays -1 while the unit stands; a defeat gives 5 on the user's own side and 0 on the other.
  std::int32_t defeat_kind = -1;
  if (down) {
    const bool own_side = same_side(unit, *user->unit);
    defeat_kind = own_side ? 5 : 0;
    if (unit.current_record && (unit.current_record->flags70 & flag_heavy))
      (subject.unit_id == unit.id || !node ? subject.reactions : node->reactions).push_back(own_side ? 16 : 17);
    // Lets the pushes of the remaining targets treat this unit as a body.
    revive.insert(shared_unit(unit));
  }
  bt_message_t message = bt_text_plain(text_collision_damage);
  unit::unit_message_name(message, unit);
  bt_message_put_num(message, static_cast<std::int32_t>(damage));
  bt_message_put_col(message, bt_colour_end);
  order->push_show_log<6>(message.body);

  auto record_out = std::make_unique<act::damage_record_t>();
  record_out->unit_id = unit.id;
  record_out->record_id = unit.current_record ? unit.current_record->id : 0;
  record_out->record = unit.current_record;
  record_out->party_flags = party_flags(unit);
  record_out->user_id = user->unit->id;
  record_out->timing = timing;
  record_out->area = unit.area();
  record_out->hp_before = before;
  record_out->hp_after = after;
  record_out->max_hp = max_hp;
  record_out->change = -damage;
  record_out->pinched = unit.is_pinched();
  record_out->down = down;
  record_out->defeat_kind = defeat_kind;
  record_out->hit_first = hit_first;
  record_out->stopped = stopped;
  // Runs after the HP change and the log line; the condition icons are sent again only when the
  // update reports a change.
  if (skill_engine()->damage_condition_update(*order, unit, damage_kind_collision)) {
    auto icons = std::make_unique<act::actor_condition_so>();
    icons->unit = unit.id;
    icons->passive32 = unit.sorted_passive32_values();
    icons->conditions = unit.condition_ids();
    order->push_suborder(std::move(icons));
  }
  return record_out;
}

}  // namespace tobiro::battle::logic
