// The flow commands as scripts call them: random numbers and the lottery,
// branches, waits, tests for objects and the save point's label.
#include <gtest/gtest.h>

#include <climits>

#include "script/log_capture.h"
#include "script/lua_test_state.h"
#include "script/scene/save_points.h"
#include "script/scene/save_snapshot.h"
#include "script/scenario_input.h"
#include "script/system_flags.h"
#include "support/script_api_install.h"
#include "script_api/lottery_functions.h"

namespace {

// Lua commands and the C++ calls work on the same process-wide scenario input, save points, lots
// and flags, so a new Lua state alone would not separate the tests. The state is reset before and
// after each one, and the lots are cleared through the script command itself.
class FlowFunctionsTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { install_script_api(); }
  void SetUp() override
  {
    ScenarioInput() = {};
    SavePoints() = {};
    Run("_clearlot()");
  }
  void TearDown() override
  {
    Run("_clearlot()");
    ScenarioInput() = {};
    SavePoints() = {};
    StoreSystemFlagValue(AdvEffectEnable, 0);
    StoreSystemFlagValue(MsgSkipFlag, 0);
  }
  std::string Run(const std::string& code) { return lua_.Run(code); }
  // The smallest and largest of many draws of the expression.
  std::pair<double, double> Range(const std::string& expression)
  {
    // Starting from plus and minus infinity lets the first draw set both bounds. The two results
    // come back as one text joined by a comma, which is split below.
    const std::string code = "local lo, hi = math.huge, -math.huge for i = 1, 400 do local v = " + expression +
                             " lo = math.min(lo, v) hi = math.max(hi, v) end return lo, hi";
    const std::string out = Run(code);
    const size_t comma = out.find(',');
    return {std::stod(out.substr(0, comma)), std::stod(out.substr(comma + 1))};
  }

  LuaTestState lua_;
};

TEST_F(FlowFunctionsTest, RandomNumbersStayInTheirRanges)
{
  struct Case {
    const char* expression;
    double lo, hi;
  };
  // Equal arguments give a count from zero, so (5, 5) and (-5, -5) both span 0 to 4. Different
  // ones are inclusive bounds in either order, so (3, 1) spans 1 to 3. Fractions are cut first:
  // (1, 1.9) becomes (1, 1) and can give only 0.
  const Case cases[] = {
      {"_random(5, 5)", 0, 4},          {"_random(-5, -5)", 0, 4},
      {"_random(0, 0)", 0, 0},          {"_random(3, 1)", 1, 3},
      {"_random(1, 1.9)", 0, 0},        {"_random(-2147483648, 2147483647)", INT_MIN, INT_MAX},
      {"_frandom(2, 2)", 0, 1.9999999}, {"_frandom(3, 1)", 1, 2.9999999},
  };
  for (const Case& c : cases) {
    const auto [lo, hi] = Range(c.expression);
    EXPECT_GE(lo, c.lo) << c.expression;
    EXPECT_LE(hi, c.hi) << c.expression;
    // Only small whole-number ranges must also reach both ends. With five equally likely values,
    // 400 draws miss a given one with a chance of 0.8^400, about 10^-39; the full integer range
    // and the fractional bounds could not promise that.
    if (c.hi - c.lo <= 4 && c.hi == static_cast<int>(c.hi)) {
      EXPECT_EQ(lo, c.lo) << c.expression;
      EXPECT_EQ(hi, c.hi) << c.expression;
    }
  }
}

TEST_F(FlowFunctionsTest, TheLotteryDrawsByWeight)
{
  EXPECT_EQ(Run("return _getlot(), _totallot()"), "-1,0");
  Run("_setlot(7, 0) _setlot(9, 5)");
  // A weight of 0 adds nothing to the total, so 7 is never drawn beside 9.
  EXPECT_EQ(Range("_getlot()"), (std::pair<double, double>{9, 9}));
  Run("_clearlot() _setlot(4, -3)");
  EXPECT_EQ(Run("return _getlot()"), "-1");
  Run("_clearlot() _setlot(1, 2) _setlot(2, 3)");
  EXPECT_EQ(Run("return _totallot()"), "5");
  // DrawLot takes a position in the running total. Weights 2 and 3 give positions 0 and 1 to the
  // first lot and 2 to 4 to the second; 9, past the total of 5, still gives 2.
  EXPECT_EQ(DrawLot(0), 1);
  EXPECT_EQ(DrawLot(1), 1);
  EXPECT_EQ(DrawLot(2), 2);
  EXPECT_EQ(DrawLot(9), 2);
  EXPECT_EQ(Range("_getlot()"), (std::pair<double, double>{1, 2}));
}

TEST_F(FlowFunctionsTest, WeightsBeyondThirtyTwoBitsStillDraw)
{
  // The weights add up to 2^32, which a 32-bit total would wrap to 0, the same as an empty
  // lottery.
  Run("_setlot(1, 2147483647) _setlot(2, 2147483647) _setlot(3, 2)");
  EXPECT_EQ(Run("return _totallot()"), "4294967296");
  EXPECT_EQ(DrawLot(0), 1);
  // The first lot covers positions 0 to 2147483646, so this is the first position of the second.
  EXPECT_EQ(DrawLot(2147483647), 2);
}

TEST_F(FlowFunctionsTest, ABranchOutsideItsLabelsOnlyLogs)
{
  const std::string empty_labels = ", '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', ''";
  LogCapture log;
  Run("_branch(16" + empty_labels + ")");
  Run("_branch(-1" + empty_labels + ")");
  // Index 0 is in range but its label is empty; it adds no line to the log.
  Run("_branch(0" + empty_labels + ")");
  EXPECT_EQ(log.Text(), "Branch(16): error no. (16)\nBranch(16): error no. (-1)\n");
}

TEST_F(FlowFunctionsTest, WaitsSetThePageState)
{
  ScenarioInputState& in = ScenarioInput();
  StoreSystemFlagValue(AdvEffectEnable, 1);
  // Seconds become milliseconds, 0.5 to 500. With MsgSkipFlag set the wait shrinks to 1, and with
  // AdvEffectEnable at 0 it is 0.
  EXPECT_EQ(Run("return _wait('', 0.5, false)"), "0");
  EXPECT_EQ(in.wait_remaining, 500u);
  StoreSystemFlagValue(MsgSkipFlag, 1);
  Run("_wait('', 0.5, false)");
  EXPECT_EQ(in.wait_remaining, 1u);
  StoreSystemFlagValue(MsgSkipFlag, 0);
  StoreSystemFlagValue(AdvEffectEnable, 0);
  Run("_wait('', 0.5, false)");
  EXPECT_EQ(in.wait_remaining, 0u);
  EXPECT_EQ(Run("return _wait('nothing', 1, false)"), "0");

  // While AdvEffectEnable is 0, the call leaves no end time and strict_wait at -1. Once it is 1,
  // strict_wait follows the boolean.
  Run("_strict_wait(1000, true)");
  EXPECT_EQ(in.voice_end_time, 0.0);
  EXPECT_EQ(in.strict_wait, -1);
  StoreSystemFlagValue(AdvEffectEnable, 1);
  Run("_strict_wait(1000, true)");
  EXPECT_EQ(in.voice_end_time, 1000.0);
  EXPECT_EQ(in.strict_wait, 1);
  Run("_strict_wait(1000, false)");
  EXPECT_EQ(in.strict_wait, 0);
}

TEST_F(FlowFunctionsTest, AWaitWithResetTellsTheSnapshotThePageChanged)
{
  // The fixture does not reset the snapshot, so the test clears the mark before and after itself.
  SaveSnapshot().page_changed = 0;
  Run("_wait('', 0, false)");
  EXPECT_EQ(SaveSnapshot().page_changed, 0);
  Run("_wait('', 0, true)");
  EXPECT_EQ(SaveSnapshot().page_changed, 1);
  SaveSnapshot().page_changed = 0;
}

TEST_F(FlowFunctionsTest, QueriesWithoutAScene)
{
  EXPECT_EQ(Run("return _is_exist('BG', 5), _is_exist('BG', 3), _is_exist('BG', 4)"), "false,false,false");
  // The empty saved label prints as nothing, hence the leading comma; a nil link name is accepted
  // like an empty one.
  EXPECT_EQ(Run("return _saved_label(), _haslink(''), _haslink(nil)"), ",false,false");
  EXPECT_EQ(Run("return _include('nothing'), _is_exist_label('top', '')"), "false,false");
}

}  // namespace
