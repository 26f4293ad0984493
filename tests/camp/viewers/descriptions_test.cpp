// The description builders: plain rows, number keys, counted lines, the
// flattening pattern, items, their passive lines and skill effect lines.
#include <gtest/gtest.h>

#include <cmath>

#include "game_data/record_queries.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/item_record.h"
#include "game_data/store/shortcut_entries.h"
#include "game_data/store/value_tables.h"
#include "camp/viewers/description_basics.h"
#include "camp/viewers/flatten_text.h"
#include "camp/viewers/item_description.h"
#include "camp/viewers/item_passive_lines.h"
#include "camp/data/camp_io.h"
#include "camp/viewers/skill_description.h"
#include "viewer_world.h"

using namespace tobiro;
using namespace tobiro::camp;

namespace {

class Descriptions : public CampViewers {
 protected:
  // The default appraisal of 2 gives a fully described item; passing 1 gives the unidentified
  // form, which hides most lines.
  static data::item_t make(std::int32_t id, std::int32_t appraisal = 2)
  {
    return data::item_t(data::find_unitinf(id), appraisal);
  }
  // The texts at one position of the content.
  static std::vector<std::u16string> at(const std::vector<text_t>& all, double x, std::int32_t line)
  {
    // Positions are compared exactly, and matches keep the order of the content, so an expected
    // vector also fixes how many texts share the spot.
    std::vector<std::u16string> out;
    for (const text_t& t : all)
      if (t.x == x && t.line == line) out.push_back(t.text);
    return out;
  }
};

TEST_F(Descriptions, ShortcutKeysListTheCurrentPlayersSlotsWithTheTenthAsZero)
{
  // The same key goes into the first and last slot of block 1, the block read while integer 0 is
  // 20. Index 0 is shown as 1 and index 9 as 0, joined by text 16 and wrapped by text 138 into "
  // [1, 0]". With integer 0 at 10 the key is not found, and the result is nullopt rather than
  // empty brackets.
  const data::shortcut_key_t key{viewer_world::herbs, 0};
  auto& block = data::shortcut_section_get();
  block[1][0] = data::pack_shortcut(key);
  block[1][9] = data::pack_shortcut(key);
  data::set_integer_value(0, 20);
  EXPECT_EQ(shortcut_key_text(key), u" [1, 0]");
  data::set_integer_value(0, 10);
  EXPECT_EQ(shortcut_key_text(key), std::nullopt);
  EXPECT_EQ(shortcut_key_text({}), std::nullopt);
}

TEST_F(Descriptions, CountedLinesKeepTheirFirstPlaceAndJoinWithSeparators)
{
  // The second A raises the count of the first entry instead of adding a third one. The join then
  // writes each entry as often as it was counted, so both A's stand together before B although B
  // was added between them. Text 222 opens the result and text 223 separates the items.
  description_lines_t lines;
  for (const char16_t* t : {u"A", u"B", u"A", u""}) lines.add(t);
  ASSERT_EQ(lines.entries().size(), 2u);
  EXPECT_EQ(lines.entries()[0].text, u"A");
  EXPECT_EQ(lines.entries()[0].count, 2u);
  EXPECT_EQ(lines.entries()[1].count, 1u);
  EXPECT_EQ(lines.join(), u"<A|A|B");
}

TEST_F(Descriptions, ARowTextGivesItsCaptionAndItsDescription)
{
  const std::vector<text_t> both = {{0.0, 1, -1, u"Leave"}, {0.0, 5, -1, u"Leave this place."}};
  EXPECT_EQ(texts(describe_text_id(balloon(), 43)), both);
  const std::vector<text_t> caption_only = {{0.0, 1, -1, u"Buy"}};
  EXPECT_EQ(texts(describe_text_id(balloon(), 45)), caption_only);
}

TEST_F(Descriptions, FlatteningReplacesEveryMatchAndABadPatternChangesNothing)
{
  // The pattern is text 168, which matches a whole run of line breaks and slashes. The four
  // characters between two and three therefore become one space, not four.
  EXPECT_EQ(flatten_text(u"one/two\r\n\r\nthree"), u"one two three");
  EXPECT_EQ(flatten_text(u"plain"), u"plain");
  // This pattern has an unclosed bracket. The flattener must still be constructible and hand its
  // input back unchanged, slash included.
  const text_flattener_t broken(u"([unclosed");
  EXPECT_EQ(broken.apply(u"a/b"), u"a/b");
  const text_flattener_t absent(u"");
  EXPECT_EQ(absent.apply(u"a b"), u"a b");
}

TEST_F(Descriptions, AnUnidentifiedItemShowsItsCaptionAndFooterOnly)
{
  const std::vector<text_t> all = texts(describe_item(balloon(), make(viewer_world::sword, 1), 0, 43));
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].line, 1);
  EXPECT_EQ(all[0].text.find(u"Blade"), std::u16string::npos);
  EXPECT_EQ(all[1], (text_t{2.0, 17, -1, u"Leave"}));
}

TEST_F(Descriptions, AStackShowsItsLimitBelowTheStatsLine)
{
  const std::vector<text_t> herbs = texts(describe_item(balloon(), make(viewer_world::herbs), 0, 0));
  EXPECT_EQ(at(herbs, 2.0, 13), std::vector<std::u16string>{u"Atk12"});
  EXPECT_EQ(at(herbs, 2.0, 17), std::vector<std::u16string>{u"max 99"});
  const std::vector<text_t> single = texts(describe_item(balloon(), make(viewer_world::single), 0, 0));
  EXPECT_TRUE(at(single, 2.0, 17).empty());
}

TEST_F(Descriptions, AWeaponLineShowsItsLevelAndBaseAndTheirPreview)
{
  // The plain line reads total, base, level: 5 from the record plus level 20 gives 25. A third
  // argument of -1 previews a level change and switches to the longer format of text 212, where
  // the total becomes 5 + 20 - 1 = 24 and the change follows at the end, both in the colour
  // ff3f3f.
  data::item_t sword = make(viewer_world::sword);
  sword.level_or_rot.level = 20;
  EXPECT_EQ(at(texts(describe_item(balloon(), sword, 0, 0)), 2.0, 13), std::vector<std::u16string>{u"Atk=25,5,+20"});
  EXPECT_EQ(at(texts(describe_item(balloon(), sword, -1, 0)), 2.0, 13),
            std::vector<std::u16string>{u"Atk=[ff3f3f]24,5,20,[ff3f3f]-1"});
}

TEST_F(Descriptions, ProtectionShowsItsPercentBonusAndNoSaleValue)
{
  // The bonus comes from the second stat, 0.1, shown as 10%. The "Value" label stays even when
  // there is no amount, and dashes fill the number's place beside it.
  const data::item_t armour = make(viewer_world::armour);
  EXPECT_EQ(item_bonus_summary(armour), u"Def+10% ");
  const std::vector<text_t> all = texts(describe_item(balloon(), armour, 0, 0));
  EXPECT_EQ(at(all, 89.0, 17), std::vector<std::u16string>{u"----"});
  EXPECT_EQ(at(all, 81.0, 17), std::vector<std::u16string>{u"[3f7f3f]Value"});
}

TEST_F(Descriptions, PassiveLinesFollowTheirKindsRules)
{
  // Each offset picks the btPassive rows of one item. The sign picks "up" or "down" and the number
  // is printed without it: -0.15 with addend -3 gives "down 15%3". Case 3 differs from case 0 in
  // its target and gives no line, and case 7 lacks the addend that case 8 has. Case 4 has two
  // equal rows and counts 2, while the two rows of case 9 merge into one line. Cases 5 and 9 share
  // one text, but kind 62 repaints its colours to ff0000.
  struct case_t {
    std::int32_t offset;  // the item's id after the first passive item
    std::vector<std::pair<std::u16string, unsigned>> lines;
  } cases[] = {
      {0, {{u"up 15%", 1}}},      {1, {{u"down 15%3", 1}}},
      {2, {{u"up 4%", 1}}},       {3, {}},
      {4, {{u"twice", 2}}},       {5, {{u"weak [ff0000]x[] [ff0000]y", 1}}},
      {6, {{u"hurt anyone", 1}}}, {7, {}},
      {8, {{u"l253", 1}}},        {9, {{u"weak [00ff00]x[] [12345678]y", 1}}},
  };
  for (const case_t& c : cases) {
    description_lines_t lines;
    describe_item_passives(make(viewer_world::first_passive_item + c.offset), lines);
    std::vector<std::pair<std::u16string, unsigned>> got;
    for (const auto& e : lines.entries()) got.emplace_back(e.text, e.count);
    EXPECT_EQ(got, c.lines) << "case " << c.offset;
  }
}

TEST_F(Descriptions, EffectLinesShowNumbersMultipliersAndWordsAsTheRecordSays)
{
  // NaN stands for an absent second multiplier; a real one wraps the line, as in (x1.5)x2.
  const float nan = std::nanf("");
  struct case_t {
    float a, c, b;
    bool always, decimal;
    // With the first option set, the line falls back to a multiplier of 1 and drops the addend and
    // both given factors; with the second, the text 291 word goes in front.
    effect_line_options_t options;
    const char16_t* expected;
  } cases[] = {
      {5, 1.2f, nan, false, false, {}, u"[ff4020]W[]x120%+5"},
      {5, 1.0f, nan, false, false, {}, u"[ff4020]W[]+5"},
      {0, 1.0f, nan, false, false, {}, u"[ff4020]W[]x100%"},
      {5, 1.0f, nan, true, false, {}, u"[ff4020]W[]x100%+5"},
      {5, 1.2f, 3.0f, false, false, {true, false}, u"[ff4020]W[]x100%"},
      {5, 1.2f, 3.0f, false, true, {true, false}, u"[ff4020]W[]x1"},
      {0, 1.5f, 2.0f, false, true, {}, u"([ff4020]W[]x1.5)x2"},
      {-2, 0.0f, nan, false, false, {}, u"-2"},
      {0, 1.0f, nan, false, false, {false, true}, u"[037251]P[]x[ff4020]W[]x100%"},
  };
  // A multiplier of 1 is left out when an addend follows, unless always is set, but is kept when
  // it would be the only number. A multiplier of 0 leaves the addend alone, without the word: -2.
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const case_t& c = cases[i];
    // The multiplier c goes before b, matching the struct's field order a, c, b. The colour's top
    // byte is dropped, so 0xFFFF4020 prints as [ff4020].
    std::u16string line = format_effect_line(u"W", 0xFFFF4020u, c.a, c.c, c.b, c.always, c.decimal, c.options);
    EXPECT_EQ(line, c.expected) << "case " << i;
  }
}

TEST_F(Descriptions, AScrollShowsTheEffectOfItsSkillInTheRightColumn)
{
  // The line is built from the skill record's real_params, 1.2 and 5, giving x120%+5.
  const std::vector<text_t> all = texts(describe_item(balloon(), make(viewer_world::scroll), 0, 0));
  const std::vector<text_t> right = {{89.0, 1, 1, u"[ff4020]Def[]x120%+5"}};
  std::vector<text_t> got;
  for (const text_t& t : all)
    if (t.x == 89.0 && t.line == 1) got.push_back(t);
  EXPECT_EQ(got, right);
}

}  // namespace

namespace {

class SkillEffects : public CampViewers {
 protected:
  // Effect lines stand at x 89, so this filter leaves out the description on the left.
  std::vector<text_t> right_column(std::int32_t skill)
  {
    std::vector<text_t> out;
    for (const text_t& t : texts(describe_skill(balloon(), skill, {}, data::find_skillinf(skill))))
      if (t.x == 89.0) out.push_back(t);
    return out;
  }
};

TEST_F(SkillEffects, RepeatedLinesAreCountedAndAFreshLineEndsTheWalk)
{
  // Each skill's records continue under its id plus 0x00800000. Skill 1 has an attack line there
  // too, yet the count stays 2, not 3. Skill 2 has the repair line there, which is not reached.
  // Skill 3 goes through 0x10000005 and 0x10000006, which both give the attack line, before its
  // own repair record.
  const std::u16string attack = u"[ff4020]Def[]x100%", repair = u"[3f7f3f]Atk[]x100%";
  // Double weight: the first line already counts twice and ends the walk.
  EXPECT_EQ(right_column(0x10000001), (std::vector<text_t>{{89.0, 1, 1, u"(" + attack + u")x2"}}));
  // A line and then another: only the first.
  EXPECT_EQ(right_column(0x10000002), (std::vector<text_t>{{89.0, 1, 1, attack}}));
  // Two chains to the same line, then a direct record of another.
  EXPECT_EQ(right_column(0x10000003),
            (std::vector<text_t>{{89.0, 1, 1, u"(" + attack + u")x2"}, {89.0, 5, 1, repair}}));
}

// In a battle the gateway gives a deviltry skill's line; it stands under
// the description.
TEST_F(SkillEffects, TheBattlesDeviltryLineFollowsTheDescription)
{
  struct described_io : camp_io_t {
    wstring_t skill_text(std::int32_t, const info::skillinf_t* skill) override
    {
      described = skill;
      return wstring_t(std::u16string_view(u"Bold."));
    }
    wstring_t deviltry_text(const info::skillinf_t* skill) override
    {
      // Both conditions matter: the test turns battle on and later passes a null record while it
      // is still on.
      return battle && skill ? wstring_t(std::u16string_view(u"Costs 9 DP  ")) : wstring_t();
    }
    bool battle = false;
    const info::skillinf_t* described = nullptr;
  };
  const auto io = std::make_shared<described_io>();
  // The viewers ask through system->io, so the replacement must be in place before the first
  // description is built.
  system->io = io;
  const std::int32_t skill = 0x10000001;
  const auto left_column = [this](const info::skillinf_t* record) {
    std::vector<text_t> out;
    for (const text_t& t : texts(describe_skill(balloon(), skill, {}, record)))
      if (t.x == 2.0) out.push_back(t);
    return out;
  };
  EXPECT_EQ(left_column(data::find_skillinf(skill)).size(), 1u) << "outside a battle the description alone";
  io->battle = true;
  const std::vector<text_t> lines = left_column(data::find_skillinf(skill));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].text, u"Bold.");
  EXPECT_EQ(lines[1].text, u"Costs 9 DP  ");
  EXPECT_GT(lines[1].line, lines[0].line);
  EXPECT_EQ(io->described, data::find_skillinf(skill)) << "the description is asked with the record";
  // The remaining line is the description, since skill_text answers without looking at the record.
  EXPECT_EQ(left_column(nullptr).size(), 1u) << "no record, no line";
}

TEST_F(SkillEffects, APairSkillNamesItsPartner)
{
  // The partner's text may be at any index, so every part is compared. The record is null here,
  // which shows that the partner line does not depend on it.
  bool partner = false;
  for (const text_t& t : texts(describe_skill(balloon(), 0x13000001, {}, nullptr)))
    partner |= t == text_t{40.0, 1, -1, u"with nobody"};
  EXPECT_TRUE(partner);
}

}  // namespace
