// The valet sheet, its resistance ranks and power rows, the youkon preview,
// the pop-up tables and the delayed figure.
#include <gtest/gtest.h>

#include <stdexcept>

#include "game_data/store/game_data_store.h"
#include "game_data/store/valet_growth.h"
#include "camp/camp_links.h"
#include "camp/valets/popup_table.h"
#include "camp/viewers/show_figure.h"
#include "camp/viewers/valet_description.h"
#include "camp/valets/valet_popups.h"
#include "menu_toolkit/balloon.h"
#include "shell/main_window.h"
#include "camp/viewers/viewer_world.h"

using namespace tobiro;
using namespace tobiro::camp;

namespace {

// Gives each test the viewer world with one valet at hand. The pointer leads to the valet record
// itself, so a test can change the youkon directly and see whether a sheet left it untouched.
class Valets : public CampViewers {
 protected:
  void SetUp() override
  {
    // The base has to set up its world first, as the valet is added to the store that this
    // prepares.
    CampViewers::SetUp();
    valet = data::add_valet(viewer_world::valet, 1).valet;
  }
  void TearDown() override
  {
    // The display scale is global; without this reset the scale of 1.5 from the pop-up test would
    // reach later tests.
    main_window::game_area = {};
    CampViewers::TearDown();
  }
  data::valet_t* valet = nullptr;
};

TEST(ResistanceRanks, RoundedPercentagesPickTheRankTextAndColour)
{
  // Percentages are rounded before the rank is chosen: 0.795 becomes 80 and gives rank 2, while
  // 0.79 stays 79 and gives rank 1. On the negative side -0.005 rounds to -1 and gives rank -1,
  // but -0.004 rounds to 0. The text ids do not follow the ranks in one run: 259 to 261 are ranks
  // 3 to 1, 262 and 263 are -1 and -2, and 264 is rank 0.
  struct case_t {
    resistance_t r;
    std::int32_t rank, text;
  } cases[] = {{{0, 0}, 0, 264},      {{1.0f, 0}, 3, 259},     {{0.79f, 0}, 1, 261},  {{0.795f, 0}, 2, 260},
               {{0, -0.8f}, -2, 263}, {{0, -0.005f}, -1, 262}, {{0, -0.004f}, 0, 264}};
  // The inputs are printed on failure because the loop goes on and the line number alone would not
  // tell the cases apart.
  for (const case_t& c : cases) {
    const resistance_rank_t got = resistance_rank(c.r);
    EXPECT_EQ(got.rank, c.rank) << c.r.best << " " << c.r.worst;
    EXPECT_EQ(got.text, c.text) << c.r.best << " " << c.r.worst;
  }
  EXPECT_EQ(resistance_rank({0, 0}).colour, 0xFFA0A0A0u);
}

TEST_F(Valets, PowersOfRanksKeepTheirLineAndTheOthersFillTwoColumns)
{
  const valet_description_t sheet = describe_valet(balloon(), {.valet = viewer_world::valet, .with_figure = false});
  const std::vector<text_t> all = texts(sheet.content);
  // Compares the end of the text, so a leading colour tag does not matter. A text that is absent
  // gives (-1, -1), which no expected place equals.
  const auto where = [&all](const std::u16string& text) {
    for (const text_t& t : all)
      if (t.text.ends_with(text)) return std::pair{t.x, t.line};
    return std::pair{-1.0, -1};
  };
  EXPECT_EQ(where(u"One"), (std::pair{35.5, 5}));
  EXPECT_EQ(where(u"Two"), (std::pair{35.5, 9}));
  EXPECT_EQ(where(u"Four"), (std::pair{52.5, 9}));
  // The power of level 50 and the power of rank 3 are not available yet;
  // the rank's keeps its line all the same.
  std::vector<std::pair<double, std::int32_t>> not_yet;
  for (const text_t& t : all)
    if (t.text == u"???") not_yet.emplace_back(t.x, t.line);
  // The vectors are compared in order, so this also fixes the sequence in which the two
  // placeholders are added to the content.
  EXPECT_EQ(not_yet, (std::vector<std::pair<double, std::int32_t>>{{69.5, 13}, {35.5, 13}}));
}

// A build-up raises only the best experience: while levels are sold the
// sheet names the level the valet stands at, then its best level, and
// previews a purchase from the best.
TEST_F(Valets, WhileLevelsAreSoldTheSheetCountsFromTheBestLevel)
{
  // Best experience 300 stands for level 3, while the valet's own experience is still 0 and means
  // level 1. The preview of one level therefore shows 4, not 2.
  data::game_data_store().bexp.for_change()[viewer_world::valet] = 300;
  const auto selling = std::make_shared<bool>(true);
  valet_description_switches().push_back(selling);
  const std::vector<text_t> all = texts(
      describe_valet(balloon(),
                     {.valet = viewer_world::valet, .level_change = 1, .level_change_on = true, .with_figure = false})
          .content);
  // The list of switches outlives the test, so the entry must be taken out again before anything
  // else describes a valet.
  valet_description_switches().pop_back();
  const auto at = [&all](std::int32_t line) {
    for (const text_t& t : all)
      if (t.x == 15.0 && t.line == line) return t.text;
    return std::u16string();
  };
  EXPECT_EQ(at(5), u"1") << "the level it stands at";
  EXPECT_EQ(at(9), u"3") << "its best level";
  EXPECT_EQ(at(13), u"[3f7fff]4") << "one level above the best";
  EXPECT_EQ(valet->level_state.experience, 0) << "the sheet leaves the valet where it stood";
}

TEST_F(Valets, ASkillGainedAtThePreviewedRankCarriesTheBlueTag)
{
  const valet_description_t sheet = describe_valet(
      balloon(), {.valet = viewer_world::valet, .with_figure = false, .rank_delta = 3, .rank_change_on = true});
  bool tagged = false;
  // Text, column and line must all fit the same entry; a blue tag elsewhere on the sheet does not
  // count.
  for (const text_t& t : texts(sheet.content)) tagged |= t.text == u"[3f7fff]Rank" && t.x == 69.5 && t.line == 13;
  EXPECT_TRUE(tagged);
}

TEST_F(Valets, TheCompactLayoutMovesTheGridAndDropsTheSecondLevelRow)
{
  // The second argument picks the layout: -2 gives the wide one, -1 the compact one.
  const std::vector<text_t> wide =
      texts(describe_valet_as(balloon(), -2, {.valet = viewer_world::valet, .with_figure = false}).content);
  const std::vector<text_t> compact =
      texts(describe_valet_as(balloon(), -1, {.valet = viewer_world::valet, .with_figure = false}).content);
  const auto has = [](const std::vector<text_t>& v, double x, std::int32_t line) {
    // Comparing doubles for equality works here because the positions looked for are whole
    // numbers, which a double holds exactly.
    return std::any_of(v.begin(), v.end(), [&](const text_t& t) { return t.x == x && t.line == line; });
  };
  EXPECT_TRUE(has(wide, 18.0, 17));
  EXPECT_TRUE(has(wide, 4.0, 9));
  EXPECT_TRUE(has(compact, 2.0, 18));
  EXPECT_FALSE(has(compact, 4.0, 9));
}

TEST_F(Valets, HighlightTwoUnderlinesTheYoukonBlockOnly)
{
  const auto under_lines = [](const content_handle_t& c) {
    std::vector<std::pair<double, double>> out;
    // The content mixes several kinds of parts; the cast yields null for those that are not
    // underlines, and they are skipped.
    for (const auto& part : *c.parts)
      if (const auto* u = dynamic_cast<const balloon_viewer_t::under_line_part_t*>(part.get()))
        out.emplace_back(u->x1, u->x2);
    return out;
  };
  const valet_description_t plain = describe_valet(balloon(), {.valet = viewer_world::valet, .with_figure = false});
  // The plain sheet has no underline, so the single one found below must come from the highlight.
  EXPECT_TRUE(under_lines(plain.content).empty());
  const valet_description_t marked =
      describe_valet(balloon(), {.valet = viewer_world::valet, .with_figure = false, .highlight = 2});
  EXPECT_EQ(under_lines(marked.content), (std::vector<std::pair<double, double>>{{75.0, 89.0}}));
}

TEST_F(Valets, APreviewedDistributionLeavesTheYoukonAsItWas)
{
  valet->youkon = {0, 1, 2, 0};
  const std::int32_t changes[4] = {0, 2, 0, 1};
  describe_valet(balloon(), {.valet = viewer_world::valet,
                             .with_figure = false,
                             .youkon_changes = changes,
                             .youkon_slot = 1,
                             .youkon_amount = 1});
  EXPECT_EQ(valet->youkon, (std::array<std::int32_t, 4>{0, 1, 2, 0}));
  {
    // Each preview puts back the youkon it found when it was made. The outer one holds {0, 1, 2,
    // 0}, the inner one {0, 9, 2, 0}. The throw unwinds the inner one, so slot 2 returns to 2
    // while slot 1 is still 9; leaving the block then returns slot 1 to 1.
    youkon_preview_t preview(*valet);
    valet->youkon[1] = 9;
    EXPECT_THROW(
        [&] {
          youkon_preview_t inner(*valet);
          valet->youkon[2] = 9;
          throw std::runtime_error("unwind");
        }(),
        std::runtime_error);
    EXPECT_EQ(valet->youkon[2], 2);
  }
  EXPECT_EQ(valet->youkon[1], 1);
}

TEST_F(Valets, PopUpsFollowTheDisplayScale)
{
  struct case_t {
    double scale;
    // Sizes grow with the scale, as 20 becomes 30 and 240 becomes 360 at 1.5. The pad does not: it
    // is 0 at scale 1 and 4 at 1.5.
    std::int32_t size, line, title, pad, width;
  } cases[] = {{1.0, 20, 24, 30, 0, 240}, {1.5, 30, 36, 45, 4, 360}};
  for (const case_t& c : cases) {
    // Must be set before the table is constructed, as its measures are read below without a layout
    // call.
    main_window::game_area.scale = c.scale;
    popup_table_t table;
    table.title_line(u"t");
    EXPECT_EQ(table.size, c.size);
    EXPECT_EQ(table.line_height, c.line);
    EXPECT_EQ(table.lines[0].height, c.title);
    EXPECT_EQ(table.pad, c.pad);
    EXPECT_EQ(table.width, c.width);
  }
}

// A pop-up stands on its own: no tail points anywhere.
TEST_F(Valets, APopUpHasNoTail)
{
  auto table = std::make_unique<popup_table_t>();
  table->title_line(u"t");
  table->layout();
  // The pop-up takes over the table, so title and layout have to be done before this call;
  // afterwards the pointer is empty.
  const popup_owner_t popup = open_popup(std::move(table), 192, 432);
  ASSERT_TRUE(popup);
  EXPECT_NE(popup->no_tail, 0);
}

TEST_F(Valets, YoukonTablesColourWhatAChangeGainsOrLoses)
{
  const auto colours = [](const popup_table_t& table) {
    std::vector<std::uint32_t> out;
    for (const popup_table_t::line_t& line : table.lines)
      if (line.sets_widths) out.push_back(line.colour);
    return out;
  };
  constexpr std::uint32_t black = 0xFF000000u, grey = 0xFFA0A0A0u, blue = 0xFF3F7FFFu, red = 0xFFFF3F3Fu;
  valet->youkon = {0, 3, 0, 0};
  EXPECT_EQ(colours(*make_youkon_table(*valet, 1, nullptr, 1)),
            (std::vector<std::uint32_t>{black, black, blue, grey, grey}));
  EXPECT_EQ(colours(*make_youkon_table(*valet, 1, nullptr, -1)),
            (std::vector<std::uint32_t>{black, black, black, red, grey}));

  valet->youkon = {0, 4, 0, 0};
  // Changes of 4 to 2 and 4 to 6. The loss still lists its last two rows, in red, and the gain
  // adds two rows in blue.
  const std::int32_t loss[4] = {0, -2, 0, 0}, gain[4] = {0, 2, 0, 0};
  EXPECT_EQ(colours(*make_youkon_table(*valet, 0, loss, 0)), (std::vector<std::uint32_t>{black, black, red, red}));
  EXPECT_EQ(colours(*make_youkon_table(*valet, 0, gain, 0)),
            (std::vector<std::uint32_t>{black, black, black, black, blue, blue}));
}

TEST_F(Valets, TwoFigureRequestsWithinTheDelayMakeOneFigureAfterTheSecond)
{
  // Counts the figures made and returns a dummy handle that is not null, so no real figure is
  // needed.
  struct counting_maker : unit_figure_maker_t {
    std::shared_ptr<void> make_unit_figure(system_t&, std::int32_t, float, float, float, float) override
    {
      ++made;
      return std::make_shared<int>(0);
    }
    int made = 0;
  } maker;
  // Declared after the maker and thus destroyed before it, so the hook does not refer to a dead
  // object.
  scoped_install<unit_figure_maker_t> installed(unit_figure_maker(), maker);
  int& made = maker.made;
  const std::shared_ptr<void> first = show_figure(*system, viewer_world::valet);
  step(0.1);
  const std::shared_ptr<void> second = show_figure(*system, viewer_world::valet);
  EXPECT_EQ(first, second);
  // By now 0.23 s have passed since the first request but 0.13 s since the second. That nothing is
  // made yet shows that the second request started the delay again.
  step(0.13);
  EXPECT_EQ(made, 0);
  step(0.02);  // 0.14 s after the second request, with the fallback repeat interval
  EXPECT_EQ(made, 1);
  // Once the figure exists, a further request returns the same handle, and the long step after it
  // makes no second figure.
  EXPECT_EQ(show_figure(*system, viewer_world::valet), first);
  step(1.0);
  EXPECT_EQ(made, 1);
}

}  // namespace
