// Whether the player may call a deviltry or a summoning skill now: the
// player's use restrictions, someone standing to call on, a toggled summon
// the floor would only refuse, and for a skill that costs DP the party's
// DP and the valets free to come.
#pragma once

namespace tobiro::info {
struct skillinf_t;
}
namespace tobiro::battle::unit {
class unit_t;
}

namespace tobiro::battle::logic {

// Skipping the checks leaves out the use restrictions and the valets free
// to come.
bool player_may_summon(bool skip_checks, const unit::unit_t& unit, const info::skillinf_t& record);

}  // namespace tobiro::battle::logic
