/*
 * Checks how a sprite object picks the picture for the angle it is seen from, keeps its sprite's
 * clock and state up to date, and splits its cells over draw passes. One fixture writes a sprite
 * file with eight pictures each of two motions and needs no device. The other draws a two-cell
 * sprite and reads back pixels. Both reset the shared field settings, since the camera there
 * affects which side of a sprite shows.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "backends/d3d_fixture.h"
#include "backends/field_setting.h"
#include "dungeon/field/objects/object_factory.h"
#include "dungeon/field/objects/sprite_object.h"
#include "dungeon/field/shared_field_settings.h"
#include "object_list.h"
#include "script/sprite/sprite.h"
#include "script/sprite/sprite_files.h"

using namespace ferrow;

namespace {

constexpr float kDegree = float(M_PI / 180.0);

class SpriteObject : public SceneListTest {
 protected:
  void SetUp() override
  {
    SceneListTest::SetUp();
    shared_field_settings() = SFieldSetting();
    std::string animations;
    // Builds RUN_0 to RUN_7 and STAND_0 to STAND_7, so any direction index put into a placeholder
    // name finds an animation. The comma goes before each entry except the first.
    for (const char* motion : {"RUN", "STAND"})
      for (int i = 0; i < 8; ++i)
        animations += std::string(animations.empty() ? "" : ",") + R"({"name":")" + motion + "_" + std::to_string(i) +
                      R"(","text":"s250p1-4"})";
    name_ = files_.Write("walker", R"({"tag":"SPA4","animations":[)" + animations + "]}");
  }
  std::shared_ptr<CSpriteObj> Walker(int32_t directions)
  {
    auto object = std::dynamic_pointer_cast<CSpriteObj>(CreateObject(ObjectInfo::sprite, name_.c_str()));
    EXPECT_TRUE(object);
    // EXPECT_TRUE does not stop on a failed load, so the null check is needed before the direction
    // count is set.
    if (object) object->info.directions = directions;
    return object;
  }

  SpriteFiles files_;
  std::u16string name_;
};

TEST_F(SpriteObject, CreatedSpritesAreListedAndDrivenByTheirObject)
{
  auto walker = Walker(8);
  ASSERT_TRUE(walker);
  EXPECT_EQ(scene_objects().back(), walker);
  EXPECT_EQ(walker->info.kind, ObjectInfo::sprite);
  EXPECT_EQ(walker->sprite->texels_per_unit, 40.0f);
  EXPECT_EQ(walker->sprite->owner_driven, 1);

  EXPECT_EQ(CreateObject(ObjectInfo::sprite, u"no_such_sprite"), nullptr);
  EXPECT_EQ(CreateObject(ObjectInfo::camera, name_.c_str()), nullptr);
  EXPECT_EQ(scene_objects().size(), 1u);
}

TEST_F(SpriteObject, APlaceholderNameShowsTheImageOfTheViewDirection)
{
  auto walker = Walker(8);
  ASSERT_TRUE(walker);
  walker->SetYaw(float(M_PI));  // facing the camera
  walker->PlayAnimation("RUN_%d", true, 0.5);
  EXPECT_EQ(walker->currentAnimation, "RUN_0");
  EXPECT_EQ(walker->sprite->animation_name, "RUN_0");
  EXPECT_DOUBLE_EQ(walker->sprite->total_time, 0.5);
  EXPECT_TRUE(walker->sprite->flags & ISprite::FLAG_LOOP);
  EXPECT_FALSE(walker->sprite->flags & ISprite::FLAG_MIRROR_X);

  // Another direction of the same motion keeps the animation's time.
  walker->Update(0.1);
  // A last angle of 44 makes 47 degrees snap back to 44, on the near side of the 45 degree line.
  // With eight directions that is picture 3, mirrored. The clock goes on from 0.5 through two
  // steps of 0.1 to 0.7.
  walker->lastRelativeAngle = 44 * kDegree;
  walker->SetYaw(47 * kDegree);
  walker->Update(0.1);
  EXPECT_NEAR(walker->lastRelativeAngle, 44 * kDegree, 1e-6f);
  EXPECT_EQ(walker->currentAnimation, "RUN_3");
  EXPECT_TRUE(walker->sprite->flags & ISprite::FLAG_MIRROR_X);
  EXPECT_NEAR(walker->sprite->total_time, 0.7, 1e-9);

  // Another motion starts over, at the step's length.
  walker->requestedAnimation = "STAND_%d";
  walker->Update(0.1);
  EXPECT_EQ(walker->currentAnimation, "STAND_3");
  // The new motion starts at 0.1 and the same Update advances it by another 0.1.
  EXPECT_NEAR(walker->sprite->total_time, 0.2, 1e-9);
}

TEST_F(SpriteObject, SnappingHoldsTheLastSideOfEachBand)
{
  // In degrees: the angle seen now, the previous result and the new one. Near a border the result
  // stays one degree to a side, so small turns do not make the picture flicker: 47 after 44 gives
  // 44, but after 46 it gives 46. An angle of 350 gives 1 after 0 and 359 after 200. Outside the
  // bands the angle passes through, as 23 does.
  const struct {
    float rel, last, snapped;
  } cases[] = {
      {47, 44, 44}, {47, 46, 46},    {30, 100, 46},   {10, 0, 1},  {350, 0, 1},     {350, 200, 359},
      {90, 0, 91},  {190, 179, 179}, {170, 181, 181}, {23, 0, 23}, {300, 140, 314}, {300, 320, 316},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(SnapRelativeAngle(c.rel * kDegree, c.last * kDegree), c.snapped * kDegree, 1e-5f) << c.rel;

  // With a positive count some views reuse a picture mirrored, while the negative counts here are
  // never mirrored: at 44 degrees, 8 gives picture 3 mirrored and -8 gives picture 5 as drawn. A
  // count without a rule of its own, such as 3, falls back to picture 0. These angles are in
  // degrees, unlike the radians that SnapRelativeAngle takes.
  const struct {
    int32_t directions;
    float degrees;
    int index;
    bool mirrored;
  } images[] = {
      {8, 180, 0, false},  {8, 44, 3, true},   {8, 0, 4, false},  {8, 270, 2, false}, {4, 100, 1, true},
      {4, 300, 3, false},  {2, 10, 1, true},   {1, 10, 1, false}, {-8, 44, 5, false}, {-4, 200, 1, false},
      {-2, 190, 7, false}, {-1, 10, 0, false}, {3, 10, 0, false},
  };
  for (const auto& c : images) {
    const DirectionImage image = ImageForDirection(c.directions, c.degrees);
    EXPECT_EQ(image.index, c.index) << c.directions << " " << c.degrees;
    EXPECT_EQ(image.mirrored, c.mirrored) << c.directions << " " << c.degrees;
  }
}

TEST_F(SpriteObject, LengthsAndUntouchedSpritesWhileNotUpdating)
{
  auto walker = Walker(8);
  ASSERT_TRUE(walker);
  walker->PlayAnimation("STAND_%d", false, 0.0);
  EXPECT_GT(walker->GetAnimationLength(nullptr), 0.0);
  // A null name means the current animation, whose name already has the direction filled in.
  EXPECT_EQ(walker->GetAnimationLength(nullptr), walker->GetAnimationLength(walker->currentAnimation.c_str()));
  EXPECT_EQ(walker->GetAnimationLength("JUMP_0"), 0.0);
  EXPECT_TRUE(walker->HasAnimation("run_2"));
  EXPECT_FALSE(walker->HasAnimation("JUMP_0"));

  walker->flags &= uint8_t(~CObject::kUpdates);
  walker->SetPosition(5, 6, 7);
  const double time = walker->sprite->total_time;
  walker->Update(0.25);
  EXPECT_EQ(walker->sprite->total_time, time);
  // The position set while updates were off has not reached the sprite. It arrives with the first
  // Update after the flag is set again.
  EXPECT_EQ(walker->sprite->x, 0.0f);
  walker->flags |= CObject::kUpdates;
  walker->info.lift = 1.0f;
  walker->SetColor(1.0f, 0.5f, 0.0f, 0.25f);
  walker->Update(0.25);
  EXPECT_EQ(walker->sprite->x, 5.0f);
  // The sprite's y is the object's height plus the lift, 6 + 1. The depth is also 7, but it comes
  // from the object's z.
  EXPECT_EQ(walker->sprite->y, 7.0f);
  EXPECT_EQ(walker->sprite->depth, 7.0f);
  EXPECT_EQ(walker->sprite->color, 0x40FF8000u);
}

TEST_F(SpriteObject, ARequestedNameIsDataNeverAFormat)
{
  auto walker = Walker(8);
  ASSERT_TRUE(walker);
  walker->SetYaw(float(M_PI));
  // Conversions that do not fit the one index are printed as they stand.
  walker->PlayAnimation("%s%s%p%n_%d", true, 0.0);
  EXPECT_EQ(walker->currentAnimation, "%s%s%p%n_%d");
  // The first conversion uses up the only value, index 0 as eight hex digits, so the %d after it
  // stays as text.
  walker->PlayAnimation("%08x_%d", true, 0.0);
  EXPECT_EQ(walker->currentAnimation, "00000000_%d");

  walker->PlayAnimation("A_VERY_LONG_MOTION_NAME_THAT_GOES_ON_%d", true, 0.0);
  // Names are cut to 31 characters. Here the cut falls inside GOES, so the direction number is
  // lost as well.
  EXPECT_EQ(walker->currentAnimation, std::string("A_VERY_LONG_MOTION_NAME_THAT_GOES_ON_0").substr(0, 31));
}

// A sprite of two cells side by side: red on the left in blend mode 0,
// green on the right in blend mode 1, seen from 10 units in front.
class SpritePasses : public D3DFixture {
 protected:
  void SetUp() override
  {
    D3DFixture::SetUp();
    ClearScene();
    shared_field_settings() = SFieldSetting();
    const std::string red = files_.Picture("red", 32, 32, std::vector<uint32_t>(32 * 32, 0xFFFF0000u));
    const std::string green = files_.Picture("green", 32, 32, std::vector<uint32_t>(32 * 32, 0xFF00FF00u));
    name_ = files_.Write(
        "pair", R"({"tag":"SPA4","textures":[{"file":")" + red + R"(","blend":0},{"file":")" + green +
                    R"(","blend":1}],"cells":[{"texture":0,"frame":1,"source":[0,0,32,32],"offset":[-32,-16]},)"
                    R"({"texture":1,"frame":1,"source":[0,0,32,32],"offset":[0,-16]}],)"
                    R"("animations":[{"name":"SHOW","text":"p1"}]})");
    const D3DVIEWPORT9 viewport{0, 0, 1280, 720, 0, 1};
    D3D_SetViewport(&viewport);
    // At 10 units and a 60 degree field of view one unit covers about 62 pixels. At 40 texels per
    // unit a 32-texel cell is 0.8 units wide, so the cells reach about 50 pixels left and right of
    // the centre at x = 640.
    D3D_SetPerspective(float(M_PI / 3), 16.0f / 9.0f, 1.0f, 100.0f);
    const D3DXVECTOR3 eye(0, 0, -10), at(0, 0, 0), up(0, 1, 0);
    D3D_SetLookAt(&eye, &at, &up);
    D3D_UpdateView();
  }
  void TearDown() override
  {
    // The sprites leave the scene before the device fixture is torn down.
    ClearScene();
    D3DFixture::TearDown();
  }
  // Which cells show after drawing the pass into a black back buffer.
  std::string Shown(CSpriteObj& object, int pass, int layer = 1)
  {
    // Each call starts from a cleared picture and depth buffer, so nothing from an earlier pass
    // can show or hide a cell. The sample points lie 20 pixels to either side of the centre.
    dev()->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000u, 1.0f, 0);
    object.Draw(pass, layer);
    const bool left = (pixel(620, 360) & 0x00FF0000u) != 0, right = (pixel(660, 360) & 0x0000FF00u) != 0;
    return std::string(left ? "red" : "") + (left && right ? "+" : "") + (right ? "green" : "");
  }

  SpriteFiles files_;
  std::u16string name_;
};

TEST_F(SpritePasses, ATranslucentSpriteDrawsAllItsCellsInPassOneOnly)
{
  auto pair = std::dynamic_pointer_cast<CSpriteObj>(CreateObject(ObjectInfo::sprite, name_.c_str()));
  ASSERT_TRUE(pair);
  pair->SetYaw(float(M_PI));  // facing the camera: not mirrored
  pair->PlayAnimation("SHOW", true, 0.0);
  // A step of zero moves no clock but still hands the object's current state to the sprite. The
  // colour change below relies on this too.
  pair->Update(0.0);
  // While opaque, the cell in blend mode 0 belongs to pass 0 and the one in mode 1 to pass 1.
  EXPECT_EQ(Shown(*pair, 0), "red");
  EXPECT_EQ(Shown(*pair, 1), "green");
  EXPECT_EQ(Shown(*pair, 1, 0), "") << "another layer";

  pair->SetColor(1, 1, 1, 0.5f);
  pair->Update(0.0);
  // With alpha below 1 the red cell leaves pass 0 and is drawn in pass 1 along with the green one.
  EXPECT_EQ(Shown(*pair, 0), "");
  EXPECT_EQ(Shown(*pair, 1), "red+green");

  pair->flags &= uint8_t(~CObject::kDraws);
  EXPECT_EQ(Shown(*pair, 1), "");
}

}  // namespace
