// The battle rules' services as the game installs them: memories in the
// unit save, the placement test of the system's searches, the new-run
// reset that forgets the evasive steps' generators, and the assumed form
// of filled enemies.
#pragma once

#include "battle/logic/assumed_form.h"
#include "battle/logic/engine/evasive_steps.h"
#include "battle/logic/memory_backup.h"
#include "battle/logic/placement_rule.h"
#include "battle/system/assumed_form_rule.h"
#include "battle/system/placement_test.h"
#include "game_data/store/data_reset.h"

namespace battle_kit {

class rules_reset_steps_t final : public tobiro::data::null_reset_steps_t {
 public:
  void clear_battle_rules_cache() override { tobiro::battle::logic::clear_step_generators(); }
};

// Each test starts with no step generators, as a new run does.
struct rules_services_t {
  rules_services_t() { tobiro::battle::logic::clear_step_generators(); }

  rules_reset_steps_t reset_steps;
  scoped_install<tobiro::battle::unit::memory_backup_t> memory{tobiro::battle::unit::memory_backup(),
                                                               tobiro::battle::logic::rules_memory_backup()};
  scoped_install<tobiro::battle::placement_rule_t> placement{tobiro::battle::placement_rule(),
                                                             tobiro::battle::logic::rules_placement()};
  scoped_install<tobiro::data::reset_steps_t> resets{tobiro::data::reset_steps(), reset_steps};
  scoped_install<tobiro::battle::assumed_form_rule_t> assumed_form{tobiro::battle::assumed_form_rule(),
                                                                   tobiro::battle::logic::rules_assumed_form()};
};

}  // namespace battle_kit
