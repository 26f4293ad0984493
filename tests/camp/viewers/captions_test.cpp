// The caption strip and the money and youkon viewers that fill it.
#include <gtest/gtest.h>

#include "game_data/store/game_data_store.h"
#include "game_data/store/value_tables.h"
#include "camp/viewers/captions.h"
#include "camp/io.h"
#include "camp/viewers/money_viewers.h"
#include "runtime/widget/boxes.h"
#include "runtime/widget/font_text.h"
#include "script/script_variables.h"
#include "viewer_world.h"

using namespace tobiro;
using namespace tobiro::camp;

namespace {

// Lets a test read the strip as a list of texts with their places on the screen.
class Captions : public CampViewers {
 protected:
  struct cell_t {
    float x, y;
    std::u16string text;
    bool operator==(const cell_t&) const = default;
  };
  // What the strip shows, on the screen: x and y of each text, with its text.
  static std::vector<cell_t> cells()
  {
    std::vector<cell_t> out;
    // The texts are placed relative to the strip, whose origin is at 1280, 60 on the screen, so
    // that offset is added back. Holding the pointer keeps the strip alive while its texts are
    // read.
    const std::shared_ptr<captions_t> strip = current_captions();
    for (widget::font_text_t* t : text_widgets(*strip->node))
      out.push_back({t->position().x + 1280.0f, t->position().y + 60.0f, t->text()});
    return out;
  }
  static std::vector<std::u16string> strip_texts()
  {
    std::vector<std::u16string> out;
    for (const cell_t& c : cells()) out.push_back(c.text);
    return out;
  }
  // A block of captions lives as long as its owner. Only the lifetime matters, the number is not
  // read.
  static std::shared_ptr<int> owner() { return std::make_shared<int>(0); }
};

TEST_F(Captions, TheNewestLivingBlockShowsAndTheStripGoesWithTheLast)
{
  auto a = owner(), b = owner();
  EXPECT_TRUE(system->io->location_caption(u"A", a, false));
  // The last argument, false, lays B over A without removing A, so A comes back when B's owner
  // goes.
  EXPECT_TRUE(system->io->location_caption(u"B", b, false));
  EXPECT_EQ(strip_texts(), std::vector<std::u16string>{u"B"});
  // Weak, so the test does not itself keep the strip alive past its last block.
  const std::weak_ptr<captions_t> first = current_captions();
  b.reset();
  // A dead owner is noticed in the next step, not at the moment it is released.
  step();
  EXPECT_EQ(strip_texts(), std::vector<std::u16string>{u"A"});
  a.reset();
  step();
  EXPECT_TRUE(first.expired());
  auto c = owner();
  EXPECT_TRUE(system->io->location_caption(u"C", c, false));
  EXPECT_NE(current_captions(), first.lock());
  // The text ends 55 pixels in from the right edge of the screen: 1280 - 55 = 1225.
  EXPECT_EQ(cells(), (std::vector<cell_t>{{1225.0f, 60.0f, u"C"}}));

  auto d = owner();
  // With true the new block replaces the others. C's owner is still alive at the end, yet the
  // strip goes with D.
  current_captions()->show_text(u"D", d, true);
  const std::weak_ptr<captions_t> strip = current_captions();
  d.reset();
  step();
  EXPECT_TRUE(strip.expired());  // the replaced block of C is gone too
}

TEST_F(Captions, RowsStackTwentyApartAroundTheStripsMiddleFromTheRightEdge)
{
  // Each text has a width and a side. Cells are laid out from the right edge inwards: the value,
  // 100 wide, ends at 1225, and the label, 50 wide, starts at 1225 - 100 - 50 = 1075. That is also
  // why a row's value comes before its label in the result.
  const caption_rows_t three = {{0, {{u"l0", 50, -1}, {u"v0", 100, 1}}},
                                {1, {{u"l1", 50, -1}, {u"v1", 100, 1}}},
                                {2, {{u"l2", 50, -1}, {u"v2", 100, 1}}}};
  auto a = owner();
  std::shared_ptr<captions_t> strip = current_captions();
  strip->show_rows(three, a, false);
  const std::vector<cell_t> expected = {{1225, 40, u"v0"}, {1075, 40, u"l0"}, {1225, 60, u"v1"},
                                        {1075, 60, u"l1"}, {1225, 80, u"v2"}, {1075, 80, u"l2"}};
  EXPECT_EQ(cells(), expected);
  // Three rows make the box 69 high and the single row at the end 29, which is 20 for each further
  // row. Both have their middle at -7.5, so the box grows evenly up and down.
  EXPECT_EQ(strip->box->rect().top, -42.0f);
  EXPECT_EQ(strip->box->rect().bottom, 27.0f);

  // Rows 0 and 2 size the box for three but lay out two lines.
  const std::shared_ptr<widget::gradation_box_t> box = strip->box;
  strip->show_rows({{0, {{u"x", 10, 1}}}, {2, {{u"y", 10, 1}}}}, a, false);
  EXPECT_EQ(strip->box, box);  // the same row count keeps the box
  EXPECT_EQ(cells(), (std::vector<cell_t>{{1225, 40, u"x"}, {1225, 60, u"y"}}));

  strip->show_rows({{0, {{u"one", 10, 1}}}}, a, false);
  EXPECT_EQ(strip->box->rect().top, -22.0f);
  EXPECT_EQ(strip->box->rect().bottom, 7.0f);
}

class MoneyViewers : public Captions {
 protected:
  void SetUp() override
  {
    Captions::SetUp();
    // Set before any viewer is made, because a viewer shows the amount as soon as it exists.
    data::set_integer_value(3, 1000);
  }
};

TEST_F(MoneyViewers, APaymentShowsTheAmountTheChangeAndTheRestUntilItsHandleGoes)
{
  const auto viewer = pre_shared::make<dynamic_money_viewer_t>(*system, 0, true);
  EXPECT_EQ(strip_texts(), (std::vector<std::u16string>{u"1000", u"Money", u"", u"Change", u"", u"After"}));
  // Only announces a change: the minus sign becomes a colour, and the rest is worked out as 1000 -
  // 300 = 700. The stored money stays at 1000, as the change of 0 after it shows.
  std::shared_ptr<void> older = viewer->make_change(-300);
  EXPECT_EQ(strip_texts(),
            (std::vector<std::u16string>{u"1000", u"Money", u"[ffff796a]300", u"Change", u"[ffffc060]700", u"After"}));
  // The newest change is the one shown. The older is kept and shows again once this handle goes.
  std::shared_ptr<void> newer = viewer->make_change(0);
  EXPECT_EQ(strip_texts()[2], u"[ffffffff]0");
  EXPECT_EQ(strip_texts()[4], u"[ffffc060]1000");
  newer.reset();
  step();
  EXPECT_EQ(strip_texts()[2], u"[ffff796a]300");
  older.reset();
  step();
  EXPECT_EQ(strip_texts(), (std::vector<std::u16string>{u"1000", u"Money", u"", u"Change", u"", u"After"}));
  const std::vector<cell_t> row0 = {cells()[0], cells()[1]};
  EXPECT_EQ(row0, (std::vector<cell_t>{{1225, 40, u"1000"}, {1075, 40, u"Money"}}));
}

TEST_F(MoneyViewers, TheBarnShowsThePlayersYoukonBesideTheMoney)
{
  data::set_integer_value(4, 120);
  const auto viewer = pre_shared::make<dynamic_youkon_viewer_t>(*system);
  // Three rows of amount and label. The youkon columns join them only while a change handle lives.
  EXPECT_EQ(cells().size(), 6u);  // the money columns only
  const auto change = viewer->make_player_change(-50);
  const std::vector<cell_t> shown = cells();
  // The youkon cells come first because the strip is laid out from the right. The cell at index 2
  // is not compared.
  const std::vector<cell_t> row0 = {shown[0], shown[1], shown[3], shown[4]};
  EXPECT_EQ(row0,
            (std::vector<cell_t>{{1225, 40, u"120"}, {1135, 40, u"Youkon"}, {1095, 40, u"1000"}, {945, 40, u"Money"}}));
  std::vector<std::u16string> youkon_column;
  // All youkon amounts end at the right edge, so x = 1225 picks out that column: 120 held, 50
  // spent, 70 left.
  for (const cell_t& c : shown)
    if (c.x == 1225) youkon_column.push_back(c.text);
  EXPECT_EQ(youkon_column, (std::vector<std::u16string>{u"120", u"[ffff796a]50", u"[ffffc060]70"}));
}

TEST_F(MoneyViewers, EachKindReadsAndWritesItsOwnAmount)
{
  // The number chooses the source: 0 is the player's money, 1 a count of held items, and 2 a
  // script variable.
  const auto script = pre_shared::make<dynamic_money_viewer_t>(*system, 2, false);
  SetScriptVariable("TMP_KOTODAMA", 33);
  EXPECT_EQ(script->amount(), 33);
  script->set_amount(40);
  EXPECT_EQ(GetScriptVariable("TMP_KOTODAMA"), 40);

  const auto tokens = pre_shared::make<dynamic_money_viewer_t>(*system, 1, false);
  EXPECT_EQ(tokens->amount(), 0);
  tokens->set_amount(5);
  EXPECT_EQ(tokens->amount(), 0);  // never adds items

  const auto money = pre_shared::make<dynamic_money_viewer_t>(*system, 0, false);
  money->set_amount(750);
  EXPECT_EQ(data::get_integer_value(3), 750);
}

TEST_F(MoneyViewers, TheStaticYoukonViewerReadsNoYoukonFromAShortTable)
{
  // Four entries keep ids 0 to 3, so the money at id 3 can still be read while the youkon at id 4
  // lies past the end and has to count as 0.
  data::integer_section_get().resize(4);
  const auto viewer = pre_shared::make<static_youkon_viewer_t>(*system);
  EXPECT_EQ(strip_texts(), std::vector<std::u16string>{u"Money 1000  Youkon 0"});
}

}  // namespace
