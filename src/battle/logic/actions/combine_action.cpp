/*
 * Joins two units in one of two ways: a merge replaces the target and its partner with a new unit,
 * a gathering moves the partner close to the target. find_combine_partner looks the partner up in
 * the registry, both for the AI's check of a merge and for the use itself. The check ends in a
 * draw whose chance ramp derives from hit counts or from attempts kept in the user's AI memory.
 * combine_t::apply makes the change, pushes the suborders that show it, and sets the user's
 * attempt count to -1, which closes later gathering checks.
 */
#include "battle/logic/actions/combine_action.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "battle/logic/actions/action_streams.h"
#include "battle/logic/actions/condition_granting.h"
#include "battle/logic/actions/condition_presentation.h"
#include "battle/logic/actions/field_suborders.h"
#include "battle/logic/actions/moved_units.h"
#include "battle/logic/actions/record_fields.h"
#include "battle/logic/actions/unit_terms.h"
#include "battle/logic/grid_queries.h"
#include "battle/logic/placement_rule.h"
#include "battle/logic/skill_use.h"
#include "battle/logic/spiral.h"
#include "battle/system/battle_system.h"
#include "battle/unit/condition_edits.h"
#include "battle/unit/message_names.h"
#include "battle/unit/npc_unit.h"
#include "battle/unit/unit_base.h"
#include "game_data/record_queries.h"
#include "game_data/records/skill_records.h"
#include "game_data/records/unit_records.h"
#include "game_data/store/condition_list.h"
#include "game_data/store/dungeon_section.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/random_draws.h"
#include "game_data/text/bt_text.h"

namespace tobiro::battle::logic {

namespace {

constexpr std::uint32_t text_combined = 143;
constexpr std::uint32_t text_merged = 144;
constexpr std::uint32_t text_gathered = 172;
constexpr std::int32_t free_cell_tries = 200;

unit::npc_unit_t* as_npc(const unit::unit_t& unit)
{
  // The checks take units as const but need the AI memory through a non-const pointer, hence the
  // cast. A unit of another class gives null.
  return dynamic_cast<unit::npc_unit_t*>(const_cast<unit::unit_t*>(&unit));
}

// Parameter 0 picks the mode: non-zero merges, 0 gathers. Parameter 1 is the partner's record id,
// 2 the merged unit's, and 3 is handed on in the combine suborder.
bool merge_mode(const info::skillinf_t& record) { return param_int(record, 0) != 0; }
const info::unitinf_t* merged_record(const info::skillinf_t& record)
{
  return data::find_unitinf(param_int(record, 2));
}

float ramp(const info::skillinf_t& record, float counter)
{
  const float* r = record.real_params;
  if (r[2] == r[3]) return r[2];
  // A straight line from r[2] at counter r[0] to r[3] at r[1]; equal ends would divide by zero, so
  // they yield r[3]. With {0, 10, 0.2, 0.8} a counter of 5 gives 0.5. The result is not clamped:
  // 20 gives 1.4, which draw_chance takes as certain.
  const float t = r[0] == r[1] ? 1.0f : (counter - r[0]) / (r[1] - r[0]);
  return r[2] + (r[3] - r[2]) * t;
}

bool draw_chance(float chance)
{
  action_stream_t& stream = combine_stream();
  // A chance of 1 or more, or of 0 or less, is settled without drawing, so the stream does not
  // advance.
  if (chance >= 1.0f) return true;
  return chance > 0.0f && chance > Xorshift::xorshift32_canonical(stream);
}

// A free cell for the unit around the point, on the spiral turned by the
// direction.
std::optional<horizontal_t<int>> free_cell_near(const unit::unit_t& unit, horizontal_t<int> point, std::int32_t dir)
{
  const info::unitinf_t* r = unit.current_record;
  if (!unit.system || !r) return std::nullopt;
  // The search gives up after 200 cells, and callers must handle the empty result. A negative
  // direction is searched as 0.
  for (std::int32_t n = 0; n < free_cell_tries; ++n) {
    const horizontal_t<int> c = spiral_cell(point, n, dir < 0 ? 0 : dir);
    if (placement_free(*unit.system, c, r->id, unit.size, r->type, false)) return c;
  }
  return std::nullopt;
}

std::int32_t direction_between(const unit::unit_t& from, const unit::unit_t& to)
{
  // Measured between area centres, so a unit covering several cells counts from its middle.
  return dir_from_vector(to.area_center().x - from.area_center().x, to.area_center().y - from.area_center().y);
}

// The hold's condition does not pass to the merged unit: whoever carries
// it lets go first.
void drop_link_condition(act::action_t& order, const std::vector<std::shared_ptr<unit::unit_t>>& participants)
{
  for (const auto& unit : participants) {
    if (!unit->has_condition(info::condition_hold)) continue;
    const unit::condition_edit_t edit = unit::remove_condition(*unit, info::condition_hold);
    if (edit.changed) condition_presentation()->present_changes(order, *unit, edit.ids_before, {});
  }
}

std::int32_t record_id_of(const unit::unit_t& unit) { return unit.current_record ? unit.current_record->id : 0; }

// The record name of a unit for "<str>".
std::u16string record_name(const unit::unit_t& unit) { return unit.name(); }

}  // namespace

combine_partners_t find_combine_partner(const unit::unit_t& target, const info::skillinf_t& record)
{
  combine_partners_t out;
  if (!target.system) return out;
  const std::int32_t partner_record = param_int(record, 1);
  for (const auto& [id, other] : target.system->registry.units()) {
    auto unit = std::dynamic_pointer_cast<unit::unit_t>(other);
    if (!unit || unit.get() == &target || !unit->current_record) continue;
    // The partner must have the wanted record, non-zero kind flags and at least 1 HP. The search
    // stops at the first such unit; if that one is no npc_unit_t, the list stays empty and ok is
    // false, even if another would fit.
    if (unit->current_record->id != partner_record || kind_flags(*unit) == 0 || unit->hp() < 1.0) continue;
    if (as_npc(*unit)) out.units.push_back(unit);
    break;
  }
  out.ok = out.units.size() == 1;
  return out;
}

// ai_value5 counts the turns with a gathering attempt, ai_value6 holds the turn counted last. A
// negative count means the combining is done.
std::int32_t& combine_attempts(ai_t& ai) { return ai.ai_value5; }
std::int32_t& combine_attempt_turn(ai_t& ai) { return ai.ai_value6; }

bool combine_chance(unit::unit_t& user, const unit::unit_t& target, const info::skillinf_t& record, std::int32_t extra)
{
  if (kind_flags(target) == 0 || !merged_record(record)) return false;
  float chance = 0.0f;
  if (merge_mode(record)) {
    const combine_partners_t partners = find_combine_partner(target, record);
    if (!partners.ok) return false;
    unit::npc_unit_t* npc = as_npc(target);
    // A target without AI memory has no hits to add up, so the merge is allowed without a draw.
    // The partner needs no such test, since find_combine_partner returns npc units.
    if (!npc) return true;
    const std::int32_t hits = npc->ai_memory().ai_value7 + as_npc(*partners.units.front())->ai_memory().ai_value7;
    chance = ramp(record, float(hits));
  } else {
    // A non-zero extra settles a gathering at once: 1 allows it, other values refuse it, and the
    // attempts stay untouched.
    if (extra != 0) return extra == 1;
    unit::npc_unit_t* npc = as_npc(user);
    if (!npc) return false;
    ai_t& ai = npc->ai_memory();
    if (combine_attempts(ai) < 0) return false;
    const std::int32_t turn = user.system ? std::int32_t(user.system->turns.block().e4) : 0;
    // Several checks in one turn count as one attempt. With count 2 and last turn 6, the first
    // check in turn 7 makes 3; a second one keeps 3 and so the same chance, but draws again.
    if (combine_attempt_turn(ai) != turn) {
      combine_attempt_turn(ai) = turn;
      ++combine_attempts(ai);
    }
    chance = ramp(record, float(combine_attempts(ai)));
  }
  return draw_chance(chance);
}

std::int32_t combine_verdict(unit::unit_t& user, const unit::unit_t& target, const info::skillinf_t& record,
                             std::int32_t extra)
{
  return combine_chance(user, target, record, extra) ? 0 : 2;
}

std::shared_ptr<unit::unit_t> combine_t::merge(unit::unit_t& target,
                                               const std::vector<std::shared_ptr<unit::unit_t>>& participants,
                                               const std::shared_ptr<int>& holder)
{
  const std::uint32_t kind = kind_flags(target);
  auto made = std::dynamic_pointer_cast<unit::unit_t>(system->population.add_enemy(
      *merged_record(*record), target.cell, target.dir,
      {.level = target.level(), .called = (kind & 2u) != 0, .substitute = (kind & 4u) != 0}));
  // Nothing has been done to the participants yet, so apply can simply report failure.
  if (!made) return nullptr;
  made->held = holder;
  drop_link_condition(*order, participants);

  double hp = 0.0;
  // HP are rounded down per unit before adding: 30.7 and 12.9 give 30 + 12 = 42. The sum is kept
  // at 1 or more, so the merged unit does not start out defeated.
  for (const auto& unit : participants) hp += std::floor(unit->hp_capped());
  made->set_hp(std::max(1.0, hp), false);
  // Built after set_hp, so that the gauge shows the combined HP.
  auto gauge = std::make_unique<act::show_hp_t>();
  gauge->side = made->type_word();
  gauge->unit = made->id;
  gauge->hp_value = made->hp_capped();
  gauge->hp_max = made->max_hp();
  gauge->footer_kind = made->is_pinched() ? 1 : 0;
  order->push_suborder(std::move(gauge));

  // One grant per condition; a later participant's turns win.
  std::map<std::int32_t, double> carried;
  for (const auto& unit : participants)
    if (const data::condition_list_t* list = unit->conditions())
      for (const data::condition_list_t::slot_t& slot : list->slots)
        if (slot.entry.condition && slot.entry.id != info::condition_hold) carried[slot.entry.id] = slot.entry.turns;
  bool granted = false;
  // The call stands left of the ||, so later conditions are still added once granted is true.
  for (const auto& [id, turns] : carried) granted = unit::add_condition(*made, id, turns).changed || granted;
  if (granted) {
    auto icons = std::make_unique<act::actor_condition_so>();
    icons->unit = made->id;
    icons->passive32 = made->sorted_passive32_values();
    icons->conditions = made->condition_ids();
    order->push_suborder(std::move(icons));
  }
  return made;
}

bool combine_t::apply(act::subject_t& subject, combatant_t& target)
{
  const std::shared_ptr<unit::unit_t>& t = target.unit;
  // These checks and the partner lookup come before the first change, so a refused use leaves the
  // field as it was.
  if (!system || subject.state < 2 || t->hp() < 1.0 || fixed_by_record(*t) || kind_flags(*t) == 0 ||
      !merged_record(*record))
    return false;
  const combine_partners_t partners = find_combine_partner(*t, *record);
  if (!partners.ok) return false;
  unit::unit_t& partner = *partners.units.front();
  // The target comes first, so for a condition both carry, the partner's turns are the ones merge
  // keeps.
  const std::vector<std::shared_ptr<unit::unit_t>> participants = {t, partners.units.front()};
  // One token shared by the merged unit and the combine suborder; merge stores it in the new
  // unit's held.
  const auto holder = std::make_shared<int>(0);
  const bool merging = merge_mode(*record);

  std::shared_ptr<unit::unit_t> made;
  std::unique_ptr<act::gather_record_t> gather;
  if (merging) {
    made = merge(*t, participants, holder);
    if (!made) return false;
  } else {
    gather = std::make_unique<act::gather_record_t>();
    gather->target_x = t->cell.x;
    gather->target_y = t->cell.y;
    gather->target_dir = t->dir;
    const std::int32_t d = direction_between(*t, partner);
    const horizontal_t<int> stood = partner.cell;
    // The partner leaves the field before the search, so its own body does not block the cells it
    // stands on. If no cell is found it must go back to where it stood.
    partner.set_position(no_position);
    // The search starts two steps from the target on the partner's side: a target at (10, 10) with
    // step (1, 0) starts at (12, 10).
    const horizontal_t<int> step = facing_step(d);
    const std::optional<horizontal_t<int>> cell =
        free_cell_near(partner, {t->cell.x + 2 * step.x, t->cell.y + 2 * step.y}, d);
    if (cell) {
      partner.set_position(*cell);
      gather->partner_x = cell->x;
      gather->partner_y = cell->y;
      gather->partner_dir = d;
      partner.dir = d;
      add_moved_unit(partner);
    } else {
      partner.set_position(stood);
    }
  }

  auto combine = std::make_unique<act::combine_so>();
  combine->partner_id = partner.id;
  combine->partner_persistent_id = partner.second_id;
  // Taken after the move, so a gathered partner's direction is measured from its new place.
  combine->partner_to_target = direction_between(partner, *t);
  combine->target_dir = t->dir;
  combine->target_id = t->id;
  combine->target_persistent_id = t->second_id;
  combine->value = param_int(*record, 3);
  combine->holder = holder;
  // Null for a merge. The pointer is moved away here, so gather must be filled in before this.
  combine->gather = std::move(gather);
  order->push_suborder(std::move(combine));

  auto marker = std::make_unique<act::update_marker_t>();
  marker->set_mode = 0;
  marker->keep_radar = data::dungeon_section_get().floor_marker_bit();
  order->push_suborder(std::move(marker));

  unit::unit_t& u = *user->unit;
  // From now on combine_chance refuses this user's gatherings, unless extra decides. A user
  // without AI memory has nothing to mark.
  if (unit::npc_unit_t* npc = as_npc(u)) combine_attempts(npc->ai_memory()) = -1;

  if (merging) {
    bt_message_t line = bt_text_plain(text_combined);
    unit::unit_message_name(line, u);
    bt_text_replace_tag(line, bt_tag_str, record_name(partner).c_str(), nullptr);
    order->push_show_log<0>(line.body);
    bt_message_t merged = bt_text_plain(text_merged);
    unit::unit_message_name(merged, *made);
    order->push_show_log<6>(merged.body);
    // Done last. The pointers in participants keep both units alive, so the references to them
    // stay valid after they leave the registry.
    for (const auto& unit : participants) system->registry.units().erase(unit->id);
  } else {
    std::vector<std::shared_ptr<unit::unit_t>> named = participants;
    // Sorting by record id makes the line the same whichever unit was the target: with ids 210 and
    // 205, 205 fills "<str>" and 210 is the unit named by the message. Equal ids keep the target
    // first.
    std::stable_sort(named.begin(), named.end(),
                     [](const auto& a, const auto& b) { return record_id_of(*a) < record_id_of(*b); });
    bt_message_t line = bt_text_plain(text_combined);
    unit::unit_message_name(line, *named[1]);
    bt_text_replace_tag(line, bt_tag_str, record_name(*named[0]).c_str(), nullptr);
    order->push_show_log<0>(line.body);
    order->push_show_log<6>(bt_text_plain(text_gathered).body);
  }
  return true;
}

}  // namespace tobiro::battle::logic
