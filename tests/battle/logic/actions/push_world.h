// Boards for the actions that move units about or change the whole floor:
// units whose maximum HP the test sets, and one call per action phase.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "battle/logic/actions/make_action.h"
#include "battle/logic/skill_use.h"
#include "battle/logic/step_board.h"
#include "battle/system/battle_system.h"
#include "game_data/records/skill_records.h"

namespace push_kit {

// A unit of the record whose maximum HP the test sets.
template <typename Base>
class sized_unit_on_t : public battle_kit::test_unit_on_t<Base> {
 public:
  using battle_kit::test_unit_on_t<Base>::test_unit_on_t;
  double max_hp() const override { return max_value; }
  std::int32_t visibility_step(bool) { return 0; }
  double max_value = 100.0;
};
using sized_unit_t = sized_unit_on_t<tobiro::battle::unit::unit_t>;

class PushBoard : public range_kit::StepBoard {
 protected:
  std::shared_ptr<sized_unit_t> unit_at(tobiro::horizontal_t<int> at, std::uint32_t type_word,
                                        int race = battle_kit::race_fighter, std::int32_t dir = 4)
  {
    auto unit = std::make_shared<sized_unit_t>(tobiro::battle::unit::make_unit_init(
        system, serial, seeds, *tobiro::data::find_unitinf(race), at, dir, type_word));
    system->registry.units()[unit->id] = unit;
    return unit;
  }

  // A record of the kind with its integer parameters 0-4 and real ones.
  static tobiro::info::skillinf_t record_of(std::int32_t kind, std::vector<std::int32_t> ints = {},
                                            std::vector<float> reals = {})
  {
    tobiro::info::skillinf_t r = tobiro::info::make_program_skill_record(kind);
    for (std::size_t i = 0; i < ints.size(); ++i) (i == 0 ? r.first_param : r.int_params[i - 1]) = ints[i];
    for (std::size_t i = 0; i < reals.size(); ++i) r.real_params[i] = reals[i];
    return r;
  }

  std::unique_ptr<tobiro::battle::logic::action_t> action_for(const std::shared_ptr<tobiro::battle::unit::unit_t>& user,
                                                              const tobiro::info::skillinf_t& record)
  {
    user_record = std::make_unique<tobiro::battle::logic::combatant_t>(user);
    use = std::make_unique<tobiro::battle::logic::skill_use_t>(&record, 0, std::weak_ptr<tobiro::battle::unit_t>{},
                                                               false);
    return tobiro::battle::logic::make_action(&order, user_record.get(), &appraised, use.get(), &record, nullptr);
  }

  // The targets of a use, each with a subject of the state.
  tobiro::battle::logic::targets_t targets_of(const std::vector<std::shared_ptr<tobiro::battle::unit::unit_t>>& units,
                                              std::int32_t state = 2)
  {
    tobiro::battle::logic::targets_t targets;
    for (const auto& unit : units) {
      targets.push_back(std::make_unique<tobiro::battle::logic::combatant_t>(unit));
      tobiro::battle::logic::subject_in(order, *unit).state = state;
    }
    return targets;
  }

  // The before phase of the record's action for the user.
  bool before(const std::shared_ptr<tobiro::battle::unit::unit_t>& user, const tobiro::info::skillinf_t& record,
              std::int32_t marker = 0, bool override_marker = false)
  {
    auto action = action_for(user, record);
    use->suppression_marker = marker;
    use->suppression_override = override_marker;
    auto* phase = dynamic_cast<tobiro::battle::logic::has_global_before_compute_t*>(action.get());
    EXPECT_NE(phase, nullptr);
    tobiro::battle::logic::targets_t none;
    return phase && phase->before_compute(none);
  }

  void SetUp() override
  {
    StepBoard::SetUp();
    system = &board({"##########", "#        #", "#        #", "#        #", "#        #", "##########"});
  }

  tobiro::battle::system_t* system = nullptr;
  tobiro::battle::act::action_t order;
  std::set<std::int32_t> appraised;
  std::unique_ptr<tobiro::battle::logic::combatant_t> user_record;
  std::unique_ptr<tobiro::battle::logic::skill_use_t> use;
};

}  // namespace push_kit
