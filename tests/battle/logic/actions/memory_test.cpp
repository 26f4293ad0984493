/*
 * Tests the actions that take away or add knowledge: forgetting what items are, forgetting the
 * floor's map, and learning the surrounding cells. Items, floor flags and the random stream live
 * in global state, so the tests write a known starting value there, run one action and read the
 * same place again. The log lines and the reactions in the order show what the player is told.
 */
#include "battle/logic/actions/memory_actions.h"

#include <climits>

#include "battle/logic/actions/outcome_kit.h"
#include "battle/logic/actions/push_world.h"
#include "battle/logic/actions/action_streams.h"
#include "battle/logic/actions/field_suborders.h"
#include "battle/logic/battle_memory_access.h"
#include "battle/unit/battle_memory.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/item_record.h"

namespace tobiro::battle::logic {
namespace {

using namespace battle_kit;

class Memory : public push_kit::PushBoard {
 protected:
  // A reference into the global store, so that items added through it are the ones the action
  // sees.
  static std::vector<data::item_t>& inventory()
  {
    return data::item_section_for_change(data::game_data_store().items).items;
  }

  static std::size_t unknown_items()
  {
    std::size_t n = 0;
    for (const data::item_t& item : inventory()) n += (item.flags & data::item_flag_unidentified) != 0;
    return n;
  }

  bool forget_items(const std::shared_ptr<unit::unit_t>& target, const info::skillinf_t& record,
                    std::int32_t marker = 0)
  {
    auto action = action_for(target, record);
    // The marker belongs to the use that action_for sets up, so it is written after that call and
    // before the action is applied.
    use->suppression_marker = marker;
    auto targets = targets_of({target});
    return action->apply(*order.find_subject(target->id), *targets.front());
  }
};

TEST_F(Memory, HalfTheAppraisedItemsRoundedUpAreForgottenAndTheCountStreamAdvancesByThem)
{
  // Five items that can be forgotten: 714 at even places, 711 at odd ones.
  for (int i = 0; i < 5; ++i) inventory().emplace_back(data::find_unitinf(i % 2 ? 711 : 714), 2);
  inventory().emplace_back(data::find_unitinf(712), 2);  // never forgotten
  auto player = unit_at({1, 1}, type_word_player);
  drop_order_stream().state = 0x1234567u;
  // A copy of the stream moved on by three draws: half of five is 2.5, rounded up to 3, one draw
  // for each forgotten item. Comparing states catches a draw too many or too few.
  action_stream_t expected = drop_order_stream();
  expected.discard(3);
  EXPECT_TRUE(forget_items(player, record_of(29, {-1, INT_MIN}, {1.0f})));
  EXPECT_EQ(unknown_items(), 3u);
  EXPECT_EQ(drop_order_stream().state, expected.state);
  EXPECT_TRUE(inventory().back().flags & data::item_flag_identified) << "its record protects it";
  EXPECT_EQ(log_texts(order, 4), std::vector<std::string>{"Some items are no longer known."});
}

TEST_F(Memory, ChanceFailuresForgetNothingUnlessTheUseIsMarkedAndEnemiesAreRefused)
{
  for (int i = 0; i < 3; ++i) inventory().emplace_back(data::find_unitinf(711), 2);
  auto player = unit_at({1, 1}, type_word_player);
  drop_order_stream().state = 0x1234567u;
  // At a chance of 0 nothing is forgotten and nothing logged, yet the action still counts as
  // applied.
  EXPECT_TRUE(forget_items(player, record_of(29, {2, INT_MIN}, {0.0f})));
  EXPECT_EQ(unknown_items(), 0u);
  EXPECT_TRUE(log_texts(order, 4).empty());

  order = {};
  EXPECT_TRUE(forget_items(player, record_of(29, {2, INT_MIN}, {0.0f}), 5));
  // With the marker set, one item goes in spite of the chance of 0, and not the two that the
  // record names.
  EXPECT_EQ(unknown_items(), 1u);
  EXPECT_EQ(order.find_subject(player->id)->reactions, std::vector<std::int32_t>{13});

  auto enemy = unit_at({3, 1}, type_word_enemy);
  EXPECT_FALSE(forget_items(enemy, record_of(29, {2, INT_MIN}, {1.0f})));
  // Still the one item from the marked use: even a chance of 1 does nothing through an enemy.
  EXPECT_EQ(unknown_items(), 1u);
  EXPECT_EQ(forget_item_verdict(*enemy), 2);
  EXPECT_EQ(forget_item_verdict(*player), 0);
}

TEST_F(Memory, ForgettingTheMapTellsWhetherTheWholeMapWasLost)
{
  auto player = unit_at({1, 1}, type_word_player);
  // 0x41 is bit 0 and bit 6. Forgetting clears bits 0 to 5, which leaves 0x40.
  system->conditions().word2 = 0x41;
  // The mask is derived from the words and has to be renewed after they are written directly.
  system->conditions().update_mask();
  data::dungeon_section_for_change().floor_flags = 0x10Fu;
  EXPECT_TRUE(before(player, record_of(27)));
  EXPECT_EQ(system->conditions().word2, 0x40) << "only bits 0-5 go";
  EXPECT_EQ(data::dungeon_section_get().floor_flags, 0x100u) << "the floor's marker bits go, its senses stay";
  EXPECT_EQ(log_texts(order, 4), (std::vector<std::string>{"The map fades.", "The whole floor is lost to memory."}));

  order = {};
  system->conditions().word2 = 1;
  // Bit 0 is now set in a second word as well. Forgetting leaves that one alone, so the mask keeps
  // the bit and the line about losing the whole floor is not logged.
  system->conditions().word3 = 1;
  system->conditions().extra = {{7, 1}};
  system->conditions().update_mask();
  EXPECT_TRUE(before(player, record_of(27)));
  EXPECT_TRUE(system->conditions().extra.empty());
  EXPECT_EQ(system->conditions().mask & 1, 1) << "another source still reveals it";
  EXPECT_EQ(log_texts(order, 4), std::vector<std::string>{"The map fades."});
}

TEST_F(Memory, AComputerControlledTargetLearnsItsSurroundingsInSortedLists)
{
  auto npc = put_npc(*system, {2, 2}, type_word_enemy);
  auto& ai = dynamic_cast<ai_t&>(battle_memory(*npc));
  ai.queue = {31, 5};  // unsorted, as a restored memory may be
  ai.mark = 44;
  auto action = action_for(npc, record_of(25));
  auto targets = targets_of({npc});
  EXPECT_TRUE(action->apply(*order.find_subject(npc->id), *targets.front()));
  // Cells are numbered y x 10 + x, so the unit at (2, 2) stands on 22 and its eight neighbours are
  // 11 to 13, 21, 23 and 31 to 33. The old 5 stays, the old 31 is not doubled, and the unit's own
  // cell is left out.
  const std::deque<std::int32_t> around{5, 11, 12, 13, 21, 23, 31, 32, 33};
  EXPECT_EQ(ai.queue, around) << "each cell once, in order";
  EXPECT_EQ(ai.mark, -1);

  auto player = unit_at({5, 2}, type_word_player);
  auto party = targets_of({player});
  EXPECT_TRUE(action->apply(*order.find_subject(player->id), *party.front()));
}

}  // namespace
}  // namespace tobiro::battle::logic
