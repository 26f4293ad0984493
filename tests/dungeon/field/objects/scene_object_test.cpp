/*
 * Checks the parts of a scene object that need no model or sprite: angles and the eight
 * directions, extent, colour packing, list lookups and the scaled step that drives its tween
 * track. The angle and colour tests work on a local object, while the list tests use a fixture
 * that empties the global scene and track lists around each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "object_list.h"

using namespace ferrow;

namespace {

TEST(SceneObject, RotationOrderYawAndDirections)
{
  CObject o;
  // SetRotation takes the yaw first, then x and z, whereas SetAngles takes x, y, z.
  o.SetRotation(0.5f, 0.1f, 0.2f);
  EXPECT_FLOAT_EQ(o.angles.x, 0.1f);
  EXPECT_FLOAT_EQ(o.angles.y, 0.5f);
  EXPECT_FLOAT_EQ(o.angles.z, 0.2f);
  EXPECT_FLOAT_EQ(o.GetYaw(), 0.5f);

  o.SetAngles(0.1f, 0.2f, 0.3f);
  o.SetYaw(1.0f);
  EXPECT_FLOAT_EQ(o.angles.x, 0.1f);
  EXPECT_FLOAT_EQ(o.angles.y, 1.0f);
  EXPECT_FLOAT_EQ(o.angles.z, 0.3f);

  const auto yaw_of = [&](int index) {
    o.SetDirection(index);
    return o.GetYaw();
  };
  EXPECT_EQ(yaw_of(9), yaw_of(1));
  EXPECT_EQ(yaw_of(-1), yaw_of(7)) << "a negative index counts back from 8";
  EXPECT_EQ(yaw_of(-16), 0.0f);
  for (int k = 0; k < 8; ++k) EXPECT_EQ(DirectionFromYaw(yaw_of(k)), k) << k;
}

TEST(SceneObject, DirectionsOwnTheSectorAroundTheirAngle)
{
  const float degree = float(M_PI / 180.0);
  // Each direction owns 45 degrees centred on its angle, so the border between 0 and 1 lies at
  // 22.5. A yaw of -400 degrees wraps to 320, which falls in direction 7's sector around 315.
  const struct {
    float yaw;
    int direction;
  } cases[] = {
      {0.0f, 0},           {-0.3f, 0},          {float(-M_PI / 4), 7}, {float(M_PI / 2), 2},  {350 * degree, 0},
      {23.0f * degree, 1}, {22.0f * degree, 0}, {-400 * degree, 7},    {3 * 360 * degree, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(DirectionFromYaw(c.yaw), c.direction) << c.yaw;
}

TEST(SceneObject, WrapAngleBringsAnyValueIntoOnePeriod)
{
  EXPECT_FLOAT_EQ(WrapAngle(-90.0f, 360.0f), 270.0f);
  EXPECT_FLOAT_EQ(WrapAngle(-720.0f, 360.0f), 0.0f);
  EXPECT_FLOAT_EQ(WrapAngle(725.0f, 360.0f), 5.0f);
}

TEST(SceneObject, ExtentAndPackedColour)
{
  CObject o;
  const D3DXVECTOR3 none = o.GetExtent();
  EXPECT_EQ(none.x, 0.0f);
  EXPECT_EQ(none.y, 0.0f);
  EXPECT_EQ(none.z, 0.0f);
  o.info.size = 2.0f;
  o.info.radius = 0.5f;
  o.info.height = 3.0f;
  o.info.lift = 1.0f;
  const D3DXVECTOR3 e = o.GetExtent();
  EXPECT_FLOAT_EQ(e.x, 1.0f);
  // Size scales the height but not the lift: 2 * 3 + 1 = 7.
  EXPECT_FLOAT_EQ(e.y, 7.0f);
  EXPECT_FLOAT_EQ(e.z, 0.0f);

  EXPECT_EQ(PackColor({1.0f, 0.5f, 0.0f, 0.25f}), 0x40FF8000u);
  // Components are clamped to 0..1 before packing, and a NaN packs as 0.
  EXPECT_EQ(PackColor({2.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(), 1.0f}), 0xFFFF0000u);
}

using SceneList = SceneListTest;

TEST_F(SceneList, LookupsFindTheEarlierOfEqualIdsAndOnlyListedObjects)
{
  auto first = std::make_shared<CObject>(), second = std::make_shared<CObject>();
  first->id = second->id = -10;
  scene_objects() = {first, second};
  EXPECT_EQ(FindObjectById(-10), first);
  EXPECT_EQ(FindObjectById(-20), nullptr);
  EXPECT_EQ(FindObject(second.get()), second);
  CObject loose;
  EXPECT_EQ(FindObject(&loose), nullptr);
}

TEST_F(SceneList, UpdateRunsTheTrackOnlyForAPositiveScaledStepOfAnUpdatingObject)
{
  TweenTrack* track = nullptr;
  auto probe = ListedProbe(&track);
  // A key far in the future keeps the track from being dropped as empty, and it never starts
  // during the test.
  track->keys.push_back(Key(key_position, 100.0));

  probe->Update(-0.5);
  probe->SetTimeScale(0.0);
  probe->Update(0.5);
  probe->SetTimeScale(2.0);
  probe->flags &= uint8_t(~CObject::kUpdates);
  probe->Update(0.5);
  // The negative step, the zero scale and the cleared flag each left the track's clock alone.
  EXPECT_EQ(FindTrack(probe)->time, 0.0);

  probe->flags |= CObject::kUpdates;
  probe->Update(0.5);
  EXPECT_DOUBLE_EQ(FindTrack(probe)->time, 1.0) << "the step is scaled by the time scale";
}

}  // namespace
