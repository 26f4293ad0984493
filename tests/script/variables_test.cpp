/*
 * Checks the store of script variables, which keeps a 64-bit cell under each name and offers
 * integer, raw and floating-point views of the same bits. The tests go on to write a store into a
 * binary block and load it back, including blocks that must be refused. The getters and setters
 * share one process-wide store, so the fixture empties it before and after each test. The block
 * tests use local stores instead.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstring>

#include "script/script_variables.h"

namespace {

class ScriptVariablesTest : public testing::Test {
 protected:
  void SetUp() override { ScriptVariables().clear(); }
  void TearDown() override { ScriptVariables().clear(); }
};

TEST_F(ScriptVariablesTest, AbsentVariableReadsZeroWithoutBeingCreated)
{
  EXPECT_EQ(GetScriptVariable("Missing"), 0);
  EXPECT_EQ(GetScriptVariableReal("Missing"), 0.0);
  EXPECT_EQ(GetScriptVariableRaw("Missing"), (std::pair<uint32_t, uint32_t>{0, 0}));
  // Reading must not insert the name, or mere lookups would end up in the written block.
  EXPECT_TRUE(ScriptVariables().empty());
}

TEST_F(ScriptVariablesTest, IntegerViewsOfOneCell)
{
  SetScriptVariable("Result", -1);
  EXPECT_EQ(GetScriptVariable("Result"), -1);
  // The integer fills the low 32 bits and is not sign-extended: -1 leaves the high word 0. The
  // real view takes the same 64 bits as a double without converting the number.
  EXPECT_EQ(GetScriptVariableRaw("Result"), (std::pair<uint32_t, uint32_t>{0xFFFFFFFFu, 0}));
  EXPECT_EQ(std::bit_cast<uint64_t>(GetScriptVariableReal("Result")), 0xFFFFFFFFull);
  // Names are case-sensitive.
  EXPECT_EQ(GetScriptVariable("result"), 0);
}

TEST_F(ScriptVariablesTest, ChunkRoundTripsInNameOrder)
{
  ScriptVariableStore store;
  store["b"] = 7;
  store["a"] = 0x0102030405060708ull;
  store[""] = 1;
  std::vector<uint8_t> block = WriteScriptVariables(store);
  // The size at byte 8 includes the header. An entry is a name, its zero byte and 8 cell bytes: 12
  // + 9 + 10 + 10 = 41, which fits in the single byte compared here.
  const uint8_t header[] = {'S', 'C', 'R', ' ', 1, 0, 0, 0, static_cast<uint8_t>(block.size()), 0, 0, 0};
  ASSERT_GE(block.size(), 12u);
  EXPECT_EQ(std::memcmp(block.data(), header, 12), 0);
  EXPECT_EQ(block[12], 0);  // the empty name sorts first
  ScriptVariableStore loaded;
  // Loading replaces what the store held; a merge would leave this entry and break the comparison.
  loaded["stale"] = 1;
  ASSERT_TRUE(LoadScriptVariables(loaded, block.data(), block.size()));
  EXPECT_EQ(loaded, store);
}

TEST_F(ScriptVariablesTest, LoadingBlocks)
{
  std::vector<uint8_t> good = WriteScriptVariables({{"x", 5}});
  std::vector<uint8_t> badMagic = good;
  badMagic[0] = 'X';
  std::vector<uint8_t> claimsMore = good;
  claimsMore[8] = static_cast<uint8_t>(good.size() + 1);
  std::vector<uint8_t> cutCell = good;
  // The good block has 12 + 2 + 8 = 22 bytes. A size of 21 leaves the cell with 7 of its 8, while
  // 23 above claims more than was passed.
  cutCell[8] = static_cast<uint8_t>(good.size() - 1);
  std::vector<uint8_t> unterminated = {'S', 'C', 'R', ' ', 1, 0, 0, 0, 14, 0, 0, 0, 'a', 'b'};
  struct Case {
    const char* what;
    std::vector<uint8_t> block;
    size_t size;
    bool ok;
    size_t entries;
  };
  const Case cases[] = {
      {"empty store", WriteScriptVariables({}), 12, true, 0},
      {"one entry", good, good.size(), true, 1},
      {"wrong magic", badMagic, badMagic.size(), false, 0},
      {"size beyond the data", claimsMore, claimsMore.size(), false, 0},
      {"cell cut by the size", cutCell, cutCell.size(), false, 0},
      {"name without end", unterminated, unterminated.size(), false, 0},
      {"shorter than a header", good, 6, false, 0},
  };
  for (const Case& c : cases) {
    // The old entry shows that a refused block also leaves the store empty.
    ScriptVariableStore store{{"stale", 1}};
    EXPECT_EQ(LoadScriptVariables(store, c.block.data(), c.size), c.ok) << c.what;
    EXPECT_EQ(store.size(), c.entries) << c.what;
  }
}

TEST_F(ScriptVariablesTest, FirstOfTwoEqualNamesWins)
{
  // Two entries of 10 bytes behind the header make 32. Both are named "a", with 1 and then 2.
  const uint8_t block[] = {'S', 'C', 'R', ' ', 1, 0, 0,   0, 32, 0, 0, 0, 'a', 0, 1, 0,
                           0,   0,   0,   0,   0, 0, 'a', 0, 2,  0, 0, 0, 0,   0, 0, 0};
  ScriptVariableStore store;
  ASSERT_TRUE(LoadScriptVariables(store, block, sizeof block));
  EXPECT_EQ(store.at("a"), 1u);
}

TEST(MemoryVariableNames, RegisteredOnceInOrder)
{
  RegisterSystemFlagGroups();
  RegisterSystemFlagGroups();
  AddMemoryVariableName("Extra");
  AddMemoryVariableName("Extra");
  const std::vector<std::string>& names = MemoryVariableNames();
  // Neither the repeated registration nor the repeated name adds a second entry. The whole list is
  // compared, so a name added earlier in the same process would fail this.
  const std::vector<std::string> expected = {"SystemFlag", "CompleteFlag", "MazeClear", "MazeID", "Extra"};
  EXPECT_EQ(names, expected);
}

}  // namespace
