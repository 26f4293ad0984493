// A board for the turn-end tests: units whose HP, maximum HP and level the
// test sets, passive records made in the test and handed to the units, and
// recording turn-end services.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "battle/logic/step_board.h"
#include "battle/turn/end/turn_end_services.h"
#include "battle/kit/tuned_config.h"
#include "game_data/records/skill_records.h"
#include "game_data/store/condition_list.h"

namespace turn_end_kit {

namespace battle = tobiro::battle;
namespace act = tobiro::battle::act;

// Both maximum-HP queries answer from the one field max, so a test that sets max changes the plain
// and the computed value together.
class hp_unit_t : public battle_kit::test_unit_t {
 public:
  using battle_kit::test_unit_t::test_unit_on_t;
  double max_hp() const override { return max; }
  double computed_max_hp() const override { return max; }
  // Setting the level the unit already has returns an empty result and changes nothing. Otherwise
  // the result holds the direction, the old and the new level: 3 to 5 gives {1, 3, 5}, 5 to 3
  // gives {-1, 5, 3}. A level missing from max_by_level still takes effect but leaves max as it
  // was.
  tobiro::info::level_result_t set_level(std::int32_t level) override
  {
    if (level == level_value) return {};
    const std::int32_t old = level_value;
    level_value = level;
    if (auto found = max_by_level.find(level); found != max_by_level.end()) max = found->second;
    return {level > old ? 1 : -1, old, level};
  }
  double max = 100.0;
  std::map<std::int32_t, double> max_by_level;
};

// Each override notes its call in a vector in call order, so a test can check both what happened
// and in which sequence. Services not overridden here keep the behaviour of the null base.
struct recording_services_t : battle::turn::null_turn_end_services_t {
  void trigger_passive(battle::unit::unit_t&, std::int32_t passive) override { triggers.push_back(passive); }
  void handle_death(act::order_list_t&, battle::unit::unit_t& unit, battle::unit::unit_t*, std::int32_t cause,
                    const std::uint32_t (&)[2]) override
  {
    deaths.push_back({unit.id, cause});
  }
  bool on_screen(const battle::unit::unit_t&) override { return screen; }
  // The damage is not computed: every attack gets the prepared hit, which the test fills in
  // beforehand.
  battle::turn::attack_hit_t attack_hit_damage(battle::unit::unit_t&, battle::unit::unit_t&,
                                               const tobiro::info::skillinf_t& skill) override
  {
    attacks.push_back(skill.skill_id);
    return hit;
  }

  std::vector<std::int32_t> triggers;
  std::vector<std::pair<std::int32_t, std::int32_t>> deaths;
  bool screen = false;
  battle::turn::attack_hit_t hit;
  std::vector<std::int32_t> attacks;
};

// The hunger, regeneration and starvation settings at their defaults, and
// room for 100 TP.
inline std::initializer_list<std::pair<int, fixture::tv>> turn_end_config()
{
  // The list must be static: an initializer_list does not own its elements, and those of a plain
  // local one would be gone once the function returns.
  static const std::initializer_list<std::pair<int, fixture::tv>> changes{
      {3, fixture::tv(100)}, {4, fixture::tv(100)}, {107, fixture::tv()}, {108, fixture::tv()}, {109, fixture::tv()},
      {111, fixture::tv()},  {112, fixture::tv()},  {113, fixture::tv()}, {114, fixture::tv()}, {115, fixture::tv()}};
  return changes;
}

class TurnEndBoard : public range_kit::StepBoard {
 protected:
  void SetUp() override
  {
    StepBoard::SetUp();
    config_ = std::make_unique<battle_kit::tuned_config_t>(turn_end_config());
    system = &board({"#######", "#.....#", "#.....#", "#######"});
  }
  void TearDown() override
  {
    // Undone in the reverse order of SetUp, so the tuned settings go while the base board is still
    // up.
    config_.reset();
    StepBoard::TearDown();
  }

  // Needs the system that SetUp creates. The registry and the caller share ownership of the unit,
  // and the unit class is derived from the type word so that the two agree.
  std::shared_ptr<hp_unit_t> put_unit(tobiro::horizontal_t<int> at, std::uint32_t type_word)
  {
    auto unit = std::make_shared<hp_unit_t>(battle::unit::make_unit_init(
        system, serial, seeds, *tobiro::data::find_unitinf(battle_kit::race_fighter), at, 4, type_word));
    unit->type = battle::unit_class_of_type_word(type_word);
    system->registry.units()[unit->id] = unit;
    return unit;
  }

  // A passive record of the kind the test keeps alive.
  const tobiro::info::passiveinf_t& record(std::int32_t kind, std::int32_t target1, float addend,
                                           std::int32_t target2 = 0, std::int32_t target3 = 0)
  {
    auto made = std::make_unique<tobiro::info::passiveinf_t>();
    // The id counts the records made so far: the first is 900000, the second 900001.
    made->id = 900000 + std::int32_t(records_.size());
    made->kind = kind;
    made->target1 = target1;
    made->target2 = target2;
    made->target3 = target3;
    // The same number goes into all three fields, so a test need not know which of them its kind
    // of passive reads.
    made->addend = made->factor = made->turn_factor = addend;
    // The records are held by pointer, so a returned reference stays valid when the vector grows.
    records_.push_back(std::move(made));
    return *records_.back();
  }
  static void give_passive(hp_unit_t& unit, const tobiro::info::passiveinf_t& r, unsigned count = 1)
  {
    // The unit receives the record's address, not a copy, so the record has to outlive the unit's
    // use of it.
    unit.passives->emplace(r.kind, std::pair{tobiro::data::passive_t{r.id, r.variant, &r}, count});
    // Values cached before this point would not reflect the new passive.
    unit.drop_caches();
  }
  // A condition the unit carries, for the records keyed by it.
  static void give_condition(hp_unit_t& unit, std::int32_t id)
  {
    unit.condition_list.insert(0, {id, 0, nullptr, nullptr, 5.0});
    unit.drop_caches();
  }

  battle::system_t* system = nullptr;
  recording_services_t services;
  // Declared after services, so it is destroyed first and the slot never refers to a dead
  // recorder.
  scoped_install<battle::turn::turn_end_services_t> installed{battle::turn::turn_end_services(), services};

 private:
  std::unique_ptr<battle_kit::tuned_config_t> config_;
  std::vector<std::unique_ptr<tobiro::info::passiveinf_t>> records_;
};

// Keeps the list's order and skips orders of other types. The pointers are borrowed and hold only
// as long as the list keeps its orders.
template <class order_t>
std::vector<const order_t*> orders_of(const act::order_list_t& orders)
{
  std::vector<const order_t*> found;
  for (const auto& order : orders)
    if (const auto* o = dynamic_cast<const order_t*>(order.get())) found.push_back(o);
  return found;
}

}  // namespace turn_end_kit
