// What the AI expects of one effect record on one candidate unit, before
// choosing a skill. The estimates read state and change nothing, but for
// the repair estimate's chance roll on the actor's AI memory.
#pragma once

#include <cstdint>

#include "battle/logic/actions/estimate_answers.h"

namespace tobiro::info {
struct skillinf_t;
}

namespace tobiro::battle::unit {
class unit_t;
}

namespace tobiro::battle::logic {

using estimate_t = std::int32_t (*)(const unit::unit_t& actor, const unit::unit_t& candidate,
                                    const info::skillinf_t& record, std::int32_t extra);

// Whether the AI weighs the record at all: its hit-test flag is set, its
// not-evaluated flag clear, and its effect kind has an estimate.
bool record_is_estimated(const info::skillinf_t& record);
// The estimate of the effect kind; null for kinds without one, or whose
// estimate is not among these.
estimate_t estimate_of_kind(std::int32_t effect_kind);

// Attacks: 1 spares a unit the actor should leave alone.
std::int32_t estimate_attack(const unit::unit_t& actor, const unit::unit_t& candidate, const info::skillinf_t& record,
                             std::int32_t extra);
// Conditions: 0 when condition_would_work, else 2.
std::int32_t estimate_condition(const unit::unit_t& actor, const unit::unit_t& candidate,
                                const info::skillinf_t& record, std::int32_t extra);
bool condition_would_work(const unit::unit_t& actor, const unit::unit_t& candidate, const info::skillinf_t& record);
// Cures: only a targeted cure of a unit with something to cure works.
std::int32_t estimate_cure(const unit::unit_t& actor, const unit::unit_t& candidate, const info::skillinf_t& record,
                           std::int32_t extra);
// Copies: works when the actor has a condition to copy that the candidate
// lacks.
std::int32_t estimate_copy(const unit::unit_t& actor, const unit::unit_t& candidate, const info::skillinf_t& record,
                           std::int32_t extra);

}  // namespace tobiro::battle::logic
