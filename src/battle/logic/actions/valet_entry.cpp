/*
 * Brings valets into a running battle and takes units out of it, writing both into the order of
 * the current use. A join runs from spawn_valet, which places and prepares the unit, to
 * summon_valet_in_use, which makes it a target and queues its appearance, panel and log line. A
 * departure runs through dismiss_units_in_use, which ends holds and conditions before the unit
 * leaves the field. update_unit_roster_entry stands apart and touches just the roster.
 */
#include "battle/logic/actions/valet_entry.h"

#include <climits>
#include <memory>

#include "battle/logic/actions/condition_presentation.h"
#include "battle/logic/actions/entry_orders.h"
#include "battle/logic/actions/moved_units.h"
#include "battle/logic/actions/reserved_units.h"
#include "battle/logic/presentation_orders.h"
#include "battle/logic/skill_use.h"
#include "battle/system/battle_system.h"
#include "battle/unit/battle_memory.h"
#include "battle/unit/condition_edits.h"
#include "battle/unit/hug.h"
#include "battle/unit/message_names.h"
#include "battle/unit/npc_unit.h"
#include "battle/unit/valet_unit.h"
#include "game_data/record_queries.h"
#include "game_data/records/skill_records.h"
#include "game_data/store/valet_roster.h"
#include "game_data/store/valet_section.h"
#include "game_data/text/bt_text.h"

namespace tobiro::battle::logic {

namespace {

constexpr std::uint8_t roster_flag = 0x04;  // byte +73 of a unit record
constexpr std::int32_t display_sent_away = 3;
// A related race of 1 is no race: it marks the valet's roster place.
constexpr std::int32_t related_race_flagged = 1;
constexpr std::int32_t text_joined = 93;
constexpr std::int32_t text_left = 238;
constexpr std::int32_t text_replaces = 243;
constexpr std::int32_t text_joins_for = 248;

std::shared_ptr<unit::unit_t> full(const std::shared_ptr<battle::unit_t>& unit)
{
  // The cast gives null for an empty pointer or a unit of another type, so callers test the
  // result.
  return std::dynamic_pointer_cast<unit::unit_t>(unit);
}

std::shared_ptr<battle::unit_t> party_leader(system_t& system)
{
  // The first living member of the chain leads; with none alive the player's unit stands in.
  if (std::shared_ptr<battle::unit_t> first = system.registry.chain().first_living()) return first;
  return system.player_unit();
}

void set_fresh_join_flags(unit::unit_t& unit)
{
  // Units that are not NPC units have no AI memory to flag and are left alone.
  auto* npc = dynamic_cast<unit::npc_unit_t*>(&unit);
  if (!npc) return;
  ai_t& ai = npc->ai_memory();
  ai.busy = ai.ai_flag1 = ai.ai_flag2 = ai.ai_flag3 = ai.ai_flag7 = true;
}

std::u16string race_name(std::int32_t race) { return std::u16string(bt_text_view(1, std::uint32_t(race))); }

std::u16string left_text(const unit::unit_t& unit)
{
  bt_message_t message = bt_text_plain(std::uint32_t(text_left));
  unit::unit_message_name(message, unit);
  return message.body;
}

void present_release(act::action_t& order, unit::unit_t& unit)
{
  // A unit without a hold reports no change, so nothing is added to the order for it.
  const unit::condition_edit_t edit = release_hold(unit);
  if (edit.changed) condition_presentation()->present_changes(order, unit, edit.ids_before, {});
}

// Where the presentation has no place for a unit's showing, its hiding
// simply ends.
class no_visibility_orders_t final : public unit::visibility_orders_t {
 public:
  void hide(unit::npc_unit_t&, double, std::shared_ptr<std::int32_t>) override {}
  void show(unit::npc_unit_t&, bool, std::shared_ptr<std::int32_t>) override {}
};

}  // namespace

std::int32_t update_unit_roster_entry(std::int32_t race, const roster_triple_t& triple)
{
  if (race == 0) return 0;
  const data::add_valet_result_t added = data::add_valet(race, INT_MAX);
  if (!added.valet) return 0;
  const info::unitinf_t* record = data::find_unitinf(race);
  // The race is already in the roster at this point, so -1 says that the triple was not stored,
  // not that the entry is missing.
  if (!record || !(record->flags73 & roster_flag)) return -1;
  data::valet_t* valet = data::find_valet(race);
  valet->level_state = {triple.level, triple.best_level, triple.experience};
  return 1;
}

spawned_valet_t spawn_valet(system_t& system, std::int32_t race, std::int32_t skill_id,
                            std::optional<horizontal_t<int>> anchor, std::optional<horizontal_t<int>> exact,
                            std::int32_t related_race)
{
  // A second unit of the same race is refused here, as are race 0, a race without a unit record
  // and a battle without a player unit. The empty result has a null unit, which callers must test.
  if (race == 0 || system.unit_exists(race, false) || !system.player_unit() || !data::find_unitinf(race)) return {};
  auto token = std::make_shared<int>(0);
  if (!anchor)
    if (const std::shared_ptr<battle::unit_t> leader = party_leader(system)) anchor = leader->cell;
  // The exact cell wins over the anchor: with exact (5, 5) and anchor (2, 3) the search starts at
  // (5, 5).
  const horizontal_t<int> near = exact ? *exact : anchor ? *anchor : no_position;
  const std::shared_ptr<unit::unit_t> unit =
      full(system.party.place_valet(race, skill_id, false, near, related_race == related_race_flagged));
  if (!unit) return {};
  // place_valet takes the cell as a place to be near, so an exact cell is set again on the placed
  // unit.
  if (exact) unit->set_position(*exact);
  set_fresh_join_flags(*unit);
  add_moved_unit(*unit);
  return {unit, token};
}

std::u16string valet_join_text(std::int32_t join_kind, const unit::unit_t& unit, std::int32_t related_race)
{
  bt_message_t message;
  // 0 means no related race and 1 is the roster mark, so neither has a name to print: kind 1 with
  // race 1 ends in text_joined. Kind 2 makes no such test, so its caller must pass a real race.
  if (join_kind == 1 && related_race != 0 && related_race != 1) {
    message = bt_text_plain(text_replaces);
    bt_text_replace_tag(message, bt_tag_str, race_name(related_race).c_str(), nullptr);
  } else if (join_kind == 2) {
    message = bt_text_plain(text_joins_for);
    bt_text_replace_tag(message, bt_tag_str, race_name(related_race).c_str(), nullptr);
  } else {
    message = bt_text_plain(text_joined);
  }
  unit::unit_message_name(message, unit);
  return message.body;
}

unit::unit_t* summon_valet_in_use(system_t& system, act::action_t& order, targets_t& targets, std::int32_t race,
                                  std::int32_t skill_id, std::optional<horizontal_t<int>> anchor,
                                  std::optional<horizontal_t<int>> exact, std::int32_t join_kind,
                                  std::int32_t related_race, combatant_t** out)
{
  const spawned_valet_t spawned = spawn_valet(system, race, skill_id, anchor, exact, related_race);
  // On failure the targets, the order and `out` are all left untouched.
  if (!spawned.unit) return nullptr;
  // The targets list owns the participant, so the pointer given through `out` is good only while
  // that entry exists.
  targets.push_back(std::make_unique<combatant_t>(spawned.unit));
  if (out) *out = targets.back().get();
  order.push_suborder(std::make_unique<act::release_token_so>(spawned.token));
  order.push_suborder(valet_panel(*spawned.unit));
  order.push_show_log<3>(valet_join_text(join_kind, *spawned.unit, related_race));
  return spawned.unit.get();
}

std::unique_ptr<act::add_valet_cockpit_so> valet_panel(const unit::unit_t& unit)
{
  auto panel = std::make_unique<act::add_valet_cockpit_so>();
  // The id shown comes from current_record, while the roster lookup below goes by record; the two
  // may differ.
  panel->record_id = unit.current_record ? unit.current_record->id : 0;
  const data::valet_t* valet = unit.record ? data::find_valet_for_reading(unit.record->id) : nullptr;
  // A unit without a roster entry shows its own battle level instead.
  panel->level = valet ? valet->level_state.level : unit.level();
  panel->hp = unit.hp();
  panel->max_hp = unit.max_hp();
  panel->unit_id = unit.id;
  panel->roster_key = unit.key.order;
  panel->entry_flag = unit.key.flag;
  return panel;
}

void drop_join_condition(unit::unit_t& unit)
{
  if (unit.has_passive(info::passive_counts_as_flagged)) unit::remove_condition(unit, condition_joined);
}

void remove_from_field(system_t* system, unit::unit_t& unit)
{
  // A valet leaves through its own leave_field; other units just have their HP set to 0.
  if (auto* valet = dynamic_cast<unit::valet_unit_t*>(&unit))
    valet->leave_field();
  else
    unit.set_hp(0.0, false);
  // Erasing gives up the map's hold on the unit, so a caller that goes on using it must own a
  // pointer of its own. Without a system the map is left as it is.
  if (system) system->registry.units().erase(unit.id);
}

void npc_deactivate_with_link_now(act::action_t& order, unit::unit_t& unit)
{
  // The holder is looked up before the unit's own hold is released, and each side's change is
  // presented separately.
  if (const std::shared_ptr<unit::unit_t> holder = unit::hug_holder_of(unit)) present_release(order, *holder);
  present_release(order, unit);
  if (auto* npc = dynamic_cast<unit::npc_unit_t*>(&unit)) {
    npc->lurking = false;
    // The sink must stay in scope until show returns, because the visibility orders used below are
    // obtained from it.
    const std::unique_ptr<order_sink_t> sink = order_sinks()->in_action(order);
    no_visibility_orders_t none;
    unit::visibility_orders_t* shown = sink->visibility();
    npc->show(shown ? *shown : none, true);
  }
}

void dismiss_units_in_use(system_t& system, act::action_t& order, std::vector<std::shared_ptr<unit::unit_t>>& units,
                          bool quiet)
{
  for (std::shared_ptr<unit::unit_t>& unit : units) {
    if (!unit) continue;
    act::subject_t& subject = subject_in(order, *unit);
    // State 1 is a unit the engine turned away. Its pointer stays in the list, while units that
    // leave are reset, so the caller can tell afterwards who stayed.
    if (subject.state == 1) continue;
    // A state of 0 would read as a miss, so a leaving unit is raised to 2; higher states are kept.
    if (subject.state == 0) subject.state = 2;
    drop_hold_condition(order, *unit);
    unit::clear_conditions(*unit);
    order.participants[unit->id].display_mode = display_sent_away;
    drop_join_condition(*unit);
    // The unit is out of the map from here on, and the pointer in `units` keeps it alive for the
    // log line and the release below.
    remove_from_field(&system, *unit);
    if (!quiet) order.push_show_log<3>(left_text(*unit));
    npc_deactivate_with_link_now(order, *unit);
    // Reset comes last, since the steps above still use the unit.
    unit.reset();
  }
}

}  // namespace tobiro::battle::logic
