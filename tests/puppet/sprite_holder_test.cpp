// Sprite holders: the drawn direction from the facing, which directions an
// animation has, the phase a turning sprite keeps, and how it draws.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <numbers>

#include "../script/sprite/sprite_files.h"
#include "backends/graphics_defaults.h"
#include "puppet/render_param.h"
#include "puppet/sprite_holder.h"
#include "puppet_fixture.h"
#include "script/sprite/sprite.h"

namespace {

using tobiro::puppet::sprite_t;

constexpr float kDegree = std::numbers::pi_v<float> / 180.0f;

// One facing in degrees with the drawn direction and mirroring expected for it.
struct turn {
  float degrees;
  int32_t direction;
  bool mirrored;
};

// One holder goes through all the turns, so each result may depend on the one before and the order
// of the list matters. With the view's yaw at 0, the facing alone decides. Choosing a direction
// works without a sprite.
void expect_turns(int32_t mode, std::initializer_list<turn> turns)
{
  sprite_t holder(nullptr, 0, nullptr);
  holder.direction_mode = mode;
  holder.view_yaw = 0;
  for (const turn& t : turns) {
    holder.facing = t.degrees * kDegree;
    holder.choose_direction();
    EXPECT_EQ(holder.direction, t.direction) << "mode " << mode << " at " << t.degrees;
    EXPECT_EQ(holder.direction_mirror, t.mirrored) << "mode " << mode << " at " << t.degrees;
    EXPECT_EQ(holder.shown_flip, t.mirrored);
  }
}

// The same facing can give different results in modes 1 and 2. In mode 2, 90 degrees switches the
// mirroring on and 0 keeps it; 270 switches it off and 180 keeps that. In mode 1, 350 degrees is
// unmirrored after 200 but mirrored after 100, because it lies in neither switching range.
TEST(SpriteDirectionTest, EachModeChoosesItsDrawnDirections)
{
  expect_turns(4, {{0, 4, false}, {90, 2, true}, {180, 0, false}, {270, 2, false}});
  // Mode 3 draws directions 0, 2 and 4. Quarter turns land exactly on these, so the results equal
  // those of mode 4.
  expect_turns(3, {{0, 4, false}, {90, 2, true}, {180, 0, false}, {270, 2, false}});
  // Mode 2 keeps the mirroring it had when the view is straight ahead or behind.
  expect_turns(2, {{90, 1, true}, {0, 3, true}, {270, 1, false}, {180, 1, false}});
  // One drawn direction: mirrored from 15 to 165 degrees, unmirrored again only from 195 to 345.
  expect_turns(1, {{10, 0, false},
                   {20, 0, true},
                   {190, 0, true},
                   {200, 0, false},
                   {350, 0, false},
                   {100, 0, true},
                   {350, 0, true},
                   {340, 0, false}});
}

TEST(SpriteDirectionTest, TheOwnersFlipTurnsTheDrawnMirroring)
{
  sprite_t holder(nullptr, 0, nullptr);
  holder.direction_mode = 4;
  holder.view_yaw = 0;
  holder.facing = 90 * kDegree;
  holder.flip = true;
  // Facing 90 degrees in mode 4 is drawn mirrored, as the test above shows. The owner's flip
  // mirrors it once more, and the two cancel out in shown_flip.
  holder.choose_direction();
  EXPECT_TRUE(holder.direction_flip);
  EXPECT_FALSE(holder.shown_flip);
}

class SpriteHolderTest : public PuppetFixture {
 protected:
  // A sprite whose animations are the names given, each one frame of `ms`.
  std::unique_ptr<sprite_t> make(std::initializer_list<const char*> animations, int32_t format = 0, int ms = 1200)
  {
    // The animations share one white cell of 8 x 8 pixels, offset so that the sprite's origin is
    // at the middle of its bottom edge. Each text is built as s, the milliseconds and p1, for
    // example s1200p1.
    std::string json =
        R"({"tag": "SPA4", "textures": [{"file": ")" +
        files.Picture("pup", 8, 8, std::vector<uint32_t>(64, 0xFFFFFFFF)) +
        R"(", "blend": 0}], "cells": [{"texture": 0, "frame": 1, "source": [0, 0, 8, 8], "offset": [-4, -8]}],
                       "animations": [)";
    // The first entry takes no comma before it; JSON would not parse with one.
    bool first = true;
    for (const char* name : animations) {
      json +=
          std::string(first ? "" : ",") + R"({"name": ")" + name + R"(", "text": "s)" + std::to_string(ms) + "p1\"}";
      first = false;
    }
    json += "]}";
    ISprite* sprite = ISprite::Create(files.Write("pup", json).c_str(), 3);
    // An ASSERT macro returns without a value and cannot be used in a function that returns the
    // holder, so this check reports and goes on.
    EXPECT_NE(sprite, nullptr);
    auto holder = std::make_unique<sprite_t>(sprite, format, nullptr);
    // With a yaw of 0, the direction follows from the facing until place is given a view.
    holder->view_yaw = 0;
    return holder;
  }

  SpriteFiles files;
};

TEST_F(SpriteHolderTest, TheNamesFoundDecideTheMode)
{
  struct row {
    std::initializer_list<const char*> animations;
    int32_t format;
    int32_t mode;
  } rows[] = {
      {{"STAND_0", "STAND_1", "STAND_2", "STAND_3", "STAND_4"}, 0, 4},
      {{"STAND_1", "STAND_3"}, 0, 2},
      {{"STAND_0", "STAND_2", "STAND_4"}, 0, 3},
      {{"STAND_0"}, 0, 1},
      {{"STAND"}, 0, 0},
      {{"STAND_00", "STAND_01", "STAND_02", "STAND_03", "STAND_04"}, 1, 4},
      {{"STAND_00", "STAND_01", "STAND_02", "STAND_03", "STAND_04"}, 0, 0},
  };
  for (const row& r : rows) {
    std::unique_ptr<sprite_t> holder = make(r.animations, r.format);
    holder->facing = 90 * kDegree;
    // A sprite without directions still plays when it has an animation with the bare name. In the
    // last row format 0 looks for one digit, finds neither STAND_0 nor STAND, and play fails.
    // Converting to std::string makes this compare the text rather than two pointers.
    EXPECT_EQ(holder->play("STAND", 0.0, false), r.mode != 0 || *r.animations.begin() == std::string("STAND"));
    EXPECT_EQ(holder->direction_mode, r.mode) << *r.animations.begin() << " format " << r.format;
  }
  std::unique_ptr<sprite_t> all = make({"STAND_0", "STAND_1", "STAND_2", "STAND_3", "STAND_4"});
  // At 90 degrees mode 4 picks direction 2, mirrored, and the caller's STAND becomes STAND_2.
  all->facing = 90 * kDegree;
  ASSERT_TRUE(all->play("STAND", 0.0, false));
  EXPECT_EQ(all->sprite->animation_name, "STAND_2");
  EXPECT_TRUE(all->shown_flip);
  // The length is asked for by the bare name too: 1200 ms are 1.2 s.
  EXPECT_DOUBLE_EQ(all->anime_length("STAND"), 1.2);
  // There is no WALK in the sprite, with or without a direction.
  EXPECT_FALSE(all->play("WALK", 0.0, false));
}

TEST_F(SpriteHolderTest, ATurningSpriteKeepsItsPhase)
{
  std::unique_ptr<sprite_t> holder = make({"STAND_0", "STAND_1", "STAND_2", "STAND_3", "STAND_4"});
  holder->facing = 45 * kDegree;  // s = 5: direction 3, mirrored
  const tobiro::render::view_state_t view;
  // Placing before the first play lets the direction be chosen from this view and facing, so play
  // starts in STAND_3 and no change of direction follows at once.
  holder->place(view, {0, 0, 0}, {1, 1}, 0, 0, 0, 0xFFFFFFFF);
  ASSERT_TRUE(holder->play("STAND", 0.0, false));
  ASSERT_EQ(holder->sprite->animation_name, "STAND_3");
  // 0.5 s lies well inside the single frame of 1.2 s, so the time can be compared directly, with
  // no wrap at the animation's end.
  holder->advance(0.5);
  holder->facing = 90 * kDegree;  // s = 6: direction 2
  // The change of animation happens in place, not when facing is assigned. Restarting the
  // animation here would set total_time back to 0.
  holder->place(view, {0, 0, 0}, {1, 1}, 0, 0, 0, 0xFFFFFFFF);
  EXPECT_EQ(holder->sprite->animation_name, "STAND_2");
  EXPECT_NEAR(holder->sprite->total_time, 0.5, 1e-9) << "the new direction goes on at 0.5 s";
  EXPECT_TRUE((holder->sprite->flags & ISprite::FLAG_MIRROR_X) != 0);
  EXPECT_TRUE((holder->sprite->flags & ISprite::FLAG_SUBPIXEL) != 0) << "a number as smooth: sub-pixel";
  // NaN stands for no smooth value, and the sub-pixel flag set by the earlier place must be
  // cleared again.
  holder->place(view, {0, 0, 0}, {1, 1}, 0, 0, std::numeric_limits<float>::quiet_NaN(), 0xFFFFFFFF);
  EXPECT_FALSE((holder->sprite->flags & ISprite::FLAG_SUBPIXEL) != 0);
}

// An owner without render parameters: no inversion and nothing to fill into the record, so the
// sprite is drawn with its own settings.
class no_param_t : public tobiro::puppet::render_param_t {
 public:
  bool check_invert() override { return false; }
  bool has_render_param() const override { return false; }
  void render_param(tobiro::puppet::render_param_record_t&) override {}
};

TEST_F(SpriteHolderTest, DrawsAtItsPlaceInTheFirstPassAndRestoresTheDevice)
{
  // The eye looks straight at the origin, so a sprite placed there has its origin at the centre of
  // the 1280 x 720 view, pixel (640, 360).
  const D3DVIEWPORT9 viewport{0, 0, 1280, 720, 0, 1};
  D3D_SetViewport(&viewport);
  D3D_SetPerspective(float(M_PI / 3), 16.0f / 9.0f, 1.0f, 100.0f);
  const D3DXVECTOR3 eye(0, 0, -10), at(0, 0, 0), up(0, 1, 0);
  D3D_SetLookAt(&eye, &at, &up);
  D3D_UpdateView();
  const std::string json =
      R"({"tag": "SPA4", "textures": [{"file": ")" +
      files.Picture("pup_big", 64, 64, std::vector<uint32_t>(64 * 64, 0xFFFFFFFF)) +
      R"(", "blend": 0}], "cells": [{"texture": 0, "frame": 1, "source": [0, 0, 64, 64], "offset": [0, 0]}],
                           "animations": [{"name": "STAND", "text": "s500p1"}]})";
  sprite_t holder(ISprite::Create(files.Write("pup_big", json).c_str(), 3), 0, nullptr);
  ASSERT_NE(holder.sprite, nullptr);
  ASSERT_TRUE(holder.play("STAND", 0.0, false));
  holder.place(tobiro::render::view_state_t{}, {0, 0, 0}, {1, 1}, 0, 0, 0, 0xFFFFFFFF);

  // These are set before drawing and read back after it. The sprite changes the device's states
  // for its own drawing, and whatever is drawn next relies on finding them as they were.
  const std::pair<D3DRENDERSTATETYPE, uint32_t> states[] = {
      {D3DRS_ALPHAREF, 3},
      {D3DRS_ALPHAFUNC, D3DCMP_ALWAYS},
      {D3DRS_ZWRITEENABLE, FALSE},
      {D3DRS_ALPHATESTENABLE, FALSE},
      {D3DRS_ALPHABLENDENABLE, FALSE},
  };
  for (const auto& [state, value] : states) dev()->SetRenderState(state, value);
  dev()->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
  no_param_t param;
  dev()->BeginScene();
  // Pass 2 comes first and is checked inside the scene; after pass 1 the pixel would be white
  // whatever pass 2 had done.
  holder.render({&viewport, 2, 1, false, false}, 255, param);
  EXPECT_EQ(pixel(650, 370), 0xFF000000u) << "pass 2 draws nothing";
  holder.render({&viewport, 1, 1, false, false}, 255, param);
  dev()->EndScene();
  // With a cell offset of 0 the picture reaches right and down from (640, 360). A point 10 pixels
  // inside that corner is white, and one 20 pixels up and left of it keeps the clear colour.
  EXPECT_EQ(pixel(650, 370), 0xFFFFFFFFu);
  EXPECT_EQ(pixel(620, 340), 0xFF000000u);
  for (const auto& [state, value] : states) {
    uint32_t now = 0;
    dev()->GetRenderState(state, &now);
    EXPECT_EQ(now, value) << "render state " << state;
  }
  EXPECT_EQ(holder.sprite->flags & ISprite::FLAG_OWNER, 0u) << "the puppet-draw flag only while drawing";
}

}  // namespace

// Under linear fog a sprite fading by distance takes the fog on its opaque
// pixels only: half way into the fog, white turns half fog-blue, while its
// transparent texels leave the ground as it was.
TEST_F(SpriteHolderTest, FadingIntoFogTintsOnlyTheOpaquePixels)
{
  const D3DVIEWPORT9 viewport{0, 0, 1280, 720, 0, 1};
  D3D_SetViewport(&viewport);
  D3D_SetPerspective(float(M_PI / 3), 16.0f / 9.0f, 1.0f, 100.0f);
  const D3DXVECTOR3 eye(0, 0, -10), at(0, 0, 0), up(0, 1, 0);
  D3D_SetLookAt(&eye, &at, &up);
  D3D_UpdateView();
  std::vector<uint32_t> half(64 * 64, 0xFFFFFFFF);
  // The left 32 columns stay opaque white and the right 32 become fully transparent, so one sprite
  // shows both cases.
  for (int y = 0; y < 64; ++y)
    for (int x = 32; x < 64; ++x) half[size_t(y * 64 + x)] = 0x00000000;
  const std::string json =
      R"({"tag": "SPA4", "textures": [{"file": ")" + files.Picture("pup_half", 64, 64, half) +
      R"(", "blend": 0}], "cells": [{"texture": 0, "frame": 1, "source": [0, 0, 64, 64], "offset": [0, 0]}],
                           "animations": [{"name": "STAND", "text": "s500p1"}]})";
  sprite_t holder(ISprite::Create(files.Write("pup_half", json).c_str(), 3), 0, nullptr);
  ASSERT_NE(holder.sprite, nullptr);
  ASSERT_TRUE(holder.play("STAND", 0.0, false));
  holder.place(tobiro::render::view_state_t{}, {0, 0, 0}, {1, 1}, 0, 0, 0, 0xFFFFFFFF);
  // Without this the sprite would not fade with the distance, and its white would not mix with the
  // fog colour as expected below.
  holder.set_fog_fade(true);
  const float start = 5.0f, end = 15.0f;  // the sprite, 10 from the eye, is half way in
  dev()->SetRenderState(D3DRS_FOGVERTEXMODE, D3DFOG_LINEAR);
  // SetRenderState takes a 32-bit integer. For fog distances Direct3D expects the float's bits in
  // it, so a plain conversion to 5 or 15 would give wrong distances.
  dev()->SetRenderState(D3DRS_FOGSTART, std::bit_cast<uint32_t>(start));
  dev()->SetRenderState(D3DRS_FOGEND, std::bit_cast<uint32_t>(end));
  dev()->SetRenderState(D3DRS_FOGCOLOR, 0xFF0000FFu);
  dev()->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  dev()->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
  // The stencil is cleared as well, so marks left from earlier drawing cannot decide which pixels
  // take the fog.
  dev()->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL, 0xFF000000, 1.0f, 0);
  no_param_t param;
  dev()->BeginScene();
  holder.render({&viewport, 1, 1, true, false}, 255, param);
  dev()->EndScene();
  const uint32_t opaque = pixel(650, 370);
  // The fog factor is (15 - 10) / (15 - 5) = 0.5. Red is then half of 255, about 127, while blue
  // is full in both white and the fog colour and stays at 255.
  EXPECT_NEAR(int((opaque >> 16) & 0xFF), 127, 3) << std::hex << opaque;
  EXPECT_NEAR(int(opaque & 0xFF), 255, 3) << std::hex << opaque;
  // This pixel is 50 to the right of the sprite's left edge, past the 32 opaque columns.
  EXPECT_EQ(pixel(690, 370), 0xFF000000u) << "the transparent half takes no fog";
  EXPECT_EQ(pixel(620, 340), 0xFF000000u);
  // Starts as TRUE so that a read which writes nothing fails the check instead of passing it.
  uint32_t stencil = TRUE;
  dev()->GetRenderState(D3DRS_STENCILENABLE, &stencil);
  EXPECT_EQ(stencil, uint32_t(FALSE)) << "the stencil is off again";
  EXPECT_EQ(holder.sprite->color, 0xFFFFFFFFu) << "the colour's alpha is back";
}
