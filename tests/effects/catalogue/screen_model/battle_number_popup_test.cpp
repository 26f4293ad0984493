// Battle numbers and captions: the digits a value shows, where they stand,
// how they scale with the camera distance, and what a player sees of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "effects/billboard_fixture.h"
#include "effects/catalogue/screen_model/battle_number_popup.h"
#include "effects/effect_spawner.h"
#include "effects/catalogue/game_catalogue.h"

using tobiro::effects::billboard_vertex_t;
using tobiro::effects::CBillboard;
using tobiro::effects::CEffectView;
using tobiro::effects::clear_all_effects;
using tobiro::effects::CVertexMgr;
using tobiro::effects::draw_effect_layer;
using tobiro::effects::effect_view;
using tobiro::effects::live_effect_count;
using tobiro::effects::tween_none;
using tobiro::effects::update_all_effects;
using tobiro::effects::uv_rect_t;
using tobiro::effects::vertex_mgr_table;

namespace {

using efEffect::CPopup;
using tobiro::effects::EffectSpawnParam;

// The digits are stored units first, so the string is built from the top index down: -123 is held
// as 3, 2, 1 and reads back as "123".
std::string shown(const CPopup& popup)
{
  std::string text;
  for (int i = popup.digit_count - 1; i >= 0; --i) text += char('0' + popup.digits[i]);
  return text;
}

TEST(PopupDigits, AValueShowsTheDigitsOfItsMagnitude)
{
  // Zero must still give one digit. INT_MIN is here because its magnitude, 2147483648, does not
  // fit in an int32_t, so negating the value in its own type would overflow.
  const struct {
    int32_t value;
    const char* text;
  } cases[] = {{0, "0"}, {7, "7"}, {-123, "123"}, {2147483647, "2147483647"}, {INT_MIN, "2147483648"}};
  for (const auto& c : cases) {
    CPopup popup({0, 0, 0}, c.value, 0, false);
    EXPECT_EQ(shown(popup), c.text) << c.value;
    // Slots past digit_count must hold -1, which keeps an unused slot apart from a real digit 0.
    for (int i = popup.digit_count; i < efEffect::kPopupMaxDigits; ++i) EXPECT_EQ(popup.digits[i], -1);
  }
}

TEST(PopupLayout, TheScaleAndCaptionSizeFollowTheCameraDistance)
{
  // Up to and including distance 40 the scale stays at 1; beyond it the scale is distance / 40,
  // and a large number multiplies that by 1.5, so 80 gives 2 or 3. The caption holds 3.5 up to 40
  // and then follows 2.625 * distance / 40, so it drops to about 2.625 just past 40 and reaches
  // 5.25 at 80. The 40.0001 row pins that step.
  const struct {
    float distance;
    bool large;
    float s, c;
  } cases[] = {{10, false, 1, 3.5f},  {40, false, 1, 3.5f}, {40, true, 1.5f, 3.5f},
               {80, false, 2, 5.25f}, {80, true, 3, 5.25f}, {40.0001f, false, 1.0000025f, 2.6250066f}};
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(efEffect::popup_scale(c.distance, c.large), c.s) << c.distance;
    EXPECT_FLOAT_EQ(efEffect::popup_caption_size(c.distance), c.c) << c.distance;
  }
}

TEST(PopupLayout, DigitCellsLeaveAPixelAtEachEdgeAndTheLastRowEndsAtTheSheet)
{
  // Cells are 32 by 40 pixels on a 320 by 192 sheet. Digit 9 spans 288 to 320, and one pixel off
  // each side leaves 289 to 319. Row 4 starts at 160, so its top is 161, but its full height would
  // end at 200, past the sheet, and the bottom is held at 1.0 instead.
  const uv_rect_t nine = efEffect::popup_digit_cell(9, 0);
  EXPECT_FLOAT_EQ(nine.left, 289.0f / 320);
  EXPECT_FLOAT_EQ(nine.right, 319.0f / 320);
  EXPECT_FLOAT_EQ(nine.top, 1.0f / 192);
  EXPECT_FLOAT_EQ(nine.bottom, 39.0f / 192);
  const uv_rect_t last = efEffect::popup_digit_cell(0, 4);
  EXPECT_FLOAT_EQ(last.top, 161.0f / 192);
  EXPECT_FLOAT_EQ(last.bottom, 1.0f);
}

TEST(PopupLayout, TheDigitLineIsSquareToTheViewAndAVerticalViewKeepsTheLastOne)
{
  // For a level view the axis is (view.z, -view.x), so looking along +x gives (0, -1). The order
  // of the rows matters: the two vertical views have no level direction and expect the axis left
  // by the {1, 0, 0} row before them.
  const struct {
    D3DXVECTOR3 view;
    float x, z;  // the axis the units digit is put along
  } cases[] = {{{0, 0, 1}, 1, 0}, {{0, 0, -1}, -1, 0}, {{1, 0, 0}, 0, -1}, {{0, -1, 0}, 0, -1}, {{0, 1, 0}, 0, -1}};
  for (const auto& c : cases) {
    const float a = efEffect::popup_axis_angle(c.view);
    // Cosine and sine are compared instead of the angle itself, so angles a full turn apart count
    // as equal.
    EXPECT_NEAR(std::cos(a), c.x, 1e-5f) << c.view.x << " " << c.view.y << " " << c.view.z;
    EXPECT_NEAR(std::sin(a), c.z, 1e-5f) << c.view.x << " " << c.view.y << " " << c.view.z;
  }
}

TEST(PopupEasing, TheCaptionBouncesUpAndSettlesAtHalfHeight)
{
  // The curve climbs to 1 at 0.15, is back at 0.5 by 0.3, hops again to 0.75 at 0.4 and then rests
  // at 0.5. The 0.2999 sample sits just before the second hop, hence its looser tolerance.
  EXPECT_FLOAT_EQ(efEffect::ease_caption_bounce(0.0), 0.0f);
  EXPECT_NEAR(efEffect::ease_caption_bounce(0.15), 1.0f, 1e-6f);
  EXPECT_NEAR(efEffect::ease_caption_bounce(0.2999), 0.5f, 1e-3f);
  EXPECT_NEAR(efEffect::ease_caption_bounce(0.4), 0.75f, 1e-6f);
  EXPECT_FLOAT_EQ(efEffect::ease_caption_bounce(2.0), 0.5f);
  // Both curves run over a fixed opening window and then hold 1: 0.15 / 0.3 gives 0.5, and (0.1 /
  // 0.2) squared gives 0.25.
  EXPECT_FLOAT_EQ(efEffect::ease_linear_first_0_3(0.15), 0.5f);
  EXPECT_FLOAT_EQ(efEffect::ease_linear_first_0_3(0.5), 1.0f);
  EXPECT_FLOAT_EQ(efEffect::ease_square_first_0_2(0.1), 0.25f);
  EXPECT_FLOAT_EQ(efEffect::ease_square_first_0_2(0.7), 1.0f);
}

// Tests set the view, spawn an id, and then read the resulting billboards from slot 8 of the
// shared manager table. Effects outlast a spawn, so a test that spawns several cases in a loop
// clears them between cases.
class PopupTest : public BillboardTest {
 protected:
  // Spawns `id` at p through the game's catalogue and runs the pop-up's one update.
  void spawn(int id, const D3DXVECTOR3& p, int32_t value = 0, uint32_t large = 0)
  {
    EffectSpawnParam block;
    block.id = id;
    block.position = {p.x, p.y, p.z};
    // The value crosses as raw unsigned bits: -5 travels as 0xFFFFFFFB and has to be read back as
    // signed for its magnitude to come out as 5.
    block.extra1 = uint32_t(value);
    block.extra2 = large;
    tobiro::effects::effect_spawn(block, catalogue);
    update_all_effects(0.0);
  }
  // Returns the live billboards in table order, or an empty list when the manager does not exist
  // yet. The pointers are borrowed, so they must not be used after an update or clear that ends
  // their billboards.
  static std::vector<CBillboard*> numbers()
  {
    std::vector<CBillboard*> out;
    if (CVertexMgr* mgr = vertex_mgr_table[8])
      for (CBillboard* b : mgr->entries)
        if (b) out.push_back(b);
    return out;
  }
  // Writes the shared effect_view directly, so it has to be called before spawn(), which already
  // runs the pop-up's update.
  void look_along(const D3DXVECTOR3& view, float distance)
  {
    effect_view.direction = view;
    effect_view.distance = distance;
  }
  tobiro::effects::game_catalogue catalogue;
};

TEST_F(PopupTest, ThreeDigitsStandAcrossTheViewWithTheUnitsOnThePositiveSide)
{
  look_along({0, 0, 1}, 40.0f);
  spawn(706, {1, 2, 3}, 123);
  EXPECT_EQ(live_effect_count(), 1) << "the pop-up ended in its first update; its manager lives on";
  const std::vector<CBillboard*> digits = numbers();
  ASSERT_EQ(digits.size(), 3u);
  // Digits stand 1.12 apart, centred on the unit's x of 1: 1 + 1.12, 1 and 1 - 1.12. Units come
  // first, so x falls as the place value grows.
  const float xs[] = {2.12f, 1.0f, -0.12f};
  const int shown[] = {3, 2, 1};
  for (int i = 0; i < 3; ++i) {
    const CBillboard& b = *digits[i];
    EXPECT_NEAR(b.initial.position.x, xs[i], 1e-5f);
    EXPECT_FLOAT_EQ(b.initial.position.y, 2.0f);
    EXPECT_NEAR(b.initial.position.z, 3.0f, 1e-5f);
    // At distance 40 the scale is 1, so the plain digit size shows here unscaled.
    EXPECT_FLOAT_EQ(b.initial.width, 0.84000003f * 0.93f);
    EXPECT_FLOAT_EQ(b.initial.height, 1.0500001f * 0.93f);
    EXPECT_FLOAT_EQ(b.initial.uv.left, efEffect::popup_digit_cell(shown[i], 0).left);
    EXPECT_EQ(b.kind, 8);
    EXPECT_EQ(b.depth_test, 0);
    EXPECT_EQ(b.initial.colour, 0xFFFFFFFFu);
    EXPECT_DOUBLE_EQ(b.lifetime, 0.7);
    EXPECT_FLOAT_EQ(b.position.p1[1], 1.5f) << "rises 1.5 s over the square root of its age";
  }
}

TEST_F(PopupTest, ALargeNumberStartsThreeTimesItsSizeHigherUpAndDoesNotRise)
{
  look_along({0, 0, 1}, 80.0f);
  spawn(707, {0, 0, 0}, -5, 1);
  const std::vector<CBillboard*> digits = numbers();
  // The sign of -5 is not drawn, so one billboard is the whole number.
  ASSERT_EQ(digits.size(), 1u);
  const CBillboard& b = *digits[0];
  const float s = 3.0f;  // 1.5 large, twice at distance 80
  EXPECT_FLOAT_EQ(b.initial.position.y, 0.75f * s);
  // With s = 3 the digit begins about 7.03 wide and its size tween ends at a third of that, about
  // 2.34.
  EXPECT_FLOAT_EQ(b.initial.width, 3 * 0.84000003f * 0.93f * s);
  EXPECT_FLOAT_EQ(b.size.p1[0], 0.84000003f * 0.93f * s);
  EXPECT_EQ(b.position.callback, tween_none);
  EXPECT_FLOAT_EQ(b.initial.uv.top, efEffect::popup_digit_cell(5, 1).top) << "707 draws from row 1";
}

TEST_F(PopupTest, CaptionsHaveOneEchoForAMissAndTwoForALevelUp)
{
  look_along({0, 0, 1}, 40.0f);
  for (const auto& [id, echoes] : {std::pair{702, 1}, std::pair{703, 2}}) {
    clear_all_effects();
    // The value 999 and the large flag are passed on purpose: the caption's width stays 1.75, half
    // the 3.5 that popup_caption_size gives at distance 40.
    spawn(id, {0, 0, 0}, 999, 1);
    const std::vector<CBillboard*> made = numbers();
    ASSERT_EQ(made.size(), size_t(1 + echoes)) << id;
    EXPECT_FLOAT_EQ(made[0]->initial.width, 1.75f);
    EXPECT_DOUBLE_EQ(made[0]->lifetime, 1.2);
    for (int j = 0; j < echoes; ++j) {
      const CBillboard& echo = *made[1 + j];
      EXPECT_EQ(echo.initial.colour, 0x28FFFFFFu);
      EXPECT_FLOAT_EQ(echo.initial.position.y, 1.5f);
      // A negative time is a wait before the billboard starts, so the first echo follows after
      // 0.36 s and the second after 0.46 s.
      EXPECT_NEAR(echo.time, -(0.36 + 0.1 * j), 1e-9) << id;
    }
  }
}

// Two numbers popped at once over units on neighbouring cells, seen as the
// battle's camera sees them: far off and from above, where a number is
// drawn wider than the cells are apart.
class PopupsOfOneMoment : public PopupTest {
 protected:
  void SetUp() override
  {
    PopupTest::SetUp();
    // The eye is 100 units from the origin (60 and 80 are the legs). At distance 100 the scale is
    // 2.5, so two digits take 2 * 1.12 * 2.5 = 5.6 units, more than the 5 between neighbouring
    // cells.
    const D3DXVECTOR3 eye(0, 60, -80), at(0, 0, 0), up(0, 1, 0);
    D3D_SetLookAt(&eye, &at, &up);
    CEffectView::Begin();
  }
  // The screen box of a number's digits: each digit a pitch wide across
  // the screen, its picture's height up and down.
  struct box_t {
    float left, top, right, bottom;
  };
  // The box starts inside out, so the first digit replaces all four sides. EXPECT is used because
  // a gtest ASSERT cannot stand in a function that returns a value.
  static box_t box_of(const std::vector<CBillboard*>& digits, size_t first, size_t count)
  {
    box_t box{1e9f, 1e9f, -1e9f, -1e9f};
    for (size_t i = first; i < first + count; ++i) {
      billboard_vertex_t corner[4];
      EXPECT_EQ(digits[i]->BuildVertices(corner), 4);
      const float centre = 0.5f * (corner[0].x + corner[1].x);
      // A quad is drawn twice its width field across, so dividing by 2 * 0.84 * 0.93 and
      // multiplying by 1.12 turns its screen width into one digit pitch. The popup's scale is in
      // both and cancels out.
      const float half_pitch = 0.5f * (corner[1].x - corner[0].x) * 1.12f / (2 * 0.84000003f * 0.93f);
      box = {std::min(box.left, centre - half_pitch), std::min(box.top, corner[0].y),
             std::max(box.right, centre + half_pitch), std::max(box.bottom, corner[2].y)};
    }
    return box;
  }
};

TEST_F(PopupsOfOneMoment, ANumberBesideAnotherStillShowingStandsApartFromIt)
{
  // A number lives 0.7 s, so a wait of 0.3 finds the first one still showing and 0.8 finds it
  // gone. The lift is expected when the first number is both alive and near.
  const struct {
    const char* what;
    D3DXVECTOR3 second;
    double later;  // seconds after the first
    bool lifted;
  } cases[] = {
      {"the neighbouring cell, the same frame", {5, 3, 0}, 0.0, true},
      {"the same unit, its second number", {0, 3, 0}, 0.3, true},
      {"a cell far across", {20, 3, 0}, 0.0, false},
      {"after the first has gone", {5, 3, 0}, 0.8, false},
  };
  for (const auto& c : cases) {
    clear_all_effects();
    spawn(707, {0, 3, 0}, 40);
    update_all_effects(0.0);  // a new billboard's first update does not age it
    update_all_effects(c.later);
    spawn(707, c.second, 82);
    const std::vector<CBillboard*> digits = numbers();
    // The second number, 82, has two digits, so what remains belongs to the first: two while it
    // shows, none once it has ended.
    const size_t first_count = digits.size() - 2;
    // This is the last billboard of the second number. The digits of a number share one starting
    // height, so one of them is enough to tell whether it was lifted.
    const CBillboard& units = *digits.back();
    EXPECT_EQ(units.initial.position.y > c.second.y + 0.5f, c.lifted) << c.what;
    if (first_count != 2) continue;
    EXPECT_FLOAT_EQ(digits[0]->initial.position.y, 3.0f) << c.what << ": the first number keeps its place";
    // Over the rest of their lives the two numbers' boxes are a digit's
    // pitch apart across the screen, or do not share a row.
    const int frames_left = int((0.7 - c.later) * 60) - 2;
    // The count stops two frames short of the first number's end, 40 frames when both start
    // together, because the loop keeps using the billboard pointers taken above.
    for (int frame = 0; frame < frames_left; ++frame) {
      const box_t a = box_of(digits, 0, 2), b = box_of(digits, 2, 2);
      const float pitch = (a.right - a.left) / 2;
      // Box a holds two digits, so half its width is one pitch. Screen y grows downwards, so a
      // bottom smaller than the other's top means that box lies wholly above.
      const bool across = b.left - a.right >= pitch || a.left - b.right >= pitch;
      const bool stacked = b.bottom < a.top || a.bottom < b.top;
      ASSERT_TRUE(across || stacked) << c.what << ", frame " << frame << ": 40 at (" << a.left << ", " << a.top << ")-("
                                     << a.right << ", " << a.bottom << "), 82 at (" << b.left << ", " << b.top << ")-("
                                     << b.right << ", " << b.bottom << ")";
      update_all_effects(1.0 / 60);
    }
  }
}

TEST_F(PopupTest, ANumberAt01SecondLightsPixelsAboveTheUnitAndLeavesNothingWhenItEnds)
{
  CEffectView::Begin();
  const auto render = [this] {
    dev()->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0, 1.0f, 0);
    draw_effect_layer(8, 0xFFFFFFFFu);
  };
  // A few points over the unit, where a rising digit shows.
  const D3DXVECTOR3 above[] = {{0, 0.45f, 0}, {0, 0.6f, 0}, {0.15f, 0.5f, 0}, {-0.15f, 0.5f, 0}};
  const auto lit_above = [&] {
    int lit = 0;
    for (const D3DXVECTOR3& p : above) lit += seen(p) != 0xFF000000u;
    return lit;
  };
  spawn(706, {0, 0, 0}, 8);
  update_all_effects(0.1);
  render();
  EXPECT_GT(lit_above(), 0) << "the digit has risen over the unit";
  // With the 0.1 already run, ten more steps bring the age past the 0.7 s life.
  for (int i = 0; i < 10; ++i) update_all_effects(0.1);
  render();
  EXPECT_EQ(lit_above(), 0) << "and is gone once its life is over";
}

}  // namespace
