// The barn's record menu and its two views on the list host.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "game_data/store/valet_growth.h"
#include "camp/facilities/command_menu.h"
#include "camp/facilities/facilities.h"
#include "camp/lists/itemlike_menu.h"
#include "camp/valets/record_menu.h"
#include "menu_toolkit/list_menu.h"
#include "runtime/widget/menu.h"
#include "skills_world.h"
#include "support/offscreen_device.h"

using namespace tobiro;
using namespace tobiro::camp;
using namespace skills_world;

namespace {

// The fixture starts on the record menu, reached through the barn's command 75. Decisions 76 and
// 77 lead from there to the race view and the group view.
class RecordMenu : public CampSkills {
 protected:
  void SetUp() override
  {
    CampSkills::SetUp();
    ASSERT_TRUE(run_camp(std::make_shared<barn_t>(std::nullopt)));
    frames(2);
    auto& commands = dynamic_cast<command_menu_t&>(*top_node());
    commands.on_decide(nullptr, any::CAny::FromInt(75));
    frame();
    menu = std::dynamic_pointer_cast<record_menu_t>(top_node());
    ASSERT_TRUE(menu);
  }
  // Clears the sounds first, so that those left afterwards belong to opening the view. The result
  // is null when the node on top is not a list.
  std::shared_ptr<itemlike_menu_t> view(std::int32_t id)
  {
    sounds.clear();
    menu->on_decide(menu->current_item(), any::CAny::FromInt(id));
    frame();
    return std::dynamic_pointer_cast<itemlike_menu_t>(top_node());
  }

  // Held for the whole test, so a test can check that closing a view brings this very node back on
  // top.
  std::shared_ptr<record_menu_t> menu;
};

TEST_F(RecordMenu, TheRaceViewWithoutValetsListsGreyPlaceholders)
{
  EXPECT_EQ(sounds.back(), u"se001");
  EXPECT_EQ(captions(*menu), (std::vector<std::u16string>{u"Records", u"By race", u"By group", u"Back"}));
  auto list = view(76);
  ASSERT_TRUE(list);
  EXPECT_EQ(sounds, (std::vector<std::u16string>{u"se001"}));
  EXPECT_EQ(list->plugin().title(), u"By race");
  // The headings are padded to three columns of eight characters, the same width as the numbers
  // below them.
  EXPECT_EQ(list->plugin().title_right(), u"      Lv     Yrk     Ykn");
  const auto shown = rows(*list);
  ASSERT_EQ(shown.size(), 6u) << "five race records and back";
  for (int row = 0; row < 5; ++row) {
    EXPECT_NE(shown[std::size_t(row)].second.find(u"Unknown"), std::u16string::npos) << row;
    EXPECT_EQ(list->menu->list().GetRowItem(row).colors[0], kGrey) << row;
  }
}

TEST_F(RecordMenu, TheGroupViewShowsNumbersAndChoosingARowOnlyPlaysASound)
{
  add_valet(fox, 2);
  add_valet(vixen);
  data::set_valet_youriki(fox, 40);
  // Held weakly because the decision closes the view, and a strong pointer here would keep it
  // alive.
  std::weak_ptr<itemlike_menu_t> list = view(77);
  ASSERT_FALSE(list.expired());
  const auto shown = rows(*list.lock());
  ASSERT_GE(shown.size(), 1u);
  EXPECT_EQ(shown[0].first, u"Fox") << "the vixen shares the fox's group";
  // The search leaves out the padding before the first number but keeps the spaces between the
  // columns, so a shifted column would fail.
  EXPECT_NE(shown[0].second.find(u"2      40       0"), std::u16string::npos) << "level, youriki, youkon";
  EXPECT_EQ(list.lock()->menu->list().GetRowItem(0).colors[0], kYellow);

  sounds.clear();
  menu2::CMenu2Item* item = list.lock()->menu->list().GetItem({0, 0});
  list.lock()->on_decide(item, *list.lock()->menu->payload_of(item));
  frame();
  EXPECT_EQ(sounds, (std::vector<std::u16string>{u"se001"}));
  EXPECT_TRUE(list.expired()) << "back to the two views";
  EXPECT_EQ(data::valet_youriki(fox), 40);
  EXPECT_EQ(top_node(), menu);
}

// Right ends of the words on one text line of a colour: runs of ink closer
// than a word gap belong to one word.
std::vector<int> word_right_ends(const back_buffer_copy& screen, int top, int bottom, bool (*ink)(std::uint32_t))
{
  // The line is flattened into one flag per column, so a letter counts wherever it has ink between
  // top and bottom, bottom excluded.
  std::vector<bool> column(1280, false);
  for (int y = top; y < bottom; ++y)
    for (int x = 0; x < 1280; ++x)
      if (ink(screen.pixel(x, y))) column[std::size_t(x)] = true;
  std::vector<int> ends;
  int last = -100;
  for (int x = 0; x < 1280; ++x) {
    if (!column[std::size_t(x)]) continue;
    // Ink at columns 10, 14 and 30 gives the ends 14 and 30: a step of 4 stays in the word and a
    // step of 16 starts another. Letters of one word must therefore lie no more than 8 columns
    // apart.
    if (x - last > 8 || ends.empty())
      ends.push_back(x);
    else
      ends.back() = x;
    last = x;
  }
  return ends;
}

// The rows of the screen holding any ink of a colour, as [top, bottom) bands.
std::vector<std::pair<int, int>> ink_bands(const back_buffer_copy& screen, bool (*ink)(std::uint32_t))
{
  std::vector<std::pair<int, int>> bands;
  for (int y = 0; y < 720; ++y) {
    bool any = false;
    for (int x = 0; x < 1280 && !any; ++x) any = ink(screen.pixel(x, y));
    if (!any) continue;
    // The bottom of a band is exclusive, so up to two empty rows are bridged. A band whose last
    // row is 9 ends at 10; ink on row 12 still joins it, and ink on row 13 opens a new band.
    if (!bands.empty() && bands.back().second >= y - 2)
      bands.back().second = y + 1;
    else
      bands.push_back({y, y + 1});
  }
  return bands;
}

bool cyan_ink(std::uint32_t argb)
{
  // The limits accept slightly blended pixels but reject white and grey, whose three channels are
  // alike. The same holds for the yellow test below.
  const int r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
  return r < 90 && g > 170 && b > 170;
}

bool yellow_ink(std::uint32_t argb)
{
  const int r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
  return r > 170 && g > 170 && b < 90;
}

TEST_F(RecordMenu, EachHeadingEndsWhereItsNumbersEnd)
{
  // Asked for before the view opens, as this test reads the drawn picture and not the menu's data.
  look_at_pixels();
  add_valet(fox, 2);
  data::set_valet_youriki(fox, 40);
  const auto list = view(77);
  ASSERT_TRUE(list);
  frames(4);
  const back_buffer_copy screen = picture();
  const auto headings = ink_bands(screen, cyan_ink);
  const auto numbers = ink_bands(screen, yellow_ink);
  ASSERT_FALSE(headings.empty());
  ASSERT_FALSE(numbers.empty());
  // The lowest cyan band is taken as the line of headings and the topmost yellow one as the fox's
  // row, which is yellow because the fox is in the party.
  std::vector<int> heading_ends = word_right_ends(screen, headings.back().first, headings.back().second, cyan_ink);
  std::vector<int> number_ends = word_right_ends(screen, numbers.front().first, numbers.front().second, yellow_ink);
  ASSERT_GE(heading_ends.size(), 3u);
  ASSERT_GE(number_ends.size(), 4u) << "the name and three numbers";
  // Columns are counted from the right, because the words on the left differ: the row begins with
  // a name that has no matching number heading. Two pixels of slack allow for the different shapes
  // of the last letter and digit.
  for (int column = 1; column <= 3; ++column) {
    SCOPED_TRACE(column);
    EXPECT_NEAR(heading_ends[heading_ends.size() - std::size_t(column)],
                number_ends[number_ends.size() - std::size_t(column)], 2);
  }
}

}  // namespace
