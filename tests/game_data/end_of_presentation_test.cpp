/*
 * Calls battle_end_of_presentation() twice and checks that the number reaches BtlParam unchanged,
 * sign included, while the bool arrives in BtlResult as 1 or 0.
 */
#include <gtest/gtest.h>

#include "game_data/end_of_presentation.h"
#include "script/script_variables.h"

namespace {

TEST(EndOfPresentation, SetsTheBattleScriptVariables)
{
  battle_end_of_presentation(-42, true);
  EXPECT_EQ(GetScriptVariable("BtlParam"), -42);
  EXPECT_EQ(GetScriptVariable("BtlResult"), 1);
  battle_end_of_presentation(7, false);
  EXPECT_EQ(GetScriptVariable("BtlParam"), 7);
  EXPECT_EQ(GetScriptVariable("BtlResult"), 0);
}

}  // namespace
