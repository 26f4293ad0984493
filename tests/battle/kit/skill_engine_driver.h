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
inline std::unique_ptr<use_run_t> run_skill_use(
    tobiro::battle::logic::skill_use_t& use, std::shared_ptr<tobiro::battle::unit::unit_t> user,
    const std::vector<std::shared_ptr<tobiro::battle::unit::unit_t>>& targets,
    tobiro::battle::logic::target_gate_t* gate = nullptr)
{
  using namespace tobiro::battle::logic;
  auto run = std::make_unique<use_run_t>();
  run->user = std::make_unique<combatant_t>(user);
  for (const auto& t : targets) run->targets.push_back(std::make_unique<combatant_t>(t));
  target_gate_t no_gate;
  run_use_actions(run->order, *run->user, run->targets, run->appraised_items, use, gate ? *gate : no_gate);
  return run;
}

}  // namespace battle_kit
