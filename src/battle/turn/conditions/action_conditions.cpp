/*
 * Translates changes in a unit's conditions into sub-orders of a running action.
 * action_condition_callbacks builds one callback for each kind of effect, and
 * present_condition_changes, given the condition ids before and after, decides which of them to
 * call. The other entry points are ways into that pair: one for a target, which also marks it as
 * presented, and one object that the rules can call through an interface. Besides pushing
 * sub-orders, some callbacks add units to the shared list of moved units.
 */
#include "battle/turn/conditions/action_conditions.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "battle/act/actor_entry_suborders.h"
#include "battle/act/actor_suborders.h"
#include "battle/act/gauge_suborders.h"
#include "battle/logic/actions/action_serial.h"
#include "battle/logic/actions/condition_presentation.h"
#include "battle/logic/actions/floor_suborders.h"
#include "battle/logic/actions/moved_units.h"
#include "battle/logic/actions/use_order.h"
#include "battle/turn/orders/action_suborders.h"
#include "battle/unit/bogey_unit.h"
#include "battle/unit/player_unit.h"
#include "game_data/store/game_data_store.h"

namespace tobiro::battle::turn {

namespace {

// The variant for the discard sub-order that holds the bogey callback's holder.
constexpr std::int32_t hit_point = 3;

// Maps a timing to a log variant. Timings from -4 to 4 shift up to 0 to 8, so -4 gives 0 and 4
// gives 8; 5 means no line at all; anything else, such as 9, falls back to the middle value 4.
std::optional<std::int32_t> log_variant(std::int32_t timing)
{
  if (timing == 5) return std::nullopt;
  if (timing >= -4 && timing <= 4) return timing + 4;
  return 4;
}

// The list takes a shared pointer, so a noted unit stays alive at least until its entry is
// removed.
void note_moved(unit::unit_t& unit)
{
  logic::moved_units().push_back(std::static_pointer_cast<unit::unit_t>(unit.weak_from_this().lock()));
}

// Brings the whole display of a unit in line with a new form: the HP gauge, the actor's shape and
// scale, the large aura and, for the player, TP. HP is sent twice from different sources, the
// gauge from the unit itself and the actor's footer from the values handed in.
void push_footer_suborders(act::action_t& action, unit::unit_t& unit, std::int32_t default_timing, std::int32_t shape,
                           float large_scale, float small_scale, bool large_aura, bool quiet, std::int32_t marker,
                           const act::footer_value_t& footer)
{
  act::push_show_hp(action, unit, unit.hp(), unit.max_hp(), unit.is_pinched() ? 1 : 0, 0);
  auto modify = std::make_unique<act::modify_actor_s>();
  modify->unit = unit.id;
  modify->area = unit.area();
  modify->shape = shape;
  modify->large_scale = large_scale;
  modify->small_scale = small_scale;
  modify->large_aura = large_aura;
  modify->quiet = quiet;
  modify->marker = marker;
  // Without a name the footer text stays unset, while the HP values below are filled in either
  // way.
  if (!footer.name.empty()) modify->footer_text = footer.name;
  modify->hp_value = footer.hp;
  modify->hp_max = footer.max_hp;
  modify->footer_kind = footer.pinched ? 1 : 0;
  modify->at_start = default_timing == timing_immediate;
  action.push_suborder(std::move(modify));
  auto aura = std::make_unique<act::change_aura_so>();
  aura->unit = unit.id;
  const auto [a, b] = unit.pair_119();
  // Sent for every form change, off as well as on, so that leaving the large form also takes its
  // aura away.
  aura->aura = {aura_large, a, b};
  aura->on = large_aura;
  action.push_suborder(std::move(aura));
  if (unit.is_player()) {
    auto tp = std::make_unique<act::show_tp_t>();
    tp->unit = unit.id;
    // TP is read from the status section and not from the unit, which is why only the player gets
    // this sub-order.
    tp->tp_value = data::status_section_get().tp;
    tp->tp_max = unit::tp_limit();
    tp->tp_flag = true;
    action.push_suborder(std::move(tp));
  }
}

void push_hug_end_suborder(act::action_t& action, unit::unit_t& held, bool released)
{
  // The held unit is noted as moved whether or not it was released; only a release changes what
  // the action shows.
  note_moved(held);
  if (!released) return;
  auto end = std::make_unique<act::end_hug_so>();
  end->unit_id = held.id;
  end->x = held.area().left;
  end->y = held.area().top;
  end->value = held.dir;
  action.push_suborder(std::move(end));
  // The action may have recorded an end area before the release, so it is replaced with the unit's
  // present one. The loop does not stop at a match, because a unit can be among the subjects more
  // than once; the user's own subject is stored apart and needs its own check.
  for (const auto& subject : action.subjects)
    if (subject->unit_id == held.id) subject->area_end = held.area();
  if (action.user_id == held.id) action.user_subject.area_end = held.area();
}

// Takes its argument by value, so the caller's list keeps its order.
std::vector<std::int32_t> sorted(std::vector<std::int32_t> ids)
{
  std::sort(ids.begin(), ids.end());
  return ids;
}

class action_presentation_t final : public logic::condition_presentation_t {
 public:
  void present_changes(act::action_t& order, unit::unit_t& unit, const std::vector<std::int32_t>& before,
                       const std::vector<std::int32_t>& announced) override
  {
    // The state after is read from the unit now, so this must be called once the conditions have
    // changed. The announced ids become the silent set. With a default timing of 0, a text whose
    // timing is 0 gets log variant 4.
    present_condition_changes_default(order, unit, sorted(before), sorted(unit.condition_ids()),
                                      std::set<std::int32_t>(announced.begin(), announced.end()), 0, 0);
  }
};

}  // namespace

void push_show_log_by_timing(act::action_t& action, const std::u16string& text, std::int32_t timing,
                             std::int32_t default_timing)
{
  // A timing of 0 stands for the default: timing 0 with default -4 gives variant 0. The default is
  // mapped by the same rules, so a default of 5 drops such a line too.
  const std::optional<std::int32_t> variant = log_variant(timing == 0 ? default_timing : timing);
  if (!variant) return;
  auto line = std::make_unique<act::show_log_t>(*variant, text);
  line->serial = logic::action_serial;
  action.push_suborder(std::move(line));
}

// The callbacks capture the action, the unit and default_timing by reference, so all three must
// outlive them; default_timing has to be a variable that lives on, not a temporary.
condition_callbacks_t action_condition_callbacks(act::action_t& action, unit::unit_t& unit,
                                                 const std::int32_t& default_timing)
{
  condition_callbacks_t callbacks;
  callbacks.end_text = [&](const std::u16string& text, std::int32_t timing, bool) {
    push_show_log_by_timing(action, text, timing, default_timing);
  };
  callbacks.form = [&](std::int32_t shape, float large_scale, float small_scale, bool large_aura, bool quiet,
                       std::int32_t marker, const act::footer_value_t& footer) {
    push_footer_suborders(action, unit, default_timing, shape, large_scale, small_scale, large_aura, quiet, marker,
                          footer);
  };
  // No sub-order is pushed for sight; the unit is only put on the moved list, whichever way the
  // flag points.
  callbacks.sight = [&](bool) { note_moved(unit); };
  callbacks.hug = [&](unit::unit_t& held, bool released) { push_hug_end_suborder(action, held, released); };
  callbacks.detect = [&](bool on) {
    auto aura = std::make_unique<act::change_aura_so>();
    aura->unit = unit.id;
    const auto [a, b] = unit.pair_119();
    aura->aura = {aura_detection, a, b};
    aura->on = on;
    action.push_suborder(std::move(aura));
  };
  callbacks.release = [] { return false; };
  callbacks.bogey = [&](std::shared_ptr<unit::bogey_unit_t>&&, std::shared_ptr<void>&& holder,
                        std::shared_ptr<unit::bogey_unit_t>&& stale) {
    // The stale bogey and the holder are handled separately, and either may be null: the first has
    // its actor faded out, the second is kept by a discard sub-order.
    if (stale) {
      auto erase = std::make_unique<act::erase_actor_t>();
      erase->unit = stale->id;
      erase->fade_time = bogey_erase_fade;
      action.push_suborder(std::move(erase));
    }
    if (holder) {
      auto discard = std::make_unique<act::discard_object_so>();
      discard->variant = hit_point;
      discard->object = std::move(holder);
      action.push_suborder(std::move(discard));
    }
  };
  callbacks.text = [&](const std::u16string& text) {
    // An empty text pushes nothing, so no blank line reaches the log.
    if (!text.empty()) action.push_show_log<8>(text);
  };
  callbacks.passive = [&](std::int32_t icon, bool on) {
    auto passive = std::make_unique<act::set_pasive_so>();
    passive->unit = unit.id;
    passive->passive = icon;
    passive->on = on;
    action.push_suborder(std::move(passive));
  };
  return callbacks;
}

void present_condition_changes_default(act::action_t& action, unit::unit_t& unit,
                                       const std::vector<std::int32_t>& before, const std::vector<std::int32_t>& after,
                                       const std::set<std::int32_t>& silent, std::uint8_t hug_variant,
                                       std::int32_t default_timing)
{
  // The callbacks refer to this function's own default_timing, so they can be used only until it
  // returns.
  present_condition_changes(unit, before, after, silent, hug_variant, false,
                            action_condition_callbacks(action, unit, default_timing));
}

void present_target_conditions(act::action_t& action, target_conditions_t& target,
                               const std::vector<std::int32_t>& before, const std::vector<std::int32_t>& after,
                               const std::set<std::int32_t>& silent, std::int32_t default_timing)
{
  // Set before the unit is checked, so a target without a unit also counts as presented.
  target.conditions_presented = true;
  if (target.unit) present_condition_changes_default(action, *target.unit, before, after, silent, 0, default_timing);
}

logic::condition_presentation_t& action_condition_presentation()
{
  static action_presentation_t presentation;
  return presentation;
}

}  // namespace tobiro::battle::turn
