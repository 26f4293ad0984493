// How a computer-controlled unit (an enemy, a valet, a bogey) picks a
// skill, aims it and uses it: the skills it may use are filtered, ordered
// and tried one after another, each rolled on its usage rate, searched
// over the facings and ranked, and the first that survives goes to the
// engine. The same floor, seed and state give the same choice; a unit
// that used nothing draws the same numbers at its next attempt.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "battle/logic/engine/execute_skill.h"
#include "battle/logic/engine/facing_options.h"
#include "game_data/record_queries.h"

namespace tobiro::battle::logic {

struct warpable_t;

// A facing the caller prescribes and what goes with it.
struct facing_request_t {
  std::int32_t facing = -1;
  bool special_only = false;
  bool clear_aim = false;
  bool check_aim = false;
};

// What a choice shows of itself when asked (the rules bench prints it): the
// candidates after each step that filters or orders them, and for each
// skill tried the facing options found, those the ranking kept with their
// counts, and the facing chosen (-1 for none).
struct choice_trace_t {
  std::function<void(const char* step, const std::vector<data::skill_reference_t>& candidates)> candidates;
  std::function<void(std::int32_t skill, const facing_options_t& found, const facing_options_t& kept,
                     std::int32_t facing)>
      facings;
};

struct ai_choice_t {
  // 1 and 2 select situation-bound skills; 2 also makes the use a
  // participant's.
  std::int32_t situation = 0;
  // The caller insists on acting.
  bool force = false;
  // Released as soon as a facing has been chosen.
  std::shared_ptr<void>* pending = nullptr;
  // The smallest number of candidates for which the last used skill is
  // left out; 2 also keeps skills whose usage rate is 0 or less.
  std::int32_t repeat_threshold = 3;
  facing_request_t request;
  const choice_trace_t* trace = nullptr;
};

// The first engine answer of a use (1 or 2), or 0 when nothing was used.
std::int32_t ai_use_skill(order_list_t& orders, std::shared_ptr<act::action_t>& order,
                          const std::shared_ptr<unit::unit_t>& user, unit::unit_t& foe, warpable_t& relocation,
                          const ai_choice_t& choice);

}  // namespace tobiro::battle::logic
