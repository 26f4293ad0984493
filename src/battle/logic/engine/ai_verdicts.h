// The verdict of a skill's effect record on one unit for the AI's choice,
// by the record's effect kind. The kinds whose actions judge for
// themselves answer here; the others ask the installed verdict source.
#pragma once

#include <cstdint>
#include <map>

#include "battle/logic/engine/kind_verdicts.h"
#include "foundation/service_slot.h"

namespace tobiro::battle::logic {

// The verdicts of the effect kinds whose predicates live with the basic
// actions. The null object judges none of them (verdict 3), so those
// kinds neither count a unit nor spoil a facing.
class kind_verdict_source_t {
 public:
  virtual ~kind_verdict_source_t() = default;
  virtual std::int32_t verdict(unit::unit_t& user, unit::unit_t& target, const info::skillinf_t& record,
                               std::int32_t extra) = 0;
};

class null_kind_verdict_source_t : public kind_verdict_source_t {
 public:
  std::int32_t verdict(unit::unit_t&, unit::unit_t&, const info::skillinf_t&, std::int32_t) override
  {
    return verdict_not_applicable;
  }
};
service_slot<kind_verdict_source_t>& kind_verdict_source();

// The records the AI judges: byte 85 bit 4 set, byte 86 bit 5 clear and a
// kind that has a predicate.
bool is_judged_record(const info::skillinf_t& record);

// The verdict of the record's kind for the target; kind 37 is judged
// with the user's boss bit as its extra value.
std::int32_t ai_kind_verdict(unit::unit_t& user, unit::unit_t& target, const info::skillinf_t& record);

// One cache of verdicts per effect record, kept for one choice.
using ai_verdict_cache_t = std::map<const info::skillinf_t*, verdict_cache_t>;

// The cached verdict of the record on the target (3 without a target or
// for one the record's target filter refuses).
std::int32_t ai_cached_verdict(ai_verdict_cache_t& cache, unit::unit_t& user, unit::unit_t* target,
                               const info::skillinf_t& record);

}  // namespace tobiro::battle::logic
