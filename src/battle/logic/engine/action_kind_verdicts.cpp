/*
 * Maps an effect kind to the estimate or check function of the action that carries it out, so the
 * AI judges a skill with the action's own predicate. The kind decides alone; user, target, record
 * and extra value pass through unchanged. A single shared object serves as the source.
 */
#include "battle/logic/engine/action_kind_verdicts.h"

#include "battle/logic/actions/ai_estimates.h"
#include "battle/logic/actions/bomb_actions.h"
#include "battle/logic/actions/call_actions.h"
#include "battle/logic/actions/curse_actions.h"
#include "battle/logic/actions/detection_actions.h"
#include "battle/logic/actions/oust_action.h"
#include "battle/logic/actions/repair_action.h"
#include "battle/logic/actions/steal_action.h"
#include "battle/logic/actions/take_action.h"
#include "battle/logic/actions/warp_action.h"
#include "game_data/records/skill_records.h"

namespace tobiro::battle::logic {

namespace {

// It holds no state of its own, so one instance can serve every user and target.
class action_kind_verdicts_t final : public kind_verdict_source_t {
 public:
  std::int32_t verdict(unit::unit_t& user, unit::unit_t& target, const info::skillinf_t& record,
                       std::int32_t extra) override
  {
    switch (record.effect_kind) {
      case 2:
        return estimate_attack(user, target, record, extra);
      case 3:
        return estimate_repair(user, target, record, extra);
      case 4:
        return estimate_condition(user, target, record, extra);
      case 5:
        return estimate_cure(user, target, record, extra);
      case 7:
        return estimate_warp(user, target, record, extra);
      case 9:
        return estimate_curse(user, target, record, extra);
      case 16:
        return detector_check(user, target, record, extra);
      case 23:
        return estimate_oust(user, target, record, extra);
      case 37:
        // Of the kinds ai_kind_verdict sends here, this is the only one that can arrive with a
        // nonzero extra value.
        return estimate_steal(user, target, record, extra);
      case 41:
        return e_summon_check(user, target, record, extra);
      case 45:
        return take_bomb_check(user, target, record, extra);
      case 61:
        return estimate_copy(user, target, record, extra);
      case 62:
        return estimate_take(user, target, record, extra);
      case 73:
        return y_summon_check(user, target, record, extra);
      case 77:
        return z_summon_check(user, target, record, extra);
      default:
        // A kind without a case gets the same answer the null source gives, so it does not count a
        // unit.
        return verdict_not_applicable;
    }
  }
};

}  // namespace

kind_verdict_source_t& action_kind_verdicts()
{
  // Built on the first call; later calls return the same object, so the reference may be kept by
  // whoever installs it.
  static action_kind_verdicts_t verdicts;
  return verdicts;
}

}  // namespace tobiro::battle::logic
