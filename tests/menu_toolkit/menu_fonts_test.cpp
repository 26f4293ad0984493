/*
 * Checks how a font kind and a request become a font description: GetFontSet() picks a set of four
 * blocks, and FontDescriptionFor() takes one block from it and adds the request's height and
 * flags.
 */
#include "menu_toolkit/menu_fonts.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class MenuFonts : public ::testing::Test {
 protected:
  // The language record comes from the (empty) program folder's defaults.
  void SetUp() override { ::setenv("GAME_USER_ROOT", ::testing::TempDir().c_str(), 1); }
};

TEST_F(MenuFonts, KindsOutsideTheTableServeMonospace)
{
  // Compares pointers, so a kind outside the table must return the very set of kind 1, not an
  // equal copy.
  for (int kind : {9, -1, 100}) EXPECT_EQ(menu2::GetFontSet(kind), menu2::GetFontSet(1));
  EXPECT_EQ(menu2::GetFontSet(1), GetMonospaceFontInfo());
  EXPECT_EQ(menu2::GetFontSet(0), GetDefaultFontInfo());
  EXPECT_EQ(menu2::GetFontSet(3)->block[0].font.lfPitchAndFamily, 18);
  EXPECT_EQ(menu2::GetFontSet(3)->block[0].flags, 3);
}

TEST_F(MenuFonts, RequestsPickTheirBlockAndKeepTheSetsLowFlags)
{
  const struct {
    bool bold, antialiased;
    // Bold adds 1 and the lack of antialiasing adds 2, so bold without antialiasing is block 3.
    int block;
  } cases[] = {{false, true, 0}, {true, true, 1}, {false, false, 2}, {true, false, 3}};
  for (const auto& c : cases) {
    menu2::SFontParam p;
    p.height = 20;
    p.kind = 2;
    p.bold = c.bold;
    p.antialiased = c.antialiased;
    p.flags = 0x100;
    const FontDesc d = menu2::FontDescriptionFor(p);
    const FontDesc& block = menu2::GetFontSet(2)->block[c.block];
    EXPECT_EQ(d.font.lfWeight, block.font.lfWeight);
    EXPECT_EQ(d.font.lfQuality, block.font.lfQuality);
    EXPECT_EQ(d.font.lfHeight, 20);
    // The set's own 3 is joined with the requested 0x100, giving 0x103.
    EXPECT_EQ(d.flags, 3 | 0x100);
  }
}

TEST_F(MenuFonts, AFontThatCannotOpenGivesNothing)
{
  // No text session and no device: nothing can be rasterised.
  menu2::SFontParam p;
  p.height = 20;
  EXPECT_EQ(menu2::GetFont(p), nullptr);
}

}  // namespace
