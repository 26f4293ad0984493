// Detection and jamming: what the map shows of the floor. A detector adds
// detection bits for some turns or for the rest of the floor, may change
// the floor's sight and shows hidden traps; jamming takes bits away.
#pragma once

#include <cstdint>
#include <string>

#include "battle/logic/actions/action.h"

namespace tobiro::battle::unit {
class unit_t;
}

namespace tobiro::battle::logic {

class detector_t final : public action_t, public has_global_before_compute_t {
 public:
  using action_t::action_t;
  bool before_compute(targets_t& targets) override;
};

class jamming_t final : public action_t, public has_global_before_compute_t {
 public:
  using action_t::action_t;
  bool before_compute(targets_t& targets) override;
};

// 0 when the record would add a bit that skills have not set yet, else 2.
std::int32_t detector_check(const unit::unit_t& actor, const unit::unit_t& candidate, const info::skillinf_t& record,
                            std::int32_t extra);

// The names of the bits, joined by the joining text; empty when none has
// a name.
std::u16string detection_names(std::uint32_t bits);

// The joining text with its first "%s" replaced by `first` and its second
// by `second`, taken as plain text; each part and the answer hold at most
// detection_text_limit characters.
std::u16string join_detection_names(std::u16string_view joining, std::u16string_view first, std::u16string_view second);
inline constexpr std::size_t detection_text_limit = 16384;

}  // namespace tobiro::battle::logic
