/*
 * Checks that an item value answers count() and key() by its flags, as an individual piece or as a
 * stack, and that assign() carries either form over.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "game_data/records/item_value.h"

namespace {

TEST(ItemValue, IndividualAndStackedItems)
{
  tobiro::item_value_t individual{};
  individual.id = 0x21000100;
  individual.second = 5;
  individual.flags = 1;
  const std::int32_t serial = 77;
  // The serial is read from byte 4 and becomes the second half of the key.
  std::memcpy(individual.individual + 4, &serial, 4);
  individual.individual[15] = 9;

  tobiro::item_value_t stacked{};
  stacked.id = 0x21000200;
  stacked.flags = 2;
  stacked.stack.count = 12;
  stacked.stack.extra = 3;

  EXPECT_EQ(individual.count(), 1);
  EXPECT_EQ(stacked.count(), 12);
  EXPECT_EQ(individual.key(), std::make_pair(0x21000100, 77));
  EXPECT_EQ(stacked.key(), std::make_pair(0x21000200, 0));

  tobiro::item_value_t copy{};
  copy.assign(individual);
  EXPECT_EQ(copy.key(), individual.key());
  EXPECT_EQ(copy.individual[15], 9);
  EXPECT_EQ(copy.second, 5);
  copy.assign(stacked);
  EXPECT_EQ(copy.count(), 12);
  EXPECT_EQ(copy.stack.extra, 3);
  EXPECT_EQ(copy.flags, 2u);
}

}  // namespace
