// The order of the valet lists.
#include <gtest/gtest.h>

#include "camp/valets/valet_order.h"
#include "valet_world.h"

using namespace tobiro;
using namespace valet_world;

namespace {

using ValetOrder = CampValets;

TEST_F(ValetOrder, ValetsFollowTheirDisplayOrderThenTheirIdsAndHiddenOnesAreLeftOut)
{
  for (std::int32_t id : {fox, crow, ghost, nobody, nameless, twin_b, twin_a}) add_valet(id);
  // The unit file lists the crow first; valets without a record come last,
  // by id.
  EXPECT_EQ(camp::listed_valets(), (std::vector<std::int32_t>{crow, fox, twin_a, twin_b, nobody, nameless}));
}

TEST_F(ValetOrder, NoValetsListNothing)
{
  EXPECT_TRUE(camp::listed_valets().empty());
  add_valet(ghost);
  EXPECT_TRUE(camp::listed_valets().empty());
}

}  // namespace
