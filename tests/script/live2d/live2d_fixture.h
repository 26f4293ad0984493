// A device with the characters' layer running, and a way to load a model
// of the test's files and step it on the manager's clock.
#pragma once

#include <memory>

#include "backends/d3d_fixture.h"
#include "live2d_files.h"
#include "platform/live2d_core.h"
#include "script/live2d/lapp_allocator.h"
#include "script/live2d/live2d_layer.h"
#include "script/live2d/lapp_model.h"
#include "script/live2d/live2d_manager.h"

class Live2DTest : public D3DFixture {
 protected:
  void SetUp() override
  {
    D3DFixture::SetUp();
    StartLive2D();
  }
  void TearDown() override
  {
    model_.reset();
    StopLive2D();
    D3DFixture::TearDown();
  }
  LAppModel& Load()
  {
    model_ = std::make_unique<LAppModel>();
    EXPECT_TRUE(model_->Load(files_.settings_path(), 1));
    return *model_;
  }
  // Steps the manager's clock `frames` times by `seconds`.
  static void Step(double seconds, int frames = 1)
  {
    for (int i = 0; i < frames; ++i) LAppLive2DManager::Get()->UpdateAll(seconds);
  }
  float Value(const char* id) const { return model_->Model()->GetParameterValue(id); }

  Live2DFiles files_;
  std::unique_ptr<LAppModel> model_;
};
