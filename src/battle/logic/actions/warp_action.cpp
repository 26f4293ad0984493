/*
 * Warps units across the floor and estimates when that is worthwhile. before_compute() adds the
 * player and its hug partners to a party warp and puts the player first, so that followers can
 * find it already warped. apply() then sets a party unit near the one it follows, or else picks a
 * destination by the record's mode. Both ways end in relocate_unit(), which ends holds, moves the
 * unit and sets the warped mark that later targets search for.
 */
#include "battle/logic/actions/warp_action.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

#include "battle/logic/actions/action_streams.h"
#include "battle/logic/actions/attack_params.h"
#include "battle/logic/actions/condition_presentation.h"
#include "battle/logic/actions/estimate_answers.h"
#include "battle/logic/actions/held_placement.h"
#include "battle/logic/actions/unit_terms.h"
#include "battle/logic/placement_rule.h"
#include "battle/logic/skill_use.h"
#include "battle/logic/unit_view.h"
#include "battle/system/battle_system.h"
#include "battle/system/floor_warp.h"
#include "battle/system/lower_objects.h"
#include "battle/system/placement_test.h"
#include "battle/system/record_in_effect.h"
#include "battle/unit/battle_memory.h"
#include "battle/unit/condition_edits.h"
#include "battle/unit/hug.h"
#include "battle/unit/message_names.h"
#include "battle/unit/unit_base.h"
#include "game_data/record_queries.h"
#include "game_data/records/skill_records.h"
#include "game_data/records/unit_records.h"
#include "game_data/text/bt_text.h"

namespace tobiro::battle::logic {

namespace {

constexpr std::int32_t condition_warp_lock_a = 0x24000012;
constexpr std::int32_t condition_warp_lock_b = 0x24000021;
constexpr std::int32_t mode_warp_points = 1;
constexpr std::int32_t mode_warp_traps = 2;
constexpr std::int32_t warp_trap_type = 4;
constexpr std::int32_t text_gone = 136;
constexpr std::int32_t text_unit_gone = 137;
constexpr std::int32_t text_whisked = 155;
constexpr std::int32_t text_slipped = 219;
constexpr std::int32_t reaction_template = 13;

bool has_high_byte(const unit::unit_t& unit) { return (unit.type_word() & 0xFF00u) != 0; }

std::shared_ptr<unit::unit_t> player_of(const system_t* system)
{
  return system ? std::dynamic_pointer_cast<unit::unit_t>(system->registry.kept_player()) : nullptr;
}

bool among_targets(const targets_t& targets, const unit::unit_t& unit)
{
  return std::any_of(targets.begin(), targets.end(), [&](const auto& t) { return t->unit.get() == &unit; });
}

void present_hold_loss(act::action_t& order, unit::unit_t& unit)
{
  const unit::condition_edit_t edit = unit::remove_condition(unit, info::condition_hold);
  if (edit.changed) condition_presentation()->present_changes(order, unit, edit.ids_before, {});
}

// The candidates far from the area: with k = 2, then 1, those more than
// 3k away, when there are any.
void keep_far_candidates(std::vector<horizontal_t<int>>& candidates, const h_rect_t<int>& area)
{
  // A lone candidate stays, however near it is.
  if (candidates.size() < 2) return;
  // The limits are 6 and then 3 cells. With distances 2, 5 and 6 none exceeds 6, so the second
  // round keeps 5 and 6. With none beyond 3 the list stays unchanged.
  for (const std::int32_t k : {2, 1}) {
    std::vector<horizontal_t<int>> far;
    for (const horizontal_t<int> c : candidates)
      if (rect_point_distance(area, c) > 3 * k) far.push_back(c);
    if (!far.empty()) {
      candidates = std::move(far);
      return;
    }
  }
}

bool stands_free(const unit::unit_t& unit, horizontal_t<int> cell)
{
  return unit.system && unit.record &&
         placement_free(*unit.system, cell, unit.record->id, unit.size, placement_kind_unit, false);
}

// The player may not land on a candidate it cannot stand on or already
// stands on; then the cells around the candidates, nearest ring first.
void keep_player_places(std::vector<horizontal_t<int>>& candidates, const unit::unit_t& player)
{
  const horizontal_t<int> here = player.cell;
  const bool on_candidate = std::find(candidates.begin(), candidates.end(), here) != candidates.end();
  std::vector<horizontal_t<int>> kept;
  for (const horizontal_t<int> c : candidates)
    if (c != here && stands_free(player, c)) kept.push_back(c);
  // Emptiness is tested between radii, so a ring is finished for all candidates before the search
  // stops. Overlapping rings can offer the same cell, and the duplicate check keeps such a cell
  // from weighing more in the later draw.
  for (std::int32_t radius = 1; radius <= 3 && kept.empty(); ++radius)
    for (const horizontal_t<int> c : candidates)
      for (std::int32_t dy = -radius; dy <= radius; ++dy)
        for (std::int32_t dx = -radius; dx <= radius; ++dx) {
          if (std::max(std::abs(dx), std::abs(dy)) != radius) continue;
          const horizontal_t<int> cell{c.x + dx, c.y + dy};
          if (stands_free(player, cell) && std::find(kept.begin(), kept.end(), cell) == kept.end())
            kept.push_back(cell);
        }
  // The player may stay put if it stood on a candidate. Otherwise the list ends up empty, and
  // choose_destination() looks for a free place instead.
  if (kept.empty() && on_candidate) kept.push_back(here);
  candidates = std::move(kept);
}

// Mode 1 gives the floor's warp points, mode 2 the cells of traps whose record in effect has type
// 4. Another mode gives an empty list, which sends choose_destination() to its search for a free
// place.
std::vector<horizontal_t<int>> warp_candidates(const system_t& system, std::int32_t mode)
{
  std::vector<horizontal_t<int>> candidates;
  if (mode == mode_warp_points) return floor_warp()->warp_points(system);
  if (mode != mode_warp_traps) return candidates;
  for (const auto& [cell, lower] : system.registry.lowers()) {
    if (!dynamic_cast<const ltrap_t*>(lower.get())) continue;
    const info::unitinf_t* record = record_in_effect(*lower);
    if (record && record->type == warp_trap_type) candidates.push_back(lower->cell);
  }
  return candidates;
}

// A free place for the unit on the open cells outside the rectangle.
std::optional<horizontal_t<int>> free_place_outside(system_t& system, const unit::unit_t& unit,
                                                    const h_rect_t<int>& excluded)
{
  if (!unit.record) return std::nullopt;
  const std::vector<std::int32_t> cells = system.population.placement_cells({.excluded = excluded});
  horizontal_t<int> pos = no_position;
  // A local copy, so a direction set by pick_place() is dropped and the unit's own facing is not
  // touched.
  std::int32_t dir = unit.dir;
  if (cells.empty() || !system.population.pick_place(*unit.record, pos, dir, cells, 0.0, placement_test(system)))
    return std::nullopt;
  return pos;
}

horizontal_t<int> choose_destination(system_t& system, const unit::unit_t& unit,
                                     const std::vector<horizontal_t<int>>& candidates)
{
  // A single candidate is taken without a draw, so the warp stream advances just for a real
  // choice.
  if (candidates.size() == 1) return candidates.front();
  if (candidates.size() > 1) {
    action_stream_t& stream = warp_stream();
    stream.step();
    // The lowest bit of the state is dropped: state 13 with 4 candidates gives 6 % 4 = 2, the
    // third one.
    return candidates[(stream.state >> 1) % candidates.size()];
  }
  // Without candidates a place well away is preferred: an area of {10, 10, 11, 11} grows to {7, 7,
  // 14, 14}, which rules out 7 to 13 on both axes. Next comes a place outside the unit's own area,
  // and last its own cell, which means no move.
  const h_rect_t<int> area = unit.area();
  if (const auto far = free_place_outside(system, unit, {area.left - 3, area.top - 3, area.right + 3, area.bottom + 3}))
    return *far;
  if (const auto near = free_place_outside(system, unit, area)) return *near;
  return unit.cell;
}

// The party member warped earlier in the order that the unit follows.
std::shared_ptr<unit::unit_t> warped_before(const act::action_t& order, const system_t& system,
                                            const unit::unit_t& unit)
{
  // If the unit has no subject yet, the search starts at the end and covers the whole order.
  // Walking backwards finds the latest warp, so several followers form a chain, each next to the
  // one before it.
  auto own =
      std::find_if(order.subjects.begin(), order.subjects.end(), [&](const auto& s) { return s->unit_id == unit.id; });
  for (auto it = own; it != order.subjects.begin();) {
    --it;
    if (!(*it)->warped) continue;
    const auto found = system.registry.units().find((*it)->unit_id);
    if (found == system.registry.units().end() || !found->second) continue;
    if (auto followed = std::dynamic_pointer_cast<unit::unit_t>(found->second)) return followed;
  }
  return nullptr;
}

void add_warp_text(act::action_t& order, const unit::unit_t& unit, bool own_unit, const info::skillinf_t& record)
{
  // The special texts are for a user that warps itself, and need bit 0x02 of reserved85[0] to be
  // clear. Other cases keep the text chosen by the type word.
  const bool own_text = own_unit && !(record.reserved85[0] & 0x02);
  std::int32_t text = has_high_byte(unit) ? text_gone : text_unit_gone;
  if (own_text && record.first_param == 2) text = text_whisked;
  if (own_text && record.first_param == 3) text = text_slipped;
  bt_message_t message = bt_text_plain(static_cast<std::uint32_t>(text));
  unit::unit_message_name(message, unit);
  order.push_show_log<3>(message.body);
}

}  // namespace

// Measures to the four corner cells, with right and bottom exclusive. For {0, 0, 3, 3} the cell
// (5, 1) is 3 away, and the cell (1, 1) inside is 1 away, not 0. For a one-cell rectangle the
// corners coincide.
std::int32_t rect_point_distance(const h_rect_t<int>& rect, horizontal_t<int> cell)
{
  std::int32_t nearest = INT32_MAX;
  for (const std::int32_t x : {rect.left, rect.right - 1})
    for (const std::int32_t y : {rect.top, rect.bottom - 1}) {
      const std::int64_t d = std::max(std::llabs(std::int64_t{cell.x} - x), std::llabs(std::int64_t{cell.y} - y));
      nearest = static_cast<std::int32_t>(std::min<std::int64_t>(nearest, d));
    }
  return nearest;
}

bool warp_t::before_compute(targets_t& targets)
{
  const bool party_warps =
      std::any_of(targets.begin(), targets.end(), [](const auto& t) { return party_side(*t->unit); });
  if (party_warps) {
    if (const std::shared_ptr<unit::unit_t> player = player_of(system)) {
      std::vector<std::shared_ptr<unit::unit_t>> travelling{player, unit::hug_holder_of(*player)};
      if (player->hug) travelling.push_back(unit::hug_held(*player->hug));
      // targets grows inside this loop, so a unit that appears twice in travelling is added once.
      // Units below 1 HP are not added.
      for (const auto& unit : travelling)
        if (unit && unit->hp() >= 1.0 && !among_targets(targets, *unit))
          targets.push_back(std::make_unique<combatant_t>(unit));
      // The partition is stable, so the other targets keep their order behind the player.
      std::stable_partition(targets.begin(), targets.end(), [&](const auto& t) { return t->unit == player; });
    }
  }
  return std::any_of(targets.begin(), targets.end(), [](const auto& t) { return t->unit->hp() >= 1.0; });
}

bool warp_t::is_hit(combatant_t& target)
{
  if (target.warp_blocked) return false;
  return !target.unit->passive_query(info::passive_unmovable,
                                     [](const info::passiveinf_t& p) { return p.target1 != 0; });
}

bool warp_t::apply(act::subject_t& subject, combatant_t& target)
{
  unit::unit_t& unit = *target.unit;
  if (subject.state < 2 || unit.hp() < 1.0 || target.warp_blocked || !system) return false;
  if (is_player_unit(unit)) {
    if (!unit.pc) unit.pc = std::make_shared<pc_t>();
    // Notes the traps under the player, except those with ext set. This has to come before
    // relocate_unit(), which changes the area being tested.
    for (const auto& [cell, lower] : system->registry.lowers()) {
      const auto* trap = dynamic_cast<const ltrap_t*>(lower.get());
      const h_rect_t<int> area = unit.area();
      if (trap && !trap->ext && lower->cell.x >= area.left && lower->cell.x < area.right && lower->cell.y >= area.top &&
          lower->cell.y < area.bottom)
        unit.pc->trap_ids.insert(lower->id);
    }
  }
  if (party_side(unit)) {
    if (const std::shared_ptr<unit::unit_t> followed = warped_before(*order, *system, unit)) {
      // The direction opposite to the followed unit's facing, so 2 becomes 6; a facing outside
      // 0..7 gives -1.
      const std::int32_t dir = followed->dir >= 0 && followed->dir < 8 ? (followed->dir + 4) % 8 : -1;
      if (unit.record)
        if (const auto cell =
                system->parts.turn_code->find_free_cell(*unit.record, followed->cell, dir, followed->cell)) {
          // A follower gets no text of its own. When no free cell is found, the unit goes on to
          // the ordinary choice of destination below.
          relocate_unit(*this, target, *cell);
          return true;
        }
    }
  }
  std::vector<horizontal_t<int>> candidates = warp_candidates(*system, record->int_params[0]);
  // The distance filter runs first, so the player's ring search starts from the far candidates
  // when there are some.
  keep_far_candidates(candidates, unit.area());
  if (is_player_unit(unit)) keep_player_places(candidates, unit);
  relocate_unit(*this, target, choose_destination(*system, unit, candidates));
  add_warp_text(*order, unit, &unit == user->unit.get(), *record);
  return true;
}

// Holds are ended on both sides before the move, and the old area is saved before set_position()
// because note_unit_moved() needs it. A destination equal to the current cell moves nothing, yet
// the subject is still marked as warped.
void relocate_unit(action_t& action, combatant_t& target, horizontal_t<int> destination)
{
  unit::unit_t& unit = *target.unit;
  act::action_t& order = *action.order;
  if (const std::shared_ptr<unit::unit_t> holder = unit::hug_holder_of(unit)) present_hold_loss(order, *holder);
  if (unit.hug)
    if (const std::shared_ptr<unit::unit_t> held = unit::hug_held(*unit.hug)) present_hold_loss(order, *held);
  const h_rect_t<int> before = unit.area();
  if (destination == unit.cell) {
    if (is_player_unit(unit) && action.system) floor_warp()->forget_player_position(*action.system);
  } else {
    unit.set_position(destination);
  }
  act::subject_t& subject = action.subject_for(unit);
  subject.warped = true;
  note_unit_moved(order, subject, unit, before);
  if (has_high_byte(unit)) {
    auto refresh = std::make_unique<act::refresh_actor_so>();
    refresh->unit_id = unit.id;
    order.push_suborder(std::move(refresh));
  }
  if (action.use && action.use->follow_up && action.record->first_param == 1)
    subject.reactions.push_back(reaction_template);
}

// Within one side a warp is worthwhile for a pinched candidate, or between two valets while the
// player is pinched. An actor outside the party gets a yes for a party candidate. A party actor
// has further tests: no unit may carry either lock condition, and a player who is not pinched must
// have no condition with flag 0x80.
std::int32_t estimate_warp(const unit::unit_t& actor, const unit::unit_t& candidate, const info::skillinf_t&,
                           std::int32_t)
{
  if (has_object_flag(candidate)) return estimate_fails;
  const std::shared_ptr<unit::unit_t> player = player_of(actor.system);
  if (party_side(actor) == party_side(candidate)) {
    if (candidate.is_pinched()) return estimate_works;
    const bool both_valets = (actor.type_word() & 0x02) && (candidate.type_word() & 0x02);
    return both_valets && player && player->is_pinched() ? estimate_works : estimate_fails;
  }
  if (!party_side(actor)) return estimate_works;
  if (actor.system)
    for (const auto& [id, object] : actor.system->registry.units()) {
      const auto* unit = dynamic_cast<const unit::unit_t*>(object.get());
      if (unit && (unit->has_condition(condition_warp_lock_a) || unit->has_condition(condition_warp_lock_b)))
        return estimate_fails;
    }
  // Also keeps the loop below from reading a null player.
  if (!player || player->is_pinched()) return estimate_works;
  for (const std::int32_t id : player->condition_ids()) {
    const info::conditioninf_t* condition = data::find_conditioninf(id);
    if (condition && (condition->flags2 & 0x80)) return estimate_fails;
  }
  return estimate_works;
}

}  // namespace tobiro::battle::logic
