/*
 * Checks how items and money pass between the party and enemies, and how the AI scores targets for
 * it. Kind 37 steals an item and kind 62 takes money. use_on() runs a whole skill use, after which
 * the tests compare both sides, the party's inventory or purse and the enemy's status, along with
 * the lines logged in the order. The user sets the direction: enemies rob the player, a valet robs
 * enemies. Inventory and purse live in the global store, so the tests fill them before a use.
 */
#include "battle/logic/actions/ai_estimates.h"
#include "battle/logic/actions/steal_action.h"
#include "battle/logic/actions/take_action.h"

#include "battle/logic/actions/theft_world.h"
#include "battle/logic/skill_use.h"
#include "battle/unit/battle_memory.h"

namespace {

using namespace tobiro::battle::logic;
using namespace battle_kit;
namespace act = tobiro::battle::act;
namespace data = tobiro::data;
using tobiro::battle::type_word_player;
using tobiro::battle::type_word_valet;

// The purse test installs this as the upper bound through tuned value 9.
constexpr std::int32_t purse_limit = 1000;

tobiro::info::skillinf_t take_record(std::int32_t amount)
{
  // The first integer parameter is the amount asked for; the room in the purse or the money in it
  // can lower what is really moved.
  tobiro::info::skillinf_t record = effect_record(62);
  record.first_param = 0;
  record.int_params[0] = amount;
  return record;
}

data::item_t worn(data::item_t item, bool cursed = false)
{
  // The field has two uses: a stack keeps its count there, while for a single item such as the
  // vest a nonzero value marks it as worn and 0 as unworn. The parameter is a copy, so the
  // caller's item is not changed.
  item.owner_or_count = 10;
  if (cursed) item.flags |= data::item_flag_cursed;
  return item;
}

using Theft = TheftFixture;

TEST_F(Theft, AWornCursedItemStaysAndAWornOneIsTakenTwentyTimesAsOftenAndComesBackUnworn)
{
  const tobiro::info::skillinf_t record = effect_record(37);
  const auto player = make_unit(race_fighter, {0, 0}, nullptr, type_word_player);
  int worn_taken = 0;
  int leaf_taken = 0;
  for (int i = 0; i < 210; ++i) {
    // Each theft removes an entry, so the inventory is refilled and a new thief made for every
    // round; the rounds are then independent draws from the same three items.
    fill_inventory({worn(make_item(item_knife), true), worn(make_item(item_vest)), make_item(item_leaf, 2, 1)});
    const auto thief = make_enemy(race_magpie);
    use_on(record, thief, {player});
    ASSERT_EQ(thief->status().items.size(), 1u);
    const data::item_t& taken = thief->status().items.front();
    ASSERT_NE(taken.id, item_knife) << "the cursed knife is never stolen";
    if (taken.id == item_vest) {
      ++worn_taken;
      EXPECT_EQ(taken.owner_or_count, 0) << "unworn";
    } else {
      ++leaf_taken;
    }
    // The leaf is a stack of one, so stealing it removes the entry just as stealing the vest does,
    // and two entries remain either way.
    EXPECT_EQ(inventory().items.size(), 2u);
  }
  EXPECT_GT(leaf_taken, 0);
  // At odds of 20 to 1, 210 rounds give about 200 vests and 10 leaves. The looser bound leaves
  // room for chance: it still holds with 19 leaves, since 191 > 190, and fails with 20.
  EXPECT_GT(worn_taken, 10 * leaf_taken);
}

TEST_F(Theft, AStackLosesOneAndTheEnemyCarriesACopyOfOne)
{
  fill_inventory({make_item(item_leaf, 2, 5)});
  const auto thief = make_enemy(race_magpie);
  const auto player = make_unit(race_fighter, {0, 0}, nullptr, type_word_player);
  const auto run = use_on(effect_record(37), thief, {player});
  ASSERT_EQ(inventory().items.size(), 1u);
  // The stack of 5 drops to 4 and the thief's copy counts 1, so the number of leaves in the world
  // stays the same.
  EXPECT_EQ(inventory().items.front().owner_or_count, 4);
  ASSERT_EQ(thief->status().items.size(), 1u);
  EXPECT_EQ(thief->status().items.front().owner_or_count, 1);
  EXPECT_TRUE(run->targets.front()->item_moved);
  EXPECT_GE(thief->ai_memory().after_theft_turns, 10);
  EXPECT_EQ(log_texts(run->order, 4), std::vector<std::string>{"Stolen: [ffff40]{00}Leaf[]."});
}

TEST_F(Theft, NothingIsStolenFromAGuardedTargetNorByThePlayerNorFromAnEmptyList)
{
  const tobiro::info::skillinf_t record = effect_record(37);
  fill_inventory({make_item(item_leaf, 2, 5), make_item(item_pebble, 2, 1)});

  const auto guarded = make_unit(race_fighter, {0, 0}, nullptr, type_word_player);
  give_passive_entry(*guarded, passive_entry(passive_guarded));
  const auto thief = make_enemy(race_magpie);
  auto run = use_on(record, thief, {guarded});
  EXPECT_EQ(log_texts(run->order, 4), std::vector<std::string>{"[ff8000]Magpie[] found nothing."});
  EXPECT_TRUE(thief->status().items.empty());

  const auto player = make_unit(race_fighter, {0, 0}, nullptr, type_word_player);
  const auto carrier = make_enemy(race_magpie);
  // The carrier does hold something, so the refusal below comes from who the user is and not from
  // a lack of loot.
  carrier->push_item_front(make_item(item_knife));
  run = use_on(record, player, {carrier});
  EXPECT_EQ(carrier->status().items.size(), 1u) << "the player never steals";
  EXPECT_FALSE(steal_possible(*player, *carrier));

  fill_inventory({make_item(item_pebble, 2, 1)});
  run = use_on(record, make_enemy(race_magpie), {player});
  EXPECT_EQ(log_texts(run->order, 4), std::vector<std::string>{"[ff8000]Magpie[] found nothing."})
      << "nothing worth stealing";
  EXPECT_EQ(inventory().items.size(), 1u);
  // A pebble cannot be stolen, yet the score is 0 as long as the list has an entry; once the list
  // is empty it is 1. The score is thus no promise that a theft will succeed.
  EXPECT_EQ(steal_target_score(*make_enemy(race_magpie), *player, record, false), 0);
  fill_inventory({});
  EXPECT_EQ(steal_target_score(*make_enemy(race_magpie), *player, record, false), 1);
}

TEST_F(Theft, AValetTakesWhatTheEnemyCarriesUnlessItIsMalformed)
{
  const tobiro::info::skillinf_t record = effect_record(37);
  fill_inventory({});
  const auto valet = make_unit(race_fighter, {0, 0}, nullptr, type_word_valet);
  const auto enemy = make_enemy(race_magpie);
  enemy->push_item_front(make_item(item_knife));
  auto run = use_on(record, valet, {enemy});
  ASSERT_EQ(inventory().items.size(), 1u);
  EXPECT_EQ(inventory().items.front().id, item_knife);
  EXPECT_TRUE(enemy->status().items.empty());
  EXPECT_TRUE(enemy->ai_memory().robbed);
  EXPECT_EQ(log_texts(run->order, 4), std::vector<std::string>{"Took [ffff40]{00}Knife[]."});

  data::item_t forged = make_item(item_leaf, 2, 1);
  // The id says leaf while the record is the knife's, and this mismatch stops the transfer with
  // both lists unchanged. The one item counted in the inventory afterwards is the knife taken in
  // the first half.
  forged.record = data::find_unitinf(item_knife);
  const auto holder = make_enemy(race_magpie);
  holder->push_item_front(forged);
  run = use_on(record, valet, {holder});
  EXPECT_EQ(inventory().items.size(), 1u) << "a kind that does not match its record is refused";
  EXPECT_EQ(holder->status().items.size(), 1u) << "and stays with the enemy";
}

TEST_F(Theft, AnItemTheEnemyCannotCarryStaysInTheInventory)
{
  data::item_t odd = worn(make_item(item_vest));
  odd.id = 999;  // no record of that kind
  fill_inventory({odd});
  const auto player = make_unit(race_fighter, {0, 0}, nullptr, type_word_player);
  const auto thief = make_enemy(race_magpie);
  const auto run = use_on(effect_record(37), thief, {player});
  EXPECT_TRUE(thief->status().items.empty());
  ASSERT_EQ(inventory().items.size(), 1u);
  EXPECT_TRUE(inventory().items.front().equals(odd));
  EXPECT_EQ(log_texts(run->order, 4), std::vector<std::string>{"[ff8000]Magpie[] found nothing."});
}

TEST_F(Theft, TakingMoneyStaysWithinThePurseAndWhatIsHeld)
{
  struct case_t {
    const char* name;
    bool enemy_thief;
    std::uint32_t party_unit;
    std::int32_t purse;
    std::int32_t rule;
    std::int32_t purse_after;
    std::int32_t enemy_after;  // -1: never set
    std::vector<std::string> lines;
  };
  // With 970 in the purse and a rule of 100 only 30 fit, so the purse ends at 1000 and the enemy
  // keeps 100 - 30 = 70. In the other direction a purse of 40 gives up just 40. Where nothing
  // moves, no line is logged and the enemy's money stays unset.
  const case_t cases[] = {
      {"the purse is full", false, type_word_valet, purse_limit, 100, purse_limit, -1, {}},
      {"room for 30 of 100", false, type_word_valet, purse_limit - 30, 100, purse_limit, 70, {"Took 30 coins."}},
      {"all of it", false, type_word_valet, 5, 100, 105, 0, {"Took 100 coins."}},
      {"the purse holds 40 of 100", true, type_word_player, 40, 100, 0, 40, {"40 coins were taken."}},
      {"an empty purse", true, type_word_player, 0, 100, 0, -1, {}},
      {"a valet is never robbed", true, type_word_valet, 40, 100, 40, -1, {}},
  };
  const tuned_config_t small_purse{{9, fixture::tv(purse_limit)}};
  for (const case_t& c : cases) {
    data::set_integer_value(3, c.purse);
    const auto party = make_unit(race_fighter, {0, 0}, nullptr, c.party_unit);
    const auto enemy = make_enemy(race_magpie);
    const auto run =
        c.enemy_thief ? use_on(take_record(c.rule), enemy, {party}) : use_on(take_record(c.rule), party, {enemy});
    EXPECT_EQ(data::get_integer_value(3), c.purse_after) << c.name;
    // The -1 keeps an enemy left with 0 coins apart from one whose money was never set; both would
    // look alike if money were read alone.
    EXPECT_EQ(enemy->status().money_set ? enemy->status().money : -1, c.enemy_after) << c.name;
    EXPECT_EQ(log_texts(run->order, 4), c.lines) << c.name;
  }
}

TEST_F(Theft, AnEnemyHoldingMoneyTakesNoMoreAndAGuardedPurseKeepsItsMoney)
{
  data::set_integer_value(3, 500);
  const auto player = make_unit(race_fighter, {0, 0}, nullptr, type_word_player);
  const auto rich = make_enemy(race_magpie);
  // Holding money already rules this enemy out as a thief, although the purse has 500 to take.
  rich->add_money(5);
  EXPECT_FALSE(take_possible(*rich, *player));
  use_on(take_record(100), rich, {player});
  EXPECT_EQ(data::get_integer_value(3), 500);

  give_passive_entry(*player, passive_entry(passive_guarded));
  // A new thief without money is used here, so the guarded passive is what makes the attempt fail.
  const auto run = use_on(take_record(100), make_enemy(race_magpie), {player});
  EXPECT_EQ(data::get_integer_value(3), 500);
  EXPECT_EQ(log_texts(run->order, 4), std::vector<std::string>{"[ff8000]Magpie[] came away empty."});
}

TEST_F(Theft, TheAiScoresAThiefsTargetsByWhatTheyHold)
{
  const tobiro::info::skillinf_t steal = effect_record(37);
  const tobiro::info::skillinf_t take = take_record(100);
  const auto player = make_unit(race_fighter, {0, 0}, nullptr, type_word_player);
  struct case_t {
    const char* name;
    std::uint32_t thief_word;
    bool stocked;
    std::int32_t steal_score;
    std::int32_t take_score;
  };
  // A score of 0 goes with something to gain and a higher one with nothing. The extra bit in 0x300
  // raises the steal score from 1 to 2 and leaves the take score at 1.
  const case_t cases[] = {
      {"something to steal and money", 0x100, true, 0, 0},
      {"nothing to steal, no money", 0x100, false, 1, 1},
      {"nothing to steal, a flagged thief", 0x300, false, 2, 1},
  };
  for (const case_t& c : cases) {
    fill_inventory(c.stocked ? std::vector<data::item_t>{make_item(item_leaf, 2, 2)} : std::vector<data::item_t>{});
    data::set_integer_value(3, c.stocked ? 50 : 0);
    const auto thief = make_enemy(race_magpie, c.thief_word);
    EXPECT_EQ(estimate_of_kind(37)(*thief, *player, steal, 0), c.steal_score) << c.name;
    EXPECT_EQ(estimate_of_kind(62)(*thief, *player, take, 0), c.take_score) << c.name;
  }
}
}  // namespace

namespace {

TEST_F(Theft, ASeededTheftAndCaptureGiveTheSameTextAndInventoryTwice)
{
  struct outcome_t {
    std::vector<std::string> text;
    std::vector<std::uint8_t> inventory;
  };
  const auto scenario = [this](std::uint32_t seed) {
    // Both runs must start alike: the store is reset, unit serials restart at 1, and integer
    // values 8 to 11 come from the seed alone, 21 to 24 for seed 3. State left over from the first
    // run could change the second.
    data::reset_all();
    serial = 1;
    for (std::uint32_t i = 0; i < 4; ++i) data::set_integer_value(8 + i, static_cast<std::int32_t>(seed * 7 + i));
    fill_inventory(
        {worn(make_item(item_vest)), make_item(item_leaf, 2, 5), make_item(item_knife, 1), make_item(item_gem, 0, 3)});
    const auto player = make_unit(race_fighter, {0, 0}, nullptr, type_word_player);
    const auto valet = make_unit(race_fighter, {1, 0}, nullptr, type_word_valet);
    outcome_t out;
    const auto keep = [&](const use_run_t& run) {
      for (const std::string& line : act::describe_order(run.order)) out.text.push_back(line);
    };
    for (int round = 0; round < 4; ++round) {
      keep(*use_on(effect_record(37), make_enemy(race_magpie), {player}));
      const auto wisp = make_enemy(race_wisp);
      // The wisp has 30, 50, 70 and then 90 hit points over the four rounds, so the captures are
      // tried at different health.
      wisp->set_hp(30.0 + 20.0 * round, false);
      keep(*use_on(effect_record(11), valet, {wisp}));
    }
    const auto& bytes = data::item_section_bytes(data::game_data_store().items);
    // The bytes are copied because the next run resets the store they come from.
    out.inventory.assign(bytes.begin(), bytes.end());
    return out;
  };
  const outcome_t first = scenario(3);
  const outcome_t again = scenario(3);
  EXPECT_EQ(again.text, first.text);
  EXPECT_EQ(again.inventory, first.inventory);
  // Two empty inventories would compare equal as well; this shows that the comparison had content.
  EXPECT_FALSE(first.inventory.empty());
}

}  // namespace
