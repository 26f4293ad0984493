// A valet's growth outside a battle, with the game's effect runtime behind
// the camp's effect link: two rising hits stand at the screen's corner and
// the camp's effect node stays until they and what they made are gone.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/camp_effect_link.h"
#include "backends/d3d_app.h"
#include "camp/camp_effects.h"
#include "camp/camp_links.h"
#include "camp/facilities/camp_run.h"
#include "camp/data/camp_io.h"
#include "camp/facilities/facilities.h"
#include "effects/catalogue/screen_model/rising_hit.h"
#include "effects/effect_services.h"
#include "effects/effect_table.h"
#include "runtime/draw.h"
#include "runtime/effect_system.h"
#include "camp/valets/valet_world.h"

using tobiro::effects::CEffect;
using tobiro::effects::clear_all_effects;
using tobiro::effects::effect_runtime_t;
using tobiro::effects::effect_table;
using tobiro::effects::live_effect_count;

using namespace tobiro;
using namespace tobiro::camp;

namespace {

// Finds the hits by their dynamic type. An empty slot is skipped as well, since a dynamic_cast of
// null gives null. The pointers are borrowed from the table, so they must be read before frames
// run that could end the effects.
std::vector<efEffect::CUpper*> rising_hits()
{
  std::vector<efEffect::CUpper*> out;
  for (CEffect* e : effect_table().entries)
    if (auto* hit = dynamic_cast<efEffect::CUpper*>(e)) out.push_back(hit);
  return out;
}

// Runs the camp against the real effect runtime. The runtime and the link stand before their
// installs, so they outlive them when the members are destroyed in reverse order.
class CampRisingLights : public CampValets {
 protected:
  effect_runtime_t runtime;
  camp_effect_link_t link;
  scoped_install<core::effect_system_t> effect_system{core::effect_system(), runtime};
  scoped_install<effect_link_t> effect_link{camp::effect_link(), link};
};

TEST_F(CampRisingLights, TwoRisingHitsStandUnderTheCornerAndTheNodeEndsAfterThem)
{
  ASSERT_EQ(start_camp_process(std::make_shared<camp_io_t>(), std::make_shared<barn_t>(std::nullopt)), 1);
  frame();
  // Clears what the opening frame may have left, so that the table holds only the hits of the
  // growth.
  clear_all_effects();
  const D3DXVECTOR3 eye(0, 3, -8), at(0, 0, 0), up(0, 1, 0);
  // The camera is set after the opening frame and before the growth, so the hits are placed and
  // later projected back with known matrices.
  D3D_SetLookAt(&eye, &at, &up);
  D3D_SetPerspective(0.785398f, 1280.0f / 720.0f, 1.0f, 100.0f);
  const std::weak_ptr<effects_t> node = play_growth_presentation(*running_system());
  ASSERT_FALSE(node.expired());
  const std::vector<efEffect::CUpper*> hits = rising_hits();
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0]->color, 0xC8C83232u);
  EXPECT_EQ(hits[1]->color, 0xC8C85032u);
  // The corner is given in layout coordinates. If a viewport transform is set it is moved to real
  // pixels, the space that the projection below gives.
  D3DXVECTOR2 corner{1184.0f, 684.0f};
  if (const draw::matrix_ptr& layout = draw::viewport_transform())
    D3DXVec2TransformCoord(&corner, &corner, layout.get());
  for (const efEffect::CUpper* hit : hits) {
    EXPECT_FLOAT_EQ(hit->size, 2.0f) << "0.4 times the default factor of 5";
    const D3DXVECTOR3 p = hit->position;
    ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    D3DXVECTOR3 seen;
    // Takes the world position back to the screen with the device's own matrices; a hit must land
    // within one pixel of the corner.
    D3DXVec3Project(&seen, &p, &g_d3d_app->viewport, &g_d3d_app->projection, &g_d3d_app->view, &g_d3d_app->world);
    EXPECT_NEAR(seen.x, corner.x, 1.0f);
    EXPECT_NEAR(seen.y, corner.y, 1.0f);
  }
  double seconds = 0.0;
  // The bound of ten seconds turns a node that stays on into a failed check instead of an endless
  // loop.
  while (!node.expired() && seconds < 10.0) {
    frame(0.1);
    seconds += 0.1;
  }
  EXPECT_TRUE(node.expired());
  EXPECT_EQ(live_effect_count(), 0) << "the node went only once every effect had ended";
  // In steps of 0.1 this asks for at least six frames, so a node that left too early fails too.
  EXPECT_GT(seconds, 0.5) << "the hits and their cones and streaks live about 0.6 s";
}

}  // namespace
