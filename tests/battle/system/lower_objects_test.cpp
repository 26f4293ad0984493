// Traps and items lying on the floor: their names, what they write and
// how a saved one reads back.
#include <gtest/gtest.h>

#include <climits>
#include <deque>

#include "battle/kit/battle_fixture.h"
#include "battle/system/lower_objects.h"
#include "foundation/utf_text.h"
#include "game_data/tdx_fixture.h"
#include "tlib/tdx_value.h"
#include "tlib/tdx_writer.h"

namespace tobiro::battle {
namespace {

using namespace battle_kit;

// Builds traps, items and plain objects without a battle, writes them as tdx groups and restores
// them from the parsed bytes. Saving goes through the same parser as the hand-made documents, so
// both kinds of input reach restore_lower in the same form. The fixture keeps all bytes and parsed
// values until the test ends, which lets the helpers hand out references.
class LowerObjects : public BattleFixture {
 protected:
  void SetUp() override
  {
    BattleFixture::SetUp();
    stone = data::find_unitinf(object_type_2);
    pit = data::find_unitinf(trap_counted);
    herb = data::find_unitinf(item_herb);
  }

  // Writes the object into a group, finishes it to bytes and parses those, so the tests look at
  // what a load would see and not at the writer's state.
  const tdx_value_t& saved(const lower_t& object)
  {
    tdx_writer_t g = tdx_writer_begin_object();
    object.save(g);
    std::vector<std::uint8_t> bytes;
    g.finish(bytes);
    return parse(std::move(bytes));
  }
  // Stores the bytes before parsing, so the cursor runs over the kept buffer and not over the
  // argument, which is gone on return. The end pointer is taken from that same buffer.
  const tdx_value_t& parse(std::vector<std::uint8_t> bytes)
  {
    buffers.push_back(std::move(bytes));
    tdx_cursor cursor = buffers.back().data();
    parsed.push_back(tdx_parse(cursor, buffers.back().data() + buffers.back().size(), false));
    return parsed.back();
  }
  // Lists the member names in stored order, so comparing them checks the order of writing too. A
  // value that is not an object gives an empty list.
  static std::vector<std::string> keys(const tdx_value_t& group)
  {
    std::vector<std::string> out;
    if (const tdx_object_t* object = group.object())
      for (const tdx_member_t& m : *object) out.emplace_back(m.key);
    return out;
  }
  std::shared_ptr<lower_t> restore(const tdx_value_t& group, const info::unitinf_t& record)
  {
    return restore_lower(nullptr, counter, record, group);
  }

  const info::unitinf_t* stone = nullptr;
  const info::unitinf_t* pit = nullptr;
  const info::unitinf_t* herb = nullptr;
  std::int32_t counter = 9;
  // Deques, because push_back leaves references to earlier elements valid; a vector could move
  // them when a test parses a second document.
  std::deque<std::vector<std::uint8_t>> buffers;
  std::deque<tdx_value_t> parsed;
};

TEST_F(LowerObjects, ATrapShowsTheTurnsItHasLeftInItsName)
{
  EXPECT_EQ(u16_to_utf8(make_trap(nullptr, counter, *pit, {1, 1}, 0, false, 3)->default_name()), "Pit(3)");
  // trap_lasts marks a trap without a count, so the name carries no number.
  EXPECT_EQ(u16_to_utf8(make_trap(nullptr, counter, *pit, {1, 1}, 0, false, trap_lasts)->default_name()), "Pit");
}

TEST_F(LowerObjects, EachClassWritesOnlyWhatDiffersAndReadsItBack)
{
  // The members that every class writes. Anything beyond these must differ from its default.
  const std::vector<std::string> base{"unit", "race", "x", "z"};
  {
    const auto trap = make_trap(nullptr, counter, *pit, {3, 4}, 0, false, trap_lasts);
    const tdx_value_t& group = saved(*trap);
    EXPECT_EQ(keys(group), base) << "a fresh trap";
    const auto back = std::dynamic_pointer_cast<ltrap_t>(restore(group, *pit));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->cell, (horizontal_t<int>{3, 4}));
    EXPECT_EQ(back->no, 0);
    EXPECT_FALSE(back->ext);
    EXPECT_EQ(back->rem, trap_lasts);
    EXPECT_NE(back->id, trap->id) << "a restored object has a new id";
  }
  {
    // Here all three optional members differ from their defaults and are written. The x of 0 is
    // written as well, so leaving out defaults does not extend to the cell.
    const auto trap = make_trap(nullptr, counter, *pit, {0, 7}, -2147483647, true, 2);
    const tdx_value_t& group = saved(*trap);
    EXPECT_EQ(keys(group), (std::vector<std::string>{"unit", "race", "x", "z", "no", "ext", "rem"}));
    const auto back = std::dynamic_pointer_cast<ltrap_t>(restore(group, *pit));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->no, -2147483647);
    EXPECT_TRUE(back->ext);
    EXPECT_EQ(back->rem, 2);
  }
  {
    EXPECT_EQ(keys(saved(*make_item(nullptr, counter, *herb, {2, 2}, data::item_t{}))), base) << "no item";
    // Three herbs with a second constructor argument of 2, so equals() has more than the kind to
    // compare after the round trip.
    data::item_t three(herb, 2);
    three.set_count(3);
    const tdx_value_t& group = saved(*make_item(nullptr, counter, *herb, {2, 2}, three));
    EXPECT_EQ(keys(group), (std::vector<std::string>{"unit", "race", "x", "z", "item"}));
    const auto back = std::dynamic_pointer_cast<litem_t>(restore(group, *herb));
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->item.equals(three));
  }
  {
    const tdx_value_t& group = saved(*make_lower(nullptr, counter, *stone, {5, 1}));
    EXPECT_EQ(keys(group), base);
    const std::shared_ptr<lower_t> back = restore(group, *stone);
    ASSERT_NE(back, nullptr);
    // The record decides the class on restore: a stone must come back as neither a trap nor an
    // item.
    EXPECT_EQ(dynamic_cast<ltrap_t*>(back.get()), nullptr);
    EXPECT_EQ(dynamic_cast<litem_t*>(back.get()), nullptr);
    EXPECT_EQ(back->cell, (horizontal_t<int>{5, 1}));
  }
}

TEST_F(LowerObjects, SavedMembersOfOtherShapesReadAsFarAsTheyCan)
{
  using fixture::tv;
  struct case_t {
    const char* what;
    tv no;
    std::int32_t expected;
  };
  // Digits in a string are read as a number and 12.9 loses its fraction to become 12. Other text
  // and an array give 0 without failing the restore.
  for (const case_t& c : {case_t{"digits", tv("12"), 12},
                          {"a real", tv(12.9), 12},
                          {"a small int", tv(-3), -3},
                          {"text", tv("pit"), 0},
                          {"an array", tv(fixture::tv_array{tv(5)}), 0}}) {
    // The document has neither rem nor a cell, so those fall back to trap_lasts and 0,0. Its ext
    // is text, which reads as false even though it says "yes".
    const auto back = std::dynamic_pointer_cast<ltrap_t>(
        restore(parse(fixture::document(fixture::tv_object{{"no", c.no}, {"ext", tv("yes")}})), *pit));
    ASSERT_NE(back, nullptr) << c.what;
    EXPECT_EQ(back->no, c.expected) << c.what;
    EXPECT_FALSE(back->ext) << c.what;
    EXPECT_EQ(back->rem, trap_lasts) << c.what;
    EXPECT_EQ(back->cell, (horizontal_t<int>{0, 0})) << c.what;
  }

  // Items from a save are outside input: an unknown kind or an empty stack
  // leaves the object lying empty.
  for (const tv& item :
       {tv(fixture::tv_array{tv(987654), tv(0), tv(1)}), tv(fixture::tv_array{tv(item_herb), tv(0), tv(0)}), tv(17)}) {
    const auto back = std::dynamic_pointer_cast<litem_t>(
        restore(parse(fixture::document(fixture::tv_object{{"item", item}})), *herb));
    ASSERT_NE(back, nullptr);
    // The object itself is still restored; only its item is dropped, and id 0 stands for no item.
    // The three inputs are an unknown kind, a count of 0 and a number in place of the array.
    EXPECT_EQ(back->item.id, 0);
  }
}

}  // namespace
}  // namespace tobiro::battle
