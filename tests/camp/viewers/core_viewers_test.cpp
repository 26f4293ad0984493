// The facilities' viewers on a running camp: the help balloon explains the
// command under the cursor, and the status panel shows both players.
#include <gtest/gtest.h>

#include "game_data/store/value_tables.h"
#include "camp/viewers/balloon_viewer.h"
#include "camp/viewers/captions.h"
#include "camp/facilities/facilities.h"
#include "camp/viewers/status_viewer.h"
#include "camp/core_fixture.h"
#include "platform/input/virtual_keys.h"
#include "runtime/widget/font_text.h"

using namespace tobiro;
using namespace tobiro::camp;

namespace {

using CampViewersOnScreen = CampCore;

// The balloon is read before and after one Down press: its first text goes from row 45 to row 46
// while "about" stays, so a balloon that ignored the cursor would fail the second comparison.
TEST_F(CampViewersOnScreen, AShopExplainsTheCommandUnderTheCursorAndShowsBothPlayers)
{
  look_at_pixels();
  ASSERT_TRUE(run_camp(std::make_shared<shop_t>(0, std::vector<std::int32_t>{5})));
  frames(3);
  system_t& system = *running_system();
  // Both viewers are dereferenced below, so a null one has to end the test here.
  ASSERT_TRUE(system.balloon_viewer && system.status_viewer);
  EXPECT_EQ(system.balloon_viewer->root->alpha, 1.0);
  EXPECT_EQ(texts(*system.balloon_viewer->root), (std::vector<std::u16string>{u"row 45", u"about"}));
  EXPECT_FALSE(is_black(pixel(640, 632)));  // the balloon's frame

  press(vk::DOWN);
  frames(2);
  EXPECT_EQ(texts(*system.balloon_viewer->root), (std::vector<std::u16string>{u"row 46", u"about"}));

  // Both players' blocks: each name line, the current player's above.
  std::vector<float> rows;
  system.status_viewer->root->pass([&rows](draw::node_t& node) {
    if (auto* t = dynamic_cast<widget::font_text_t*>(&node)) rows.push_back(t->position().y);
  });
  // The match on y is exact and must be unique: 57 is the upper block's name line and 237 the
  // lower one's, and a second text at either height would make the count 2.
  EXPECT_EQ(std::count(rows.begin(), rows.end(), 57.0f), 1);
  EXPECT_EQ(std::count(rows.begin(), rows.end(), 237.0f), 1);
}

TEST_F(CampViewersOnScreen, TheBaseCampKeepsItsBalloonHiddenAndShowsMoneyAndYoukon)
{
  // These two integers come back as the 250 and 12 at the end of the caption strip.
  data::set_integer_value(3, 250);
  data::set_integer_value(4, 12);
  ASSERT_TRUE(run_camp(make_camp_t(false)));
  frames(3);
  EXPECT_EQ(running_system()->balloon_viewer->root->alpha, 0.0);
  const std::shared_ptr<captions_t> strip = current_captions();
  ASSERT_TRUE(strip);
  const std::vector<std::u16string> shown = texts(*strip->node);
  ASSERT_EQ(shown.size(), 1u);
  // Only the tail is compared, so the text before the numbers may change freely.
  EXPECT_TRUE(shown[0].ends_with(u" 250   12")) << std::string(shown[0].begin(), shown[0].end());
}

}  // namespace
