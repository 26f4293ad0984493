/*
 * Decides which effect records the AI judges and computes a record's verdict on one unit. Some
 * kinds are answered by their action's predicate directly, while the rest go through the installed
 * source, which can be replaced without touching this switch. The cached form wraps the same
 * computation, so that repeated questions during one choice need not evaluate the predicate again.
 */
#include "battle/logic/engine/ai_verdicts.h"

#include <algorithm>

#include "battle/logic/actions/combine_action.h"
#include "battle/logic/actions/field_state_actions.h"
#include "battle/logic/actions/knockback_verdict.h"
#include "battle/logic/actions/memory_actions.h"
#include "battle/logic/actions/skill_bytes.h"
#include "battle/logic/actions/swap_action.h"
#include "battle/logic/actions/trap_actions.h"
#include "battle/unit/unit_base.h"
#include "foundation/null_object_slot.h"
#include "foundation/slot_listing.h"
#include "game_data/records/skill_records.h"

namespace tobiro::battle::logic {

namespace {

constexpr std::int32_t judged_kinds[] = {2,  3,  4,  5,  7,  9,  16, 21, 22, 23, 29, 31, 32, 37,
                                         41, 45, 49, 52, 56, 59, 61, 62, 63, 65, 73, 77, 81, 82};

}  // namespace

service_slot<kind_verdict_source_t>& kind_verdict_source()
{
  return null_object_slot<kind_verdict_source_t, null_kind_verdict_source_t>();
}
const slot_listing listed_kind_verdict_source{kind_verdict_source};

bool is_judged_record(const info::skillinf_t& record)
{
  // Both bits and the kind must agree. The kind is searched linearly, so the order of the list has
  // no effect on the answer.
  return skill_bit(record, 85, 4) && !skill_bit(record, 86, 5) &&
         std::find(std::begin(judged_kinds), std::end(judged_kinds), record.effect_kind) != std::end(judged_kinds);
}

std::int32_t ai_kind_verdict(unit::unit_t& user, unit::unit_t& target, const info::skillinf_t& record)
{
  switch (record.effect_kind) {
    case 21:
      return knockback_verdict(user, target, record, 0);
    case 22:
      return combine_verdict(user, target, record, 0);
    case 29:
      return forget_item_verdict(target);
    case 31:
      return alert_verdict(user, target);
    case 32:
      return drop_items_verdict(target);
    case 49:
      return swap_verdict(user, target);
    case 52:
      return dealert_verdict(user);
    case 56:
      return loss_verdict(user, target);
    case 59:
      return add_trap_verdict(user, record);
    case 63:
      // This kind counts for whatever unit is passed in; neither user nor target is examined.
      return verdict_counts;
    case 81:
      return anacoustic_verdict(user, target);
    case 82:
      return deanacoustic_verdict(user);
    case 37:
      return kind_verdict_source()->verdict(user, target, record, (user.flags[1] & 0x02) ? 1 : 0);
    default:
      // Kinds without a case above end here too, so the installed source has the last word on an
      // unknown kind.
      return kind_verdict_source()->verdict(user, target, record, 0);
  }
}

std::int32_t ai_cached_verdict(ai_verdict_cache_t& cache, unit::unit_t& user, unit::unit_t* target,
                               const info::skillinf_t& record)
{
  verdict_context_t context;
  // The cache is keyed by record and does not include the user, so one cache must not be shared
  // between users. Indexing creates an empty entry the first time a record is asked about.
  return cached_verdict(context, target, record, cache[&record],
                        [&user](verdict_context_t&, unit::unit_t& unit, const info::skillinf_t& r, std::int32_t) {
                          return ai_kind_verdict(user, unit, r);
                        });
}

}  // namespace tobiro::battle::logic
