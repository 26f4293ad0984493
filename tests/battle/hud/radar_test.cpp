// The radar on a small floor: its modes, its fitted zoom, its markers and
// ripples, the device state it leaves, and what the player sees of its
// corner.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "backends/d3d_app.h"
#include "backends/d3d_texture.h"
#include "backends/device_state_recorder.h"
#include "battle/hud/radar.h"
#include "dungeon/rogue_map.h"
#include "dungeon/stratum.h"
#include "effects_world.h"
#include "foundation/resource_paths.h"
#include "runtime/draw.h"
#include "support/offscreen_device.h"
#include "support/program_files.h"

namespace {

using namespace tobiro::Interface;
using ROGUE::CRogueMap;

// A floor of open room tiles inside a wall ring.
bool build_floor(tobiro::stratum::stratum_holder& holder, int width, int height)
{
  // The callback sets the size and the tiles itself. Both loops start at 1 and stop one short of
  // the far edge, so the outer ring keeps its default tiles and a 12 by 10 floor gets 10 by 8 open
  // cells.
  return tobiro::stratum::build_with(holder, {}, [width, height](CRogueMap& m) {
    m.W = width;
    m.H = height;
    m.tiles.assign(std::size_t(width * height), ROGUE::RogueTip{});
    for (int y = 1; y + 1 < height; ++y) {
      for (int x = 1; x + 1 < width; ++x) {
        ROGUE::RogueTip& t = m.tile(x, y);
        t.open = 1;
        t.source = 0;
        t.kind = ROGUE::kind_room;
        t.room = 1;
      }
    }
  });
}

class Radar : public effects_world::EffectsFixture {
 protected:
  // The device comes first, since the map's picture lives in a device texture. The 12 by 10 size
  // is repeated as plain numbers in marked() and in the corner map test, so all three must change
  // together.
  void SetUp() override
  {
    ASSERT_TRUE(create_offscreen_device());
    ASSERT_TRUE(build_floor(floor_holder, 12, 10));
    impl.floor = floor_holder.floor.get();
  }
  void TearDown() override
  {
    // The radar goes while the floor and the device still exist, and the bare floor pointer in
    // impl is cleared before its owner lets go. The device is destroyed last, after everything
    // that may hold its textures.
    cockpit.radar.reset();
    impl.floor = nullptr;
    floor_holder.floor.reset();
    D3DApp::Destroy();
  }
  CRogueMap& map() { return floor_holder.floor->map(); }

  // Flags the cell seen without painting it; true when the radar picture
  // shows it as known, that is when it was painted since.
  void flag_seen(int x, int y) { map().tile(x, y).flags |= ROGUE::flag_seen; }
  bool painted(int x, int y)
  {
    // Only the texel in the middle of the cell is read, and any non-zero value counts as painted.
    // With a cell size of 4, cell (2, 1) would be read at column 10, row 6.
    const D3DTexture* t = map().open_map_texture;
    const std::vector<std::uint16_t> texels =
        texture_pixels<std::uint16_t>(d3d_device(), static_cast<IDirect3DTexture9*>(t->texture), D3DFMT_A4R4G4B4);
    const int c = map().radar_cell_size;
    return texels[std::size_t(y * c + c / 2) * t->width + std::size_t(x * c + c / 2)] != 0;
  }

  // An actor of the radar kind, shown on the radar, at the cell's centre.
  std::shared_ptr<actor_t> marked(std::int32_t unit, std::int32_t kind, int x, int y)
  {
    // A cell is 5 world units wide, the floor is centred on the origin and rows run against z.
    // Cell (5, 5) therefore gives x = (5 - 6) * 5 = -5 and z = (4 - 5) * 5 = -5.
    const float wx = (float(x) - 12 * 0.5f) * 5.0f;
    const float wz = (float(10 - 1 - y) - 10 * 0.5f) * 5.0f;
    std::shared_ptr<actor_t> actor = add_actor(unit, wx, 0.0f, wz);
    actor->marker.kind = kind;
    actor->marker.shown = true;
    return actor;
  }
  // The cockpit's radar is used unchecked, so set_radar_mode must have run before this.
  void draw_radar()
  {
    d3d_device()->BeginScene();
    cockpit.radar->draw(tobiro::draw::top_level_state());
    d3d_device()->EndScene();
  }
  // Counts what the last draw left in the vertex list, four vertices to a quad.
  std::size_t quads() const { return cockpit.radar->vertices.size() / 4; }

  tobiro::stratum::stratum_holder floor_holder;
};

TEST_F(Radar, ComingBackFromHiddenRepaintsTheSeenCells)
{
  // Mode 1 is the hidden one, and a request for 0 ends up as mode 2. A repaint is expected on the
  // first showing and on each step that leaves mode 1, but not between modes 2 and 3.
  const struct {
    int mode;
    int shown_mode;
    bool repaints;
  } steps[] = {{0, 2, true},  {2, 2, false}, {3, 3, false}, {2, 2, false},
               {1, 1, false}, {3, 3, true},  {1, 1, false}, {0, 2, true}};
  int x = 1;
  for (const auto& s : steps) {
    // Each step flags a cell of its own, so paint left by an earlier step can't pass for a
    // repaint. The flag has to be set before the mode changes, because the change is what paints.
    flag_seen(x, 1);
    cockpit.set_radar_mode(s.mode);
    ASSERT_TRUE(cockpit.radar);
    EXPECT_EQ(cockpit.radar->mode, s.shown_mode) << "step " << x;
    EXPECT_EQ(painted(x, 1), s.repaints) << "step " << x;
    ++x;
  }
  // Hiding keeps the zoom of the mode before.
  EXPECT_EQ(cockpit.radar->zoom, 5.0f);
}

TEST_F(Radar, TheFullScreenZoomFitsTheFloor)
{
  // On the 720 pixel high screen 150 rows at zoom 4 take 600 pixels, while 8 would need 1200. For
  // 216 rows even 4 would need 864, so the zoom falls to 2.
  const struct {
    int width, height;
    float zoom;
  } cases[] = {{40, 30, 8.0f}, {200, 150, 4.0f}, {100, 216, 2.0f}};
  for (const auto& c : cases) {
    tobiro::stratum::stratum_holder holder;
    ASSERT_TRUE(build_floor(holder, c.width, c.height));
    // The floor belongs to this pass of the loop, so impl must point back to the fixture's floor
    // before the pass ends.
    impl.floor = holder.floor.get();
    radar_t radar(impl);
    radar.set_mode(3);
    EXPECT_EQ(radar.zoom, c.zoom) << c.width << "x" << c.height;
    radar.set_mode(1);
    EXPECT_EQ(radar.zoom, c.zoom);
    impl.floor = floor_holder.floor.get();
  }
}

TEST_F(Radar, MarkersTakeTheirKindsStyleAndOtherKindsShowNothing)
{
  const struct {
    std::int32_t kind;
    std::size_t quads;  // the marker and, on the first frame, its ripple
  } cases[] = {{1, 2}, {3, 1}, {8, 2}, {13, 2}, {0, 0}, {5, 0}, {14, 0}, {-2, 0}, {1000, 0}};
  std::int32_t unit = 1;
  for (const auto& c : cases) {
    // A new radar makes each case a first frame, so its ripple is due and none is left over from
    // the kind before.
    cockpit.radar.reset();
    const std::shared_ptr<actor_t> actor = marked(unit++, c.kind, 5, 5);
    cockpit.set_radar_mode(2);
    draw_radar();
    EXPECT_EQ(quads(), c.quads) << c.kind;
    EXPECT_EQ(cockpit.radar->indices.size(), 6 * c.quads);
    // Without this the markers of earlier cases would still be drawn and add to the next count.
    impl.erase_actor(actor->unit);
  }
  // A live hider keeps the marker off the radar.
  cockpit.radar.reset();
  // Kind 3 has no ripple, so the count is the marker alone: 0 while held, 1 once released.
  const std::shared_ptr<actor_t> actor = marked(unit, 3, 5, 5);
  auto hider = std::make_shared<int>(0);
  actor->marker.radar_holds.push_back(hider);
  cockpit.set_radar_mode(2);
  draw_radar();
  EXPECT_EQ(quads(), 0u);
  // Dropping this one reference must bring the marker back, so the hold list may not keep the
  // hider alive itself.
  hider.reset();
  draw_radar();
  EXPECT_EQ(quads(), 1u);
}

TEST_F(Radar, ARippleGrowsAndFadesOverOneSecond)
{
  marked(1, 1, 5, 5);
  cockpit.set_radar_mode(2);
  draw_radar();
  ASSERT_EQ(quads(), 2u);
  // Kind 1 markers are 1.25 cells; the corner map shows 5 pixels a cell.
  const auto ripple_alpha = [&] { return cockpit.radar->vertices[4].colour >> 24; };
  // The marker is the first quad, so the ripple starts at vertex 4. Its width should go from 1.1 *
  // 6.25, about 6.9 pixels, to 4.5 * 6.25, about 28.1.
  const auto ripple_width = [&] { return cockpit.radar->vertices[5].x - cockpit.radar->vertices[4].x; };
  EXPECT_EQ(ripple_alpha(), 192u);
  EXPECT_NEAR(ripple_width(), 1.1f * 1.25f * 5.0f, 1.0f);
  EXPECT_EQ(cockpit.radar->vertices[4].colour & 0xFFFFFFu, 0x00FF00u);

  frame(0.999);
  draw_radar();
  ASSERT_EQ(quads(), 2u);
  EXPECT_EQ(ripple_alpha(), 32u);
  EXPECT_NEAR(ripple_width(), 4.5f * 1.25f * 5.0f, 1.0f);
  // The total is now 1.001 s: the old ripple is gone and its successor starts at age 0, without
  // carrying over the extra millisecond.
  frame(0.002);
  draw_radar();
  EXPECT_EQ(cockpit.radar->ripples.size(), 1u);
  EXPECT_EQ(cockpit.radar->ripples.front().age, 0.0);
}

TEST_F(Radar, KindOneSpendsFourRipplesUntilItsCountIsReset)
{
  marked(1, 1, 3, 3);
  marked(2, 1, 7, 6);
  marked(3, 8, 9, 2);
  cockpit.set_radar_mode(2);
  // The two kind 1 markers draw on one shared allowance of four, two per pulse, so it is spent
  // after the second pulse. The kind 8 marker goes on rippling alone.
  const int ripples_per_pulse[] = {3, 3, 1, 1};
  for (const int expected : ripples_per_pulse) {
    draw_radar();
    EXPECT_EQ(cockpit.radar->ripples.size(), std::size_t(expected));
    frame(1.0);
  }
  cockpit.radar->reset_ripples(1);
  draw_radar();
  EXPECT_EQ(cockpit.radar->ripples.size(), 3u);
}

TEST_F(Radar, OneDrawLeavesEveryDeviceStateAsItFoundIt)
{
  // Odd units are kind 1, with a ripple each, and even units are kind 4, without one. That makes
  // six markers and three ripples.
  for (std::int32_t unit = 1; unit <= 6; ++unit) marked(unit, unit % 2 ? 1 : 4, unit, 4);
  cockpit.set_radar_mode(3);
  d3d_device()->BeginScene();
  {
    const device_state_recorder recorder;
    cockpit.radar->draw(tobiro::draw::top_level_state());
    // An empty list alone would also pass if the draw set nothing, so the next two checks show
    // that states really were changed and then put back.
    EXPECT_TRUE(recorder.left_changed().empty());
    EXPECT_TRUE(recorder.was_set(d3d9_state_call::kind::sampler, 0, D3DSAMP_ADDRESSU, D3DTADDRESS_CLAMP));
    EXPECT_TRUE(recorder.was_set(d3d9_state_call::kind::render, 0, D3DRS_CULLMODE, D3DCULL_NONE));
  }
  d3d_device()->EndScene();
  EXPECT_EQ(quads(), 6u + 3u);
}

// With the demo atlas: the corner map sits against the bottom-right of the
// screen, and a kind-1 marker shows green at its cell.
TEST_F(Radar, TheCornerMapShowsAGreenMarkerAtItsCell)
{
  init_path_tables(u"TallimoWorks\\dorvani_3_trial");
  std::ifstream atlas(std::string(GAME_DATA_SOURCES) + "/../bmp/battle/radar.png", std::ios::binary);
  write_program_file("bmp/battle/radar.png", std::string(std::istreambuf_iterator<char>(atlas), {}));
  // All open cells are flagged before the radar is shown, since that is when seen cells are
  // painted.
  for (int y = 1; y < 9; ++y)
    for (int x = 1; x < 11; ++x) flag_seen(x, y);
  marked(1, 1, 5, 5);
  d3d_device()->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
  cockpit.set_radar_mode(2);
  ASSERT_NE(cockpit.radar->texture->device_texture(), nullptr);
  draw_radar();
  const back_buffer_copy screen;
  // 12 x 10 cells of 5 pixels end at the screen's corner (1280, 720).
  const int left = 1280 - 60, top = 720 - 50;
  // The map's corner is at (1220, 670), so this reads pixel (1247, 697), the middle of the 5 pixel
  // square of cell (5, 5).
  const std::uint32_t marker = screen.pixel(left + 5 * 5 + 2, top + 5 * 5 + 2);
  EXPECT_GT((marker >> 8) & 0xFF, 0x80u);
  EXPECT_LT((marker >> 16) & 0xFF, 0x40u);
  EXPECT_EQ(screen.pixel(left - 20, top - 20), 0xFF000000u);
  EXPECT_EQ(screen.pixel(100, 100), 0xFF000000u);
}

}  // namespace
