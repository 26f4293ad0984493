/*
 * Takes conditions off a target and gives them to the user. transferable_ids decides what may
 * pass; has_transferable_condition builds on it and serves both is_hit and the AI estimate, so the
 * two agree on which units qualify. apply collects the ids, runs the transfer, then logs and
 * presents the change on both units.
 */
#include "battle/logic/actions/oust_action.h"

#include <algorithm>
#include <vector>

#include "battle/logic/actions/condition_presentation.h"
#include "battle/logic/actions/estimate_answers.h"
#include "battle/logic/actions/unit_terms.h"
#include "battle/logic/skill_use.h"
#include "battle/logic/unit_view.h"
#include "battle/unit/message_names.h"
#include "battle/unit/unit_base.h"
#include "game_data/records/skill_records.h"
#include "game_data/store/condition_changes.h"
#include "game_data/text/bt_text.h"

namespace tobiro::battle::logic {

namespace {

constexpr std::int32_t text_passes_to_foe = 141;
constexpr std::int32_t text_passes_to_party = 142;

bool held_back_from(const unit::unit_t& user) { return (user.type_word() & 0x02) != 0; }

// Bit 0x40 allows the transfer, and bit 0x04 forbids it for a held-back user. A condition with
// flags 0x44 therefore passes to an ordinary user and stays put for a held-back one.
bool transferable_for(const info::conditioninf_t* condition, bool held_back)
{
  return condition && (condition->flags1 & 0x40) && !(held_back && (condition->flags1 & 0x04));
}

// The ids of the unit's conditions that pass to the user, each once, in
// list order.
std::vector<std::int32_t> transferable_ids(const unit::unit_t& unit, bool held_back)
{
  std::vector<std::int32_t> ids;
  if (const data::condition_list_t* list = unit.conditions())
    for (const data::condition_list_t::slot_t& slot : list->slots)
      if (transferable_for(slot.entry.condition, held_back) &&
          std::find(ids.begin(), ids.end(), slot.entry.id) == ids.end())
        ids.push_back(slot.entry.id);
  return ids;
}

}  // namespace

bool has_transferable_condition(const unit::unit_t& user, const unit::unit_t& unit)
{
  return !has_object_flag(unit) && !transferable_ids(unit, held_back_from(user)).empty();
}

bool oust_t::is_hit(combatant_t& target)
{
  if (!has_transferable_condition(*user->unit, *target.unit)) return false;
  // An entry already present for this unit keeps its value, so calling is_hit again from apply
  // does no harm to it.
  hits.try_emplace(target.unit.get(), 0);
  return true;
}

bool oust_t::apply(act::subject_t& subject, combatant_t& target)
{
  unit::unit_t& unit = *target.unit;
  if (unit.hp() < 1.0) return false;
  // A state below 2 skips is_hit altogether. On failure only state 0 is raised to 1; a state
  // already set is left.
  if (subject.state < 2 || !is_hit(target)) {
    if (subject.state == 0) subject.state = 1;
    return false;
  }
  unit::unit_t& taker = *user->unit;
  // With the user as its own target there is nothing to pass, yet the action counts as done.
  if (&unit == &taker) return true;
  const bool held_back = held_back_from(taker);
  // Read before the transfer, which changes the list these ids come from.
  const std::vector<std::int32_t> moving = transferable_ids(unit, held_back);
  const data::condition_transfer_t moved =
      data::transfer_conditions(taker.conditions_for_update(), unit.conditions_for_update(), held_back);
  if (!moved.moved) return true;
  taker.drop_caches();
  unit.drop_caches();
  std::vector<std::int32_t> announced;
  for (const std::int32_t id : moving) {
    const auto& had = moved.destination_ids_before;
    // A condition the user had before the transfer gets no line of its own.
    if (std::find(had.begin(), had.end(), id) != had.end()) continue;
    // Conditions without a name in text table 1 are left out of both the log and the announced
    // list.
    if (!bt_text_find(1, static_cast<std::uint32_t>(id))) continue;
    bt_message_t text = bt_text_plain(party_side(taker) ? text_passes_to_party : text_passes_to_foe);
    unit::unit_message_name(text, unit);
    const std::u16string name(bt_text_view(1, static_cast<std::uint32_t>(id)));
    bt_text_replace_tag(text, bt_tag_str, name.c_str(), nullptr);
    order->push_show_log<4>(text.body);
    announced.push_back(id);
  }
  user->status_changed = true;
  target.status_changed = true;
  // Both units are presented against their ids from before the transfer, with the same list of
  // conditions already announced in the log.
  condition_presentation()->present_changes(*order, taker, moved.destination_ids_before, announced);
  condition_presentation()->present_changes(*order, unit, moved.source_ids_before, announced);
  return true;
}

std::int32_t estimate_oust(const unit::unit_t& actor, const unit::unit_t& candidate, const info::skillinf_t&,
                           std::int32_t)
{
  return has_transferable_condition(actor, candidate) ? estimate_works : estimate_fails;
}

}  // namespace tobiro::battle::logic
