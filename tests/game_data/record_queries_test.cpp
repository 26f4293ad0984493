/*
 * Checks the look-ups and small derivations made over tables of game records, such as which
 * capture, difficulty, floor or skills belong to a given key. Each test builds its own short table
 * with only the fields that matter set, passes it in and compares the answer. Several look-ups
 * return pointers or references into the table, so those tests compare addresses and must keep the
 * table alive.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "game_data/record_queries.h"

using namespace tobiro::data;
using namespace tobiro::info;

namespace {

unitinf_t unit(std::int32_t id, bool spoofer)
{
  unitinf_t u{};
  u.id = id;
  u.flags74 = spoofer ? 0x08 : 0x00;
  return u;
}

captureinf_t capture(std::int32_t id, std::int32_t result)
{
  captureinf_t c{};
  c.id = id;
  c.result_id = result;
  // Counting bytes instead of zeros let the later memcmp show that the rules were carried over
  // into a regrouped copy.
  for (std::size_t i = 0; i < sizeof c.rules; ++i) c.rules[i] = static_cast<std::uint8_t>(i + 1);
  return c;
}

difficultyinf_t difficulty(std::int32_t level)
{
  difficultyinf_t d{};
  d.level = level;
  return d;
}

floorinf_t floor(std::int32_t id, std::int32_t serial, std::uint8_t role = 0)
{
  floorinf_t f{};
  f.id = id;
  f.serial = serial;
  f.role = role;
  return f;
}

}  // namespace

TEST(RecordQueries, CaptureForUnitFollowsSpooferGroups)
{
  // Unit 203 is the group leader for result 207: same group, last digit 3. Because it is a
  // spoofer, captures 113 and 123 get result 203 in place of 207. Unit 303 also ends in 3 but is
  // no spoofer, so its capture stays as stored.
  const std::vector<unitinf_t> units = {unit(113, true), unit(115, true), unit(120, false),
                                        unit(123, true), unit(203, true), unit(303, false)};
  const std::vector<captureinf_t> captures = {capture(113, 207), capture(115, 207), capture(120, 5),
                                              capture(123, 207), capture(303, 207), capture(500, 9)};
  const auto same = [](const std::optional<captureinf_t>& a, const captureinf_t& b) {
    return a && std::memcmp(&*a, &b, sizeof b) == 0;
  };
  EXPECT_FALSE(capture_for_unit(units, captures, 600));
  // No unit record: the capture record of that id.
  EXPECT_TRUE(same(capture_for_unit(units, captures, 500), captures[5]));
  // Spoofers ending in 3 whose result's group leader is a spoofer: regrouped
  // copies, each keeping its own id after the other is asked for.
  const std::optional<captureinf_t> c = capture_for_unit(units, captures, 113);
  // Both results are held at once, so a look-up that reused one shared record would show 123 in
  // both.
  const std::optional<captureinf_t> d = capture_for_unit(units, captures, 123);
  ASSERT_TRUE(c && d);
  EXPECT_EQ(c->id, 113);
  EXPECT_EQ(c->result_id, 203);
  EXPECT_EQ(0, std::memcmp(c->rules, captures[0].rules, sizeof c->rules));
  EXPECT_EQ(d->id, 123);
  EXPECT_EQ(d->result_id, 203);
  // Spoofer ending in 5 and a non-spoofer: unchanged.
  EXPECT_TRUE(same(capture_for_unit(units, captures, 115), captures[1]));
  EXPECT_TRUE(same(capture_for_unit(units, captures, 303), captures[4]));
  EXPECT_TRUE(same(capture_for_unit(units, captures, 120), captures[2]));
}

TEST(RecordQueries, ItemCategory)
{
  struct Case {
    std::int32_t type, kind_bits, race, category;
  };
  // For type 7 the lowest set kind bit decides: 0x06 has bits 1 and 2 and gives 2. With 0x100,
  // none of the low five bits is set and the race decides, so 0x21000022 gives 3. The other races
  // step the same way, from 0x21000060 giving 9 to 0x21000064 giving 13.
  const Case cases[] = {
      {6, 0, 0, 6},
      {8, 0, 0, 7},
      {9, 0, 0, 8},
      {7, 0x01, 0, 1},
      {7, 0x06, 0, 2},
      {7, 0x10, 0, 5},
      {7, 0x100, 0x21000022, 3},
      {2, 0, 0x21000020, 1},
      {2, 0, 0x21000024, 5},
      {2, 0, 0x21000030, 7},
      {2, 0, 0x21000040, 8},
      {2, 0, 0x21000081, 8},
      {2, 0, 0x21000050, 6},
      {2, 0, 0x21000060, 9},
      {2, 0, 0x21000063, 12},
      {2, 0, 0x21000064, 13},
      {3, 0, 0, 13},
  };
  for (const auto& c : cases) {
    unitinf_t u{};
    u.type = c.type;
    u.kind_bits = c.kind_bits;
    u.race_id = c.race;
    EXPECT_EQ(item_category(u), c.category) << c.type << " " << std::hex << c.race;
  }
}

TEST(RecordQueries, DifficultyLookUp)
{
  const std::vector<difficultyinf_t> all = {difficulty(-2), difficulty(0), difficulty(3), difficulty(10)};
  // A missing level above zero falls back to the nearest lower record, so 5 gives 3 and 12 gives
  // 10. A missing negative level goes upwards instead: -1 gives 0 and -5 gives -2.
  const std::pair<std::int32_t, std::int32_t> cases[] = {{-1, 0}, {-5, -2}, {-2, -2}, {1, 0}, {5, 3}, {12, 10}, {0, 0}};
  for (const auto& [level, id] : cases) EXPECT_EQ(find_difficultyinf(all, level).level, id) << level;

  const std::vector<difficultyinf_t> sparse = {difficulty(3), difficulty(10)};
  // With no record below level 1, the answer is the last record, 10, although 3 is nearer.
  EXPECT_EQ(find_difficultyinf(sparse, 1).level, 10);
  // Addresses are compared to prove that the shared default record itself comes back, not a copy
  // with equal fields.
  EXPECT_EQ(&find_difficultyinf(sparse, 0), &default_difficultyinf());
  EXPECT_EQ(&find_difficultyinf({}, 4), &default_difficultyinf());
  for (float f : default_difficultyinf().factors) EXPECT_EQ(f, 1.0f);
}

TEST(RecordQueries, DifficultyStepValue)
{
  difficultyinf_t d{};
  d.steps1[0] = {5, 50};
  d.steps1[1] = {9, 90};
  d.steps2[0] = {2, -4};
  struct Case {
    std::int32_t table, key;
    std::int16_t expect;
  };
  // The first number of a step is the highest key it covers, and the first step that reaches the
  // key wins. Key 5 still gives 50, key 6 moves on to 90, and key 10 is past both steps, so the
  // caller's fallback of -1 is returned.
  const Case cases[] = {{1, 3, 50}, {1, 5, 50}, {1, 6, 90}, {1, 10, -1}, {2, 1, -4}, {2, 3, -1}};
  for (const auto& c : cases) EXPECT_EQ(difficulty_step_value(d, c.table, c.key, -1), c.expect);
}

TEST(RecordQueries, FloorBySerialOrIdAndBossFloor)
{
  const std::vector<floorinf_t> floors = {floor(1, 0x25000001), floor(2, 0x25000001), floor(3, 0x25000001, 3),
                                          floor(4, 0x25000002), floor(0x24FFFFFF, 0x25000003)};
  // 0x24FFFFFF is still looked up as a floor id, while the values from 0x25000001 up are taken as
  // serials. A serial shared by several floors gives the first of them in table order.
  const std::pair<std::int32_t, const floorinf_t*> cases[] = {
      {0x25000001, &floors[0]}, {0x25000002, &floors[3]}, {0x25000009, nullptr},
      {2, &floors[1]},          {0x24FFFFFF, &floors[4]}, {99, nullptr},
  };
  for (const auto& [id, rec] : cases) EXPECT_EQ(find_floorinf_by_id_or_serial(floors, id), rec) << std::hex << id;
  EXPECT_EQ(find_boss_floor(floors, 0x25000001), 3);
  // Floor 2 leads to its serial 0x25000001 first, and the search then covers all floors of that
  // serial. The answer is 0 when the serial has no such floor or the id is unknown.
  EXPECT_EQ(find_boss_floor(floors, 2), 3);
  EXPECT_EQ(find_boss_floor(floors, 0x25000002), 0);
  EXPECT_EQ(find_boss_floor(floors, 77), 0);
}

TEST(RecordQueries, MasterSkillWindows)
{
  masterinf_t m{};
  m.id = 7;
  m.entries[0] = {0x22000001, 5, 10, 1.0f};
  m.entries[1] = {0x22000002, 32767, 3, 1.0f};
  m.entries[2] = {0, 0, 32767, 1.0f};  // empty: never taken
  struct Case {
    std::int32_t level, rank;
    std::vector<std::int32_t> ids;
  };
  // The first entry is taken at levels 5 to 9: its lower bound is inclusive and its upper bound is
  // not. The second has 32767 as its first number and follows the rank here, being taken at 3 and
  // 9 but not at 0.
  const Case cases[] = {
      {4, 0, {}},  {5, 0, {0x22000001}}, {9, 0, {0x22000001}},
      {10, 0, {}}, {1, 3, {0x22000002}}, {7, 9, {0x22000001, 0x22000002}},
  };
  for (const auto& c : cases) {
    std::vector<std::int32_t> got;
    for (const auto& r : masterinf_skills_in_range(&m, c.level, c.rank)) {
      got.push_back(r.entry->skill_id);
      EXPECT_EQ(r.value, 0);
      EXPECT_EQ(r.enabled, 1);
    }
    EXPECT_EQ(got, c.ids) << c.level << "/" << c.rank;
  }
  EXPECT_TRUE(masterinf_skills_in_range(nullptr, 5, 0).empty());
}

TEST(RecordQueries, TargetFilter)
{
  struct Case {
    std::int32_t filter;
    std::uint8_t a, b;
    bool result;
  };
  // Bit 0 chooses the sense. When it is set, one matching test is enough to pass; when it is
  // clear, a match rejects. So with a equal to 1, filter 0x03 passes and 0x02 fails, and with a
  // equal to 0 it is the other way round.
  const Case cases[] = {
      {0x00, 0xFF, 0xFF, true},  {0x01, 0x00, 0x00, true},  // no test selected
      {0x03, 0x01, 0x00, true},  {0x03, 0x00, 0x00, false}, {0x03, 0x02, 0x00, false}, {0x02, 0x01, 0x00, false},
      {0x02, 0x00, 0x00, true},  // exclusion
      {0x05, 0x02, 0x00, true},  {0x09, 0x00, 0x01, true},  {0x11, 0x00, 0x02, true},  {0x21, 0x08, 0x00, true},
      {0x21, 0x00, 0x04, true},  {0x21, 0x04, 0x00, true},  {0x41, 0xFF, 0xFF, false},  // bit 6 alone selects nothing
      {0x1E, 0x00, 0x02, false}, {0x103, 0x01, 0x00, true},                             // only the low byte counts
  };
  for (const auto& c : cases)
    EXPECT_EQ(skill_target_filter(c.filter, c.a, c.b), c.result)
        << std::hex << c.filter << " " << int(c.a) << " " << int(c.b);
}

TEST(RecordQueries, StateByteClassAndHexText)
{
  EXPECT_EQ(state_byte_class(0xFF, 0x00), 0);
  EXPECT_EQ(state_byte_class(0x00, 0x01), 1);
  EXPECT_EQ(state_byte_class(0x00, 0x03), 2);
  EXPECT_EQ(hex_id_text(10), u"0x0000000a");
  // Negative ids are printed as their 32-bit pattern, padded to eight lower-case digits.
  EXPECT_EQ(hex_id_text(-1), u"0xffffffff");
  EXPECT_EQ(hex_id_text(0x25100008), u"0x25100008");
}

TEST(RecordQueries, SlotStateNamesWithoutTexts)
{
  // Values whose names are fixed, and values with no text at all.
  const std::pair<std::int32_t, const char16_t*> cases[] = {
      {-1, u"seal"},       {0, u"none"},        {2, u"weapon_not_use"}, {22, u"protect_not_use"},
      {10, u"0x0000000a"}, {-7, u"0xfffffff9"}, {40, u"0x00000028"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(slot_state_display_name(value), text) << value;
  EXPECT_EQ(id_display_name(0x26ABCDEF), u"0x26abcdef");
}

TEST(RecordQueries, SupersededSkillsAreDropped)
{
  // Each pair names the dropped skill first and the one replacing it second. Skill 9 is not in the
  // list, but the pair {1, 2} alone is enough to drop 1.
  const std::vector<removerinf_t> removers = {{1, 2}, {1, 9}, {3, 4}, {5, 6}};
  const skill_entry_t e1{1, 0, 0, 1}, e2{2, 0, 0, 1}, e3{3, 0, 0, 1}, e5{5, 0, 0, 1}, e6{6, 0, 0, 1};
  std::vector<skill_reference_t> list = {{&e1}, {&e3}, {&e2}, {&e5}, {&e6}};
  drop_superseded_skills(removers, list);
  std::vector<std::int32_t> ids;
  for (const auto& r : list) ids.push_back(r.entry->skill_id);
  // 1 goes (2 is there), 3 stays (no 4), 5 goes (6 is there).
  EXPECT_EQ(ids, (std::vector<std::int32_t>{3, 2, 6}));
}
