/*
 * Tests how font sets are built from a language record and how a face is picked from a list. The
 * fixture writes a small JSON file and loads it as a LocalizeInfoEx, from which build_font_sets
 * fills a font_sets_t. Each set is a block of four fonts, a regular and bold pair followed by a
 * second pair that can have a face of its own. The message and interface members point at sets
 * inside the same font_sets_t.
 */
#include "shell/font_sets.h"

#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using INTERNATIONAL::LocalizeInfoEx;

// Sets of a language record built from one language file of our own.
class FontSets : public ::testing::Test {
 protected:
  void SetUp() override { ::setenv("GAME_USER_ROOT", profile_.path().c_str(), 1); }
  void TearDown() override { ::unsetenv("GAME_USER_ROOT"); }
  // The extra text is placed right after the tag, so it must begin with a comma. Each call
  // overwrites the fixture's one language file.
  LocalizeInfoEx language(const std::string& font_json, const std::string& extra = "")
  {
    temp_folder::write(dir_.path() / "lang_t.json", R"({"1033": {"langid": 1033, "caption": "T", "tag": "en-US")" +
                                                        extra + R"(, "font": )" + font_json + "}}");
    return LocalizeInfoEx(dir_.path(), 1033);
  }
  temp_folder profile_;
  temp_folder dir_;
};

std::u16string face(const FontDesc& d) { return face_name_of(d.font); }

TEST_F(FontSets, DefaultsWithoutFaceListsUseTheOneListedFace)
{
  font_sets_t sets;
  const LocalizeInfoEx l = language(R"({"charset": 0})");
  build_font_sets(l, sets);
  // Fonts 0 and 1 are the regular and bold of the first quality, 2 and 3 the same weights in the
  // second.
  const int weights[] = {400, 700, 400, 700};
  const int qualities[] = {4, 4, 3, 3};
  for (int i = 0; i < 4; ++i) {
    const FontDesc& d = sets.proportional.block[i];
    EXPECT_EQ(face(d), u"Trebuchet MS");
    EXPECT_EQ(d.font.lfWeight, weights[i]);
    EXPECT_EQ(d.font.lfQuality, qualities[i]);
    EXPECT_EQ(d.font.lfPitchAndFamily, 34);
    EXPECT_EQ(d.flags, 3);
    EXPECT_EQ(d.font.lfHeight, 0);
  }
}

TEST_F(FontSets, FirstInstalledFaceIsChosen)
{
  const struct {
    std::vector<FontFace> faces;
    // When no face is installed the last one listed is taken, and an empty list gives an empty
    // name with weight 400.
    std::u16string expected;
  } cases[] = {
      {{{u"No Such Face Here", 400}, {u"DejaVu Sans", 400}}, u"DejaVu Sans"},
      {{{u"DejaVu Sans", 400}, {u"Noto Sans CJK JP", 400}}, u"DejaVu Sans"},
      {{{u"No Such Face Here", 400}}, u"No Such Face Here"},
      {{{u"No Such Face Here", 400}, {u"Another Missing Face", 400}}, u"Another Missing Face"},
      {{}, u""},
  };
  for (const auto& c : cases) EXPECT_EQ(first_installed_face(c.faces).face, c.expected);
  EXPECT_EQ(first_installed_face({}).weight, 400);
}

TEST_F(FontSets, BoldWeightsAreClamped)
{
  // Bold is the weight plus 300, held between 100 and 900: 800 gives 900 instead of 1100, and -500
  // gives 100 instead of -200. The regular font keeps its weight as given.
  const struct {
    int weight;
    int bold;
  } cases[] = {{800, 900}, {0, 300}, {-500, 100}, {400, 700}};
  for (const auto& c : cases) {
    const FontSetDesc set = build_font_set(0, 34, 3, {u"DejaVu Sans", c.weight}, {});
    EXPECT_EQ(set.block[0].font.lfWeight, c.weight);
    EXPECT_EQ(set.block[1].font.lfWeight, c.bold);
  }
}

TEST_F(FontSets, MonospaceSecondFaceAndSelectors)
{
  font_sets_t sets;
  const LocalizeInfoEx l = language(R"({"charset": 128, "monomessage": true, "monospace": ["DejaVu Sans Mono"],
      "monospace_wo_anti": [{"face": "Noto Sans Mono CJK JP", "weight": 500}], "condensed": []})");
  build_font_sets(l, sets);
  EXPECT_EQ(face(sets.monospace.block[0]), u"DejaVu Sans Mono");
  EXPECT_EQ(face(sets.monospace.block[2]), u"Noto Sans Mono CJK JP");
  // The second pair's bold starts from its own weight: 500 + 300 = 800.
  EXPECT_EQ(sets.monospace.block[3].font.lfWeight, 800);
  EXPECT_EQ(sets.monospace.block[0].font.lfCharSet, 128);
  EXPECT_EQ(sets.monospace.block[0].font.lfPitchAndFamily, 48);
  EXPECT_EQ(sets.message, &sets.monospace);
  EXPECT_EQ(sets.interface, &sets.condensed);

  font_sets_t plain;
  build_font_sets(language(R"({"monospace": ["DejaVu Sans Mono"]})"), plain);
  // Without a monospace_wo_anti list the second pair falls back to the monospace face.
  EXPECT_EQ(face(plain.monospace.block[2]), u"DejaVu Sans Mono");
  EXPECT_EQ(plain.message, &plain.proportional);
}

TEST_F(FontSets, EmptyListGivesEmptyFaceAndLongNamesAreCut)
{
  const FontSetDesc empty = make_font_set(128, 34, 3, {});
  for (const FontDesc& d : empty.block) EXPECT_EQ(face(d), u"");
  // lfFaceName holds 32 characters including the terminator, so a name of 40 is cut to 31.
  const FontSetDesc cut = build_font_set(0, 0, 0, {std::u16string(40, u'x'), 400}, {});
  EXPECT_EQ(face(cut.block[0]), std::u16string(31, u'x'));
  EXPECT_EQ(face(GetDefaultFontInfo()->block[0]), u"Arial");
  EXPECT_EQ(GetDefaultFontInfo()->block[0].font.lfCharSet, 0);
}

}  // namespace
