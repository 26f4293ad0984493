/*
 * Checks what a defeat leaves behind: the result record when the player falls, the handover of the
 * bogey, experience and dp for a fallen unit, and the record of a departing valet. The functions
 * are called directly, and a recording sink turns each order or log line into text that is
 * compared in sequence. Results, experience and valet data live in global sections, so some tests
 * reset a section before reading it again.
 */
#include "battle/logic/actions/defeat.h"

#include "battle/logic/reward_fixture.h"
#include "battle/unit/message_names.h"
#include "battle/unit/valet_unit.h"
#include "game_data/text/bt_text.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/player_passives.h"
#include "game_data/store/value_tables.h"

namespace {

using namespace tobiro::battle::logic;
using battle_kit::recording_orders_t;
using reward_kit::RewardTest;

// Lets the expected flags be read as bit numbers; `n` must stay below 32.
constexpr std::uint32_t bit(int n) { return 1u << n; }

// Adds two helpers to the reward fixture: one enters units in a battle, the other is a callback
// that notes which bogey was handed over.
class DefeatTest : public RewardTest {
 protected:
  // Makes a unit and enters it in the registry under its id. Without `at`, units share the cell
  // 5,5.
  std::shared_ptr<battle_kit::test_unit_t> put(tobiro::battle::system_t& system, int race, std::uint32_t type_word,
                                               tobiro::horizontal_t<int> at = {5, 5})
  {
    auto unit = make_unit(race, at, &system, type_word);
    system.registry.units()[unit->id] = unit;
    return unit;
  }

  // Records the bogey handed over.
  std::function<void(const std::shared_ptr<tobiro::battle::unit_t>&)> take_bogey()
  {
    // The callback holds `this`, so it may be used only while the test object lives. It keeps the
    // id alone and not the unit.
    return [this](const std::shared_ptr<tobiro::battle::unit_t>& bogey) { handed.push_back(bogey->id); };
  }
  std::vector<std::int32_t> handed;
};

// The type word of the defeater sets the low bits: 0x100 gives bit 2, 0x202 bits 1 and 4, 0x500
// bits 2 and 3. The cause adds to them: 1 gives bit 5, 3 bit 6, 4 bit 7 and 5 bit 8. Cause 2 gives
// bit 6 when the defeater's record is one of the party's own, and the stored value is then 0.
TEST_F(DefeatTest, ThePlayersDefeatIsRecordedByWhoAndWhy)
{
  tobiro::battle::system_t& system = battle_with_player();
  struct case_t {
    int race;
    std::uint32_t type_word;
    std::int32_t cause;
    std::int32_t value;
    std::uint32_t flags;
  };
  const case_t cases[] = {
      {battle_kit::race_enemy, 0x100, 2, 500, bit(2)},
      {battle_kit::race_player, 0x100, 2, 0, bit(2) | bit(6)},  // records 10, 20 and 30 are the party's own
      {battle_kit::race_valet, 0x202, 2, 0, bit(1) | bit(4) | bit(6)},
      {battle_kit::race_enemy, 0x500, 4, 500, bit(2) | bit(3) | bit(7)},
      {battle_kit::race_player, 0x100, 1, 0, bit(2) | bit(5)},
      {battle_kit::race_enemy, 0x100, 3, 500, bit(2) | bit(6)},
      {battle_kit::race_enemy, 0x100, 5, 500, bit(2) | bit(8)},
  };
  for (const case_t& c : cases) {
    // A result that is already stored is kept, so without this reset every later case would read
    // the first one.
    tobiro::data::result_section_get() = {};
    auto defeater = put(system, c.race, c.type_word);
    record_player_defeat(defeater.get(), *player, c.cause, std::nullopt, take_bogey());
    const tobiro::data::result_record_t& result = tobiro::data::result_section_get();
    EXPECT_EQ(result.latest_result, 3);
    EXPECT_EQ(result.latest_value, c.value) << c.race << " cause " << c.cause;
    EXPECT_EQ(result.latest_flags, c.flags) << c.race << " cause " << c.cause;
    // The next case should find just the player and its own defeater in the battle.
    system.registry.units().erase(defeater->id);
  }
}

TEST_F(DefeatTest, ADefeatWithoutTheDefeaterReadsItsIdentityOrCountsAsOwn)
{
  battle_with_player();
  // The hook adds bit 9 to both results below, whoever the defeater was.
  hooks.sacrifice = true;
  // No unit is given, so the identity stands in for it: 500 becomes the value and the type word
  // 0x100 gives bit 2.
  record_player_defeat(nullptr, *player, 2, defeater_identity_t{500, 0x100}, take_bogey());
  EXPECT_EQ(tobiro::data::result_section_get().latest_value, 500);
  EXPECT_EQ(tobiro::data::result_section_get().latest_flags, bit(2) | bit(9));
  tobiro::data::result_section_get() = {};
  // With neither unit nor identity the defeat counts as the player's own: value 0 and bit 6, and
  // no bit for a side.
  record_player_defeat(nullptr, *player, 2, std::nullopt, take_bogey());
  EXPECT_EQ(tobiro::data::result_section_get().latest_value, 0);
  EXPECT_EQ(tobiro::data::result_section_get().latest_flags, bit(6) | bit(9));
}

TEST_F(DefeatTest, ASecondDefeatKeepsTheFirstResultButHandsOverTheBogey)
{
  tobiro::battle::system_t& system = battle_with_player();
  auto enemy = put(system, battle_kit::race_enemy, 0x100);
  // The unit is of an enemy race; it is the type word 0x200 that puts it on the valets' side.
  auto alive_valet = put(system, battle_kit::race_enemy, 0x200);
  record_player_defeat(enemy.get(), *player, 4, std::nullopt, take_bogey());
  // A copy and not a reference, because the second defeat could write to the same record.
  const tobiro::data::result_record_t first = tobiro::data::result_section_get();
  EXPECT_TRUE(first.flag) << "a unit of the valets' side still stands";

  auto bogey = put(system, battle_kit::race_enemy, 0x100);
  system.party.set_bogey(bogey);
  // Cause and defeater differ from the first call, so an overwritten result would show in the
  // value and the flags.
  record_player_defeat(nullptr, *player, 1, std::nullopt, take_bogey());
  const tobiro::data::result_record_t& second = tobiro::data::result_section_get();
  EXPECT_EQ((std::tuple{second.latest_result, second.latest_value, second.latest_flags}),
            (std::tuple{first.latest_result, first.latest_value, first.latest_flags}));
  // One id in the list: the first defeat had no bogey to hand over and didn't call back.
  EXPECT_EQ(handed, (std::vector<std::int32_t>{bogey->id}));
  EXPECT_EQ(system.party.bogey(), nullptr);
}

TEST_F(DefeatTest, AnEmptyBogeyCallbackFailsBeforeAnythingChanges)
{
  tobiro::battle::system_t& system = battle_with_player();
  auto bogey = put(system, battle_kit::race_enemy, 0x100);
  system.party.set_bogey(bogey);
  // The null callback becomes an empty std::function, which throws when called. The party still
  // has its bogey and the result is still unset at -1, so the call has to come before both
  // changes.
  EXPECT_THROW(record_player_defeat(nullptr, *player, 2, std::nullopt, nullptr), std::bad_function_call);
  EXPECT_EQ(system.party.bogey(), bogey);
  EXPECT_EQ(tobiro::data::result_section_get().latest_result, -1);
  system.party.set_bogey(nullptr);
  record_player_defeat(nullptr, *player, 2, std::nullopt, nullptr);
  EXPECT_EQ(tobiro::data::result_section_get().latest_result, 3) << "without a bogey nothing needs the callback";
}

TEST_F(DefeatTest, ConditionsLeftByTheFallenAreShownOncePerUnit)
{
  tobiro::battle::system_t& system = battle_with_player();
  auto fallen = put(system, battle_kit::race_enemy, 0x100);
  fallen->add_passives(battle_kit::grants_on_defeat);
  auto touched = put(system, battle_kit::race_fighter, 0x100, {7, 7});
  auto untouched = put(system, battle_kit::race_enemy, 0x100, {8, 8});
  recording_orders_t orders;
  // The last numbers come back in the hide order: value 9 is passed through, and 500 is the record
  // of the fallen unit.
  present_defeat_in_orders(orders, nullptr, *fallen, 3, 9, false);
  const std::string d = " [" + std::to_string(fallen->id) + "]";
  // The world has no gain texts for the two conditions: no line of their own.
  EXPECT_EQ(orders.lines, (std::vector<std::string>{"log [ff8000][] is touched by the fallen." + d,
                                                    "icons " + std::to_string(touched->id),
                                                    "hide " + std::to_string(fallen->id) + " record 500 value 9"}));
  EXPECT_TRUE(touched->has_condition(battle_kit::condition_stunned));
  EXPECT_TRUE(untouched->condition_ids().empty());
}

TEST_F(DefeatTest, ADefeatEarnsExperienceDpAndMarksTheRecordDefeated)
{
  tobiro::battle::system_t& system = battle_with_player();
  tobiro::battle::unit::set_party_hp(100.0);
  tobiro::battle::unit::set_party_dp(29.0f);
  // The hook's 2 dp on top of the 29 set above make the 31 in the dp order, and the line on Hex
  // follows that new total.
  hooks.dp = 2;
  auto fallen = put(system, battle_kit::race_worth_10, 0x100);
  recording_orders_t orders;
  present_defeat_in_orders(orders, player.get(), *fallen, 1, 0, true);
  const std::string p = std::to_string(player->id);
  // The sequence is part of the check: experience, dp, the skill that can now be used, and the
  // hiding of the unit last.
  EXPECT_EQ(orders.lines,
            (std::vector<std::string>{"log [80ffff][] gained 11 experience. [" + p + "]", "dp 31 [" + p + "]",
                                      "log [ff80ff]Hex[] can be used. [" + p + "]",
                                      "hide " + std::to_string(fallen->id) + " record 512 chained value 0"}));
  EXPECT_EQ(tobiro::data::pc_section_get().experience, 11);
  EXPECT_EQ(tobiro::data::int_set_section_get(tobiro::data::game_data_store().kill).count(battle_kit::race_worth_10),
            1u);

  recording_orders_t departure;
  auto leaving = put(system, battle_kit::race_worth_10, 0x100);
  // Cause 6 is the departure. The player is passed as the defeater here as well, so it is the
  // cause that stops the gains.
  present_defeat_in_orders(departure, player.get(), *leaving, 6, 0, false);
  EXPECT_EQ(departure.lines,
            (std::vector<std::string>{"hide " + std::to_string(leaving->id) + " record 512 chained value 0"}))
      << "a departure earns nothing and still chains its order";
}

// The two factors 1.5 and 0.5 are added to 2, so a worth of 11 gives 22. Multiplied they would
// make 0.75 and give less than the plain worth.
TEST_F(DefeatTest, ThePlayersExperienceFactorsScaleADefeatsWorthByTheirSum)
{
  tobiro::battle::system_t& system = battle_with_player();
  tobiro::battle::unit::set_party_hp(100.0);
  tobiro::data::set_integer_value(0, battle_kit::experience_doubled);  // the player's passives are the owner's
  // The passives are cached both in the store and in the unit. Both caches have to be dropped
  // after the value is set, or the old factors could still apply.
  tobiro::data::invalidate_player_cache();
  player->drop_caches();
  auto fallen = put(system, battle_kit::race_worth_10, 0x100);
  recording_orders_t orders;
  present_defeat_in_orders(orders, player.get(), *fallen, 1, 0, true);
  EXPECT_EQ(tobiro::data::pc_section_get().experience, 22) << "a worth of 11 times 1.5 + 0.5";

  recording_orders_t inside;
  auto second = put(system, battle_kit::race_worth_10, 0x100);
  // Adds 22 to the 22 already there. The factor inside a use is 2 by itself; with the passives' 2
  // on top, the total would be 66.
  on_defeat_in_use(inside, player.get(), *second, 2);
  EXPECT_EQ(tobiro::data::pc_section_get().experience, 44) << "a kill inside a use keeps its own factor";
}

TEST_F(DefeatTest, ADefeatInsideAUseEarnsExperienceOnlyAfterMoreThanOneHit)
{
  tobiro::battle::system_t& system = battle_with_player();
  tobiro::battle::unit::set_party_hp(100.0);
  auto fallen = put(system, battle_kit::race_worth_10, 0x100);
  recording_orders_t action;
  // The last argument is the number of hits: with 1 there is neither a line nor experience, with 2
  // the worth of 11 counts twice.
  on_defeat_in_use(action, player.get(), *fallen, 1);
  EXPECT_TRUE(action.lines.empty());
  EXPECT_EQ(tobiro::data::pc_section_get().experience, 0);
  on_defeat_in_use(action, player.get(), *fallen, 2);
  EXPECT_EQ(action.lines, (std::vector<std::string>{"log [80ffff][] earned 22 experience."}))
      << "the worth of 11 times the factor of kills inside a use";
  EXPECT_EQ(tobiro::data::pc_section_get().experience, 22);

  auto object = put(system, battle_kit::race_object, 0x100);
  // The sink still holds the line from before, so a size of 1 means that the object added nothing.
  on_defeat_in_use(action, player.get(), *object, 2);
  EXPECT_EQ(action.lines.size(), 1u) << "an object gives nothing";
}

// The hook still grants 2 dp, but there is no unit to show them on, so the dp order and the line
// on Hex are missing and the hide order is all that remains.
TEST_F(DefeatTest, WithoutAPlayerUnitADpGainShowsNothing)
{
  tobiro::battle::system_t& system = battle_with_player();
  hooks.dp = 2;
  system.registry.units().erase(player->id);
  // The registry remembers the player apart from the list of units, so erasing the unit isn't
  // enough.
  system.registry.forget_player();
  auto fallen = put(system, battle_kit::race_worth_10, 0x100);
  recording_orders_t orders;
  present_defeat_in_orders(orders, nullptr, *fallen, 1, 0, true);
  EXPECT_EQ(orders.lines,
            (std::vector<std::string>{"hide " + std::to_string(fallen->id) + " record 512 chained value 0"}));
}

TEST_F(DefeatTest, APlayersGainInsideAUseIsToldByTheUnitItCameFrom)
{
  tobiro::battle::system_t& system = battle_with_player();
  tobiro::battle::unit::set_party_hp(100.0);
  auto source = put(system, battle_kit::race_fighter, 0x01);
  auto fallen = put(system, battle_kit::race_worth_10, 0x100);
  recording_orders_t action;
  on_defeat_in_use(action, source.get(), *fallen, 2);
  // The expected line is put together with the game's own text functions, so the test doesn't
  // depend on the wording of the text. The 22 is the worth of 11 doubled inside a use.
  tobiro::battle::bt_message_t by_source = tobiro::battle::bt_text_plain(182);
  tobiro::battle::unit::unit_message_name(by_source, *source);
  tobiro::battle::bt_message_put_num(by_source, 22);
  EXPECT_EQ(action.lines, (std::vector<std::string>{"log " + u16_to_utf8(by_source.body)}))
      << "text 182 names the source, not the player who gained";
}

// The player is passed both times but appears in the chain just when there is a related unit, and
// then after it.
TEST_F(DefeatTest, TheBogeysActorIsRemovedChainedToTheRelatedUnits)
{
  tobiro::battle::system_t& system = battle_with_player();
  auto bogey = put(system, battle_kit::race_enemy, 0x100);
  auto related = put(system, battle_kit::race_enemy, 0x100);
  recording_orders_t orders;
  emit_del_unit_actor(orders, nullptr, nullptr, *player, *bogey);
  emit_del_unit_actor(orders, related.get(), nullptr, *player, *bogey);
  const std::string b = std::to_string(bogey->id);
  EXPECT_EQ(orders.lines,
            (std::vector<std::string>{"del actor " + b + " after 0.500000", "del actor " + b + " after 0.500000 [" +
                                                                                std::to_string(related->id) + " " +
                                                                                std::to_string(player->id) + "]"}));
}

TEST_F(DefeatTest, AValetWithPassive134LeavesARecordThatReplacesTheOlderOne)
{
  using valet_t = battle_kit::test_unit_on_t<tobiro::battle::unit::valet_unit_t>;
  tobiro::battle::system_t& system = open_battle();
  const tobiro::info::unitinf_t& record = *tobiro::data::find_unitinf(battle_kit::race_valet);
  // Builds a valet facing 6 with the given entry value. The units aren't entered in the registry;
  // store_valet_leave_record gets them directly.
  const auto make = [&](tobiro::horizontal_t<int> at, std::int32_t entry_value) {
    const auto init =
        tobiro::battle::unit::make_unit_init(&system, serial, seeds, record, at, 6, tobiro::battle::type_word_valet);
    return std::make_shared<valet_t>(init, entry_value, tobiro::battle::chain_key_t{});
  };
  // A reference to the stored optional, so it shows what the calls below write.
  auto& kept = tobiro::data::dungeon_section_for_change().extra_record;
  // An older record of plain ones: it must survive the first call and be replaced by the second.
  kept = std::array<std::int32_t, 8>{1, 1, 1, 1, 1, 1, 1, 1};
  auto& active = tobiro::data::int_set_section_get(tobiro::data::game_data_store().avalet);
  auto plain = make({3, 4}, 5);
  // Half a hit point counts as down, which is why this valet also drops out of the active set.
  plain->hp_value = 0.5;
  // Makes sure that the valet is active beforehand, so that its absence afterwards is the work of
  // the call.
  ASSERT_TRUE(active.count(battle_kit::race_valet));
  store_valet_leave_record(*plain);
  EXPECT_EQ(kept, (std::array<std::int32_t, 8>{1, 1, 1, 1, 1, 1, 1, 1})) << "without passive 134 nothing is kept";
  EXPECT_FALSE(active.count(battle_kit::race_valet)) << "but the valet takes along its state: down, it leaves";

  // These three numbers reappear in slots 3 to 5 of the record, between the facing 6 and the
  // valet's race.
  tobiro::data::valet_section_for_change()[battle_kit::race_valet].level_state = {2, 2, 150};
  auto leaving = make({3, 4}, 0x22000040);
  leaving->add_passives(battle_kit::leaves_a_record);
  store_valet_leave_record(*leaving);
  EXPECT_EQ(kept, (std::array<std::int32_t, 8>{3, 4, 6, 2, 2, 150, battle_kit::race_valet, 0x22000040}))
      << "its place, facing, levels, record and entry value";
  // Emptied so that the next comparison can't be met by the record just written.
  kept.reset();
  // Without the party's entry for this valet there are no levels to copy, and slots 3 to 5 become
  // 1, 1 and 0.
  tobiro::data::valet_section_for_change().erase(battle_kit::race_valet);
  store_valet_leave_record(*leaving);
  EXPECT_EQ(kept, (std::array<std::int32_t, 8>{3, 4, 6, 1, 1, 0, battle_kit::race_valet, 0x22000040}))
      << "a valet the party no longer keeps leaves the first levels";
  // The section is global, so the record is taken out again and doesn't reach later tests.
  kept.reset();
}

TEST_F(DefeatTest, ALeavingValetIsNoLongerActive)
{
  auto& active = tobiro::data::int_set_section_get(tobiro::data::game_data_store().avalet);
  active.insert(battle_kit::race_valet);
  // Race 0 drops nothing, and the set keeps its one entry.
  drop_active_valet_race(0);
  EXPECT_EQ(active.size(), 1u);
  drop_active_valet_race(battle_kit::race_valet);
  EXPECT_TRUE(active.empty());
}

// Each standard set shows an experience, reward or money amount as one
// line and an amount of 0 as nothing; only the order form names the unit.
TEST_F(DefeatTest, AnAmountOfZeroShowsNothingInEitherSet)
{
  tobiro::battle::system_t& system = battle_with_player();
  auto fallen = put(system, battle_kit::race_worth_10, 0x100);
  for (const bool in_action : {true, false}) {
    recording_orders_t sink;
    const defeat_callbacks_t shown = defeat_presentation_callbacks(sink, *fallen, in_action);
    // The amount 0 has to come first: the sink must still be empty then, and the three lines
    // counted after the loop all stem from the 7.
    for (const std::int32_t amount : {0, 7}) {
      shown.experience(*player, nullptr, amount);
      shown.reward_roll(battle_kit::race_fighter, *fallen, amount);
      shown.money(*fallen, amount);
      if (amount == 0) {
        EXPECT_TRUE(sink.lines.empty()) << in_action;
      }
    }
    ASSERT_EQ(sink.lines.size(), 3u) << in_action;
    for (const std::string& line : sink.lines) {
      EXPECT_NE(line.find('7'), std::string::npos) << line;
      // The order form ends with the unit's id in brackets, and the form used inside an action has
      // no such ending.
      EXPECT_EQ(line.ends_with("]"), !in_action) << line;
    }
  }
}

}  // namespace
