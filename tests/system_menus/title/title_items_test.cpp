// The title's items: records, the cells they make on a page, the seen
// conditions, the batch of EndAddTitleItem and the animation records.
#include <cstring>

#include "platform/little_endian.h"
#include "system_menus/title/gallery_data.h"
#include "system_menus/title/title_item_draw.h"
#include "system_menus/title/title_items.h"
#include "title_fixture.h"

namespace {

class TitleItemsTest : public TitleTest {};

// Decide starts at 10 so that each cell's value shows its index, while cancel has no value. The
// seen condition and page filter keep their defaults.
title_item_record Grid(int32_t arrangement, int32_t a, int32_t b, int32_t max_cells)
{
  title_item_record r;
  r.arrangement = arrangement;
  r.count_a = a;
  r.count_b = b;
  r.max_cells = max_cells;
  r.decide = 10;
  r.cancel = -1;
  return r;
}

// Keeps the cells in layout order, so a comparison checks the order as well as the places.
std::vector<std::pair<int32_t, int32_t>> Places(const std::vector<title_cell>& cells)
{
  std::vector<std::pair<int32_t, int32_t>> places;
  for (const title_cell& c : cells) places.emplace_back(c.column, c.row);
  return places;
}

// Lays out one record: id, states, start, duration, elapsed, kind, easing and reverse in the first
// 32 bytes, then four floats. Floats go through their bit pattern, so they are stored
// little-endian like the integers.
std::string AnimationRecord(uint32_t id, int32_t states, float start, float duration, float elapsed, int32_t kind,
                            int32_t easing, int32_t reverse, std::array<float, 4> values)
{
  std::string bytes(kTitleAnimationRecordSize, '\0');
  auto* p = reinterpret_cast<uint8_t*>(bytes.data());
  const auto put_float = [](uint8_t* at, float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, 4);
    store_le32(at, bits);
  };
  store_le32(p, id);
  store_le32(p + 4, static_cast<uint32_t>(states));
  put_float(p + 8, start);
  put_float(p + 12, duration);
  put_float(p + 16, elapsed);
  store_le32(p + 20, static_cast<uint32_t>(kind));
  store_le32(p + 24, static_cast<uint32_t>(easing));
  store_le32(p + 28, static_cast<uint32_t>(reverse));
  for (int k = 0; k < 4; ++k) put_float(p + 32 + 4 * k, values[k]);
  return bytes;
}

// Fills the struct directly, without the parser; id and start keep their defaults, and by default
// the record serves the normal state alone.
title_animation Animation(int32_t kind, float elapsed, float duration, std::array<float, 4> values, int32_t easing = 1,
                          int32_t reverse = 0, int32_t states = 1)
{
  title_animation a;
  a.kind = kind;
  a.elapsed = elapsed;
  a.duration = duration;
  a.easing = easing;
  a.reverse = reverse;
  a.states = states;
  std::copy(values.begin(), values.end(), a.values);
  return a;
}

}  // namespace

TEST_F(TitleItemsTest, ArrangementsPlaceTheCells)
{
  using places = std::vector<std::pair<int32_t, int32_t>>;
  EXPECT_EQ(Places(LayOutTitleCells(Grid(1, 2, 3, 99), -1)), (places{{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}, {1, 2}}))
      << "arrangement 1: A across, B down";
  // In arrangement 2 the B count runs fastest, so the first column is filled before the second
  // begins.
  EXPECT_EQ(Places(LayOutTitleCells(Grid(2, 2, 3, 99), -1)), (places{{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}}));
  // In arrangement 3 the first cell stands alone at the origin and all the others share column 1,
  // row 1.
  EXPECT_EQ(Places(LayOutTitleCells(Grid(3, 2, 2, 99), -1)), (places{{0, 0}, {1, 1}, {1, 1}, {1, 1}}));
  EXPECT_EQ(Places(LayOutTitleCells(Grid(0, 1, 2, 99), -1)), (places{{0, 0}, {0, 0}}));
  // Two by three would make six cells; the maximum cuts them to four.
  EXPECT_EQ(LayOutTitleCells(Grid(1, 2, 3, 4), -1).size(), 4u) << "at most the maximum";

  const std::vector<title_cell> cells = LayOutTitleCells(Grid(1, 3, 1, 99), -1);
  ASSERT_EQ(cells.size(), 3u);
  // The third cell has index 2, so it takes 10 + 2.
  EXPECT_EQ(cells[2].decide, 12);
  EXPECT_EQ(cells[2].cancel, -1) << "no value stays none";
  EXPECT_EQ(cells[2].entry, -1) << "no seen condition, no entry";
}

TEST_F(TitleItemsTest, SeenConditionsPickCellsByTheirEntry)
{
  // Four entries but three flag bytes: rain lies beyond the table and counts as unseen. The star
  // entry has a set flag, yet neither condition picks it.
  Gallery().entries = {"sun", "moon", "*star", "rain"};
  Gallery().flags = {1, 0, 1};
  title_item_record r = Grid(1, 5, 1, 99);
  r.decide = 0;
  // Condition 2 picks seen entries and condition 1 unseen ones. On page 1 the entries start at 0,
  // so sun is cell 0.
  r.seen_condition = 2;
  std::vector<title_cell> cells = LayOutTitleCells(r, 1);
  ASSERT_EQ(cells.size(), 1u);
  EXPECT_EQ(cells[0].entry, 0);
  EXPECT_EQ(cells[0].decide, 0);

  r.seen_condition = 1;
  cells = LayOutTitleCells(r, 1);
  ASSERT_EQ(cells.size(), 2u) << "moon, and rain without a flag byte";
  EXPECT_EQ(cells[0].entry, 1);
  EXPECT_EQ(cells[1].entry, 3);
  EXPECT_EQ(cells[0].decide, -1) << "unseen cells cannot be chosen";

  r.seen_condition = 2;
  r.cancel = 100;
  cells = LayOutTitleCells(r, 0);
  ASSERT_EQ(cells.size(), 1u);
  EXPECT_EQ(cells[0].entry, 0);
  // Cell 0 would be entry -1 and is skipped without renumbering, so sun keeps cell index 1 and
  // cancel becomes 100 + 1.
  EXPECT_EQ(cells[0].cancel, 101) << "on page 0 the entries start at -1: sun's cell is the second";
}

TEST_F(TitleItemsTest, PageFiltersSelectRecords)
{
  title_item_record r;
  struct Case {
    int32_t filter, page;
    bool applies;
  };
  // Filter 0 applies everywhere, a positive filter only on its own page, and a negative one on
  // every page but that. Page -1, no page, therefore passes -2 but not 2.
  const Case cases[] = {{0, -1, true},  {0, 3, true},   {2, 2, true},  {2, 1, false},
                        {2, -1, false}, {-2, 2, false}, {-2, 1, true}, {-2, -1, true}};
  for (const Case& c : cases) {
    r.page_filter = c.filter;
    EXPECT_EQ(TitleRecordOnPage(r, c.page), c.applies) << c.filter << " on " << c.page;
  }
}

TEST_F(TitleItemsTest, ABatchReplacesTheItemsOnlyWhenItAddedSome)
{
  CreateTitleState();
  title_state& state = *TitleState();
  // Added outside a batch, these play the part of the items already on the screen.
  for (int i = 0; i < 2; ++i) state.items.push_back(std::make_unique<title_item>());
  BeginAddTitleItems();
  EndAddTitleItems();
  EXPECT_EQ(state.items.size(), 2u) << "Begin without Add keeps the items";

  BeginAddTitleItems();
  auto fresh = std::make_unique<title_item>();
  fresh->decide = 7;
  fresh->screen = {10, 10, 50, 30};
  // The raw pointer is kept because the move empties fresh; it later proves that the very same
  // object survived.
  title_item* added = fresh.get();
  state.items.push_back(std::move(fresh));
  // Index 1 would lie past the end of the one-item list that the batch leaves, so EndAddTitleItems
  // must reset it.
  state.hover = 1;
  EndAddTitleItems();
  ASSERT_EQ(state.items.size(), 1u);
  EXPECT_EQ(state.items[0].get(), added);
  EXPECT_EQ(state.hover, -1);
  ASSERT_EQ(state.cursor.targets.size(), 1u) << "only items with a decide value are targets";
}

TEST_F(TitleItemsTest, AnimationRecordsWithAnUnknownCurveAreLeftOut)
{
  // Easing 22 is the last one accepted, 23 and -1 lie just outside, and the four bytes at the end
  // are no whole record.
  const std::string bytes = AnimationRecord(1, 1, 0, 1, 0, 1, 22, 0, {}) +
                            AnimationRecord(2, 1, 0, 1, 0, 1, 23, 0, {}) +
                            AnimationRecord(3, 1, 0, 1, 0, 1, -1, 0, {}) + "part";
  const std::vector<title_animation> parsed =
      ParseTitleAnimations(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  ASSERT_EQ(parsed.size(), 1u);
  EXPECT_EQ(parsed[0].id, 1u);
  EXPECT_EQ(parsed[0].easing, 22);
}

TEST_F(TitleItemsTest, AnimationsPoseTheItem)
{
  title_item item;
  // Move: 0.5 of 2 seconds is a quarter, so 40 gives 10 and -20 gives -5. Scale: halfway, squared
  // to 0.25, gives 1 + 2 * 0.25 = 1.5 and 1 - 0.5 * 0.25 = 0.875. Rotation: a quarter of one turn,
  // negated by reverse.
  item.animations = {Animation(1, 0.5f, 2.0f, {40, -20, 0, 0}), Animation(2, 1.0f, 2.0f, {3, 0.5f, 0, 0}, 9),
                     Animation(3, 1.0f, 4.0f, {1, 0, 0, 0}, 1, 1), Animation(4, 2.0f, 2.0f, {0.5f, 0, 1, 0.5f}, 1, 1)};
  const title_pose pose = EvaluateTitleAnimations(item, kTitleNormal);
  EXPECT_FLOAT_EQ(pose.offset[0], 10.0f) << "a quarter of the way";
  EXPECT_FLOAT_EQ(pose.offset[1], -5.0f);
  EXPECT_FLOAT_EQ(pose.scale[0], 1.5f) << "the square curve at 0.5";
  EXPECT_FLOAT_EQ(pose.scale[1], 0.875f);
  EXPECT_FLOAT_EQ(pose.turns, -0.25f) << "a reversed rotation runs the other way";
  EXPECT_FLOAT_EQ(pose.colour[0], 1.0f) << "a reversed colour at its end is back at 1";
  EXPECT_FLOAT_EQ(pose.colour[3], 1.0f);

  const title_pose selected = EvaluateTitleAnimations(item, kTitleSelected);
  EXPECT_FLOAT_EQ(selected.offset[0], 0.0f) << "the records serve the normal drawing only";
}

TEST_F(TitleItemsTest, TheFirstUnfinishedRecordOfARunIsInForce)
{
  title_item item;
  // The first move stands at its end but is not yet marked finished, so it still gives its full
  // offset of 10.
  item.animations = {Animation(1, 1.0f, 1.0f, {10, 0, 0, 0}), Animation(1, 0.0f, 2.0f, {0, 20, 0, 0}),
                     Animation(2, 1.0f, 2.0f, {2, 2, 0, 0})};
  item.animations[1].start = 1.0f;
  title_pose pose = EvaluateTitleAnimations(item, kTitleHover);
  EXPECT_FLOAT_EQ(pose.offset[0], 10.0f);
  EXPECT_FLOAT_EQ(pose.offset[1], 0.0f) << "the second move waits behind the first";

  // A duration of 0 marks a finished record. The waiting move's clock runs too, but 0.25 is short
  // of its start at 1. The scale is a run of its own and goes on: 1.25 of 2 seconds gives 1 +
  // 0.625.
  AdvanceTitleAnimations(item, 0.25);
  EXPECT_FLOAT_EQ(item.animations[0].duration, 0.0f) << "reached its end: finished";
  EXPECT_FLOAT_EQ(item.animations[1].elapsed, 0.25f);
  pose = EvaluateTitleAnimations(item, kTitleHover);
  EXPECT_FLOAT_EQ(pose.offset[0], 0.0f);
  EXPECT_FLOAT_EQ(pose.offset[1], 0.0f) << "the second move has not started yet";
  EXPECT_FLOAT_EQ(pose.scale[0], 1.625f);

  // The second move's clock reaches 2.0, one second past its start; that is half its duration, so
  // 20 gives 10.
  AdvanceTitleAnimations(item, 1.75);
  pose = EvaluateTitleAnimations(item, kTitleHover);
  EXPECT_FLOAT_EQ(pose.offset[1], 10.0f);
  AdvanceTitleAnimations(item, 5.0);
  pose = EvaluateTitleAnimations(item, kTitleHover);
  EXPECT_FLOAT_EQ(pose.offset[1], 0.0f) << "every record finished: back in place";
  EXPECT_FLOAT_EQ(pose.scale[0], 1.0f);
}

TEST_F(TitleItemsTest, CountsFromTheDataCannotRunAway)
{
  EXPECT_TRUE(LayOutTitleCells(Grid(1, 0, 2147483647, 2147483647), -1).empty()) << "no inner cells: no outer loop";
  // However large the counts and the maximum, one record makes no more than 4096 cells.
  EXPECT_EQ(LayOutTitleCells(Grid(2, 2147483647, 2147483647, 2147483647), -1).size(), 4096u);
  title_item_record r = Grid(1, 3, 1, 3);
  r.decide = 2147483647;
  // Cell 1 adds 1 to the largest 32-bit value and gets the smallest, spelled as a difference
  // because its positive literal does not fit an int.
  EXPECT_EQ(LayOutTitleCells(r, -1)[1].decide, -2147483647 - 1) << "values wrap as 32-bit sums";
}
