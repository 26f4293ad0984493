/*
 * Carries one use through a fixed sequence built around a single order object: the order is
 * started and announced, its area and units are chosen, and the actions then work on it before the
 * user is charged. The chosen units become combatants, and the subjects left in the order
 * afterwards tell whether the use touched something. `forced` matters at two gates: it lets the
 * actions run with nobody chosen, and it lets the use continue without subjects. Costs, the
 * position record, the follow-up actor and the entry in the caller's list all lie behind the
 * second gate.
 */
#include "battle/logic/engine/execute_skill.h"

#include <algorithm>
#include <set>

#include "battle/logic/actions/action.h"
#include "battle/logic/actions/appraise_action.h"
#include "battle/logic/actions/field_appraisal.h"
#include "battle/logic/actions/unit_terms.h"
#include "battle/logic/actions/use_order.h"
#include "battle/logic/actions/skill_bytes.h"
#include "battle/logic/engine/target_choice.h"
#include "battle/logic/engine/thrown_item.h"
#include "battle/logic/engine/use_announcement.h"
#include "battle/logic/engine/use_costs.h"
#include "battle/logic/engine/use_records.h"
#include "battle/logic/engine/used_item.h"
#include "battle/logic/use_services.h"
#include "battle/logic/battle_rng.h"
#include "battle/logic/grid_queries.h"
#include "battle/logic/presentation_orders.h"
#include "battle/logic/relocation.h"
#include "battle/logic/skill_fields.h"
#include "battle/logic/skill_use.h"
#include "battle/logic/target_search.h"
#include "battle/logic/unit_view.h"
#include "battle/system/battle_system.h"
#include "battle/unit/message_names.h"
#include "battle/unit/npc_unit.h"
#include "battle/unit/unit_base.h"
#include "foundation/log.h"
#include "game_data/records/skill_records.h"
#include "game_data/text/bt_text.h"

namespace tobiro::battle::logic {

namespace {

// A motion with this value stands for the skill's own id, which use_motion puts in its place.
constexpr std::int32_t motion_own_id = 0x23FFFFFF;
constexpr std::uint32_t text_nothing_happened = 161;
// The steps must stay in this order, since the first swap looks for the skill id and the second
// for the motion found so far. For skill 50 with motion 7, a swap entry 50 to 9 gives 9, and a
// reswap entry 9 to 12 then gives 12.
std::int32_t use_motion(const info::skillinf_t& record, const unit::unit_t& user)
{
  std::int32_t motion = skill_motion(record);
  if (motion == motion_own_id) motion = record.skill_id;
  user.passive_query(info::passive_motion_swap, [&](const info::passiveinf_t& entry) {
    if (entry.target1 != record.skill_id) return false;
    motion = entry.target2;
    return true;
  });
  // A second swap keys on the motion the first one chose, so two passives
  // can chain.
  user.passive_query(info::passive_motion_reswap, [&](const info::passiveinf_t& entry) {
    if (entry.target1 != motion) return false;
    motion = entry.target2;
    return true;
  });
  return motion;
}

// With one of these three ranges execute_skill sets `forced`, so the use runs its actions and is
// charged even if it hits nobody.
bool range_forces_use(std::int32_t range)
{
  return range == range_random_cell || range == range_random_unit_cell || range == range_sphere_centre;
}

// A thrown item does not land on anyone: an area with a unit standing on
// its own rectangle keeps its place but loses its units.
void drop_units_under_throw(std::vector<aim_t>& areas)
{
  // One overlapping unit empties the whole list, including units that stand outside the rectangle.
  // The entry itself stays, so the area can still be chosen as a place.
  for (aim_t& a : areas)
    if (std::any_of(a.units.begin(), a.units.end(),
                    [&](const auto& u) { return rects_overlap(unit_area(*u), a.rect); }))
      a.units.clear();
}

std::vector<aim_t> find_areas(const info::skillinf_t& record, unit::unit_t& user,
                              const std::shared_ptr<unit::unit_t>& given, bool throws)
{
  // Set up before the given-target case too: a drawn skill advances the
  // unit's action generator on every use.
  const battle_rng_t holder = battle_rng_t::for_skill(skill_area_id(record), user);
  std::vector<aim_t> areas;
  if (given) {
    // A given unit skips the search, so range, sight and facing are not tested here. The area is
    // then the user's own rectangle, which is also what a throw is checked against.
    areas.push_back(aim_t{user.area(), {}, {given}});
  } else {
    search_flags_t flags;
    flags.sight = skill_needs_sight(record);
    areas = search_skill_targets(record, {}, user, user.dir, flags, {area_id_of(record), holder.state.value()});
  }
  if (throws) drop_units_under_throw(areas);
  return areas;
}

// The order takes its value and marker from the use but its record from the caller, who may have
// put an override record in place of the use's own.
std::shared_ptr<act::action_t> start_order(unit::unit_t& user, const skill_use_t& use, const info::skillinf_t& record,
                                           std::uint8_t announcement)
{
  auto order = std::make_shared<act::action_t>(user, use.display_name_id, use.suppression_marker != 0, nullptr,
                                               &announcement, &record, use.value);
  order->user_subject = std::move(*make_subject(user));
  order->motion_id = use_motion(record, user);
  return order;
}

void choose_targets(act::action_t& order, unit::unit_t& user, const info::skillinf_t& record,
                    const std::vector<aim_t>& areas, const std::shared_ptr<battle::unit_t>& aimed, bool silent,
                    unit_list_t& chosen)
{
  // Party bit 0x02 or a nonzero kind counts as computer-controlled; another party bit alone does
  // not.
  const bool computer = (party_flags(user) & 2u) || kind_flags(user) != 0;
  target_choice_t choice = choose_target_area(areas, user.area(), aimed.get(), computer);
  order.target_area = choice.rect;
  for (const cell_t& c : choice.cells) order.cells.emplace_back(c.x, c.y);
  const bool some_target =
      std::any_of(choice.units.begin(), choice.units.end(), [](const auto& u) { return !counts_as_no_target(*u); });
  // A silent announcement leaves this line in its place, but not when the area is empty or holds
  // just units that count as no target.
  if (silent && some_target) {
    bt_message_t text = bt_text_plain(text_nothing_happened);
    unit::unit_message_name(text, user);
    order.push_show_log<0>(text.body);
  }
  // This has to come before the move below, because execute_skill builds its combatants in the
  // sequence of `chosen`.
  order_targets(choice.units, user.area(), skill_bit(record, 83, 4));
  chosen = std::move(choice.units);
}

// The unit that may follow up: a party unit after a skill that allows it.
void settle_follow_up(const skill_use_t& use, const std::shared_ptr<unit::unit_t>& user, const info::skillinf_t& skill)
{
  const std::uint32_t flags = party_flags(*user);
  const bool chain_open = !skill_bit(skill, 83, 2);
  // Party bit 0x01 needs the skill's bit 84/5 as well, while bit 0x10 is enough by itself. A
  // suppression marker or the skill's bit 83/2 rules out both.
  const bool follows =
      use.suppression_marker == 0 && chain_open && (((flags & 1u) && skill_bit(skill, 84, 5)) || (flags & 0x10u));
  // A use that does not qualify still makes the call, with an empty reference, so an earlier user
  // does not stay on as the actor.
  use_services()->set_follow_up_actor(follows ? std::weak_ptr<unit::unit_t>(user) : std::weak_ptr<unit::unit_t>());
}

// The used item's kind becomes known once the use touched something (or,
// for anything but a throw, was forced); what the use taught the party is
// then shown on the field items of those kinds.
void identify_used_item(act::action_t& order, const skill_use_t& use, system_t& system, bool forced,
                        std::set<std::int32_t>& learned)
{
  // The identifying call stands last in the condition because it acts as well as answers: it must
  // not run for a use that touched nothing. `learned` may already hold kinds that the actions
  // added.
  if (use.item_id != 0 && ((forced && !throws_floor_item(use)) || !order.subjects.empty()) &&
      identify_item_everywhere(use.item_id))
    learned.insert(use.item_id);
  if (!learned.empty())
    appraise_field_items_into_action(order, system, [&](std::int32_t id) { return learned.contains(id); });
}

// Who comes into or goes out of sight after the use: every watched unit
// once a party unit moved (or the skill always asks for it), else a
// computer-controlled user itself.
void refresh_visibility_after_use(order_list_t& orders, unit::unit_t& user, horizontal_t<int> corner_at_start,
                                  const info::skillinf_t& record)
{
  const std::unique_ptr<order_sink_t> sink = order_sinks()->as_orders(*user.system, orders);
  unit::visibility_orders_t* shown = sink->visibility();
  if (!shown) return;
  const h_rect_t<int> area = user.area();
  const bool moved = area.left != corner_at_start.x || area.top != corner_at_start.y;
  // A party unit that stayed in place, without the skill bit, falls through to the second branch,
  // which works if it is an npc_unit_t.
  if (party_flags(user) != 0 && (moved || skill_bit(record, 82, 5)))
    unit::refresh_watched_visibility(*shown);
  else if (auto* npc = dynamic_cast<unit::npc_unit_t*>(&user))
    npc->update_visibility(*shown, true);
}

}  // namespace

std::int32_t execute_skill(order_list_t& orders, std::shared_ptr<act::action_t>& order_out,
                           const std::shared_ptr<unit::unit_t>& user, std::uint8_t& stray, skill_use_t& use,
                           const use_inputs_t& inputs)
{
  // The override drives the motion, search, actions and costs. The use's own record is still read
  // for the floor item's text and for the follow-up.
  const info::skillinf_t* chosen_record = use.override_record ? use.override_record : use.record;
  if (!chosen_record || !user->system) {
    debug_log("skill use of unit %d without a skill record or a battle: nothing happens\n", user->id);
    return 0;
  }
  const info::skillinf_t& record = *chosen_record;
  bool forced = inputs.forced;
  std::shared_ptr<battle::unit_t> aimed = use.aimed_target.lock();
  // Saved before anything can move the user, because the visibility step at the end compares
  // against it.
  const horizontal_t<int> corner_at_start{user->area().left, user->area().top};
  current_use_serial = take_effect_serial();

  // Prechecks handed in by the caller are taken as they are and not decided a second time.
  const precheck_flags_t prechecks = inputs.prechecks ? *inputs.prechecks : use_prechecks(*user, use);
  // The turn comes before the search, which takes user.dir as its facing. The aim is dropped and
  // the use forced, so a strayed use goes ahead even if it meets nobody. `stray` is written only
  // here, so the caller has to clear it beforehand.
  if (prechecks.strays) {
    stray_turn(*user);
    stray = 1;
    forced = true;
    aimed.reset();
  }

  std::shared_ptr<act::action_t> order = start_order(*user, use, record, inputs.announcement);
  // Handed out before the targets are known, so the caller holds an order even when the result is
  // 0 because nothing was touched.
  order_out = order;
  announcement_t announcement;
  // Bit 0 is set in announce_single (0x03) but not in announce_second_pass (0x06), so the second
  // pass adds no line here.
  if (inputs.announcement & 1u) {
    announcement = announce_use(use, record, *user);
    if (announcement.line) order->push_show_log<0>(std::move(*announcement.line));
  }

  // A thrown item is not announced; its own line may follow the use.
  kept_floor_item_t kept;
  if ((inputs.announcement & 1u) && use.announcement == 0 && throws_floor_item(use))
    kept = {use.floor_item, use.record->first_param};

  if (range_forces_use(skill_area_id(record))) forced = true;
  unit_list_t chosen;
  choose_targets(*order, *user, record, find_areas(record, *user, inputs.given_target, throws_floor_item(use)), aimed,
                 announcement.silent, chosen);

  bool further_step = false;
  std::set<std::int32_t> appraised;
  if (!chosen.empty() || forced) {
    combatant_t user_record(user);
    targets_t targets;
    // Units that are not a unit::unit_t are skipped, so `targets` can be shorter than `chosen`.
    for (const auto& u : chosen)
      if (auto unit = std::dynamic_pointer_cast<unit::unit_t>(u))
        targets.push_back(std::make_unique<combatant_t>(unit));
    action_list_t actions = create_use_actions(*order, user_record, targets, appraised, use);
    put_valets_first(actions, targets);
    use_resolution_t resolution(use, record, user_record, actions, inputs.passive_modes);
    run_action_protocol(*order, actions, user_record, targets, resolution);
    // Settling needs the outcome of the protocol run above, and the suborder hook then sees the
    // order's suborders after both.
    resolution.removal().settle_use(*order, targets);
    if (use.suborder_hook) use.suborder_hook(order->suborders);
    resolution.removal().present_boss_fall(*order);
    // Copied out because user_record ends with this block, while the return value still needs the
    // flag.
    further_step = user_record.further_step;
  }
  identify_used_item(*order, use, *user->system, forced, appraised);
  show_floor_item_text(*order, kept, *user->system, *user);
  throw_floor_item(*order, use, *user->system, *user);
  // Having chosen units is not enough: if the actions left no subject in the order, an unforced
  // use stops before the costs.
  if (!forced && order->subjects.empty()) return 0;

  record_use_position(*user, record);
  charge_use_costs(*order, *user, record, inputs.announcement);
  // Only the player unit's own use consumes the item here, and not when the use counts as free.
  if (user->system->player_unit() == user && !use_is_free(*order, record, inputs.announcement))
    use_up_item(*order, use, *user->system);
  // Subjects already at state 2 or above are left unmarked.
  if (skill_bit(record, 76, 1))
    for (const auto& s : order->subjects)
      if (s->state < 2) s->forced_out = true;
  if (inputs.relocation) note_relocation_use(*user, *inputs.relocation);
  if (inputs.subjects_seen) inputs.subjects_seen(order->subjects);
  // The order joins the list before the visibility step, which writes to the same list.
  orders.push_back(order);
  refresh_visibility_after_use(orders, *user, corner_at_start, record);
  remember_used_skill(*user, record);
  // Whether a follow-up is allowed is read from the use's own record; the override serves only
  // when there is none.
  settle_follow_up(use, user, use.record ? *use.record : record);
  return further_step ? 2 : 1;
}

}  // namespace tobiro::battle::logic
