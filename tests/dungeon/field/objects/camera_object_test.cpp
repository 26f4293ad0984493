/*
 * Checks a camera object that keeps its view as target, angles and distance and stores part of it
 * in the transform and colour fields of its base class. Placing the eye is turned into angles and
 * a distance around the target. Only Update carries the values into the global
 * shared_field_settings(), while LoadSceneCamera takes them the other way.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "backends/field_setting.h"
#include "dungeon/field/objects/camera_object.h"
#include "dungeon/field/shared_field_settings.h"
#include "object_list.h"

using namespace ferrow;

namespace {

class CameraObject : public SceneListTest {
 protected:
  void SetUp() override
  {
    SceneListTest::SetUp();
    // The settings outlive a test, so they start from their defaults here.
    shared_field_settings() = SFieldSetting();
  }
};

TEST_F(CameraObject, TheEyeTurnsAndDistancesTheCameraAroundItsTarget)
{
  auto camera = CreateCamera();
  EXPECT_EQ(scene_objects().back(), camera);
  EXPECT_EQ(camera->info.kind, ObjectInfo::camera);
  // Ten up and ten back from a target at the origin: the distance is the root of 200, about
  // 14.142, and the pitch 45 degrees.
  camera->SetEye(0, 10, -10);
  EXPECT_NEAR(camera->GetDistance(), 14.142f, 1e-3f);
  EXPECT_FLOAT_EQ(camera->angles.x, float(M_PI / 4));
  EXPECT_FLOAT_EQ(camera->angles.y, 0.0f);
  EXPECT_FLOAT_EQ(camera->angles.z, 0.0f);
  const D3DXVECTOR3 eye = camera->GetPosition();
  EXPECT_NEAR(eye.x, 0.0f, 1e-4f);
  EXPECT_NEAR(eye.y, 10.0f, 1e-4f);
  EXPECT_NEAR(eye.z, -10.0f, 1e-4f);

  camera->SetPosition(10, 0, 0);
  EXPECT_FLOAT_EQ(camera->GetYaw(), float(-M_PI / 2));
  EXPECT_FLOAT_EQ(camera->angles.x, 0.0f);

  // Each call hands out its own point: a second camera changes nothing of it.
  auto other = CreateCamera();
  other->SetEye(3, 0, 0);
  const D3DXVECTOR3 first = camera->GetEye();
  other->GetEye();
  EXPECT_NEAR(first.x, 10.0f, 1e-4f);

  camera->SetTarget(1, 1, 1);
  // Eye and target coincide, so there is no direction to derive angles from; the distance becomes
  // 0 and the yaw of the previous call stays.
  camera->SetEye(1, 1, 1);
  EXPECT_EQ(camera->GetDistance(), 0.0f);
  EXPECT_FLOAT_EQ(camera->GetYaw(), float(-M_PI / 2)) << "an eye on the target keeps the angles";
}

TEST_F(CameraObject, FocusDistanceAndSmoothingLiveInTheBaseValues)
{
  auto camera = CreateCamera();
  EXPECT_EQ(camera->GetFocusId(), 0);
  camera->SetFocusId(-20);
  EXPECT_EQ(camera->GetFocusId(), -20);
  EXPECT_EQ(FindObjectById(-20), nullptr) << "the focus is not the camera's id";

  camera->SetScale(2, 3, 4);
  // The distance lives in scale.z and replaces the 4 set just before.
  camera->SetDistance(5);
  EXPECT_EQ(camera->scale.x, 2.0f);
  EXPECT_EQ(camera->scale.y, 3.0f);
  EXPECT_EQ(camera->scale.z, 5.0f);
  camera->SetSmoothing(0.5f, 8, 7, 6);
  EXPECT_EQ(camera->color.r, 0.5f);
  EXPECT_EQ(camera->color.a, 6.0f);
}

TEST_F(CameraObject, UpdatesSnapTheLookAtAndSmoothTheRest)
{
  SFieldSetting& settings = shared_field_settings();
  settings.camera = {0, 0, 0, 0, 0.5f, 100.0f};
  auto camera = CreateCamera();
  camera->SetTarget(10, 20, 30);
  camera->SetTargetOffset(1, 0, 0);
  camera->SetRotation(1.0f, 0.1f, 0.0f);
  camera->SetDistance(50);
  camera->SetSmoothing(0.5f, 8, 8, 8);
  // A smoothing of 8 moves a value by 1/(8+1) of its gap in this step: the distance goes from 100
  // towards 50 by 50/9 and the pitch from 0.5 towards 0.1 by 0.4/9. The look-at lands at once on
  // target plus offset, 10 + 1 = 11, despite its own value of 0.5.
  camera->Update(1.0 / 60.0);
  EXPECT_EQ(settings.camera.at_x, 11.0f);
  EXPECT_EQ(settings.camera.at_y, 20.0f);
  EXPECT_EQ(settings.camera.at_z, 30.0f);
  EXPECT_NEAR(settings.camera.yaw, 1.0f / 9.0f, 1e-5f);
  EXPECT_NEAR(settings.camera.pitch, 0.5f - 0.4f / 9.0f, 1e-5f);
  EXPECT_NEAR(settings.camera.distance, 100.0f - 50.0f / 9.0f, 1e-4f);
  EXPECT_EQ(settings.camera_speed.at_z, 0.5f);

  camera->flags &= uint8_t(~CObject::kUpdates);
  camera->SetTarget(0, 0, 0);
  camera->Update(1.0 / 60.0);
  EXPECT_EQ(settings.camera.at_x, 11.0f) << "a camera that does not update leaves the view alone";
}

TEST_F(CameraObject, SaveRestoreAndTakeOverTheSceneCamera)
{
  SFieldSetting& settings = shared_field_settings();
  settings.camera = {1, 2, 3, 0.4f, 0.3f, 90.0f};
  settings.camera_speed = {2, 3, 4, 5, 6, 7};
  auto camera = CreateCamera();
  // Saved before the camera has taken anything over, and yet RestoreCamera brings back the scene's
  // values: target x 1 and distance 90.
  camera->SaveCamera();
  camera->LoadSceneCamera();
  const D3DXVECTOR3 target = camera->GetTarget();
  EXPECT_EQ(target.z, 3.0f);
  EXPECT_EQ(camera->GetYaw(), 0.4f);
  EXPECT_EQ(camera->angles.x, 0.3f);
  EXPECT_EQ(camera->GetDistance(), 90.0f);
  EXPECT_EQ(camera->color.r, 2.0f);
  // The look-at has three speeds in the settings but a single slot here: r takes the first, 2, and
  // g already the yaw's 5.
  EXPECT_EQ(camera->color.g, 5.0f);

  camera->SetTarget(0, 0, 0);
  camera->SetDistance(1);
  camera->RestoreCamera();
  EXPECT_EQ(camera->GetTarget().x, 1.0f);
  EXPECT_EQ(camera->GetDistance(), 90.0f);
  EXPECT_EQ(camera->color.a, 7.0f);
}

}  // namespace
