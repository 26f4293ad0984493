// What a drawn sprite puts on the screen, read back as pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "backends/d3d_fixture.h"
#include "backends/d3d_app.h"
#include "backends/d3d_texture.h"
#include "platform/d3dx9_math.h"
#include "script/log_capture.h"
#include "script/sprite/sprite.h"
#include "script/sprite/sprite_data.h"
#include "script/sprite/sprite_scene_geometry.h"
#include "sprite_files.h"

namespace {

// Draws sprites made from generated pictures and reads single pixels of the target back, compared
// with values worked out by hand. Draw places cells in screen pixels, while Draw3D and
// CollectScreenQuads place them in a scene, for which the later fixtures set up a camera and a
// cell standing on its anchor. Render states, lights and the picture itself belong to the device
// and last from one draw to the next, so a test that draws repeatedly clears the target in
// between.
class SpriteDrawTest : public D3DFixture {
 protected:
  // A sprite whose frame 0 is one cell of the whole picture at offset 0.
  std::unique_ptr<ISprite> OneCell(int w, int h, const std::vector<uint32_t>& argb, int blend = 1)
  {
    const std::string picture = files_.Picture("cell", w, h, argb);
    const std::u16string name =
        files_.Write("cell", R"({"tag":"SPA4","textures":[{"file":")" + picture + R"(","blend":)" +
                                 std::to_string(blend) + R"(}],"cells":[{"texture":0,"frame":0,"source":[0,0,)" +
                                 std::to_string(w) + "," + std::to_string(h) + "]}]}");
    std::unique_ptr<ISprite> sprite(ISprite::Create(name.c_str(), 1));
    EXPECT_TRUE(sprite);
    return sprite;
  }
  // Compares the three low bytes, each within 2, and leaves the alpha byte out: 0x80 and 0x82
  // count as near, 0x80 and 0x83 do not. The tolerance leaves room for rounding in the blend.
  static bool Near(uint32_t a, uint32_t b)
  {
    for (int shift : {0, 8, 16})
      if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 2) return false;
    return true;
  }
  SpriteFiles files_;
};

TEST_F(SpriteDrawTest, TheBlendTableMixesWithWhatIsBehind)
{
  struct Case {
    int blend;
    uint32_t expected;
  };
  // 0x806040 drawn over 0x404040.
  const Case cases[] = {
      {0, 0xFF806040}, {1, 0xFF806040}, {2, 0xFFC0A080}, {3, 0xFF202830}, {4, 0xFF303030},
  };
  // Modes 0 and 1 show the picture as it is. Mode 2 adds: red gives 0x80 + 0x40 = 0xC0. Mode 3
  // darkens what is behind by the picture's own channel: red leaves about half of 0x40, which is
  // 0x20.
  for (const Case& c : cases) {
    // The result depends on what is behind, so each case starts from the same grey and not from
    // the previous case's sprite.
    dev()->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF404040, 1.0f, 0);
    dev()->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    auto sprite = OneCell(4, 4, std::vector<uint32_t>(16, 0xFF806040), c.blend);
    sprite->x = sprite->y = 10;
    sprite->Draw(true);
    EXPECT_TRUE(Near(pixel(11, 11), c.expected)) << c.blend << " " << std::hex << pixel(11, 11);
  }
}

TEST_F(SpriteDrawTest, TheSpritesModeGivesWayToAdditiveAndSubtractivePictures)
{
  struct Case {
    int sprite_mode, texture_mode, effective;
  };
  // Mode 5 on the sprite leaves the choice to the picture. Another mode replaces a picture's mode
  // 1, as 4 does here, but a picture with mode 2 or 3 keeps its own.
  for (const Case& c : {Case{5, 1, 1}, Case{4, 1, 4}, Case{1, 2, 2}, Case{0, 3, 3}, Case{5, 4, 4}}) {
    auto sprite = OneCell(1, 1, {0xFFFFFFFF}, c.texture_mode);
    sprite->blend_mode = c.sprite_mode;
    EXPECT_EQ(sprite->EffectiveBlend(0), c.effective) << c.sprite_mode << " " << c.texture_mode;
  }
}

TEST_F(SpriteDrawTest, MirroringFlipsTheCellAboutThePosition)
{
  auto sprite = OneCell(2, 1, {0xFFFF0000, 0xFF0000FF});
  sprite->x = 100, sprite->y = 50;
  sprite->Draw(true);
  EXPECT_EQ(pixel(100, 50), 0xFFFF0000u);
  EXPECT_EQ(pixel(101, 50), 0xFF0000FFu);
  // The right edge is exclusive: two pixels from 100 end at 102.
  RECT r;
  sprite->GetRect(&r);
  EXPECT_EQ(r.left, 100);
  EXPECT_EQ(r.right, 102);
  dev()->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
  // The cell now extends to the left of x = 100, over 98 and 99, in reverse order. The pixel at
  // 100 itself must stay black, which shows only because the target was cleared.
  sprite->flags |= ISprite::FLAG_MIRROR_X;
  sprite->Draw(true);
  EXPECT_EQ(pixel(98, 50), 0xFF0000FFu);
  EXPECT_EQ(pixel(99, 50), 0xFFFF0000u);
  EXPECT_EQ(pixel(100, 50), 0xFF000000u);
  sprite->GetRect(&r);
  EXPECT_EQ(r.left, 98);
}

TEST_F(SpriteDrawTest, RotationWithoutAPivotTurnsAboutTheMiddleOfTheFirstCell)
{
  auto sprite = OneCell(20, 10, std::vector<uint32_t>(200, 0xFFFFFFFF));
  sprite->x = 200, sprite->y = 200;
  // NaN stands for a pivot that was never set. It has to be tested with isnan, since NaN compares
  // unequal even to itself.
  ASSERT_TRUE(std::isnan(sprite->pivot));
  // A quarter turn takes an offset (dx, dy) from the centre of rotation to (-dy, dx). The cell
  // then covers x from 195 to 205 and y from 205 to 225, so two of the points below lie inside it
  // and two lie only in its old place or outside both.
  sprite->rotation = float(M_PI / 2);
  sprite->Draw(true);
  // [200, 220) x [200, 210) turned a quarter about (200, 205).
  EXPECT_EQ(pixel(200, 220), 0xFFFFFFFFu);
  EXPECT_EQ(pixel(198, 207), 0xFFFFFFFFu);
  EXPECT_EQ(pixel(215, 205), 0xFF000000u);
  EXPECT_EQ(pixel(200, 202), 0xFF000000u);
}

TEST_F(SpriteDrawTest, AMissingOrOutsidePictureFailsTheSpriteAndKeepsNothing)
{
  const std::string outside = "../" + files_.Picture("outside", 1, 1, {0xFFFFFFFF});
  // Puts a real picture at the place the "../" path leads to, so that creation fails because of
  // where the file is and not because it is absent. substr(3) takes the "../" off again.
  std::filesystem::copy_file(SpriteFiles::Folder() / outside.substr(3),
                             SpriteFiles::Folder() / ".." / outside.substr(3),
                             std::filesystem::copy_options::overwrite_existing);
  for (const std::string& picture : {std::string("missing.png"), outside, std::string("/etc/hostname")}) {
    const std::u16string name =
        files_.Write("nopicture", R"({"tag":"SPA4","textures":[{"file":")" + picture +
                                      R"("}],"cells":[{"texture":0,"frame":0,"source":[0,0,1,1]}]})");
    const size_t cached = SpriteData::CachedCount();
    EXPECT_EQ(ISprite::Create(name.c_str(), 1), nullptr) << picture;
    EXPECT_EQ(SpriteData::CachedCount(), cached) << picture;
  }
  // The copy lies above the sprite folder, so the test removes it itself.
  std::filesystem::remove(SpriteFiles::Folder() / ".." / outside.substr(3));
}

}  // namespace

namespace {

// Adds a fixed camera: the eye stands 10 units in front of the origin and looks along +z, so the
// origin falls on the middle of the screen, (640, 360).
class SpriteSceneTest : public SpriteDrawTest {
 protected:
  void SetUp() override
  {
    // An override replaces the base step, so it is called here, before the camera is set on the
    // device.
    SpriteDrawTest::SetUp();
    const D3DVIEWPORT9 viewport{0, 0, 1280, 720, 0, 1};
    D3D_SetViewport(&viewport);
    // 60 degrees over 720 rows make one unit at distance 1 about 360 / tan(30°) = 624 pixels high.
    // At distance d it is 624 / d, hence about 69 pixels at 9 units.
    D3D_SetPerspective(float(M_PI / 3), 16.0f / 9.0f, 1.0f, 100.0f);
    const D3DXVECTOR3 eye(0, 0, -10), at(0, 0, 0), up(0, 1, 0);
    D3D_SetLookAt(&eye, &at, &up);
    D3D_UpdateView();
  }
};

TEST_F(SpriteSceneTest, ACellStandsAtItsAnchorSizedByTexelsPerUnit)
{
  auto sprite = OneCell(64, 64, std::vector<uint32_t>(64 * 64, 0xFFFFFFFF));
  std::vector<ISprite::ScreenQuad> quads;
  const float depth = sprite->CollectScreenQuads(1, quads);
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_GT(depth, 0.0f);
  EXPECT_NEAR(quads[0].left, 640.0f, 0.5f);
  EXPECT_NEAR(quads[0].top, 360.0f, 0.5f);
  // 64 texels are one unit; the anchor is pulled one unit towards the eye.
  const float expected = g_d3d_app->screen_scale / 9.0f;
  EXPECT_NEAR(quads[0].right - quads[0].left, expected, 0.5f);
  EXPECT_NEAR(quads[0].bottom - quads[0].top, expected, 0.5f);

  // The anchor is the cell's top left corner, so (660, 380) lies inside the square of about 69
  // pixels and (620, 340) above and to the left of it.
  sprite->Draw3D(1);
  EXPECT_EQ(pixel(660, 380), 0xFFFFFFFFu);
  EXPECT_EQ(pixel(620, 340), 0xFF000000u);
  EXPECT_EQ(sprite->CollectScreenQuads(2, quads), 0.0f);  // another pass
  // The list still holds the quad of the first call: a pass that does not match neither adds to it
  // nor empties it.
  EXPECT_EQ(quads.size(), 1u);
}

TEST_F(SpriteSceneTest, CellsBehindTheCameraAreLeftOut)
{
  auto sprite = OneCell(64, 64, std::vector<uint32_t>(64 * 64, 0xFFFFFFFF));
  // The eye is at z = -10 and looks towards +z, so -20 puts the cell 10 units behind it.
  sprite->depth = -20;
  std::vector<ISprite::ScreenQuad> quads;
  EXPECT_EQ(sprite->CollectScreenQuads(1, quads), 0.0f);
  EXPECT_TRUE(quads.empty());
  sprite->Draw3D(1);
  EXPECT_EQ(pixel(640, 360), 0xFF000000u);
}

}  // namespace

namespace {

// Supplies a cell with its feet on the anchor. A lean grows with the height above the anchor, so
// the bottom edge serves as the part that must not move.
class SpriteCornerTest : public SpriteSceneTest {
 protected:
  // A white 64×64 cell standing on the anchor (its bottom edge at the anchor).
  std::unique_ptr<ISprite> Standing()
  {
    const std::string picture = files_.Picture("stand", 64, 64, std::vector<uint32_t>(64 * 64, 0xFFFFFFFF));
    const std::u16string name = files_.Write(
        "stand", R"({"tag":"SPA4","textures":[{"file":")" + picture +
                     R"(","blend":1}],"cells":[{"texture":0,"frame":0,"source":[0,0,64,64],"offset":[0,-64]}]})");
    std::unique_ptr<ISprite> sprite(ISprite::Create(name.c_str(), 1));
    EXPECT_TRUE(sprite);
    return sprite;
  }
};

TEST_F(SpriteCornerTest, UprightCornersLandWhereTheScreenQuadDoes)
{
  // Without a lean the corners of a camera-facing quad are all as deep as
  // its anchor, so projecting them one by one gives the screen rectangle.
  const D3DApplication& app = *g_d3d_app;
  SceneQuadFrame frame;
  frame.anchor = D3DXVECTOR3(1, 2, 0);
  // The first two columns of the view matrix are the camera's right and up axes in scene space, so
  // the quad faces the camera squarely.
  frame.right = D3DXVECTOR3(app.view._11, app.view._21, app.view._31);
  frame.up = D3DXVECTOR3(app.view._12, app.view._22, app.view._32);
  frame.units_x = frame.units_y = 1.0f / 64;
  // Offsets from the anchor in texels with y pointing down, top corners first. At 64 texels a unit
  // the quad runs half a unit to each side and one unit up, so from the anchor (1, 2) it spans 0.5
  // to 1.5 across and 2 to 3 in height.
  const float texels[4][2] = {{-32, -64}, {32, -64}, {-32, 0}, {32, 0}};
  ProjectedCorner corners[4];
  ASSERT_TRUE(ProjectSceneCorners(app.screen_transform, frame, texels, corners));
  // The eye is 10 units away: one unit is screen_scale / 10 pixels.
  const float unit = app.screen_scale / 10;
  const float golden[4][2] = {{640 + 0.5f * unit, 360 - 3 * unit},
                              {640 + 1.5f * unit, 360 - 3 * unit},
                              {640 + 0.5f * unit, 360 - 2 * unit},
                              {640 + 1.5f * unit, 360 - 2 * unit}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(corners[i].x, golden[i][0], 0.01f) << i;
    EXPECT_NEAR(corners[i].y, golden[i][1], 0.01f) << i;
    // rhw is one over the distance from the eye, here 1 / 10.
    EXPECT_NEAR(corners[i].rhw, 0.1f, 1e-5f) << i;
    EXPECT_NEAR(corners[i].z, corners[0].z, 1e-6f) << i;
  }

  // Leaning back, the top edge moves away and narrows; the feet stay.
  frame.lean = 1.5f;
  // The top edge is one unit up, so it goes back 1.5 units, from distance 10 to 11.5. Its width
  // falls from about 62 pixels to about 54, while the feet at height zero keep their place.
  ProjectedCorner leaning[4];
  ASSERT_TRUE(ProjectSceneCorners(app.screen_transform, frame, texels, leaning));
  EXPECT_LT(leaning[1].x - leaning[0].x, corners[1].x - corners[0].x - 1);
  EXPECT_GT(leaning[0].z, corners[0].z);
  EXPECT_NEAR(leaning[2].x, corners[2].x, 0.01f);
  EXPECT_NEAR(leaning[3].y, corners[3].y, 0.01f);

  frame.anchor.z = -10;  // on the eye's plane
  // The lean is still set, so the top corners lie 1.5 units in front of the eye, yet the call
  // fails as a whole.
  EXPECT_FALSE(ProjectSceneCorners(app.screen_transform, frame, texels, corners));
}

TEST_F(SpriteCornerTest, ACornerProjectedSpriteTipsBackWithItsLayerSpacing)
{
  // Either flag alone must lead to the corner projection, so both are held to the same pixels.
  for (uint32_t flag : {uint32_t(ISprite::FLAG_CORNERS), uint32_t(ISprite::FLAG_SUBPIXEL)}) {
    auto sprite = Standing();
    sprite->flags = flag;
    sprite->layer_spacing = 10;  // a lean of 1.5 units per unit of height
    // Depth is cleared too, or the first round's sprite could decide what the second one shows.
    dev()->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
    sprite->Draw3D(1);
    // The cell is one unit square, about 69 pixels at the pulled anchor;
    // its top edge, leaning 1.5 units back, is about 10 pixels narrower.
    const float unit = g_d3d_app->screen_scale / 9;
    // The feet run from 640 to about 709. At the top the distance is 9 + 1.5, so the edge ends
    // near 699: there 706 is black and 697 is white, while 706 is still white down at the feet.
    const int right = int(640 + unit);
    EXPECT_EQ(pixel(right - 3, 357), 0xFFFFFFFFu) << flag;  // the feet keep their width
    EXPECT_EQ(pixel(right - 3, int(360 - unit) + 12), 0xFF000000u) << flag;
    EXPECT_EQ(pixel(right - 12, int(360 - unit) + 12), 0xFFFFFFFFu) << flag;
  }
}

TEST_F(SpriteCornerTest, ALitSpriteTakesItsBrightnessFromTheScenesLights)
{
  IDirect3DDevice9Ex* device = dev();
  D3DLIGHT9 light{};
  light.Type = D3DLIGHT_DIRECTIONAL;
  light.Direction = {0, 0, 1};  // shining from behind the eye onto the sprite
  // Without ambient light, what the sprite shows comes from the light alone, and a disabled light
  // has to give black.
  device->SetRenderState(D3DRS_AMBIENT, 0);
  struct Case {
    float diffuse;
    bool enabled;
    float light_factor;
    int expected;
  };
  // The brightness of the white cell is 255 times the diffuse value times light_factor, so halving
  // either one gives 128.
  for (const Case& c : {Case{1.0f, true, 1.0f, 255}, Case{0.5f, true, 1.0f, 128}, Case{1.0f, false, 1.0f, 0},
                        Case{1.0f, true, 0.5f, 128}}) {
    light.Diffuse = {c.diffuse, c.diffuse, c.diffuse, 1};
    device->SetLight(0, &light);
    device->LightEnable(0, c.enabled);
    auto sprite = Standing();
    sprite->flags = ISprite::FLAG_LIT;
    sprite->light_factor = c.light_factor;
    dev()->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
    sprite->Draw3D(1);
    // The light is grey, so one channel is enough.
    const uint32_t seen = pixel(660, 340);
    EXPECT_NEAR(int(seen & 0xFF), c.expected, 2) << c.diffuse << " " << c.enabled << " " << c.light_factor;
  }
  // An enabled light is device state and would go on lighting later draws.
  device->LightEnable(0, FALSE);

  // A point light out of range gives nothing; within range it is attenuated.
  D3DLIGHT9 lamp{};
  lamp.Type = D3DLIGHT_POINT;
  lamp.Diffuse = {1, 1, 1, 1};
  // The lamp is 5 units from the sprite at the origin, beyond a range of 3 but within one of 10.
  // Only the constant attenuation is set, so its strength is 1 / 2.
  lamp.Position = {0, 0, -5};
  lamp.Attenuation0 = 2;
  lamp.Range = 3;
  GatheredLight gathered[kMaxSpriteLights];
  const D3DXVECTOR3 at(0, 0, 0), eye(0, 0, -10);
  EXPECT_EQ(GatherSpriteLights(&lamp, 1, at, eye, gathered), 0u);
  lamp.Range = 10;
  // The directional light still has the diffuse value 1 of the last case above, which the expected
  // strength of 1.0 relies on.
  const D3DLIGHT9 both[2] = {light, lamp};
  ASSERT_EQ(GatherSpriteLights(both, 2, at, eye, gathered), 2u);
  EXPECT_FLOAT_EQ(gathered[0].strength, 1.0f);  // strongest first
  EXPECT_FLOAT_EQ(gathered[1].strength, 0.5f);
}

}  // namespace
