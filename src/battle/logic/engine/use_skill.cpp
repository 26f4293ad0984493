/*
 * Runs a use from start to end. use_skill notes the user's corner and the units' cells, executes
 * the skill once, or up to twice for a record with byte 82 bit 7, and hands the surviving units to
 * the refocus service. use_skill_fresh and use_skill_record start fresh use records first; a
 * direct call to use_skill leaves the counters as they are.
 */
#include "battle/logic/engine/use_skill.h"

#include "battle/logic/actions/action_serial.h"
#include "battle/logic/actions/unit_terms.h"
#include "battle/logic/actions/use_order.h"
#include "battle/logic/actions/skill_bytes.h"
#include "battle/logic/engine/use_costs.h"
#include "battle/logic/engine/use_refocus.h"
#include "battle/logic/use_services.h"
#include "battle/logic/side_filter.h"
#include "battle/logic/skill_use.h"
#include "battle/system/battle_system.h"
#include "battle/unit/unit_base.h"
#include "game_data/records/skill_records.h"
#include "game_data/store/game_data_store.h"

namespace tobiro::battle::logic {

namespace {

constexpr std::int32_t battle_undecided = -1;

// The use counters run round: the first starts at the largest int.
std::int32_t next_count(std::int32_t n) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(n) + 1u); }

horizontal_t<int> corner_of(const unit::unit_t& unit) { return {unit.area().left, unit.area().top}; }

bool second_pass_allowed(const unit::unit_t& user)
{
  // The first pass may have felled the user or decided the battle, and either one cancels the
  // second.
  return user.hp() >= 1.0 && data::result_section_get().latest_result == battle_undecided;
}

}  // namespace

bool retag_double_motion(order_list_t& orders, const unit::unit_t& user, std::size_t size_before, bool first_pass)
{
  // Exactly one order must have been added, or the last one cannot be taken for the pass's own: 4
  // before and 5 now goes on, 6 is left alone.
  if (orders.size() != size_before + 1) return false;
  auto* order = dynamic_cast<act::action_t*>(orders.back().get());
  // Only the plain motion is replaced; an order that already has another motion keeps it.
  if (!order || order->user_id != user.id || order->motion_id != motion_plain_use) return false;
  const bool paired = skill_bit(order->skill, 85, 0) && skill_bit(order->skill, 86, 3);
  if (paired)
    order->motion_id = first_pass ? motion_double_first : motion_double_second;
  else
    order->motion_id = first_pass ? motion_double_other_first : motion_double_other_second;
  return true;
}

std::int32_t use_skill(order_list_t& orders, const std::shared_ptr<unit::unit_t>& user, skill_use_t& use,
                       const precheck_flags_t* prechecks, std::uint8_t& stray)
{
  // Set before execution because counter_skill answers only a started use.
  use.started = true;
  take_action_serial();
  // A party unit's use lets marked units count like any other while it runs.
  std::shared_ptr<treatment_t> treatment;
  if ((party_flags(*user) & 1u) && use.record) treatment = meddling_treatment_top();
  // Corner and snapshot have to be taken before execute_skill, which may move or remove units.
  const horizontal_t<int> corner = corner_of(*user);
  unit_snapshot_t snapshot;
  if (user->system) snapshot = unit_snapshot(*user->system);
  use_services()->set_follow_up_actor({});
  std::shared_ptr<act::action_t> order;
  use_inputs_t inputs;
  inputs.prechecks = prechecks;
  inputs.forced = true;
  std::int32_t result = 0;
  if (use.record && skill_bit(*use.record, 82, 7)) {
    std::size_t before = orders.size();
    inputs.announcement = announce_first_pass;
    const std::int32_t first = execute_skill(orders, order, user, stray, use, inputs);
    result = first;
    // A first pass that returns 0 ends the use without a second.
    if (first != 0) {
      const bool retagged = retag_double_motion(orders, *user, before, true);
      if (second_pass_allowed(*user)) {
        // The second pass never strays.
        precheck_flags_t again = use_prechecks(*user, use);
        again.strays = 0;
        inputs.prechecks = &again;
        inputs.announcement = announce_second_pass;
        before = orders.size();
        const std::int32_t second = execute_skill(orders, order, user, stray, use, inputs);
        // A second pass that returns 0 does not undo the first: 2 followed by 0 stays 2.
        if (second != 0) result = second;
        // Retagged only when the first pass was, so a second-pass motion does not appear without
        // its partner.
        if (retagged) retag_double_motion(orders, *user, before, false);
      }
    }
  } else {
    inputs.announcement = announce_single;
    result = execute_skill(orders, order, user, stray, use, inputs);
  }
  if (user->system) {
    const auto survivors = unit_snapshot_survivors(*user->system, snapshot);
    if (!survivors.empty()) {
      // The order stays null when no pass made one; the survivors then go to the end of the list.
      if (order)
        use_refocus()->refocus_onto_order(*order, survivors);
      else
        use_refocus()->refocus_onto_list(orders, survivors);
    }
  }
  // A moved corner outranks the result: the answer is -1 even when the skill returned 0.
  if (corner_of(*user) != corner) return -1;
  return result != 0 ? 1 : 0;
}

void start_fresh_use_records()
{
  data::dung2_t& records = data::dung2_object();
  // next_count adds as unsigned, so the largest int wraps to the smallest without signed overflow.
  records.fresh_use_counter = next_count(records.fresh_use_counter);
  records.fresh_use_counter2 = next_count(records.fresh_use_counter2);
  records.per_use_flag = false;
  records.destroy_cell_map();
}

std::int32_t use_skill_fresh(order_list_t& orders, const std::shared_ptr<unit::unit_t>& user, skill_use_t& use,
                             std::uint8_t& stray)
{
  start_fresh_use_records();
  return use_skill(orders, user, use, nullptr, stray);
}

std::int32_t use_skill_record(order_list_t& orders, const std::shared_ptr<unit::unit_t>& user,
                              const info::skillinf_t* record, std::int32_t reaction_word,
                              std::int32_t suppression_marker, bool suppression_override)
{
  skill_use_t use(record, 0, {}, false);
  use.word_a = reaction_word;
  use.suppression_marker = suppression_marker;
  use.suppression_override = suppression_override;
  // Has to come before use_skill, so that the run works on the new counters and an empty cell map.
  start_fresh_use_records();
  // The stray flag ends here; callers of this form learn only the result.
  std::uint8_t stray = 0;
  return use_skill(orders, user, use, nullptr, stray);
}

}  // namespace tobiro::battle::logic
