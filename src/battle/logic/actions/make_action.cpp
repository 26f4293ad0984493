#include "battle/logic/actions/make_action.h"

#include <array>
#include <map>

#include "battle/logic/actions/appraise_action.h"
#include "battle/logic/actions/attack_action.h"
#include "battle/logic/actions/bomb_actions.h"
#include "battle/logic/actions/call_actions.h"
#include "battle/logic/actions/capture_action.h"
#include "battle/logic/actions/condition_actions.h"
#include "battle/logic/actions/cremation_actions.h"
#include "battle/logic/actions/curse_actions.h"
#include "battle/logic/actions/detection_actions.h"
#include "battle/logic/actions/field_state_actions.h"
#include "battle/logic/actions/follow_up_actions.h"
#include "battle/logic/actions/knockback_action.h"
#include "battle/logic/actions/level_action.h"
#include "battle/logic/actions/memory_actions.h"
#include "battle/logic/actions/movement_actions.h"
#include "battle/logic/actions/oust_action.h"
#include "battle/logic/actions/refine_actions.h"
#include "battle/logic/actions/repair_action.h"
#include "battle/logic/actions/status_actions.h"
#include "battle/logic/actions/steal_action.h"
#include "battle/logic/actions/summon_actions.h"
#include "battle/logic/actions/swap_action.h"
#include "battle/logic/actions/take_action.h"
#include "battle/logic/actions/tp_actions.h"
#include "battle/logic/actions/vital_bonus_action.h"
#include "battle/logic/actions/warp_action.h"
#include "foundation/log.h"
#include "game_data/records/skill_records.h"

namespace tobiro::battle::logic {

namespace {

constexpr std::int32_t first_kind = 2;
constexpr std::int32_t last_kind = 91;

// Kinds that make no action: free numbers, the alternative-skill records
// and the kinds of the engine's static records.
bool makes_no_action(std::int32_t kind)
{
  switch (kind) {
    case 10: case 33: case 39: case 40: case 43: case 44: case 46: case 48:
    case 50: case 53: case 54: case 57: case 60: case 64: case 74: case 85:
      return true;
    default:
      return false;
  }
}

// Kinds whose class does what the base does: nothing.
class mutant_t final : public action_t {
 public:
  using action_t::action_t;
};
class usage_rate_t final : public action_t {
 public:
  using action_t::action_t;
};

// Stands in for a class not built yet: changes nothing.
class unbuilt_action_t final : public action_t {
 public:
  using action_t::action_t;
};

std::unique_ptr<action_t> unbuilt(std::int32_t kind, act::action_t* order, combatant_t* user,
                                  std::set<std::int32_t>* appraised_items, skill_use_t* use,
                                  const info::skillinf_t* record, const info::skillinf_t* item)
{
  static std::array<bool, last_kind + 1> logged{};
  if (kind >= 0 && kind <= last_kind && !logged[static_cast<std::size_t>(kind)]) {
    logged[static_cast<std::size_t>(kind)] = true;
    debug_log("effect kind %d not built", kind);
  }
  return std::make_unique<unbuilt_action_t>(order, user, appraised_items, use, record, item);
}

}  // namespace

std::unique_ptr<action_t> make_action(act::action_t* order, combatant_t* user, std::set<std::int32_t>* appraised_items,
                                      skill_use_t* use, const info::skillinf_t* record, const info::skillinf_t* item)
{
  if (!record) return nullptr;
  const std::int32_t kind = record->effect_kind;
  if (kind < first_kind || kind > last_kind || makes_no_action(kind)) return nullptr;
  switch (kind) {
    case 12:
      return std::make_unique<summon_t>(order, user, appraised_items, use, record, item);
    case 75:
      return std::make_unique<s_summon_t>(order, user, appraised_items, use, record, item);
    case 71:
      return std::make_unique<r_summon_t>(order, user, appraised_items, use, record, item);
    case 13:
      return std::make_unique<call_t>(order, user, appraised_items, use, record, item);
    case 41:
      return std::make_unique<e_summon_t>(order, user, appraised_items, use, record, item);
    case 77:
      return std::make_unique<z_summon_t>(order, user, appraised_items, use, record, item);
    case 78:
      return std::make_unique<sweets_t>(order, user, appraised_items, use, record, item);
    case 45:
      return std::make_unique<take_bomb_t>(order, user, appraised_items, use, record, item);
    case 36:
      return std::make_unique<appraise_t>(order, user, appraised_items, use, record, item);
    case 37:
      return std::make_unique<steal_t>(order, user, appraised_items, use, record, item);
    case 62:
      return std::make_unique<take_t>(order, user, appraised_items, use, record, item);
    case 11:
      return std::make_unique<capture_t>(order, user, appraised_items, use, record, item);
    case 4:
      return std::make_unique<condition_t>(order, user, appraised_items, use, record, item);
    case 5:
      return std::make_unique<refresh_t>(order, user, appraised_items, use, record, item);
    case 6:
      return std::make_unique<balloon_t>(order, user, appraised_items, use, record, item);
    case 47:
      return std::make_unique<greed_t>(order, user, appraised_items, use, record, item);
    case 61:
      return std::make_unique<copy_conditions_t>(order, user, appraised_items, use, record, item);
    case 24:
      return std::make_unique<mutant_t>(order, user, appraised_items, use, record, item);
    case 65:
      return std::make_unique<usage_rate_t>(order, user, appraised_items, use, record, item);
    case 2:
      return std::make_unique<attack_t>(order, user, appraised_items, use, record, item);
    case 3:
      return std::make_unique<repair_t>(order, user, appraised_items, use, record, item);
    case 26:
      return std::make_unique<down_mtg_t>(order, user, appraised_items, use, record, item);
    case 58:
      return std::make_unique<add_tp_t>(order, user, appraised_items, use, record, item);
    case 8:
      return std::make_unique<level_t>(order, user, appraised_items, use, record, item);
    case 23:
      return std::make_unique<oust_t>(order, user, appraised_items, use, record, item);
    case 7:
      return std::make_unique<warp_t>(order, user, appraised_items, use, record, item);
    case 9:
      return std::make_unique<curse_t>(order, user, appraised_items, use, record, item);
    case 79:
      return std::make_unique<decurse_t>(order, user, appraised_items, use, record, item);
    case 80:
      return std::make_unique<append_vital_t>(order, user, appraised_items, use, record, item);
    case 83:
      return std::make_unique<reset_hunger_t>(order, user, appraised_items, use, record, item);
    case 84:
      return std::make_unique<handover_t>(order, user, appraised_items, use, record, item);
    case 86:
      return std::make_unique<ensuite_t>(order, user, appraised_items, use, record, item);
    case 87:
      return std::make_unique<reserve_t<1>>(order, user, appraised_items, use, record, item);
    case 88:
      return std::make_unique<reserve_t<2>>(order, user, appraised_items, use, record, item);
    case 89:
      return std::make_unique<reserve_t<3>>(order, user, appraised_items, use, record, item);
    case 14:
      return std::make_unique<refine_t>(order, user, appraised_items, use, record, item);
    case 15:
      return std::make_unique<append_t>(order, user, appraised_items, use, record, item);
    case 16:
      return std::make_unique<detector_t>(order, user, appraised_items, use, record, item);
    case 67:
      return std::make_unique<jamming_t>(order, user, appraised_items, use, record, item);
    case 18:
      return std::make_unique<cremation_t>(order, user, appraised_items, use, record, item);
    case 19:
      return std::make_unique<remove_t>(order, user, appraised_items, use, record, item);
    case 17:
      return std::make_unique<retreat_t>(order, user, appraised_items, use, record, item);
    case 51:
      return std::make_unique<walk_t>(order, user, appraised_items, use, record, item);
    case 20:
      return std::make_unique<dash_t>(order, user, appraised_items, use, record, item);
    case 21:
      return std::make_unique<knockback_t>(order, user, appraised_items, use, record, item);
    case 49:
      return std::make_unique<swap_t>(order, user, appraised_items, use, record, item);
    case 25:
      return std::make_unique<rev_log_t>(order, user, appraised_items, use, record, item);
    case 27:
      return std::make_unique<forget_map_t>(order, user, appraised_items, use, record, item);
    case 29:
      return std::make_unique<forget_item_t>(order, user, appraised_items, use, record, item);
    case 91:
      return std::make_unique<nothing_t>(order, user, appraised_items, use, record, item);
    case 30:
      return std::make_unique<sure_hit_t>(order, user, appraised_items, use, record, item);
    case 72:
      return std::make_unique<dark_kfh_t>(order, user, appraised_items, use, record, item);
    case 76:
      return std::make_unique<the_world_t>(order, user, appraised_items, use, record, item);
    case 56:
      return std::make_unique<loss_t>(order, user, appraised_items, use, record, item);
    case 31:
      return std::make_unique<alert_t>(order, user, appraised_items, use, record, item);
    case 81:
      return std::make_unique<anacoustic_t>(order, user, appraised_items, use, record, item);
    case 52:
      return std::make_unique<dealert_t>(order, user, appraised_items, use, record, item);
    case 82:
      return std::make_unique<deanacoustic_t>(order, user, appraised_items, use, record, item);
    default:
      return unbuilt(kind, order, user, appraised_items, use, record, item);
  }
}

const info::skillinf_t& synthetic_skill_record(std::int32_t effect_kind)
{
  static std::map<std::int32_t, std::unique_ptr<info::skillinf_t>> records;
  auto& slot = records[effect_kind];
  if (!slot) slot = std::make_unique<info::skillinf_t>(info::make_program_skill_record(effect_kind));
  return *slot;
}

std::unique_ptr<action_t> make_inflict_action(act::action_t* order, combatant_t* user,
                                              std::set<std::int32_t>* appraised_items, skill_use_t* use,
                                              const info::skillinf_t* item)
{
  return std::make_unique<inflict_t>(order, user, appraised_items, use,
                                     &synthetic_skill_record(effect_kind_inflict), item);
}

std::unique_ptr<action_t> make_bad_condition_action(act::action_t* order, combatant_t* user,
                                                    std::set<std::int32_t>* appraised_items, skill_use_t* use,
                                                    const info::skillinf_t* item)
{
  return std::make_unique<bad_condition_t>(order, user, appraised_items, use,
                                           &synthetic_skill_record(effect_kind_bad_condition), item);
}

std::unique_ptr<action_t> make_hug_condition_action(act::action_t* order, combatant_t* user,
                                                    std::set<std::int32_t>* appraised_items, skill_use_t* use,
                                                    const info::skillinf_t* item)
{
  return std::make_unique<hug_condition_t>(order, user, appraised_items, use,
                                           &synthetic_skill_record(effect_kind_hug_condition), item);
}

std::unique_ptr<action_t> make_auto_capture_action(act::action_t* order, combatant_t* user,
                                                   std::set<std::int32_t>* appraised_items, skill_use_t* use,
                                                   const info::skillinf_t* item, std::uint8_t flag)
{
  return std::make_unique<auto_capture_t>(order, user, appraised_items, use,
                                          &synthetic_skill_record(effect_kind_auto_capture), item, flag);
}

}  // namespace tobiro::battle::logic
