// One use of a skill (or of an item through its skill record) by one unit,
// from its announcement to its costs: it finds the targets, lets the
// actions of the skill's records work on them, charges the user and leaves
// the use's order, last, in the caller's order list.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "battle/logic/engine/use_prechecks.h"
#include "battle/logic/engine/use_resolution.h"

namespace tobiro::battle::act {
class order_t;
class action_t;
struct subject_t;
}  // namespace tobiro::battle::act

namespace tobiro::battle::logic {

class warping_t;

using order_list_t = std::vector<std::shared_ptr<act::order_t>>;
using subjects_seen_t = std::function<void(const std::vector<std::unique_ptr<act::subject_t>>&)>;

// Announcement flags: bit 0 announces; the passes of a double use.
inline constexpr std::uint8_t announce_single = 0x03;
inline constexpr std::uint8_t announce_second_pass = 0x06;

struct use_inputs_t {
  // Null: the engine decides them itself.
  const precheck_flags_t* prechecks = nullptr;
  // The use goes ahead even when it finds no targets.
  bool forced = false;
  std::uint8_t announcement = 0;
  // When set, the use is aimed at this unit instead of searching.
  std::shared_ptr<unit::unit_t> given_target;
  passive_list_modes_t passive_modes;
  // The relocation the use goes with; the user moved there already.
  std::shared_ptr<warping_t> relocation;
  // Called with the use's subjects once it went ahead.
  subjects_seen_t subjects_seen;
};

// 0 when the use found nothing to act on (it then charges nothing and
// appends nothing), 2 when an action asked the user for a further step,
// else 1. `order` receives the use's order; `stray` becomes 1 when the user
// strayed.
std::int32_t execute_skill(order_list_t& orders, std::shared_ptr<act::action_t>& order,
                           const std::shared_ptr<unit::unit_t>& user, std::uint8_t& stray, skill_use_t& use,
                           const use_inputs_t& inputs);

}  // namespace tobiro::battle::logic
