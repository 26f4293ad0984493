// Treasures and spirits: the reward items a treasure gives and the streams
// it leaves as they were, the drops defeated enemies leave, and the lines
// of the pop-ups.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "battle/kit/scripted_battle_fixture.h"
#include "battle/system/lower_objects.h"
#include "game_data/records/unit_records.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/random_draws.h"
#include "game_data/store/valet_section.h"
#include "game_data/store/value_tables.h"
#include "support/lua_state_engine.h"

namespace tobiro::battle {
namespace {

// What lies in a floor object the fills laid: an item (none for others).
const data::item_t& lying(const std::shared_ptr<lower_t>& lower)
{
  // Static, so that the reference returned for anything that is not an item stays valid after the
  // call. Two such objects compare as equal.
  static const data::item_t none;
  const auto* item = dynamic_cast<const litem_t*>(lower.get());
  return item ? item->item : none;
}

using namespace battle_kit;

// Joins the scripted battle to a Lua engine, so that the reward code can put its questions to the
// scripts.
class RewardsTest : public ScriptedBattleFixture {
 protected:
  void SetUp() override
  {
    // The base goes first because the engine is built over its Lua state. The script then answers
    // 0 for every race, so any difference between races in the tests comes from elsewhere.
    ScriptedBattleFixture::SetUp();
    engine_ = std::make_unique<lua_state_engine>(lua_->L());
    run("function BTL_GetOpenedKotodama(race) return 0 end");
  }
  void TearDown() override
  {
    // The engine goes before the Lua state it was built on.
    engine_.reset();
    ScriptedBattleFixture::TearDown();
  }

  system_t& loaded_floor()
  {
    system_t& system = open_battle(floor_plain);
    EXPECT_TRUE(system.strata.load_stratum(false));
    // Loading writes to the log as well. Clearing it leaves only the lines of the calls under
    // test.
    log->lines.clear();
    return system;
  }

  // The {type, owner} of each item laid since the mark, in order.
  std::vector<std::pair<std::int32_t, std::int32_t>> laid(system_t& system, std::size_t from = 0)
  {
    std::vector<std::pair<std::int32_t, std::int32_t>> out;
    for (std::size_t i = from; i < system.registry.lowers().size(); ++i) {
      const info::unitinf_t& r = *system.registry.lowers()[i].second->record;
      // Only type 7 is tied to an owner. For the others the second number is set to 0, so that the
      // comparison does not depend on their kind bits.
      out.push_back({r.type, r.type == 7 ? r.kind_bits : 0});
    }
    return out;
  }

  std::shared_ptr<stand_in_unit_t> boss(system_t& system, std::int32_t race, horizontal_t<int> cell)
  {
    auto unit = add_unit(system, unit_type_enemy, race, cell);
    // This flag makes an enemy count as a boss. The same race without it is a common enemy to
    // youriki_boss_check.
    unit->flags[1] = 2;
    return unit;
  }

  // Held by pointer so that SetUp and TearDown decide when it lives, and not the fixture's
  // constructor and destructor.
  std::unique_ptr<lua_state_engine> engine_;
};

TEST_F(RewardsTest, ThePartySizeChoosesHowManyItemsComeFromWhichSlots)
{
  using laid_t = std::vector<std::pair<std::int32_t, std::int32_t>>;
  // The pairs are {type, owner}: one item of type 9 and two of type 8 come at every party size.
  const laid_t accessory{{9, 0}}, protection{{8, 0}, {8, 0}};
  const auto weapons = [](std::int32_t owner) { return laid_t{{7, owner}, {7, owner}}; };
  const auto join = [](std::initializer_list<laid_t> parts) {
    laid_t all;
    for (const laid_t& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
  };
  struct row {
    std::int32_t party;
    laid_t expected;
  };
  // Each further member adds two weapons, so the sizes 1, 2 and 3 give 5, 7 and 9 items. The order
  // is fixed as well: the weapons of owner 20 come before those of owner 10.
  const row rows[] = {
      {1, join({accessory, weapons(10), protection})},
      {2, join({accessory, weapons(20), weapons(10), protection})},
      {3, join({accessory, weapons(20), weapons(10), weapons(30), protection})},
  };
  for (const row& r : rows) {
    system_t& system = loaded_floor();
    data::set_integer_value(13, r.party);
    EXPECT_EQ(system.rewards.add_reward_items({5, 5}, 4, 0.0f, 0, false), 0);
    EXPECT_EQ(laid(system), r.expected) << r.party;
  }
}

TEST_F(RewardsTest, TheSameTreasureTwiceGivesTheSameItemsAndLeavesTheStreams)
{
  system_t& system = loaded_floor();
  data::set_integer_value(13, 3);
  // The three streams are noted before the first call. Both treasures start from these values,
  // which is why they give the same items.
  const std::uint64_t ritem = system.streams.ritem.value();
  const std::uint64_t attribute = system.streams.rolls.attribute_stream.value();
  const std::uint64_t append = system.streams.rolls.append_stream.value();
  system.rewards.add_reward_items({5, 5}, 4, 0.0f, 0, false);
  const std::size_t first = system.registry.lowers().size();
  system.rewards.add_reward_items({5, 5}, 4, 0.0f, 0, false);
  // Both calls must lay equally many before the items can be compared in pairs, i with first + i.
  // For three members that is 9 and 18 in all.
  ASSERT_EQ(system.registry.lowers().size(), 2 * first);
  for (std::size_t i = 0; i < first; ++i) {
    EXPECT_EQ(lying(system.registry.lowers()[i].second).id, lying(system.registry.lowers()[first + i].second).id);
    EXPECT_EQ(lying(system.registry.lowers()[i].second).flags, lying(system.registry.lowers()[first + i].second).flags);
  }
  // The treasure's draws are undone, so opening one does not shift what these streams give
  // afterwards.
  EXPECT_EQ(system.streams.ritem.value(), ritem);
  EXPECT_EQ(system.streams.rolls.attribute_stream.value(), attribute);
  EXPECT_EQ(system.streams.rolls.append_stream.value(), append);
  // Each laid item falls into place and shows its name.
  EXPECT_EQ(std::count_if(log->lines.begin(), log->lines.end(),
                          [](const std::string& l) { return l.rfind("drop ", 0) == 0; }),
            std::ptrdiff_t(2 * first));
}

TEST_F(RewardsTest, ABonusAddsTheDifficultysSpecialItemsWholeThenByChance)
{
  info::difficultyinf_t difficulty{};
  // 2.5 stands for two items for certain and a third with a chance of one half.
  difficulty.placement_real124[0] = 2.5f;
  std::set<std::size_t> specials_seen;
  for (std::uint64_t seed = 1; seed <= 24; ++seed) {
    system_t& system = loaded_floor();
    system.set_difficulty(&difficulty);
    std::static_pointer_cast<recording_turn_code_t>(system.parts.turn_code)->near_answers = true;
    // Another start of the item stream in each round lets the half chance fall both ways across
    // the 24 rounds.
    system.streams.ritem.set(seed * 0x9E3779B97F4A7C15ull);
    const auto count_specials = [&] {
      std::size_t n = 0;
      // Special items are told by their id without its low 20 bits: 0x06300001, for one, would
      // count.
      for (const auto& [cell, lower] : system.registry.lowers()) n += (lying(lower).id >> 20) == 0x063 ? 1 : 0;
      return n;
    };
    system.rewards.add_reward_items({5, 5}, 4, 0.0f, 0, false);
    // With a bonus of 0 none are laid, so the count after the second call belongs to that call
    // alone.
    EXPECT_EQ(count_specials(), 0u);
    system.rewards.add_reward_items({5, 5}, 4, 1.0f, 0, false);
    specials_seen.insert(count_specials());
  }
  // The set must hold both counts. A third item that always or never came would leave only one of
  // them.
  EXPECT_EQ(specials_seen, (std::set<std::size_t>{2, 3}));
}

TEST_F(RewardsTest, AnUnsetTreasureCellIsInsideTheFirstRoom)
{
  system_t& system = loaded_floor();
  const h_rect_t<int> room = system.floor()->room_rect(0);
  // The direction 9 is out of range as well, and the log shows 4 in its place.
  system.rewards.add_reward_items(no_position, 9, 0.0f, 0, false);
  // The cell is the middle of the room by whole division: a room from left 10 to right 18 gives 10
  // + 7 / 2 = 13.
  const std::string expected = "free cell near " + std::to_string(room.left + (room.right - room.left - 1) / 2) + "," +
                               std::to_string(room.top + (room.bottom - room.top - 1) / 2) + " turned 4";
  EXPECT_NE(std::find(log->lines.begin(), log->lines.end(), expected), log->lines.end()) << expected;
}

TEST_F(RewardsTest, BossesDropEverySpiritOnlyWithTheirPermissions)
{
  system_t& system = loaded_floor();
  const auto big = boss(system, race_enemy, {3, 3});
  // The full drops are checked first, so that the zeros further down can only come from the
  // cancelled kinds.
  EXPECT_EQ(system.rewards.kotodama_drop(race_enemy, true), 0x081001F4);
  EXPECT_EQ(system.rewards.youkon_drop(true, false), 2);
  EXPECT_EQ(system.rewards.youriki_drop(race_enemy, *big, false), 2);
  // The result is 1 while the boss's drop is permitted and 0 once it is cancelled.
  EXPECT_EQ(system.rewards.add_reward_items({5, 5}, 4, 0.0f, race_enemy, false), 1);
  for (const std::size_t kind : {1, 3, 5}) system.rewards.cancel_drop(kind);
  EXPECT_EQ(system.rewards.kotodama_drop(race_enemy, true), 0);
  EXPECT_EQ(system.rewards.youkon_drop(true, false), 0);
  EXPECT_EQ(system.rewards.youriki_drop(race_enemy, *big, false), 0);
  EXPECT_EQ(system.rewards.add_reward_items({5, 5}, 4, 0.0f, race_enemy, false), 0);
  // Floor 1 gives a common enemy's youkon at 100% by its alternative chance.
  EXPECT_EQ(system.rewards.youkon_drop(false, true), 1);
  // The amounts take the kind that youkon_drop returned: 1 from a common enemy is worth 2, and 2
  // from a boss is worth 5.
  EXPECT_EQ(system.rewards.youkon_amount(1), 2);
  EXPECT_EQ(system.rewards.youkon_amount(2), 5);
}

TEST_F(RewardsTest, ACommonKotodamaWonForAKeptRaceLeavesItsStreamAsBefore)
{
  system_t& system = loaded_floor();
  Xorshift::xorshift_t<32>& stream = data::dungeon_section_for_change().stream(2);
  int won = 0;
  for (int i = 0; i < 40; ++i) {
    // The test makes the same draw on a copy and so knows beforehand whether the call will win.
    const Xorshift::xorshift_t<32> before = stream;
    Xorshift::xorshift_t<32> drawn = before;
    const bool wins = Xorshift::chance(0.5, drawn);
    won += wins ? 1 : 0;
    EXPECT_EQ(system.rewards.kotodama_drop(race_kept_word, false), 0);
    // Either way nothing drops for this race. A win puts the stream back to its state before the
    // draw, while a loss leaves it one draw further on.
    EXPECT_EQ(stream.state, wins ? before.state : drawn.state);
    if (!wins) continue;
    Xorshift::xorshift_t<32> again = before;
    // From the same state race_enemy wins the same draw and gets the word. This call also moves
    // the stream on: after the restored win the next round would otherwise repeat this very draw.
    stream = before;
    EXPECT_EQ(system.rewards.kotodama_drop(race_enemy, false), 0x081001F4);
    Xorshift::chance(0.5, again);
    EXPECT_EQ(stream.state, again.state);
  }
  // Without a single win in 40 rounds the restoring branch would have gone untested.
  EXPECT_GT(won, 0);
}

TEST_F(RewardsTest, AGroupOfBossesGivesTheBossYourikiOnceWithTheLastOfThem)
{
  system_t& system = loaded_floor();
  const auto first = boss(system, race_grouped_boss, {3, 3});
  const auto second = boss(system, race_grouped_boss, {5, 3});
  first->hp_value = 0.0;
  // The second boss of the group is still alive, so the first one's defeat does not count yet.
  EXPECT_FALSE(system.rewards.youriki_boss_check(*first));
  second->hp_value = 0.0;
  EXPECT_TRUE(system.rewards.youriki_boss_check(*second));
  // The group has already been counted, so asking again for the same boss gives nothing.
  EXPECT_FALSE(system.rewards.youriki_boss_check(*second));
  // An ungrouped boss always counts; a common enemy never does.
  EXPECT_TRUE(system.rewards.youriki_boss_check(*boss(system, race_enemy, {7, 3})));
  EXPECT_FALSE(system.rewards.youriki_boss_check(*add_unit(system, unit_type_enemy, race_enemy, {9, 3})));
}

TEST_F(RewardsTest, OnlySummonsNewlyOfferedByTheValetsAreAnnounced)
{
  system_t& system = loaded_floor();
  system.rewards.announce_new_summons();
  EXPECT_TRUE(log->lines.empty()) << "no valet, no summon";
  // announce_new_summons finds this record although the party change count is not raised, unlike
  // refresh_item_count in the next test.
  data::valet_section_for_change()[race_valet] = data::new_valet_record(race_valet);
  system.rewards.announce_new_summons();
  // The record offers two summons. The second has an empty name and is announced all the same.
  EXPECT_EQ(log->lines,
            (std::vector<std::string>{"log [ff80ff]Hex[] answers the call.", "log [ff80ff][] answers the call."}));
  log->lines.clear();
  system.rewards.announce_new_summons();
  EXPECT_TRUE(log->lines.empty()) << "announced once";
}

TEST_F(RewardsTest, TheSummonListIsMadeAgainOnlyAfterThePartyChanged)
{
  system_t& system = loaded_floor();
  // This first call builds the list and keeps it, empty as it is.
  EXPECT_TRUE(system.rewards.refresh_item_count().skills.empty());
  data::valet_section_for_change()[race_valet] = data::new_valet_record(race_valet);
  EXPECT_TRUE(system.rewards.refresh_item_count().skills.empty()) << "the party did not change";
  // Only this counter makes the list stale. A change to the valet section without it goes unseen,
  // as the line above shows.
  ++party_change_count();
  EXPECT_FALSE(system.rewards.refresh_item_count().skills.empty());
  log->lines.clear();
  // Making the list again also notes its summons as offered, so the announcement finds none left.
  system.rewards.announce_new_summons();
  EXPECT_TRUE(log->lines.empty()) << "offered before the call, so nothing is new";
}

TEST_F(RewardsTest, PopUpsLogTheirTextsAfterAQuarterSecond)
{
  system_t& system = loaded_floor();
  // With true the pop-up is followed by a wait of 0.25 seconds and a line in the log. The call
  // with false below shows the pop-up alone, with neither wait nor text.
  system.rewards.popup_youkon(1, true, {4, 6});
  system.rewards.popup_youkon(12, true, {4, 6});
  system.rewards.popup_youkon(3, false, {4, 6});
  // The log writes the id in decimal: 0x081001F4 is 135266804.
  system.rewards.popup_kotodama(0x081001F4, true, {4, 6});
  const std::vector<std::string> expected = {
      "youkon 1 at 4,6",      "wait 0.250000",
      "log Gained 1 youkon.", "youkon 12 at 4,6",
      "wait 0.250000",        "log Gained 12 youkon.",
      "youkon 3 at 4,6",      "kotodama 135266804 at 4,6",
      "wait 0.250000",        "log Found a word of power: [ffff40]Crow word[]",
  };
  EXPECT_EQ(log->lines, expected);
}

}  // namespace
}  // namespace tobiro::battle
