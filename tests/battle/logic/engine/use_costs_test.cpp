/*
 * Checks what charging a use takes from the party's MP and TP gauges, what it shows on the order
 * and which triggers it fires. A test sets the gauge, builds a record by writing cost bytes into
 * it, calls charge_use_costs, then reads back the gauge, the consumption suborder and the labels
 * kept by the installed service. The gauges live outside the fixture, so they carry over from one
 * charge to the next unless a test sets them again.
 */
#include "battle/logic/engine/use_costs.h"

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "battle/logic/engine/consumption_suborder.h"
#include "battle/logic/actions/skill_bytes.h"
#include "battle/logic/use_services.h"
#include "battle/unit/player_unit.h"
#include "game_data/store/value_tables.h"
#include "use_world.h"

namespace {

using namespace tobiro;
using namespace tobiro::battle::logic;

// Keeps the trigger labels fired and answers the rule flags the test sets.
class recorded_services_t : public null_use_services_t {
 public:
  std::uint32_t rule_flags() override { return rules; }
  bool fire_trigger(battle::unit::unit_t&, std::int32_t passive, std::string_view label) override
  {
    fired.push_back(std::to_string(passive) + " " + std::string(label));
    return true;
  }
  std::uint32_t rules = 0;
  std::vector<std::string> fired;
};

// Costs go in by byte offset: MP at 4, TP at 5, the two-byte DP at 6. Copying the raw bytes keeps
// the sign, so -9 stays a negative cost.
info::skillinf_t costing(std::int8_t mp, std::int8_t tp, std::int16_t dp = 0)
{
  info::skillinf_t r = info::make_program_skill_record(2);
  auto* bytes = reinterpret_cast<unsigned char*>(&r);
  std::memcpy(bytes + 4, &mp, 1);
  std::memcpy(bytes + 5, &tp, 1);
  std::memcpy(bytes + 6, &dp, 2);
  return r;
}

class UseCosts : public use_world::UseWorld {
 protected:
  // The consumption shown on the order, null when nothing was charged.
  const battle::act::consumption_so* shown() const
  {
    // The result points into the order, so it dies with the next order = {}.
    for (const auto& s : order.suborders)
      if (auto* c = dynamic_cast<const battle::act::consumption_so*>(s.get())) return c;
    return nullptr;
  }

  battle::act::action_t order;
  recorded_services_t services;
  // Declared after services, so the installation ends before the object it refers to is destroyed.
  scoped_install<use_services_t> installed{use_services(), services};
};

TEST(CostTaken, ANegativeCostTakesItsMagnitudeButNeverMoreThanThereIs)
{
  struct case_t {
    std::int32_t cost, current, taken;
  };
  // The cap applies to negative costs alone: -4 on 2 takes 2, while 12 on 10 still answers 12.
  for (const case_t c : {case_t{3, 10, 3}, {12, 10, 12}, {-4, 10, 4}, {-4, 2, 2}, {-4, 0, 0}, {0, 5, 0}})
    EXPECT_EQ(cost_taken(c.cost, c.current), c.taken) << c.cost << " on " << c.current;
}

TEST_F(UseCosts, TheFirstPassOfADoubleUseAndAFreeMissChargeNothing)
{
  battle::unit::set_party_mp(20);
  info::skillinf_t record = costing(5, 0);
  order.result = 2;
  // The result is already 2 here, so it is the first-pass flag that holds back the charge, not a
  // miss.
  charge_use_costs(order, *player, record, announce_first_pass);
  EXPECT_EQ(battle::unit::party_mp(), 20);
  EXPECT_EQ(shown(), nullptr);

  // Bit 0x40 of byte 86 makes a use with result 1 free; with result 2 the same record pays, 20 - 5
  // = 15.
  reinterpret_cast<unsigned char*>(&record)[86] |= 0x40;
  order.result = 1;
  charge_use_costs(order, *player, record, 0x06);
  EXPECT_EQ(battle::unit::party_mp(), 20) << "free when it hit nothing";
  order.result = 2;
  charge_use_costs(order, *player, record, 0x06);
  EXPECT_EQ(battle::unit::party_mp(), 15) << "the second pass pays";
  ASSERT_NE(shown(), nullptr);
  EXPECT_EQ(shown()->mp, 15);
}

TEST_F(UseCosts, AFallingTpGaugeWarnsOnceAtEachBand)
{
  struct case_t {
    std::int32_t before, cost;
    std::vector<std::string> fired;
    std::int32_t warned_kind;  // 0: no warning entries
  };
  // Falling from 25 to 15 warns and fires; from 15 to 5 warns again without firing; reaching 0
  // changes the kind to 34. Ending at 30 or 21 does neither.
  const std::vector<case_t> cases = {
      {25, 10, {"147 consumed hungry"}, 33}, {15, 10, {}, 33}, {5, 5, {}, 34}, {40, 10, {}, 0}, {22, 1, {}, 0}};
  for (const case_t& c : cases) {
    order = {};
    services.fired.clear();
    battle::unit::set_party_tp(c.before);
    charge_use_costs(order, *player, costing(0, static_cast<std::int8_t>(c.cost)), 0x03);
    EXPECT_EQ(battle::unit::party_tp(), c.before - c.cost) << c.before;
    EXPECT_EQ(services.fired, c.fired) << c.before;
    ASSERT_NE(shown(), nullptr) << c.before;
    EXPECT_EQ(shown()->tp, c.before - c.cost);
    EXPECT_EQ(shown()->entries != nullptr, c.warned_kind != 0) << c.before;
  }
}

TEST_F(UseCosts, MpRunningOutFiresItsPassiveAndFreeMpShowsNoConsumption)
{
  battle::unit::set_party_mp(4);
  // The magnitude 9 exceeds the 4 there are, so 4 are taken and the gauge stops at exactly 0,
  // which fires the passive.
  charge_use_costs(order, *player, costing(-9, 0), 0x03);
  EXPECT_EQ(battle::unit::party_mp(), 0) << "a negative cost never drives MP below 0";
  EXPECT_EQ(services.fired, std::vector<std::string>{"170 consumed mp"});

  order = {};
  battle::unit::set_party_mp(10);
  services.rules = rule_mp_free;
  charge_use_costs(order, *player, costing(5, 0), 0x03);
  EXPECT_EQ(battle::unit::party_mp(), 10);
  EXPECT_EQ(shown(), nullptr);
}

}  // namespace
