/*
 * Takes MP, TP and DP from the party's shared gauges and pushes a consumption sub-order with the
 * new values onto the use's order. charge_use_costs first rules out a free use, then sorts by
 * user: the system's player unit pays through charge_player, a unit with party flag 2 pays TP
 * alone through charge_valet, and other units pay nothing. Both paths leave TP to charge_tp, which
 * writes the gauge and picks the warning.
 */
#include "battle/logic/engine/use_costs.h"

#include <algorithm>
#include <memory>

#include "battle/logic/actions/unit_terms.h"
#include "battle/logic/actions/use_order.h"
#include "battle/logic/engine/consumption_suborder.h"
#include "battle/logic/actions/skill_bytes.h"
#include "battle/logic/use_services.h"
#include "battle/system/battle_system.h"
#include "battle/unit/player_unit.h"
#include "battle/unit/unit_base.h"
#include "game_data/records/skill_records.h"

namespace tobiro::battle::logic {

namespace {

constexpr std::int32_t entries_tp_low = 33;
constexpr std::int32_t entries_tp_out = 34;
constexpr std::int32_t tp_warning = 20;
constexpr std::int32_t tp_low = 10;

std::shared_ptr<battle::unit_t> player_of(const unit::unit_t& user)
{
  return user.system ? user.system->player_unit() : nullptr;
}

// Charges TP on the party gauge and notes the warning the fall calls for;
// only the player's fall to the warning band fires its passive.
void charge_tp(act::consumption_so& shown, unit::unit_t& payer, std::int32_t cost, bool may_fire)
{
  // The old value is kept because a warning belongs to the crossing, not to the level. 25 less 6
  // gives 19 and warns with the passive; 25 less 16 gives 9 and warns without it, as the lower
  // band is tested first; 19 less 4 gives 15 and stays quiet.
  const std::int32_t old_tp = unit::party_tp();
  const std::int32_t new_tp = std::max(old_tp - cost, 0);
  unit::set_party_tp(new_tp);
  shown.tp = new_tp;
  shown.tp_max = unit::tp_limit();
  std::int32_t warn = 0;
  if (new_tp <= 0 && old_tp > 0) {
    warn = entries_tp_out;
  } else if (new_tp > 0 && new_tp <= tp_low && old_tp > tp_low) {
    warn = entries_tp_low;
  } else if (new_tp > tp_low && new_tp <= tp_warning && old_tp > tp_warning) {
    if (may_fire) use_services()->fire_trigger(payer, info::passive_hungry_trigger, "consumed hungry");
    warn = entries_tp_low;
  }
  if (warn == 0) return;
  if (!shown.entries) shown.entries = std::make_shared<std::vector<action_entry_t>>();
  payer.add_action_entries(*shown.entries, warn);
}

void charge_valet(act::action_t& order, unit::unit_t& valet, const info::skillinf_t& record)
{
  // The exemption is read from the player, not from the valet, since the gauge is the party's.
  // With no player to ask, the valet pays.
  const auto player = player_of(valet);
  if (player && player->has_passive(info::passive_no_tp_cost)) return;
  const std::int32_t cost = cost_taken(skill_costs(record).tp, unit::party_tp());
  if (cost <= 0) return;
  auto shown = std::make_unique<act::consumption_so>();
  shown->unit_id = valet.id;
  charge_tp(*shown, valet, cost, false);
  order.push_suborder(std::move(shown));
}

void charge_player(act::action_t& order, unit::unit_t& player, const info::skillinf_t& record)
{
  const skill_costs_t costs = skill_costs(record);
  const std::uint32_t rules = use_services()->rule_flags();
  const std::int32_t mp = cost_taken(costs.mp, unit::party_mp());
  const std::int32_t tp = cost_taken(costs.tp, unit::party_tp());
  const std::int32_t dp = costs.dp;
  // What is charged is settled before any gauge changes, so a use that costs nothing leaves no
  // empty sub-order behind.
  const bool charge_mp = mp >= 1 && !(rules & rule_mp_free);
  const bool charge_tp_cost = tp >= 1 && !(rules & rule_tp_free) && !player.has_passive(info::passive_no_tp_cost);
  const bool charge_dp = dp >= 1 && !skill_bit(record, 80, 5);
  if (!charge_mp && !charge_tp_cost && !charge_dp) return;
  auto shown = std::make_unique<act::consumption_so>();
  shown->unit_id = player.id;
  if (charge_mp) {
    const std::int32_t new_mp = std::max(unit::party_mp() - mp, 0);
    unit::set_party_mp(new_mp);
    shown->mp = new_mp;
    shown->mp_max = unit::party_max_mp();
    // Fired after the gauge is written, so the passive finds MP already at zero.
    if (new_mp <= 0) use_services()->fire_trigger(player, info::passive_mp_out_trigger, "consumed mp");
  }
  if (charge_dp) {
    const float maximum = unit::dp_gauge_max();
    // DP is a float gauge held between zero and its maximum: 3.0 less a cost of 5 leaves 0.
    const float new_dp = std::clamp(unit::party_dp() - static_cast<float>(dp), 0.0f, maximum);
    unit::set_party_dp(new_dp);
    shown->dp = new_dp;
    shown->dp_max = maximum;
  }
  if (charge_tp_cost) charge_tp(*shown, player, tp, true);
  order.push_suborder(std::move(shown));
}

}  // namespace

bool use_is_free(const act::action_t& order, const info::skillinf_t& record, std::uint8_t announcement)
{
  // Both bits of the mask must be set; an announcement with just one of them still pays.
  return (order.result < 2 && skill_bit(record, 86, 6)) || (announcement & announce_first_pass) == announce_first_pass;
}

void charge_use_costs(act::action_t& order, unit::unit_t& user, const info::skillinf_t& record,
                      std::uint8_t announcement)
{
  if (use_is_free(order, record, announcement)) return;
  const auto player = player_of(user);
  // A null player never equals the user's address, so a user without a system falls through to the
  // flag test.
  if (player.get() == &user)
    charge_player(order, user, record);
  else if (party_flags(user) & 2u)
    charge_valet(order, user, record);
}

}  // namespace tobiro::battle::logic
