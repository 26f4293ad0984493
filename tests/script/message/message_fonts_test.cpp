/*
 * Tests font description matching, the cache of opened message fonts and the key repeat timer. The
 * cache test works on bare D3DFont objects that carry just a description, and passes a callback
 * that notes which fonts the cache closes, in order. That list is global, so the test empties it
 * first.
 */
#include "script/message/message_fonts.h"

#include "backends/d3d_font.h"
#include "platform/glyph_raster.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

std::vector<D3DFont*> closed;
void record_close(D3DFont* font) { closed.push_back(font); }

// The value-initialised description supplies the zero after the copied face name, so the name must
// be shorter than the lfFaceName array.
FontDesc desc(std::int32_t height, const char16_t* face = u"Sans")
{
  FontDesc d{};
  d.font.lfHeight = height;
  d.font.lfWeight = 400;
  std::char_traits<char16_t>::copy(d.font.lfFaceName, face, std::char_traits<char16_t>::length(face));
  return d;
}

std::unique_ptr<D3DFont> font_of(const FontDesc& d)
{
  auto font = std::make_unique<D3DFont>();
  font->shared = std::make_shared<D3DFont::SSharedObject>();
  font->shared->description = d;
  return font;
}

}  // namespace

// The third argument stands in for a zero height in the first description: 0 against 30 matches
// with 30 but not with 29.
TEST(MessageFonts, DescriptionsCompareOnWhatTheyDraw)
{
  const FontDesc base = desc(30);
  FontDesc other = base;
  EXPECT_TRUE(FontDescEqual(base, other, 0));
  other.font.lfWidth = 7;  // not compared
  EXPECT_TRUE(FontDescEqual(base, other, 0));
  FontDesc unsized = base;
  unsized.font.lfHeight = 0;
  EXPECT_TRUE(FontDescEqual(unsized, base, 30));
  EXPECT_FALSE(FontDescEqual(unsized, base, 29));
  const struct {
    const char* what;
    void (*change)(FontDesc&);
  } differences[] = {
      {"style", [](FontDesc& d) { d.flags = 2; }},
      {"weight", [](FontDesc& d) { d.font.lfWeight = 700; }},
      {"italic", [](FontDesc& d) { d.font.lfItalic = 1; }},
      {"strike-out", [](FontDesc& d) { d.font.lfStrikeOut = 1; }},
      {"face", [](FontDesc& d) { d.font.lfFaceName[0] = u'T'; }},
  };
  for (const auto& c : differences) {
    FontDesc changed = base;
    c.change(changed);
    EXPECT_FALSE(FontDescEqual(changed, base, 0)) << c.what;
  }
}

TEST(MessageFonts, TheCacheKeepsTheFourMostRecentlyUsed)
{
  closed.clear();
  // The fonts stay owned here and outlive the cache, whose callback records a pointer and frees
  // nothing.
  std::vector<std::unique_ptr<D3DFont>> fonts;
  for (int i = 0; i < 5; ++i) fonts.push_back(font_of(desc(20 + i)));
  const auto default_font = font_of(desc(27));
  {
    MessageFontCache cache(record_close);
    for (int i = 0; i < 4; ++i) cache.Add(fonts[i].get(), i);
    cache.Trim();
    EXPECT_TRUE(closed.empty());
    // Finding a font renews its time, from 0 to 10 here. Once a fifth font is added, fonts[1] with
    // time 1 is therefore the oldest, and Trim closes it.
    EXPECT_EQ(cache.Find(desc(20), default_font.get(), 10), fonts[0].get());  // now the most recent
    EXPECT_EQ(cache.Find(desc(27), default_font.get(), 11), default_font.get());
    // Height 0 asks for the default font, and so does a description equal to the default's own; an
    // unknown height gives null.
    EXPECT_EQ(cache.Find(desc(0), default_font.get(), 11), default_font.get());
    EXPECT_EQ(cache.Find(desc(40), default_font.get(), 11), nullptr);
    cache.Add(fonts[4].get(), 12);
    cache.Trim();
    EXPECT_EQ(closed, std::vector<D3DFont*>{fonts[1].get()});
    EXPECT_EQ(cache.size(), 4u);
    EXPECT_EQ(cache.Find(desc(21), default_font.get(), 13), nullptr);
  }
  // One font was trimmed and four were left at destruction. The default font is not among them, as
  // the cache does not own it.
  EXPECT_EQ(closed.size(), 5u);  // the rest closed with the cache
}

TEST(MessageFonts, KeyRepeatFiresAtOnceThenAfterTheDelayThenEveryInterval)
{
  KeyRepeatState state;
  // Quarters are exact in binary, so the steps reach the limits without rounding.
  const double step = 0.25, delay = 0.5, interval = 0.25;
  std::vector<std::uint16_t> fired;
  const std::uint16_t keys[] = {37, 37, 37, 37, 37, 39, 39, 0, 39};
  for (std::uint16_t key : keys) fired.push_back(KeyRepeat(state, step, key, delay, interval));
  // Key 37 fires at 0, stays silent at 0.25, then fires at 0.5, 0.75 and 1.0. Changing to 39 fires
  // at once, and so does pressing 39 again after the 0.
  EXPECT_EQ(fired, (std::vector<std::uint16_t>{37, 0, 37, 37, 37, 39, 0, 0, 39}));
}
