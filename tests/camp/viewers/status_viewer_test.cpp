// The status panel: its height, where each player's block stands, the
// comparison with proposed equipment, hidden numbers and the remark line.
#include <gtest/gtest.h>

#include "game_data/store/value_tables.h"
#include "camp/data/camp_io.h"
#include "camp/viewers/status_viewer.h"
#include "runtime/widget/font_text.h"
#include "runtime/widget/line_segment.h"
#include "viewer_world.h"

using namespace tobiro;
using namespace tobiro::camp;

namespace {

// Answers fixed statuses: stat 0 is 40, and the proposed item adds 3.
struct fixed_io : camp_io_t {
  status_t unit_status(std::int32_t, const item_t* entry, bool, std::uint32_t) override
  {
    status_t s;
    s.stats = {40, 7, 6, 5};
    if (entry) s.change = {3, 0, 0, 0};
    return s;
  }
  bool menu_enabled() override { return enabled; }
  bool enabled = true;
};

class StatusViewer : public CampViewers {
 protected:
  void SetUp() override
  {
    CampViewers::SetUp();
    system->io = io;
    viewer().rebuild();
  }
  status_viewer_t& viewer() { return *system->status_viewer; }
  struct label_t {
    float x, y;
    std::int32_t align;
    std::u16string text;
  };
  std::vector<label_t> labels()
  {
    std::vector<label_t> out;
    for (widget::font_text_t* t : text_widgets(*viewer().root))
      out.push_back({t->position().x, t->position().y, t->align_x(), t->text()});
    return out;
  }
  // The label with that text, or for a name the one ending with it (the
  // face icon's escape comes first).
  const label_t* find(const std::u16string& text)
  {
    static std::vector<label_t> kept;
    kept = labels();
    for (const label_t& l : kept)
      if (l.text == text || (l.text.starts_with(u"{") && l.text.ends_with(text))) return &l;
    return nullptr;
  }
  std::vector<widget::line_segment_t*> lines()
  {
    std::vector<widget::line_segment_t*> out;
    viewer().root->pass([&out](draw::node_t& n) {
      if (auto* l = dynamic_cast<widget::line_segment_t*>(&n)) out.push_back(l);
    });
    return out;
  }
  data::item_t item;
  std::shared_ptr<fixed_io> io = std::make_shared<fixed_io>();
};

TEST_F(StatusViewer, ThePanelGrowsWhenBothIntegers15And16AreSet)
{
  EXPECT_EQ(status_viewer_t::bottom_edge(), 517.0f);
  data::set_integer_value(15, 1);
  EXPECT_EQ(status_viewer_t::bottom_edge(), 517.0f);
  data::set_integer_value(16, 2);
  EXPECT_EQ(status_viewer_t::bottom_edge(), 547.0f);
}

TEST_F(StatusViewer, TheCurrentPlayerStandsOnTopAndASwitchSwapsTheBlocks)
{
  ASSERT_NE(find(u"}Aki"), nullptr);
  EXPECT_EQ(find(u"}Aki")->y, 57.0f);
  EXPECT_EQ(find(u"}Bea")->y, 237.0f);
  data::set_integer_value(0, 20);
  system->announce_player_switch();
  EXPECT_EQ(find(u"}Bea")->y, 57.0f);
  EXPECT_EQ(find(u"}Aki")->y, 237.0f);
  // A third heroine in charge has no block: the first stays on top and the
  // two blocks do not overlap.
  data::set_integer_value(0, 30);
  system->announce_player_switch();
  EXPECT_EQ(find(u"}Aki")->y, 57.0f);
  EXPECT_EQ(find(u"}Bea")->y, 237.0f);
}

TEST_F(StatusViewer, AGainShowsTheArrowAndTheNewValueBesideTheOldUntilTheTokensGo)
{
  status_viewer_t::change_list_t changes(nullptr);
  changes.entries[10] = {10, &item, 3, 1};
  status_viewer_t::tokens_t tokens = viewer().compare(changes);
  ASSERT_NE(find(u"[ff6ab5ff]->"), nullptr);
  const float row = 57.0f + 22.0f;  // the first stat row of the upper block
  EXPECT_EQ(find(u"[ff6ab5ff]->")->x, 119.0f);
  EXPECT_EQ(find(u"[ff6ab5ff]->")->y, row);
  EXPECT_EQ(find(u"[ff6ab5ff]43")->x, 170.0f);
  EXPECT_EQ(find(u"[ff6ab5ff]43")->align, 1);
  EXPECT_EQ(find(u"40")->x, 94.0f);
  EXPECT_EQ(find(u"40")->y, row);

  tokens.reset();
  EXPECT_NE(find(u"[ff6ab5ff]->"), nullptr);  // until the next step
  step();
  EXPECT_EQ(find(u"[ff6ab5ff]->"), nullptr);
  EXPECT_NE(find(u"40"), nullptr);
}

TEST_F(StatusViewer, BlockedMenusHideTheNumbersAndTheComparison)
{
  io->enabled = false;
  status_viewer_t::change_list_t changes(nullptr);
  changes.entries[10] = {10, &item, 3, 1};
  const status_viewer_t::tokens_t tokens = viewer().compare(changes);
  EXPECT_EQ(find(u"[ff6ab5ff]->"), nullptr);
  EXPECT_EQ(find(u"40"), nullptr);
  EXPECT_NE(find(u"??"), nullptr);
}

TEST_F(StatusViewer, ARemarkUnderlinesItsRowInBothBlocksWhileHeld)
{
  auto remark = viewer().remark(1);
  const std::vector<widget::line_segment_t*> drawn = lines();
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0]->start.y, 57.0f + 22.0f + 20.0f + 9.0f);  // 8.5 below the row, to even
  EXPECT_EQ(drawn[0]->end.x - drawn[0]->start.x, 246.0f);
  remark.reset();
  EXPECT_TRUE(lines().empty());
}

TEST_F(StatusViewer, AChangeListForAnythingButEquipmentComparesAgainstNothing)
{
  status_viewer_t::change_list_t changes(&item);
  EXPECT_EQ(changes.slot, 3);
  for (const auto& [unit, entry] : changes.entries) EXPECT_EQ(entry.item, nullptr) << unit;
}

}  // namespace
