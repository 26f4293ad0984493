/*
 * Drives the cockpit's narrow and wide caption drawers through timed frames and checks their
 * state, opacity and texts. A request is passed with a shared token, and the tests end it by
 * resetting that token and running a frame. The narrow drawer fades over time, the wide one
 * switches at once, and a wide request can also push out a narrow one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/hud/caption_drawer.h"
#include "battle/hud/cockpit.h"
#include "battle/hud/floor_drawer.h"
#include "gauge_world.h"
#include "runtime/widget/font_text.h"

namespace {

using gauge_world::GaugeFixture;
using tobiro::Interface::caption_drawer_t;

std::shared_ptr<const std::u16string> text(const char16_t* t) { return std::make_shared<const std::u16string>(t); }

class Captions : public GaugeFixture {
 protected:
  // The drawers must exist before narrow() or wide() dereferences them, so the gauges are set up
  // first.
  Captions() { cockpit.setup_gauges(7, 3, {10, 0, 0}, {10, 0, 0}, 1); }
  caption_drawer_t& narrow() { return *cockpit.caption_drawers[0]; }
  caption_drawer_t& wide() { return *cockpit.caption_drawers[1]; }
  // A line without a widget reads as "(none)", so a missing text fails the comparison instead of
  // dereferencing null.
  std::u16string line(caption_drawer_t& c, int i) { return c.lines[i] ? c.lines[i]->text() : u"(none)"; }
};

TEST_F(Captions, TheNarrowCaptionFadesInAndOutOverHalfASecond)
{
  auto keep = std::make_shared<int>(0);
  cockpit.caption(text(u"Floor 3"), nullptr, keep, false);
  EXPECT_EQ(narrow().state, caption_drawer_t::fading_in);
  EXPECT_EQ(narrow().group->alpha, 0.0);
  EXPECT_EQ(line(narrow(), 0), u"Floor 3");
  frame(0.25);
  EXPECT_DOUBLE_EQ(narrow().group->alpha, 0.5);
  frame(0.25);
  EXPECT_EQ(narrow().state, caption_drawer_t::shown);
  frame(5.0);
  EXPECT_EQ(narrow().group->alpha, 1.0);
  keep.reset();
  // A frame of zero length lets the drawer notice the dead token without spending fade time, so
  // the next 0.25 s lands on exactly half opacity.
  frame(0.0);
  EXPECT_EQ(narrow().state, caption_drawer_t::fading_out);
  frame(0.25);
  EXPECT_DOUBLE_EQ(narrow().group->alpha, 0.5);
  frame(0.25);
  EXPECT_EQ(narrow().state, caption_drawer_t::idle);
  EXPECT_FALSE(narrow().lines[0]);
  EXPECT_FALSE(narrow().band[0]);
}

TEST_F(Captions, TheWideCaptionShowsAndVanishesAtOnce)
{
  auto keep = std::make_shared<int>(0);
  cockpit.caption(text(u"Boss"), text(u"Press"), keep, true);
  // No frame has run yet: the request itself makes the wide caption opaque.
  EXPECT_EQ(wide().group->alpha, 1.0);
  EXPECT_EQ(line(wide(), 1), u"Press");
  frame();
  EXPECT_EQ(wide().state, caption_drawer_t::shown);
  keep.reset();
  // The first frame after the token goes hides the caption, and the second brings the drawer to
  // idle.
  frame();
  EXPECT_EQ(wide().group->alpha, 0.0);
  frame();
  EXPECT_EQ(wide().state, caption_drawer_t::idle);
}

TEST_F(Captions, AWideRequestEndsTheMatchingOneLineNarrowRequest)
{
  // Both tokens stay alive through the wide request, so a narrow request that disappears was
  // removed by it and did not expire.
  auto one_line = std::make_shared<int>(0);
  auto two_lines = std::make_shared<int>(0);
  cockpit.caption(text(u"Alarm"), text(u"second"), two_lines, false);
  cockpit.caption(text(u"Alarm"), nullptr, one_line, false);
  frame(0.5);
  auto wide_keep = std::make_shared<int>(0);
  cockpit.caption(text(u"Alarm"), nullptr, wide_keep, true);
  frame();
  // The one-line request went; the one with a second text shows again.
  EXPECT_EQ(narrow().items.size(), 1u);
  EXPECT_EQ(narrow().state, caption_drawer_t::shown);
  two_lines.reset();
  frame();
  EXPECT_EQ(narrow().state, caption_drawer_t::fading_out);
}

TEST_F(Captions, TheNewestLiveRequestShowsAndAnOlderOneComesBackWithoutFading)
{
  auto older = std::make_shared<int>(0);
  auto newer = std::make_shared<int>(0);
  cockpit.caption(text(u"old"), nullptr, older, false);
  cockpit.caption(text(u"new"), nullptr, newer, false);
  frame(0.5);
  EXPECT_EQ(line(narrow(), 0), u"new");
  newer.reset();
  frame();
  EXPECT_EQ(line(narrow(), 0), u"old");
  EXPECT_EQ(narrow().group->alpha, 1.0);
  // An expired request under a live one stays until it reaches the end.
  auto top = std::make_shared<int>(0);
  cockpit.caption(text(u"top"), nullptr, top, false);
  // This leaves "old" expired beneath the live "top". Requests are dropped only from the newest
  // end, so the list still holds two.
  older.reset();
  frame();
  EXPECT_EQ(line(narrow(), 0), u"top");
  EXPECT_EQ(narrow().items.size(), 2u);
}

TEST_F(Captions, ARequestWithoutTextIsIgnored)
{
  cockpit.caption(nullptr, nullptr, std::make_shared<int>(0), false);
  EXPECT_TRUE(narrow().items.empty());
  EXPECT_EQ(narrow().state, caption_drawer_t::idle);
}

TEST_F(Captions, TheFloorPanelShowsAtLeastFloorOne)
{
  for (const auto& [given, shown] : {std::pair{0, 1}, {-3, 1}, {7, 7}}) {
    const auto panel = tobiro::pre_shared::make<tobiro::Interface::floor_drawer_t>(*core, given, true);
    EXPECT_EQ(panel->floor, shown) << given;
  }
}

}  // namespace
