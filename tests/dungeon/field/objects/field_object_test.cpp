/*
 * Drives a field object through loading, updating and drawing, and checks its maps, the
 * afterimage, the view it sets and the pass hook it installs. Settings, afterimage clock, scene
 * list and hook are global, so the fixture resets the first three before a test. The field object
 * is shared by the fixture and the scene list, and it ends only when both let go. DrawScene
 * installs the hook with the field object as its context, and through it the map's passes reach
 * the scene's objects.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "backends/d3d_texture.h"
#include "backends/field_setting.h"
#include "dungeon/field/objects/field_object.h"
#include "dungeon/field/shared_field_settings.h"
#include "dungeon/field/field_fixture.h"
#include "object_list.h"

using namespace ferrow;

namespace {

// A field object that records which passes its hook was asked about and
// can refuse them.
class CountingField : public CFieldObj {
 public:
  bool AcceptPass(int pass, uint32_t, CFieldMap*) override
  {
    asked.push_back(pass);
    return accept;
  }
  std::vector<int> asked;
  bool accept = true;
};

class FieldObject : public FieldFixture {
 protected:
  void SetUp() override
  {
    FieldFixture::SetUp();
    ClearScene();
    shared_field_settings() = SFieldSetting();
    afterimage_clock() = 0.0;
    stage_ = write_file("stage.x", field_squares_x({{"Ground", 0.2f, 0.6f, 0.2f, 0, 0, 0, 4.0f, false}}));
    field_ = std::make_shared<CountingField>();
    scene_objects().push_back(field_);
  }
  void TearDown() override
  {
    // Both owners have to let go before the base fixture is torn down: the member here and the
    // scene list in the next call.
    field_.reset();
    ClearScene();
    FieldFixture::TearDown();
  }
  void Fill(uint32_t colour) { dev()->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, colour, 1.0f, 0); }

  std::u16string stage_;
  std::shared_ptr<CountingField> field_;
};

TEST(FieldEnvironment, TheTextBesideTheModelFillsTheSharedSettings)
{
  EXPECT_EQ(EnvPathFor(u"mesh\\map\\stage.x"), u"mesh\\map\\stage_env.txt");
  // The dot belongs to the folder, so there is no extension to cut and the suffix is simply added.
  EXPECT_EQ(EnvPathFor(u"a.b/stage"), u"a.b/stage_env.txt");

  temp_folder folder;
  const std::u16string model = folder.wide("stage.x");
  temp_folder::write(folder.path() / "stage_env.txt", "@bg_color 24 28 40\n");
  shared_field_settings().camera.yaw = 2.0f;
  EXPECT_TRUE(LoadEnvironment(model.c_str()));
  // 24, 28 and 40 are 0x18, 0x1C and 0x28; the mask leaves the top byte out of the comparison.
  EXPECT_EQ(shared_field_settings().bg_color & 0xFFFFFFu, 0x181C28u);
  EXPECT_EQ(shared_field_settings().camera.yaw, 0.0f) << "the settings start from their defaults";

  shared_field_settings().camera.yaw = 2.0f;
  // A missing text returns false but still puts the settings back to their defaults, so nothing of
  // the previous stage remains.
  EXPECT_FALSE(LoadEnvironment(folder.wide("other.x").c_str()));
  EXPECT_EQ(shared_field_settings().bg_color, 0u);
  EXPECT_EQ(shared_field_settings().camera.yaw, 0.0f);
}

TEST_F(FieldObject, LoadReplacesEveryMapAndAddedMapsLiveUntilThen)
{
  EXPECT_FALSE(field_->Load(folder_.wide("missing.x").c_str()));
  EXPECT_TRUE(field_->maps.empty());
  ASSERT_TRUE(field_->Load(stage_.c_str()));
  const std::u16string extra = write_file("extra.x", field_squares_x({{"Lamp", 1, 1, 0, 3, 0, 0}}));
  D3DXMATRIX place;
  D3DXMatrixTranslation(&place, 10, 0, 0);
  // Held weakly because the field object owns the map; the pointer expiring after the second Load
  // shows that the map was really freed.
  std::weak_ptr<CFieldMap> added = field_->AddMap(extra.c_str(), &place);
  ASSERT_FALSE(added.expired());
  EXPECT_EQ(field_->maps.size(), 2u);
  EXPECT_TRUE(field_->AddMap(folder_.wide("missing.x").c_str(), nullptr).expired());
  ASSERT_TRUE(field_->Load(stage_.c_str()));
  EXPECT_TRUE(added.expired());
  EXPECT_EQ(field_->maps.size(), 1u);
}

TEST_F(FieldObject, TheAfterimageIsCapturedOncePerTickAndDrawnEnlargedAndTranslucent)
{
  // Two percent of 1280 is 25.6, and a centre at one half puts 12.8 beyond each side; the height
  // gains 14.4, or 7.2 above and below.
  const AfterimageRect area = AfterimageArea(1280, 720, 1.02f, 0.5f, 0.5f);
  EXPECT_NEAR(area.left, -12.8f, 1e-3f);
  EXPECT_NEAR(area.top, -7.2f, 1e-3f);
  EXPECT_NEAR(area.right, 1292.8f, 1e-3f);
  EXPECT_NEAR(area.bottom, 727.2f, 1e-3f);

  ASSERT_TRUE(field_->Load(stage_.c_str()));
  field_->Update(1.0 / 30.0);
  EXPECT_EQ(field_->capture, nullptr) << "no afterimage, no texture";

  field_->afterimageAlpha = 0.5f;
  // Half a tick of 1/60 second: the texture is created at once, but the copy waits for the second
  // half.
  field_->Update(1.0 / 120.0);
  ASSERT_NE(field_->capture, nullptr);
  EXPECT_FALSE(field_->sceneFlags & CFieldObj::kCaptured) << "the clock has not reached a tick";
  field_->Update(1.0 / 120.0);
  EXPECT_TRUE(field_->sceneFlags & CFieldObj::kCaptured);

  // The capture holds a red frame; the scene below it is drawn far away.
  Fill(0xFFFF0000u);
  field_->sceneFlags = 0;
  field_->Update(3.0 / 60.0);
  ASSERT_TRUE(field_->sceneFlags & CFieldObj::kCaptured);
  // Moves the view far from the ground, which leaves black behind the afterimage. Red 255 at an
  // alpha of 0.5 then gives about 127, with green and blue at 0.
  shared_field_settings().camera.at_y = 5000.0f;
  field_->DrawScene(nullptr, nullptr);
  EXPECT_FALSE(field_->sceneFlags & CFieldObj::kCaptured);
  const uint32_t p = pixel(640, 360);
  EXPECT_NEAR(int((p >> 16) & 0xFF), 127, 2) << std::hex << p;
  EXPECT_EQ(p & 0xFFFF, 0u);
}

TEST_F(FieldObject, KeptStepsLeaveThePreviousViewAndAViewportIsDrawnInItsOwnAspect)
{
  ASSERT_TRUE(field_->Load(stage_.c_str()));
  const D3DXVECTOR3 eye(1, 2, -30), at(0, 0, 0), up(0, 1, 0);
  D3D_SetLookAt(&eye, &at, &up);
  // With this flag DrawScene leaves the eye set above at z = -30; without it the eye is taken from
  // the shared settings.
  field_->sceneFlags = CFieldObj::kKeepView;
  field_->DrawScene(nullptr, nullptr);
  EXPECT_EQ(g_d3d_app->eye.z, -30.0f);
  field_->sceneFlags = 0;
  field_->DrawScene(nullptr, nullptr);
  const D3DXVECTOR3 expected = shared_field_settings().Eye();
  EXPECT_FLOAT_EQ(g_d3d_app->eye.z, expected.z);

  Fill(0xFFFFFFFFu);
  const RECT viewport{100, 100, 740, 460};
  shared_field_settings().camera.at_y = 5000.0f;
  field_->DrawScene(&viewport, nullptr);
  EXPECT_FLOAT_EQ(shared_field_settings().perspective.aspect, 640.0f / 360.0f);
  // Two points outside the rectangle keep the white fill, and two just inside opposite corners are
  // cleared to black.
  EXPECT_EQ(pixel(50, 50), 0xFFFFFFFFu);
  EXPECT_EQ(pixel(760, 480), 0xFFFFFFFFu);
  EXPECT_EQ(pixel(101, 101), 0xFF000000u);
  EXPECT_EQ(pixel(738, 458), 0xFF000000u);
}

TEST_F(FieldObject, ThePassHookDrawsTheObjectsButNeverInShadowPasses)
{
  ASSERT_TRUE(field_->Load(stage_.c_str()));
  auto probe = std::make_shared<ProbeObject>();
  scene_objects().push_back(probe);
  field_->DrawScene(nullptr, nullptr);
  ASSERT_EQ(field_pass_hook.context, field_.get());
  // Drops what DrawScene itself recorded, so that only the direct hook calls below are counted.
  probe->calls.clear();
  field_->asked.clear();

  const auto hook = [&](int pass, uint32_t mask) {
    return field_pass_hook.fn(pass, mask, nullptr, field_pass_hook.context);
  };
  // The high mask bits mark shadow passes: the hook answers 1 to let the sequence go on, without
  // asking AcceptPass or drawing an object.
  EXPECT_EQ(hook(9, 0x10000000u), 1);
  EXPECT_EQ(hook(14, 0x20000000u), 1);
  EXPECT_TRUE(field_->asked.empty());
  EXPECT_TRUE(probe->calls.empty());

  dev()->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_ALWAYS);
  for (int pass : {8, 9, 12, 13, 14, 15}) EXPECT_EQ(hook(pass, 0), 1);
  // Six passes lead to only four object draws, numbered 0 to 3 in order.
  EXPECT_EQ(probe->calls, (std::vector<std::string>{"draw 0 1", "draw 1 1", "draw 2 1", "draw 3 1"}));
  DWORD func = 0;
  dev()->GetRenderState(D3DRS_ALPHAFUNC, &func);
  EXPECT_EQ(func, DWORD(D3DCMP_ALWAYS)) << "the alpha comparison is restored after the objects";

  field_->accept = false;
  probe->calls.clear();
  // Refusing a pass skips the objects but still returns 1, since a 0 would end the whole sequence.
  EXPECT_EQ(hook(9, 0), 1);
  EXPECT_TRUE(probe->calls.empty());

  // A field object that goes takes its hook with it.
  ClearScene();
  field_.reset();
  EXPECT_EQ(field_pass_hook.fn, nullptr);
}

}  // namespace
