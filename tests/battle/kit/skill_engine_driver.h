// The least skill engine the action tests need: it captures the user and
// the targets, makes the use's actions, drives them through their phases
// and destroys them, leaving the use's order and participants to read.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "battle/logic/actions/use_protocol.h"
#include "battle/logic/skill_use.h"
#include "battle/unit/unit_base.h"

namespace battle_kit {

struct use_run_t {
  tobiro::battle::act::action_t order;
  std::unique_ptr<tobiro::battle::logic::combatant_t> user;
  tobiro::battle::logic::targets_t targets;
  std::set<std::int32_t> appraised_items;
};

// Runs the use of the user on the targets, in their order. The gate stands
// for the engine's own turn-away and miss rules; none by default.
inline std::unique_ptr<use_run_t> run_skill_use(tobiro::battle::logic::skill_use_t& use,
                                                std::shared_ptr<tobiro::battle::unit::unit_t> user,
                                                const std::vector<std::shared_ptr<tobiro::battle::unit::unit_t>>& targets,
                                                tobiro::battle::logic::target_gate_t* gate = nullptr)
{
  using namespace tobiro::battle::logic;
  auto run = std::make_unique<use_run_t>();
  current_use_serial = take_action_serial();
  run->user = std::make_unique<combatant_t>(user);
  for (const auto& t : targets) run->targets.push_back(std::make_unique<combatant_t>(t));
  run->order.user_id = user->id;
  run->order.user_area = user->area();
  run->order.user_subject = std::move(*make_subject(*user));
  target_gate_t no_gate;
  action_list_t actions = create_use_actions(run->order, *run->user, run->targets, run->appraised_items, use);
  run_action_protocol(run->order, actions, *run->user, run->targets, gate ? *gate : no_gate);
  return run;
}

}  // namespace battle_kit
