// The backlog view as the player sees it: the shade, the highlighted entry,
// the entries' names and text with their shadows, the voice marks and the
// scroll bar, read back from the back buffer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <vector>

#include "menu_toolkit/menu_fixture.h"
#include "backends/text_startup.h"
#include "script/message/backlog.h"
#include "script/message/backlog_view.h"
#include "script/message/backlog_view_draw.h"
#include "script/message/message_layout.h"
#include "script/system_flags.h"
#include "script/sprite/sprite_files.h"

namespace {

FontDesc Sans(std::int32_t height)
{
  FontDesc d{};
  d.font.lfHeight = height;
  d.font.lfWeight = 400;
  const std::u16string_view face = u"DejaVu Sans";
  std::copy(face.begin(), face.end(), d.font.lfFaceName);
  return d;
}

// Every voice can be played again.
class VoicedEnvironment : public NullBacklogViewEnvironment {
 public:
  bool voice_volume_on() override { return true; }
  bool voice_has_length(const char16_t*) override { return true; }
};

bool Near(uint32_t argb, int r, int g, int b)
{
  return std::abs(int(argb >> 16 & 0xFF) - r) <= 2 && std::abs(int(argb >> 8 & 0xFF) - g) <= 2 &&
         std::abs(int(argb & 0xFF) - b) <= 2;
}

class BacklogViewDrawTest : public MenuFixture {
 protected:
  void SetUp() override
  {
    MenuFixture::SetUp();
    text_engine::Initialize();
    StoreSystemFlagValue(AdvEffectEnable, 0);
  }
  void TearDown() override
  {
    painter_.Release();
    text_engine::Shutdown();
    MenuFixture::TearDown();
  }
  void DrawOnWhite(BacklogPainter& painter, const FontDesc& font = Sans(26))
  {
    dev()->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFFFFFFFF, 1.0f, 0);
    dev()->BeginScene();
    painter.Draw(view_, kMetrics, font, styles_, 0);
    dev()->EndScene();
  }
  void DrawOnWhite() { DrawOnWhite(painter_); }
  // One frame of the view's input, nothing pressed.
  void Step(double seconds)
  {
    bool consumed = false;
    view_.UpdateBacklog(BacklogViewInput{}, painter_.Screen(kMetrics), seconds, consumed);
  }
  // Pixels of rows [top, bottom) near the colour.
  int Count(int top, int bottom, int r, int g, int b, int left = 0, int right = 1280)
  {
    const std::vector<uint32_t> screen = back_buffer_picture();
    int n = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) n += Near(screen[y * 1280 + x], r, g, b);
    return n;
  }
  // The rightmost pixel of rows [top, bottom) near the colour, -1 for none.
  int Rightmost(int top, int bottom, int r, int g, int b)
  {
    const std::vector<uint32_t> screen = back_buffer_picture();
    int right = -1;
    for (int y = top; y < bottom; ++y)
      for (int x = 0; x < 1280; ++x)
        if (Near(screen[y * 1280 + x], r, g, b)) right = std::max(right, x);
    return right;
  }

  const MessageScreenMetrics kMetrics = ComputeMessageScreenMetrics(1280, 720);

  MessageBacklog backlog_;
  VoicedEnvironment env_;
  service_slot<BacklogViewEnvironment> env_slot_{env_};
  BacklogView view_{backlog_, env_slot_};
  std::vector<NameStyle> styles_;
  BacklogPainter painter_;
};

TEST_F(BacklogViewDrawTest, ShadeHighlightAndShadowedText)
{
  for (const char16_t* text : {u"First words", u"Second words", u"Third words", u"Fourth words"})
    backlog_.RecordLog(text, u"Ria", nullptr, nullptr);
  view_.OpenBacklog(false);
  ASSERT_EQ(view_.selected(), 3);
  DrawOnWhite();

  // White under a half black shade; the newest quarter under the blue
  // highlight as well.
  EXPECT_TRUE(Near(pixel(5, 100), 127, 127, 127)) << std::hex << pixel(5, 100);
  EXPECT_TRUE(Near(pixel(5, 640), 31, 31, 152)) << std::hex << pixel(5, 640);
  const std::vector<uint32_t> screen = back_buffer_picture();
  int bright = 0, dark = 0;
  for (int y = 0; y < 180; ++y)
    for (int x = 0; x < 1280; ++x) {
      const uint32_t p = screen[y * 1280 + x];
      bright += Near(p, 255, 255, 255);
      dark += Near(p, 16, 16, 16);
    }
  EXPECT_GT(bright, 100);  // the name and the line
  EXPECT_GT(dark, 50);     // their shadow

  view_.CloseBacklog();
  DrawOnWhite();  // without effects: gone at once
  EXPECT_FALSE(view_.exists());
  EXPECT_EQ(pixel(5, 100), 0xFFFFFFFFu);
}

TEST_F(BacklogViewDrawTest, AVoicedEntryIsMarkedWithTheVoiceSpriteOrElseWithTheYellowText)
{
  backlog_.RecordLog(u"Said aloud", u"Ria", u"ria_00", nullptr);
  backlog_.RecordLog(u"Said quietly", u"Ria", nullptr, nullptr);
  view_.OpenBacklog(false);
  const int32_t quarter = (kMetrics.y1 - kMetrics.y0) / 4;
  const int32_t x = (1280 - 28 * kMetrics.font_size) / 2;
  const int32_t voiced_y = (quarter - 4 * kMetrics.line_height) / 2 + 2 * quarter;

  const int32_t line = kMetrics.line_height;
  const auto yellow_left_of = [&](int32_t y) { return Count(y - line, y + line, 255, 255, 0, 0, x); };

  // Without the sprite: the mark's text in yellow, left of the voiced
  // entry only.
  DrawOnWhite();
  EXPECT_GT(yellow_left_of(voiced_y), 10);
  EXPECT_EQ(yellow_left_of(voiced_y + quarter), 0);

  // With it: the sprite's green picture below the name, one character left.
  SpriteFiles files;
  const std::string picture = files.Picture("mark", 24, 24, std::vector<uint32_t>(24 * 24, 0xFF00FF00u));
  const std::u16string sprite =
      files.Write("voice", R"({"tag":"SPA4","textures":[{"file":")" + picture +
                               R"("}],"cells":[{"texture":0,"frame":1,"source":[0,0,24,24],"offset":[-12,-12]}],)"
                               R"("animations":[{"name":"VOICE","text":"p1"}]})");
  BacklogPainter marked(sprite);
  DrawOnWhite(marked);
  const int mark_x = x - kMetrics.font_size, mark_y = voiced_y + kMetrics.line_height;
  EXPECT_TRUE(Near(pixel(mark_x, mark_y), 0, 255, 0)) << std::hex << pixel(mark_x, mark_y);
  EXPECT_EQ(yellow_left_of(voiced_y), 0);
  EXPECT_EQ(Count(3 * quarter, 720, 0, 255, 0), 0);
  marked.Release();
}

// A line with ruby is laid out as the window wrote it: its base word in
// the line, the ruby above it, the shadow under the text and not beside it.
TEST_F(BacklogViewDrawTest, RubyKeepsItsBaseInTheLineAndTheShadowUnderTheText)
{
  backlog_.RecordLog(u"Welcome to the {trial/test run}, traveller.", u"Ria", nullptr, nullptr);
  backlog_.RecordLog(u"Welcome to the trial, traveller.", u"Ria", nullptr, nullptr);
  view_.OpenBacklog(false);
  DrawOnWhite();
  const int32_t quarter = (kMetrics.y1 - kMetrics.y0) / 4;
  const int32_t line = kMetrics.line_height;
  const auto line_top = [&](int slot) { return (quarter - 4 * line) / 2 + slot * quarter + line; };
  const int ruby_slot = 2, plain_slot = 3;
  const int white_end = Rightmost(line_top(plain_slot), line_top(plain_slot) + line, 255, 255, 255);
  const int shadow_end = Rightmost(line_top(plain_slot), line_top(plain_slot) + line, 16, 16, 16);
  ASSERT_GT(white_end, 0);
  EXPECT_NEAR(Rightmost(line_top(ruby_slot), line_top(ruby_slot) + line, 255, 255, 255), white_end, 2)
      << "the base word is in the line";
  EXPECT_NEAR(Rightmost(line_top(ruby_slot), line_top(ruby_slot) + line, 16, 16, 16), shadow_end, 2)
      << "the shadow ends with the text";
  const int32_t x = (1280 - 28 * kMetrics.font_size) / 2;
  const int32_t after_name = x + 5 * kMetrics.font_size, band = RubyBandHeight(kMetrics.font_size);
  EXPECT_GT(Count(line_top(ruby_slot) - band, line_top(ruby_slot), 255, 255, 255, after_name), 10)
      << "the ruby over its base";
  EXPECT_EQ(Count(line_top(plain_slot) - band, line_top(plain_slot), 255, 255, 255, after_name), 0);
}

TEST_F(BacklogViewDrawTest, NamesAreShownInTheirSpeakersFormat)
{
  backlog_.RecordLog(u"Hello", u"Ria", nullptr, nullptr);
  view_.OpenBacklog(false);
  const int32_t quarter = (kMetrics.y1 - kMetrics.y0) / 4;
  const int32_t name_top = (quarter - 4 * kMetrics.line_height) / 2 + 3 * quarter;
  const auto name_end = [&] {
    DrawOnWhite();
    return Rightmost(name_top, name_top + kMetrics.line_height, 255, 255, 255);
  };
  styles_ = {NameStyle{u"*", u"%s"}, NameStyle{u"Ria", u"%s of the Vale"}};
  const int formatted = name_end();
  view_.Free();
  painter_.Release();
  view_.OpenBacklog(false);
  styles_ = {NameStyle{u"*", u"%s"}};
  const int plain = name_end();
  EXPECT_GT(plain, 0);
  EXPECT_GT(formatted, plain + 4 * kMetrics.font_size);
}

TEST_F(BacklogViewDrawTest, ThePageIsDrawnAgainOnlyWhenItChangesAndOutlivesItsFontsWhileFading)
{
  StoreSystemFlagValue(AdvEffectEnable, 1);
  for (const char16_t* text : {u"One", u"Two", u"Three", u"Four", u"Five"})
    backlog_.RecordLog(text, u"Ria", nullptr, nullptr);
  view_.OpenBacklog(false);
  Step(0.2);  // faded in
  // The third entry, outside the highlight.
  const int top = (kMetrics.y1 - kMetrics.y0) / 4 * 2, bottom = top + (kMetrics.y1 - kMetrics.y0) / 4;
  DrawOnWhite();
  const int white = Count(top, bottom, 255, 255, 255);
  EXPECT_GT(white, 50);
  EXPECT_GT(painter_.font_count(), 0u);

  DrawOnWhite(painter_, Sans(40));  // the same page: what was drawn stays
  EXPECT_EQ(Count(top, bottom, 255, 255, 255), white);
  view_.ScrollBacklogTo(0);  // a new page in the larger font
  DrawOnWhite(painter_, Sans(40));
  const int larger = Count(top, bottom, 255, 255, 255);
  EXPECT_GT(larger, white);

  view_.CloseBacklog();
  DrawOnWhite(painter_, Sans(40));  // closed, still fully shown
  EXPECT_EQ(painter_.font_count(), 0u);
  EXPECT_EQ(Count(top, bottom, 255, 255, 255), larger);
  Step(0.1);
  DrawOnWhite();
  // Half faded: the text halfway between white and the half shade.
  EXPECT_EQ(Count(top, bottom, 255, 255, 255), 0);
  EXPECT_GT(Count(top, bottom, 223, 223, 223), 20);
  Step(0.1);
  DrawOnWhite();
  EXPECT_FALSE(view_.exists());
}

TEST_F(BacklogViewDrawTest, TheScrollBarShowsTheButtonsWhereThePageCanMoveAndTheThumbAtThePage)
{
  for (int i = 0; i < 10; ++i) backlog_.RecordLog(u"Line", u"Ria", nullptr, nullptr);
  view_.OpenBacklog(false);
  // The picture is white all over; the shade is mid grey on white, the
  // newest quarter under the highlight.
  struct Probe {
    const char* what;
    int y;
    int r, g, b;
  };
  const auto check = [this](std::initializer_list<Probe> probes) {
    DrawOnWhite();
    for (const Probe& p : probes)
      EXPECT_TRUE(Near(pixel(1272, p.y), p.r, p.g, p.b)) << p.what << " " << std::hex << pixel(1272, p.y);
  };
  check({{"up button", 4, 255, 255, 255},
         {"no down button", 712, 31, 31, 152},
         {"thumb at the end", 695, 255, 255, 255},
         {"its cap above", 684, 255, 255, 255},
         {"empty track", 300, 127, 127, 127}});
  view_.ScrollBacklogTo(0);
  check({{"no up button", 4, 127, 127, 127},
         {"down button", 712, 255, 255, 255},
         {"thumb at the start", 24, 255, 255, 255},
         {"empty track", 695, 31, 31, 152}});
}

}  // namespace
