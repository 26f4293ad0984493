/*
 * Draws the box, gauge, image, frame, balloon and line widgets on a test device and reads single
 * pixels back to prove where they end and what colour they have. Most tests build a widget, pass
 * it to draw_node with a plain or scaled state and probe points just inside and just outside an
 * expected edge. The revision counters are checked beside the pixels: a setter moves one only when
 * its value really changes. Coordinates are chosen so that the screen result stays the same under
 * a scale, which separates sizes that follow the scale from sizes fixed in pixels.
 */
#include "runtime/widget_fixture.h"

#include "foundation/resource_paths.h"
#include "runtime/widget/balloon_box.h"
#include "runtime/widget/boxes.h"
#include "runtime/widget/image_box.h"
#include "runtime/widget/image_tables.h"
#include "runtime/widget/line_segment.h"
#include "support/data_name_cases.h"
#include "tlib/log_capture.h"

#include <cmath>
#include <cstring>
#include <limits>

using namespace tobiro;
using widget::rect_t;

namespace {

constexpr uint32_t kGreen = 0xFF00FF00u;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

class Boxes : public WidgetFixture {};

int red(uint32_t c) { return int((c >> 16) & 0xFF); }
int blue(uint32_t c) { return int(c & 0xFF); }

}  // namespace

// Needs no device, since the counters live in the widget itself. The first chain repeats the
// values the gauge already holds, including its starting value 0 and range 0 to 1.
TEST(WidgetTraits, EqualValuesMoveNoCounterAndEveryChangeMovesItsOwn)
{
  widget::solid_gauge_t g({0, 0, 10, 10}, widget::up, 0xFFFFFFFFu, 1.0);
  const int32_t geometry = g.geometry_revision, content = g.content_revision, colour = g.colour_revision;
  g.set_rect({0, 0, 10, 10})
      .set_value(0.0)
      .set_range(0.0, 1.0)
      .set_dir(widget::up)
      .set_color(0xFFFFFFFFu)
      .set_alpha(1.0);
  EXPECT_EQ(g.geometry_revision, geometry);
  EXPECT_EQ(g.content_revision, content);
  EXPECT_EQ(g.colour_revision, colour);
  // Two different values move the content counter twice, with no draw between them to merge the
  // changes. Alpha counts as colour and the rectangle as geometry.
  g.set_value(0.5).set_value(0.6).set_rect({1, 0, 10, 10}).set_alpha(0.5);
  EXPECT_EQ(g.content_revision, content + 2);
  EXPECT_EQ(g.geometry_revision, geometry + 1);
  EXPECT_EQ(g.colour_revision, colour + 1);
  g.set_value(std::nan("")).set_value(std::nan(""));
  EXPECT_EQ(g.content_revision, content + 4);  // NaN never equals what is held
}

// The direction names the way the bar grows, so the lit part is anchored at the opposite edge. At
// 5 of 0 to 10 the border lies at x = 150 for right and left and at y = 125 for up and down, and
// each probe stands 10 or more pixels from it. An empty range has no share to compute and counts
// as full.
TEST_F(Boxes, GaugesFillFromTheirAnchoredEdgeWithoutExtrapolating)
{
  struct Case {
    const char* name;
    double value, minimum, maximum;
    widget::directional_t dir;
    int x, y;
    bool lit;
  };
  // The box spans (100, 100) to (200, 150).
  const Case cases[] = {
      {"empty range draws full", 5, 3, 3, widget::right, 195, 145, true},
      {"below the minimum draws nothing", -1, 0, 10, widget::right, 105, 105, false},
      {"above the maximum draws full", 20, 0, 10, widget::right, 195, 125, true},
      {"above the maximum stays inside", 20, 0, 10, widget::right, 205, 125, false},
      {"half to the right: anchored half", 5, 0, 10, widget::right, 140, 125, true},
      {"half to the right: moving half", 5, 0, 10, widget::right, 160, 125, false},
      {"half up: bottom lit", 5, 0, 10, widget::up, 150, 140, true},
      {"half up: top dark", 5, 0, 10, widget::up, 150, 110, false},
      {"half left: right lit", 5, 0, 10, widget::left, 190, 125, true},
      {"half down: bottom dark", 5, 0, 10, widget::down, 150, 140, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    widget::solid_gauge_t g({100, 100, 200, 150}, c.dir, kGreen, 1.0);
    g.set_range(c.minimum, c.maximum).set_value(c.value);
    draw_node(g, plain_state());
    EXPECT_EQ(pixel(c.x, c.y) == kGreen, c.lit) << std::hex << pixel(c.x, c.y);
  }
}

TEST_F(Boxes, AColourWhoseAlphaEndsAtZeroDrawsNothing)
{
  // The widget's alpha and the state's alpha both scale the colour's alpha, and the result is cut
  // to a whole number, not rounded. Over black, 127 shows as a green of 0x7F.
  widget::solid_box_t box({10, 10, 50, 50}, kGreen, 0.003);  // 255 x 0.003 truncates to 0
  draw_node(box, plain_state());
  EXPECT_TRUE(is_black(pixel(30, 30)));
  box.set_alpha(1.0);
  draw::draw_state_t faded = plain_state();
  faded.alpha = 0.5;
  draw_node(box, faded);
  EXPECT_EQ(pixel(30, 30), 0xFF007F00u);  // alpha 255 x 0.5 truncates to 127
}

TEST_F(Boxes, AGradientShadesOverItsBandFromTheNamedEdge)
{
  // The second colour (blue) lies along the top edge.
  const float bands[] = {kNaN, 1000.0f};  // a band wider than the box is the whole box
  // Both bands shade over the full 100 pixels, so the middle row is an even mix, near 128 of each
  // colour. NaN stands for no band given.
  for (float band : bands) {
    SCOPED_TRACE(band);
    widget::gradation_box_t g({100, 100, 200, 200}, widget::up, kLeftHalf, kRightHalf, 1.0, band);
    draw_node(g, plain_state());
    EXPECT_GT(blue(pixel(150, 101)), 240);
    EXPECT_GT(red(pixel(150, 198)), 240);
    EXPECT_NEAR(red(pixel(150, 150)), 128, 6);
    EXPECT_NEAR(blue(pixel(150, 150)), 128, 6);
  }
  // A band of 20 ends at y = 120: its middle, y = 110, is half blue, and everything below the band
  // keeps the first colour.
  widget::gradation_box_t banded({100, 100, 200, 200}, widget::up, kLeftHalf, kRightHalf, 1.0, 20.0f);
  draw_node(banded, plain_state());
  EXPECT_EQ(pixel(150, 150), kLeftHalf | 0xFF000000u);
  EXPECT_NEAR(blue(pixel(150, 110)), 128, 10);
}

TEST_F(Boxes, AnImageWithNaNEdgesAndAnchorsShowsTheWholeTextureCentred)
{
  // Left unset, the anchors put the position at the picture's centre. Lit probes 18 across and 8
  // down with black ones at 21 and 11 show a picture of about 40 by 20 around (300, 300).
  widget::image_box_t image(1, {300, 300}, 1.0, 1.0f);
  draw_node(image, plain_state());
  EXPECT_EQ(pixel(282, 292), kLeftHalf);
  EXPECT_EQ(pixel(318, 308), kRightHalf);
  EXPECT_TRUE(is_black(pixel(321, 300)));
  EXPECT_TRUE(is_black(pixel(300, 311)));
}

TEST_F(Boxes, AHalfImageGaugeCropsItsPicture)
{
  widget::image_gauge_t gauge(2, widget::right, {400, 400}, 1.0f, 1.0);
  // Here the position is the picture's top left corner. Half of its 40 pixels reach to x = 420,
  // and the visible part keeps its scale and place: filling to the right shows the picture's left
  // half, filling to the left shows the right half from 420 on.
  gauge.set_value(0.5);
  draw_node(gauge, plain_state());
  EXPECT_EQ(pixel(401, 410), kLeftHalf);
  EXPECT_EQ(pixel(418, 410), kLeftHalf);  // squeezed, this would be the right half
  EXPECT_TRUE(is_black(pixel(422, 410)));
  gauge.set_dir(widget::left);
  draw_node(gauge, plain_state());
  EXPECT_TRUE(is_black(pixel(418, 410)));
  EXPECT_EQ(pixel(422, 410), kRightHalf);
}

TEST_F(Boxes, AnImageNameLeavingTheDataIsRefused)
{
  log_capture log;
  // The path comes back empty and the reason goes to the log. A box with such an image can still
  // be built and drawn; it just leaves the screen black.
  EXPECT_EQ(image_file_path(*find_image(3)), u"");
  EXPECT_NE(log.take().find("outside the data"), std::string::npos);
  widget::image_box_t image(3, {100, 100}, 1.0, 1.0f);
  draw_node(image, plain_state());
  EXPECT_TRUE(is_black(pixel(103, 103)));
}

TEST_F(Boxes, AnImageFileUnderTheSpriteFolderInAnyCaseIsASprite)
{
  // Held for the whole test, because the narrow names made below are read back under this code
  // page.
  const utf8_ansi_code_page utf8;
  const auto path_of = [](const std::string& file) {
    // Zeroed first and copied one byte short, so the name is terminated even when it fills the
    // field.
    imageinf_t r{};
    std::strncpy(r.file, file.c_str(), sizeof r.file - 1);
    return image_file_path(r);
  };
  for (const data_name_case& c : data_name_cases) {
    const std::string name = utf8_ansi_code_page::narrow(c.a);
    SCOPED_TRACE(name);
    const std::u16string sprite = make_resource_path(resource_path_kinds, 5, std::u16string(c.a).c_str());
    // Two refused names would both be empty and compare equal, so an empty expectation has to stop
    // the test here.
    ASSERT_FALSE(sprite.empty());
    for (const char* folder : {"..\\sprite\\", "..\\SPRITE\\", "..\\Sprite\\"})
      EXPECT_EQ(path_of(folder + name), sprite) << folder;
  }
}

TEST_F(Boxes, AScaledFrameBoxKeepsItsPiecesPixelSize)
{
  struct extent_t {
    int corner = 0, left = -1, right = -1;
  };
  // The red corner run on the first red row, and the frame's ends on the
  // middle row of its box.
  auto measure = [this](float scale) {
    // Dividing by the scale cancels the state's scaling: the box covers (100, 100) to (300, 200)
    // on screen at either scale, and a difference in the measures can only come from the frame's
    // pieces.
    widget::frame_box_t frame({100 / scale, 100 / scale, 300 / scale, 200 / scale});
    draw_node(frame, scaled_state(scale));
    // The screen is read back once and searched in memory, rather than once for each of its
    // pixels.
    const std::vector<uint32_t> s = screen();
    auto at = [&s](int x, int y) { return s[size_t(y) * 1280 + size_t(x)]; };
    extent_t e;
    // The run's length doubles as the stop signal: once it is above 0 no further row is searched.
    for (int y = 0; y < 720 && e.corner == 0; ++y)
      for (int x = 0; x < 1280; ++x)
        if (at(x, y) == kCornerColor) {
          while (x + e.corner < 1280 && at(x + e.corner, y) == kCornerColor) ++e.corner;
          break;
        }
    for (int x = 0; x < 1280; ++x)
      if (!is_black(at(x, 150))) {
        // The first lit pixel sets left and the last one seen leaves right. Both stay -1 on a
        // black row, which the check against 100 would catch.
        if (e.left < 0) e.left = x;
        e.right = x;
      }
    return e;
  };
  const extent_t plain = measure(1.0f), doubled = measure(2.0f);
  // Without this, two frames lacking any corner would pass as equal with 0 and 0.
  EXPECT_GT(plain.corner, 0);
  EXPECT_EQ(plain.corner, doubled.corner);
  EXPECT_NEAR(plain.left, 100, 20);
  EXPECT_NEAR(doubled.left, plain.left, 1);
  EXPECT_NEAR((doubled.right - doubled.left) - (plain.right - plain.left), 0, 1);
}

TEST_F(Boxes, ABalloonBoxFramesItsRectangleWithPiecesOfPixelSize)
{
  // The box spans (200, 200) to (400, 300); the balloon's 16-pixel pieces
  // lie around it, its middle piece under it, also under a doubling.
  struct Case {
    const char* name;
    float scale;
    double alpha;
  };
  const Case cases[] = {{"plain", 1.0f, 1.0}, {"doubled", 2.0f, 1.0}, {"half faded", 1.0f, 0.5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const float s = c.scale;
    widget::balloon_box_t box({200 / s, 200 / s, 400 / s, 300 / s});
    box.set_alpha(c.alpha);
    draw_node(box, scaled_state(s));
    // Read after drawing, since the box holds only its own coordinates and learns the scale from
    // the state. On screen the frame reaches 16 pixels out on each side: 200 - 16 = 184 and 400 +
    // 16 = 416, for a scale of 2 as well.
    const RECT frame = box.balloon_rect();
    EXPECT_EQ(frame.left, 184);
    EXPECT_EQ(frame.top, 184);
    EXPECT_EQ(frame.right, 416);
    EXPECT_EQ(frame.bottom, 316);
    // The colour expected over a black screen: each channel times alpha, cut to a whole number, so
    // 200 at 0.5 becomes 100. The blend may round otherwise, hence the tolerance of 2 per channel
    // below.
    const auto faded = [&c](uint32_t colour) {
      const auto channel = [&c, colour](int shift) { return uint32_t(((colour >> shift) & 0xFF) * c.alpha) << shift; };
      return 0xFF000000u | channel(16) | channel(8) | channel(0);
    };
    const auto near = [](uint32_t a, uint32_t b) {
      for (int shift : {0, 8, 16})
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 2) return false;
      return true;
    };
    // Cells are named by column and row. The probes at 186 and 199 lie near both ends of the
    // corner piece, so a piece drawn at another size would miss one of them.
    EXPECT_TRUE(near(pixel(186, 186), faded(balloon_cell_color(0, 0)))) << std::hex << pixel(186, 186);
    EXPECT_TRUE(near(pixel(199, 199), faded(balloon_cell_color(0, 0)))) << std::hex << pixel(199, 199);
    EXPECT_TRUE(near(pixel(300, 192), faded(balloon_cell_color(1, 0)))) << std::hex << pixel(300, 192);
    EXPECT_TRUE(near(pixel(300, 250), faded(balloon_cell_color(1, 1)))) << std::hex << pixel(300, 250);
    EXPECT_TRUE(near(pixel(414, 250), faded(balloon_cell_color(2, 1)))) << std::hex << pixel(414, 250);
    EXPECT_TRUE(is_black(pixel(180, 250)));
  }
}

TEST_F(Boxes, ABalloonBoxSwitchesItsBlurWithOneGeometryChangeEachWay)
{
  widget::balloon_box_t box({200, 200, 400, 300});
  const int32_t geometry = box.geometry_revision;
  // Blur is off at the start, so the first call changes nothing, the second moves the counter and
  // the third repeats a held value.
  box.set_blur(false).set_blur(true).set_blur(true);
  EXPECT_EQ(box.geometry_revision, geometry + 1);
  EXPECT_TRUE(box.blur());
  draw_node(box, plain_state());
  EXPECT_EQ(pixel(300, 250), balloon_cell_color(1, 1));  // drawn over the blurred copy
  box.set_blur(false);
  EXPECT_EQ(box.geometry_revision, geometry + 2);
}

TEST_F(Boxes, ALineIsDrawnWithItsWidthAndSoftEdgesAlsoAfterADeviceReset)
{
  widget::line_segment_t line({100, 200}, {300, 200}, kGreen, 4.0f, 1.0);
  draw_node(line, plain_state());
  // A width of 4 around y = 200 covers 198 to 202. Rows 199 and 200 are solid, 202 lies on the
  // soft edge and 195 is clear of it.
  EXPECT_EQ(pixel(200, 199), kGreen);
  EXPECT_EQ(pixel(200, 200), kGreen);
  EXPECT_TRUE(is_black(pixel(200, 195)));
  const uint32_t edge = pixel(200, 202);
  EXPECT_GT((edge >> 8) & 0xFF, 0u);
  EXPECT_LT((edge >> 8) & 0xFF, 0xFFu);  // blended, not solid
  // The same line object is drawn again after the reset, so it must not depend on device resources
  // from before it.
  ASSERT_EQ(lose_and_reset(), S_OK);
  draw_node(line, plain_state());
  EXPECT_EQ(pixel(200, 200), kGreen);
}
