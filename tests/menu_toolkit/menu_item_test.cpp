/*
 * Checks the values a menu row carries: its three colours, the revision that counts changes to
 * them, and the CAny payload. The payload is copied in depth, but moving an item or a payload
 * hands it over and leaves the source empty.
 */
#include "menu_toolkit/menu_item.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

using any::CAny;
using menu2::CMenu2Item;

TEST(MenuItem, ColoursAreTheColourTwiceAndItsDimmedForm)
{
  CMenu2Item item(0, u"row", 0xFF00FFFFu);
  EXPECT_EQ(item.colors[0], 0xFF00FFFFu);
  EXPECT_EQ(item.colors[1], 0xFF00FFFFu);
  // Dimming halves red, green and blue, 0xFF to 0x7F, and leaves alpha as it is.
  EXPECT_EQ(item.colors[2], 0xFF007F7Fu);
  CMenu2Item plain(0, u"row");
  EXPECT_EQ(plain.colors[2], 0xFF7F7F7Fu);
}

TEST(MenuItem, SetColorStepsTheRevisionOncePerChangedColour)
{
  const struct {
    uint32_t color;
    // A new colour changes all three entries, so it counts 3; setting white on a default row, or
    // the same colour again, changes nothing.
    uint32_t steps;
  } cases[] = {{0xFFFFFFFFu, 0}, {0xFF102030u, 3}, {0xFF102030u, 0}};
  CMenu2Item item(0, u"row");
  for (const auto& c : cases) {
    const uint32_t before = item.revision;
    item.SetColor(c.color);
    EXPECT_EQ(item.revision - before, c.steps) << std::hex << c.color;
  }
  // From the highest value, three changes give 1, 2, 3, since the wrap passes over 0.
  item.revision = 0xFFFFFFFFu;
  item.SetColor(0xFF000000u);
  EXPECT_EQ(item.revision, 3u) << "the revision skips 0";
}

TEST(MenuItem, PayloadsCopyDeeplyAndMovesLeaveTheSourceEmpty)
{
  CAny strings = CAny::FromArray({CAny::FromString(u"one"), CAny::FromString(u"two")});
  {
    // The copy dies at the end of this block; had it shared its strings, the source would be
    // damaged afterwards.
    CAny copy = strings;
    EXPECT_NE(&copy.AsArray()[0].AsString(), &strings.AsArray()[0].AsString());
  }
  EXPECT_EQ(strings.AsArray()[1].AsString(), u"two") << "the source outlives its copy";

  CAny object = CAny::FromObject(std::pair<int, std::u16string>(7, u"seven"));
  const CAny cloned = object;
  EXPECT_EQ((cloned.As<std::pair<int, std::u16string>>().second), u"seven");
  EXPECT_FALSE(cloned.Holds<int>());
  // Asking for the wrong type throws and doesn't reinterpret the stored pair.
  EXPECT_THROW(cloned.As<int>(), std::bad_cast);

  CMenu2Item source(0, u"a", std::move(object));
  EXPECT_EQ(object.kind(), CAny::Empty);
  CMenu2Item target(0, u"b");
  target = std::move(source);
  EXPECT_EQ(source.payload.kind(), CAny::Empty);
  EXPECT_EQ(target.payload.kind(), CAny::Object);
  EXPECT_EQ(target.text, u"a");
  EXPECT_EQ(target.revision, 2u);
  EXPECT_EQ(CAny::FromInt(-5).AsInt(), -5);
}

}  // namespace
