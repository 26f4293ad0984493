/*
 * Feeds small JSON documents through the puppet definition loader and checks the records that come
 * out. Root keys select the kind, the names below them the puppet, and dotted keys its properties,
 * while the other keys name animations. Most cases look a puppet up again by its uppercase name,
 * since names are folded to uppercase on loading. The last test covers the lookup at play time,
 * which adds fallback animations to the table it is given.
 */
#include "puppet/anime_defs.h"

#include <cmath>
#include <variant>

#include <gtest/gtest.h>

#include "fake_puppet.h"

namespace tobiro::puppet {
namespace {

using testing::table_from_json;

// The lookup inserts what it does not find, so a wrong name yields a fresh record and failing
// expectations, not a crash.
const puppet_def_t& def_of(puppet_table_t& table, std::int32_t kind, const std::u16string& name)
{
  return table.find_or_insert(kind, name);
}

TEST(PuppetDefinitions, LowerAndUpperRootKeysMergeIntoOneKindAndTheLastSetsTheFlags)
{
  // The two knights differ in case only, in the root key and in the name. Their .l and .s values
  // come once as an array and once as a single value, and both forms must be accepted.
  auto table = table_from_json(R"({
    "m": {"Knight": {".l": ["HEAD", "R_HAND"], ".s": [0], "STAND": [[8, "STAND"]]}},
    "M": {"knight": {".l": "L_HAND", ".s": 1, "RUN": [[8, "RUN"]]}},
    "s": {"Slime": {"STAND": [[8, "STAND"]]}},
    "x": {"Odd": {"STAND": [[8, "STAND"]]}},
    "long": {"Ignored": {"STAND": [[8, "STAND"]]}}
  })");
  const puppet_def_t& knight = def_of(*table, kind_model, u"KNIGHT");
  // Merging appends: the second block's point follows the first block's two.
  EXPECT_EQ(knight.points, (std::vector<std::string>{"HEAD", "R_HAND", "L_HAND"}));
  EXPECT_EQ(knight.shadow_points, (std::vector<std::uint32_t>{0, 1}));
  EXPECT_EQ(knight.animations.size(), 2u);
  EXPECT_EQ(knight.model_flag, 0);  // "M" came last
  const puppet_def_t& slime = def_of(*table, kind_sprite, u"SLIME");
  // The lowercase "s" sets the sprite flag and leaves the model flag alone.
  EXPECT_EQ(slime.sprite_flag, 1);
  EXPECT_EQ(slime.model_flag, 0);
  EXPECT_EQ(table->kinds.count('x'), 1u);
  // The model, sprite and 'x' kinds. The root key "long" has more than one character and is
  // ignored.
  EXPECT_EQ(table->kinds.size(), 3u);
}

TEST(PuppetDefinitions, PartArraysReadTheirFieldsInArrayOrder)
{
  auto table = table_from_json(R"({"M": {"P": {
    "A": [[9, 2.0, "Walk"]],
    "B": [[26, 3, 0.25, "Attack"]],
    "C": [[22, 2, 0.3, 0.5]],
    "D": {".A": [[1, 0.5], [], 7, ["x"], [-2147483647, 1.0]]}
  }}})");
  const puppet_def_t& def = def_of(*table, kind_model, u"P");
  // at() throws on a missing animation or part, so a loading mistake ends the test here instead of
  // reading past the end.
  const auto part = [&](const char* anime, std::size_t i) { return def.animations.at(anime)->track->parts->at(i); };

  // The flag bits decide which fields follow. 9 is 8 + 1: bit 1 announces a length and bit 8 a
  // name.
  EXPECT_EQ(part("A", 0).flags, 9u);
  EXPECT_EQ(part("A", 0).length, 2.0);
  EXPECT_EQ(part("A", 0).name, "WALK");

  // 26 is 16 + 8 + 2: a count, a fade and a name. Bit 4 is clear, so no start is read and it stays
  // 0.
  EXPECT_EQ(part("B", 0).flags, 0x1Au);
  EXPECT_EQ(part("B", 0).count, 3);
  EXPECT_EQ(part("B", 0).fade, 0.25);
  EXPECT_EQ(part("B", 0).start, 0.0);
  EXPECT_EQ(part("B", 0).name, "ATTACK");

  // 22 is 16 + 4 + 2: a count, a fade and a start. The start comes after the fade although its bit
  // is lower.
  EXPECT_EQ(part("C", 0).count, 2);
  EXPECT_EQ(part("C", 0).fade, 0.3);
  EXPECT_EQ(part("C", 0).start, 0.5);
  EXPECT_TRUE(part("C", 0).name.empty());

  // Non-arrays, empty arrays and a first element that is no integer are
  // skipped; bit 31 is always clear.
  ASSERT_EQ(def.animations.at("D")->track->parts->size(), 2u);
  // -2147483647 is 0x80000001 as 32 bits; with bit 31 cleared, 1 is left.
  EXPECT_EQ(part("D", 1).flags, 1u);
}

TEST(PuppetDefinitions, LeadShiftsHoldAndStopAndANegativeLeadOnlyTurnsPositive)
{
  auto table = table_from_json(R"({"M": {"P": {
    "Cast": {".L": 0.5, ".H": 1.0, ".D": 2.0},
    "Back": {".L": -0.5, ".H": 1.0},
    "Tall": {".P": 2.0, ".H": "text"},
    "Plain": {".A": [[1, 1.0]]}
  }}})");
  const puppet_def_t& def = def_of(*table, kind_model, u"P");
  const anime_track_t& cast = *def.animations.at("CAST")->track;
  EXPECT_EQ(cast.lead, 0.5);
  // The lead of 0.5 is added to both times: 1.0 becomes 1.5 for the hold and 2.0 becomes 2.5 for
  // the stop.
  EXPECT_EQ(cast.hold, 1.5);
  EXPECT_EQ(cast.stop, 2.5);
  EXPECT_TRUE(cast.has_hold);
  const anime_track_t& back = *def.animations.at("BACK")->track;
  // The lead of -0.5 is stored as 0.5 but shifts nothing, so the hold stays at 1.0.
  EXPECT_EQ(back.lead, 0.5);
  EXPECT_EQ(back.hold, 1.0);
  // NaN marks a stop that was not given, so test it with isnan; a comparison with NaN is false.
  EXPECT_TRUE(std::isnan(back.stop));
  EXPECT_EQ(def.animations.at("TALL")->body_height, 2.0f);
  EXPECT_FALSE(def.animations.at("TALL")->track->has_hold);  // a text hold is ignored
  EXPECT_FALSE(def.animations.at("PLAIN")->track->has_hold);
}

TEST(PuppetDefinitions, AttachPropertiesDropTrailingNonesAndClearOnEmpty)
{
  auto table = table_from_json(R"({"M": {
    "A": {".a": [3, -1, 5, -1, -1], ".r": [-1, 4]},
    "B": {".a": [3], ".r": [1, 2, "swish", 2]},
    "C": {".a": [3], ".r": [1, 2]}, "c": {".a": [-1], ".r": [2]}
  }})");
  const puppet_def_t& a = def_of(*table, kind_model, u"A");
  ASSERT_TRUE(a.accessory_points);
  // The -1 in the middle stays as 0xFFFFFFFF, because dropping it would move 5 to another slot.
  // The two at the end carry no information and go.
  EXPECT_EQ(*a.accessory_points, (std::vector<std::uint32_t>{3, 0xFFFFFFFFu, 5}));
  ASSERT_TRUE(a.trail);
  // One end may be missing without the trail being dropped.
  EXPECT_EQ(a.trail->end_a, 0xFFFFFFFFu);
  EXPECT_EQ(a.trail->end_b, 4u);
  const puppet_def_t& b = def_of(*table, kind_model, u"B");
  // The array holds the two ends, then the optional texture and mode.
  ASSERT_TRUE(b.trail);
  EXPECT_EQ(b.trail->texture, u"swish");
  EXPECT_EQ(b.trail->mode, 2u);
  // "C" and "c" are one puppet: the later [-1] and [2] clear what "C" set.
  const puppet_def_t& c = def_of(*table, kind_model, u"C");
  EXPECT_FALSE(c.accessory_points);
  EXPECT_FALSE(c.trail);
}

TEST(PuppetDefinitions, MaterialStatesAreAnimatedSingleOrEmpty)
{
  auto table = table_from_json(
      R"({"M": {"P": {".f": ["Face", [["eye0", "eye1"], [[0.1, 0, 1], [0, 1], [0.2]]], "eye2", null, [1]]}}})");
  const puppet_def_t& def = def_of(*table, kind_model, u"P");
  ASSERT_TRUE(def.materials);
  EXPECT_EQ(def.materials->material, "Face");
  // Entries that cannot be used still take a place, so the state numbers match the positions in
  // the file.
  ASSERT_EQ(def.materials->states.size(), 4u);
  const auto* animated = std::get_if<material_def_t::animated_t>(&def.materials->states[0]);
  ASSERT_NE(animated, nullptr);
  EXPECT_EQ(animated->textures, (std::vector<std::u16string>{u"eye0", u"eye1"}));
  // The third step, [0.2], has a duration but no texture and is dropped.
  ASSERT_EQ(animated->steps.size(), 2u);
  EXPECT_EQ(animated->steps[0].duration, 0.1);
  EXPECT_EQ(animated->steps[0].texture, 0u);
  EXPECT_EQ(animated->steps[1].texture, 1u);
  EXPECT_EQ(std::get<std::u16string>(def.materials->states[1]), u"eye2");
  EXPECT_TRUE(std::holds_alternative<std::monostate>(def.materials->states[2]));
  EXPECT_TRUE(std::holds_alternative<std::monostate>(def.materials->states[3]));
}

TEST(PuppetDefinitions, AMissingDocumentGivesAnEmptyTable)
{
  EXPECT_TRUE(load_puppet_defs()->kinds.empty());
  // A document whose root is an array is treated like a missing one.
  auto table = table_from_json(R"([1, 2])");
  EXPECT_TRUE(table->kinds.empty());
}

TEST(PuppetDefinitions, UnknownNamesFallBackToAOnePartAnimationByPlayKind)
{
  auto table = table_from_json(R"({"M": {"": {"Guard": [[8, "GUARD_SET"]]}, "P": {"Run": {".P": 1.5}}}})");
  puppet_def_t& def = table->find_or_insert(kind_model, u"P");
  // The references are kept across further lookups, which may insert, so the table must not move
  // existing animations.
  const anime_inf_t& explicit_play = lookup_anime(*table, kind_model, def, "JUMP", false);
  const anime_inf_t& passive_play = lookup_anime(*table, kind_model, def, "JUMP", true);
  ASSERT_NE(&explicit_play, &passive_play);
  // 0x0A is 8 + 2, a name and a count, here a single run. The passive version has the name alone,
  // so the two need separate entries.
  EXPECT_EQ(explicit_play.track->parts->at(0).flags, 0x0Au);
  EXPECT_EQ(explicit_play.track->parts->at(0).count, 1);
  EXPECT_EQ(passive_play.track->parts->at(0).flags, 0x08u);
  EXPECT_EQ(passive_play.track->parts->at(0).name, "JUMP");
  EXPECT_EQ(&lookup_anime(*table, kind_model, def, "JUMP", false), &explicit_play);  // cached

  // The empty-named record lends its parts; an own animation without parts
  // borrows them too and keeps its own values.
  const anime_inf_t& guard = lookup_anime(*table, kind_model, def, "GUARD", false);
  EXPECT_EQ(guard.track->parts->at(0).name, "GUARD_SET");
  // The borrowed animation is stored with the puppet itself.
  EXPECT_EQ(def.animations.count("GUARD"), 1u);
}

}  // namespace
}  // namespace tobiro::puppet
