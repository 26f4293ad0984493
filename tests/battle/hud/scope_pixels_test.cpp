// What a player sees of the scope mask with the demo hole picture: the
// screen dimmed around a clear hole above the centre, read back from the
// back buffer of a hidden window.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "backends/d3d_app.h"
#include "backends/device_state_recorder.h"
#include "battle/hud/scope.h"
#include "effects_world.h"
#include "foundation/resource_paths.h"
#include "runtime/core.h"
#include "runtime/draw.h"
#include "support/offscreen_device.h"
#include "support/program_files.h"

namespace {

using namespace tobiro::Interface;

class ScopePixels : public effects_world::EffectsFixture {
 protected:
  void SetUp() override
  {
    ASSERT_TRUE(create_offscreen_device());
    init_path_tables(u"TallimoWorks\\dorvani_3_trial");
    std::ifstream hole(std::string(GAME_DATA_SOURCES) + "/../bmp/battle/hole.png", std::ios::binary);
    write_program_file("bmp/battle/hole.png", std::string(std::istreambuf_iterator<char>(hole), {}));
  }
  void TearDown() override
  {
    tobiro::suicider::release(core->owned);
    D3DApp::Destroy();
  }
};

// A size-0 hole of radius 80 sits at 43 % of the height; outside it the
// mask lays black at 0x60 over the white screen.
TEST_F(ScopePixels, TheMaskDimsAroundAClearHole)
{
  auto holder = std::make_shared<int>(0);
  cockpit.scope(0, holder, true);
  const std::shared_ptr<scope_t> scope = cockpit.scope_effect.lock();
  ASSERT_NE(scope->texture->device_texture(), nullptr);
  IDirect3DDevice9Ex* d = d3d_device();
  d->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFFFFFFFFu, 1.0f, 0);
  // The frame's 2D state, as the game sets it before the cores draw.
  d->SetRenderState(D3DRS_ZENABLE, FALSE);
  d->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  d->BeginScene();
  {
    const device_state_recorder recorder;
    scope->draw(tobiro::draw::top_level_state());
    EXPECT_TRUE(recorder.left_changed().empty());
  }
  d->EndScene();
  const back_buffer_copy screen;
  const int dimmed = 255 - (255 * 0x60 + 127) / 255;
  EXPECT_EQ(screen.pixel(640, 310), 0xFFFFFFFFu);
  for (const auto& [x, y] : {std::pair{10, 10}, std::pair{1270, 710}, std::pair{640, 700}, std::pair{400, 310}})
    EXPECT_NEAR(int(screen.pixel(x, y) & 0xFF), dimmed, 2) << x << "," << y;
}

}  // namespace
