/*
 * Runs a use whose effect is a function given by the test, then checks which units leave the map,
 * what outcome the order records for them and what is shown. Everything passes through resolve(),
 * which applies the effect, settles the use and presents a boss's fall, all on the fixture's one
 * order. Tests replace the order sinks or the reservations with scoped installs that end with the
 * test. A test that runs a second use clears the order first, or it would read the first use's
 * results again.
 */
#include "battle/logic/engine/removal_step.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "battle/act/actor_entry_suborders.h"
#include "battle/logic/actions/summon_world.h"
#include "battle/kit/recording_orders.h"
#include "battle/logic/presentation_orders.h"
#include "battle/logic/actions/result_presentation.h"
#include "battle/logic/actions/result_suborders.h"
#include "battle/logic/actions/use_order.h"
#include "battle/logic/engine/use_resolution.h"
#include "battle/logic/skill_use.h"
#include "battle/turn/callbacks/order_sinks.h"
#include "battle/turn/helpers/reservation_settling.h"
#include "battle/turn/helpers/reservation_bookings.h"
#include "game_data/record_queries.h"
#include "game_data/records/unit_records.h"
#include "game_data/store/dung2.h"
#include "game_data/store/game_data_store.h"
#include "foundation/service_slot.h"

namespace {

using namespace tobiro;
using namespace tobiro::battle::logic;
using battle_kit::SummonFixture;

// An action that does to each target what the test asks.
class probe_t final : public action_t {
 public:
  // The base class gets the record by address, so the record must outlive the action; resolve()
  // passes the fixture's own.
  probe_t(const info::skillinf_t& r, std::function<void(combatant_t&)> effect)
      : action_t(nullptr, nullptr, nullptr, nullptr, &r, nullptr), effect_(std::move(effect))
  {
  }
  bool apply(battle::act::subject_t&, combatant_t& target) override
  {
    // Runs once for each target the protocol hands over, so an effect meant for one of several has
    // to pick it out itself.
    effect_(target);
    return true;
  }

 private:
  std::function<void(combatant_t&)> effect_;
};

// Passes every report on to one recorder.
class relay_t final : public order_sink_t {
 public:
  // Holds a reference and owns nothing. The sinks must hand out a unique_ptr, and the recorder
  // behind it has to survive that pointer for the test to read its lines.
  explicit relay_t(order_sink_t& to) : to_(to) {}
  void log_line(const std::u16string& text, const std::vector<std::int32_t>& ids) override { to_.log_line(text, ids); }
  void show_dp(std::int32_t dp, const std::vector<std::int32_t>& ids) override { to_.show_dp(dp, ids); }
  void level_up(const level_up_order_t& order) override { to_.level_up(order); }
  void actor_condition(std::int32_t id, const std::vector<std::int32_t>& passive32,
                       const std::vector<battle::unit::unit_t::passive95_t>& passive95) override
  {
    to_.actor_condition(id, passive32, passive95);
  }
  void dead_to_hide(const dead_to_hide_order_t& order) override { to_.dead_to_hide(order); }
  void del_unit_actor(std::int32_t id, double seconds, const std::vector<std::int32_t>& related) override
  {
    to_.del_unit_actor(id, seconds, related);
  }
  void show_dark() override { to_.show_dark(); }
  void drop(std::int32_t id, std::shared_ptr<battle::lower_t> object) override { to_.drop(id, std::move(object)); }

 private:
  order_sink_t& to_;
};

// Keeps what a defeat shows inside an action apart from what it shows as
// orders of a turn.
class recorded_sinks_t final : public order_sinks_t {
 public:
  std::unique_ptr<order_sink_t> in_action(battle::act::action_t&) override
  {
    // Each call makes a new relay, but all of them write to the same recorder, so the lines keep
    // their order across several requests.
    return std::make_unique<relay_t>(action_lines);
  }
  std::unique_ptr<order_sink_t> as_orders(battle::system_t&,
                                          std::vector<std::shared_ptr<battle::act::order_t>>&) override
  {
    return std::make_unique<relay_t>(order_lines);
  }
  battle_kit::recording_orders_t action_lines;
  battle_kit::recording_orders_t order_lines;
};

class RemovalStep : public SummonFixture {
 protected:
  void SetUp() override
  {
    SummonFixture::SetUp();
    system = &room();
    user_unit = place_player(*system, {3, 5});
    // Lets a test count the units its own use brings in, starting from none.
    added_units().clear();
  }

  std::shared_ptr<battle_kit::test_unit_t> enemy(int x, std::uint32_t extra_bits = 0)
  {
    // Every enemy goes on row 5, the user's row, so x must differ from the user's 3 and from the
    // other units standing there.
    return put(*system, {x, 5}, battle::type_word_enemy | extra_bits, battle_kit::race_fighter);
  }

  // Runs the use of the probe over the targets and settles what it left.
  void resolve(const std::vector<std::shared_ptr<battle_kit::test_unit_t>>& units,
               std::function<void(combatant_t&)> effect, std::int32_t suppression = 0)
  {
    skill_use_t use(&record, 0, {}, false);
    use.suppression_marker = suppression;
    combatant_t user(user_unit);
    targets_t targets;
    // The combatants live only for this call. Whatever an effect leaves on one, such as a split
    // request, has to be settled before resolve() returns.
    for (const auto& u : units) targets.push_back(std::make_unique<combatant_t>(u));
    action_list_t actions;
    actions.push_back(std::make_unique<probe_t>(record, std::move(effect)));
    // Set on every call because tests assign an empty order between uses.
    order.user_area = user_unit->area();
    use_resolution_t rules(use, record, user, actions, {});
    run_action_protocol(order, actions, user, targets, rules);
    // Follows the protocol because the effect must have happened before there is anything to
    // settle, and uses the same targets because requests such as a split are stored on them.
    rules.removal().settle_use(order, targets);
    rules.removal().present_boss_fall(order);
  }

  bool on_map(const battle::unit_t& unit) const { return system->registry.units().contains(unit.id); }
  std::pair<std::int32_t, std::int32_t> outcome(const battle::unit_t& unit)
  {
    const auto found = order.participants.find(unit.id);
    // A unit without an entry gives the same 0,0 as one recorded with zeros, so that pair means no
    // recorded departure, not that the unit took part.
    if (found == order.participants.end()) return {0, 0};
    return {found->second.doa, found->second.dead_reason};
  }

  static constexpr std::uint32_t type_boss = 0x200;
  battle::system_t* system = nullptr;
  std::shared_ptr<battle_kit::test_unit_t> user_unit;
  info::skillinf_t record = info::make_program_skill_record(2);
  battle::act::action_t order;
};

// Only empties the hit points. Taking the unit off the map is left to the removal, which is what
// the tests look at.
const auto fell = [](combatant_t& target) { target.unit->set_hp(0.0, false); };

TEST_F(RemovalStep, AFallenTargetLeavesInsideTheUseWithTheKindItsUseGives)
{
  struct row_t {
    const char* name;
    std::int32_t suppression;
    std::int32_t reason;
  };
  for (const row_t& row : {row_t{"an ordinary fall", 0, 0}, row_t{"a use on another's behalf earns nothing", 1, 5}}) {
    SCOPED_TRACE(row.name);
    order = {};
    auto foe = enemy(5);
    auto standing = enemy(7);
    resolve(
        {foe, standing},
        [&](combatant_t& t) {
          // The other unit is a target too and goes through the same effect unharmed, which shows
          // that being targeted is not enough to leave.
          if (t.unit == foe) fell(t);
        },
        row.suppression);
    EXPECT_FALSE(on_map(*foe));
    // A fall is recorded as 1 with its reason: 0 for the ordinary use, 5 when the suppression
    // marker is set.
    EXPECT_EQ(outcome(*foe), std::make_pair(1, row.reason));
    EXPECT_TRUE(on_map(*standing));
    EXPECT_EQ(outcome(*standing), std::make_pair(0, 0));
  }
}

TEST_F(RemovalStep, WhatADefeatShowsGoesIntoTheUsesAction)
{
  recorded_sinks_t sinks;
  scoped_install<order_sinks_t> installed{order_sinks(), sinks};
  info::passiveinf_t darkens{};
  darkens.kind = 131;
  auto foe = enemy(5);
  foe->passives->emplace(131, std::pair{data::passive_t{0, 0, &darkens}, 1u});
  // The passive was put straight into the container, so anything worked out from the earlier set
  // has to be dropped.
  foe->drop_caches();
  auto bystander = enemy(9);
  resolve({foe}, [&](combatant_t& t) {
    fell(t);
    // Not in the target list, so only the settling can find out that this unit fell.
    bystander->set_hp(0.0, false);
  });
  EXPECT_EQ(sinks.action_lines.lines,
            (std::vector<std::string>{"dark", "hide " + std::to_string(bystander->id) + " record " +
                                                  std::to_string(battle_kit::race_fighter) + " value 0"}))
      << "the target's fall is the action's own; a unit felled beside it is hidden on its own";
  EXPECT_TRUE(sinks.order_lines.lines.empty());
}

// The player felled in a use: the battle's result is written, she leaves
// the map, and the bogey standing in for her leaves it too, its actor
// fading out inside the use's action.
TEST_F(RemovalStep, ThePlayerFelledInAUseFadesTheBogeyOutInsideTheAction)
{
  // The turn's real sinks are used here because the test reads the suborders they write into the
  // action, not recorded lines.
  scoped_install<order_sinks_t> installed{order_sinks(), battle::turn::turn_order_sinks()};
  // The result section outlives the test, so it is set to -1 here, to show that the use wrote the
  // 3, and again at the end for the tests that follow.
  data::result_section_get().latest_result = -1;
  auto bogey = put(*system, {2, 5}, battle::type_word_bogey, battle_kit::race_fighter);
  system->party.set_bogey(bogey);
  auto foe = enemy(5);
  // The foe is a target only so that the effect runs; the one who falls is the user.
  resolve({foe}, [&](combatant_t&) { user_unit->set_hp(0.0, false); });
  EXPECT_EQ(data::result_section_get().latest_result, 3);
  EXPECT_FALSE(on_map(*user_unit)) << "the fallen player leaves, for the game over to find her gone";
  EXPECT_FALSE(on_map(*bogey));
  std::vector<const battle::act::erase_actor_t*> faded;
  for (const auto& suborder : order.suborders)
    if (const auto* erase = dynamic_cast<const battle::act::erase_actor_t*>(suborder.get())) faded.push_back(erase);
  // An assertion that stops the test, since the next checks index the first element.
  ASSERT_EQ(faded.size(), 1u);
  EXPECT_EQ(faded[0]->unit, bogey->id);
  EXPECT_EQ(faded[0]->fade_time, 0.5);
  data::result_section_get().latest_result = -1;
}

TEST_F(RemovalStep, AUnitTheUseFelledBesideItsTargetsLeavesToo)
{
  auto foe = enemy(5);
  auto bystander = enemy(9);
  resolve({foe}, [&](combatant_t&) { bystander->set_hp(0.0, false); });
  // The target was hit but not harmed and stays, while the unit that was never targeted leaves:
  // hit points decide, not the target list.
  EXPECT_TRUE(on_map(*foe));
  EXPECT_FALSE(on_map(*bystander));
  EXPECT_EQ(outcome(*bystander).first, 1);
}

TEST_F(RemovalStep, ATargetThatSplitsLeavesAsDepartedAndItsPartsStand)
{
  auto foe = enemy(6);
  foe->hp_value = 5.0;
  const info::unitinf_t* part = data::find_unitinf(battle_kit::race_fighter);
  resolve({foe}, [&](combatant_t& t) {
    // The effect only leaves a request on the combatant; the units are made later, one for each
    // record listed, here two of the same kind.
    t.split_spawn = std::make_unique<split_request_t>();
    t.split_spawn->records = {part, part};
  });
  EXPECT_FALSE(on_map(*foe));
  // The pair INT_MIN and 6 marks a departure that is no defeat, where a fallen unit would have 1
  // first.
  EXPECT_EQ(outcome(*foe), std::make_pair(INT_MIN, 6));
  ASSERT_EQ(added_units().size(), 2u);
  for (const auto& made : added_units()) {
    EXPECT_TRUE(on_map(*made));
    // 5 / 2 = 2.5, raised to 3, so the parts together have 6, more than the target had.
    EXPECT_EQ(made->hp(), 3.0) << "half of 5, rounded up";
  }
  EXPECT_EQ(order.subjects.size(), 3u) << "the target and its two parts";
}

TEST_F(RemovalStep, TheLastBossFallingTakesTheHostileSideAwayOnce)
{
  auto boss = enemy(5, type_boss);
  auto minion = enemy(9);
  auto other_boss = enemy(11, type_boss);
  resolve({boss}, fell);
  EXPECT_FALSE(on_map(*boss));
  // The first use leaves one of two bosses, so nothing but the fallen one goes.
  EXPECT_TRUE(on_map(*minion)) << "another boss still stands";
  EXPECT_TRUE(on_map(*other_boss));

  order = {};
  resolve({other_boss}, fell);
  EXPECT_FALSE(on_map(*other_boss));
  EXPECT_FALSE(on_map(*minion));
  // The minion was never hit, so it is recorded as departed, with the same pair as a unit that
  // splits, and not as defeated.
  EXPECT_EQ(outcome(*minion), std::make_pair(INT_MIN, 6));
  EXPECT_TRUE(on_map(*user_unit));
}

// With the battle's own settling installed: a boss's fall while another
// boss stands carries out only the fallen boss's reservations; the last
// boss's fall carries out every one (a unit set aside comes back onto the
// floor, around the unit whose use felled the boss, and the use's order
// shows it there; a rune booked to go leaves the floor and the stage),
// before the hostile side is taken away.
TEST_F(RemovalStep, TheBossesFallsCarryOutTheirReservationsAndTheLastOneEveryReservation)
{
  battle::turn::turn_reservations_t settling;
  scoped_install<reservations_t> installed{reservations(), settling};
  data::reserve_map_t& booked = data::dung2_object().reserved;
  // The bookings sit in the shared store, so leftovers from elsewhere would upset the counts
  // below.
  booked.clear();
  info::unitinf_t rune{};
  rune.id = 7001;
  info::unitinf_t ward{};
  ward.id = 7002;
  // The ids also give the cells: 101 - 95 = 6 and 102 - 95 = 7, both on row 8, away from the units
  // on row 5.
  for (const auto& [id, record] : {std::pair{101, &rune}, std::pair{102, &ward}})
    system->registry.lowers().emplace_back(
        id, std::make_shared<battle::lower_t>(battle::lower_init_t{system, id, record, {id - 95, 8}}));

  auto boss = enemy(5, type_boss);
  auto last_boss = enemy(11, type_boss);
  auto aside = put(*system, {8, 5}, battle::type_word_valet, battle_kit::race_fighter);
  // Far off the floor but still in the registry, which is how a unit set aside looks to the
  // settling.
  aside->set_position({-100, -100});
  battle::turn::book_reservation(booked, {2, boss->id, 0x22000001, 0, 4, rune.id});
  battle::turn::book_reservation(booked, {3, aside->id, 0x22000002, 0, 4, 0, {8, 5}});
  // Booked under the unit set aside and not under a boss, so the first boss's fall must leave the
  // ward and only the last one takes it.
  battle::turn::book_reservation(booked, {2, aside->id, 0x22000003, 0, 4, ward.id});
  const auto lowers_left = [&] {
    std::vector<std::int32_t> ids;
    for (const auto& [id, object] : system->registry.lowers()) ids.push_back(id);
    return ids;
  };
  // Reads the fixture's order at the moment it is called, so after the order is cleared it lists
  // just what the second use erased.
  const auto erased = [&] {
    std::vector<std::int32_t> ids;
    for (const auto& suborder : order.suborders)
      if (const auto* erase = dynamic_cast<const battle::act::erase_actors_t*>(suborder.get()))
        ids.insert(ids.end(), erase->units.begin(), erase->units.end());
    return ids;
  };

  resolve({boss}, fell);
  EXPECT_EQ(booked.size(), 2u) << "only the fallen boss's booking is carried out";
  EXPECT_EQ(lowers_left(), std::vector<std::int32_t>{102});
  EXPECT_EQ(erased(), std::vector<std::int32_t>{101});
  EXPECT_EQ(aside->area().left, -100) << "the unit set aside waits while a boss stands";

  order = {};
  resolve({last_boss}, fell);
  EXPECT_TRUE(booked.empty());
  EXPECT_TRUE(lowers_left().empty());
  EXPECT_EQ(erased(), std::vector<std::int32_t>{102});
  EXPECT_TRUE(on_map(*aside));
  const h_rect_t<int> back = aside->area();
  // The larger of the two offsets is 1 for the eight cells around the striker: 4,4 gives 1 and 1.
  // The striker's own cell gives 0, and the booked cell 8,5 gives 5, so both would fail.
  EXPECT_EQ(std::max(std::abs(back.left - 3), std::abs(back.top - 5)), 1)
      << "beside the striker at 3,5, not at " << back.left << "," << back.top;
  EXPECT_TRUE(order.new_area == back);
}

}  // namespace
