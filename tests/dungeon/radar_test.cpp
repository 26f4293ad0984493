/*
 * Reads back the radar and open-map textures of a 7 by 7 floor, and the back buffer after drawing,
 * to pin what the map shows. The fixture builds a walled room of 5 by 5 open tiles on a live
 * device; each cell covers 8 by 8 texels, so both textures are 56 wide. Discovery calls change the
 * open map, which masks the radar when draw_radar puts it on the screen.
 */
#include <gtest/gtest.h>

#include <vector>

#include "backends/d3d_fixture.h"
#include "backends/d3d_texture.h"
#include "drawn_tiles.h"
#include "dungeon/stratum.h"

namespace tobiro::stratum {
namespace {

using ROGUE::CRogueMap;

// A4R4G4B4 values of the radar colours.
constexpr std::uint16_t clear = 0x0000;
constexpr std::uint16_t grey = 0xf666;
constexpr std::uint16_t white = 0xffff;
// The nibbles are alpha, red, green and blue from the top, so known floor is opaque black and
// differs from the transparent 0x0000 in alpha alone.
constexpr std::uint16_t known = 0xf000;

class RadarTest : public D3DFixture {
 protected:
  void SetUp() override
  {
    D3DFixture::SetUp();
    ASSERT_TRUE(build_with(holder_, {}, [](CRogueMap& m) {
      draw_tiles(m, {
                        "#######",
                        "#00000#",
                        "#00000#",
                        "#00000#",
                        "#00000#",
                        "#00000#",
                        "#######",
                    });
    }));
  }
  void TearDown() override
  {
    // The floor goes first, because its textures belong to the device that the base class tears
    // down.
    holder_.floor.reset();
    D3DFixture::TearDown();
  }
  implement_t& floor() { return *holder_.floor; }

  // Every pixel of level 0 of a radar texture.
  static std::vector<std::uint16_t> pixels(const D3DTexture* t)
  {
    return texture_pixels<std::uint16_t>(d3d_device(), static_cast<IDirect3DTexture9*>(t->texture), D3DFMT_A4R4G4B4);
  }
  // The row stride of 56 fits this 7-cell floor only; a floor of another width needs another
  // stride.
  std::uint16_t radar_at(int x, int y) { return pixels(floor().map().radar_texture)[std::size_t(x + y * 56)]; }
  std::uint16_t open_at(int x, int y) { return pixels(floor().map().open_map_texture)[std::size_t(x + y * 56)]; }

  stratum_holder holder_;
};

TEST_F(RadarTest, WallsFacingTheFloorShowAWhiteEdgeOverAGreyLine)
{
  ASSERT_NE(floor().map().radar_texture, nullptr);
  EXPECT_EQ(floor().map().radar_texture->width, 56u);
  struct probe {
    int x, y;
    std::uint16_t expected;
  };
  // Cell (0, 1) faces the room to its right; cell (1, 0) faces it below;
  // cell (0, 0) only touches it at its lower right corner.
  const probe probes[] = {
      {0, 12, clear},  {4, 12, clear},  {5, 12, grey},   {6, 12, white}, {7, 12, white},   // side strip
      {12, 0, clear},  {12, 4, clear},  {12, 5, grey},   {12, 6, white}, {12, 7, white},   // strip below
      {4, 4, clear},   {5, 5, grey},    {6, 6, white},   {7, 5, grey},   {5, 7, grey},     // corner square
      {20, 20, clear}, {55, 55, clear}, {48, 20, white}, {50, 20, grey}, {51, 20, clear},  // floor; far side
  };
  // Across the left wall the texels are clear at 0 and 4, grey at 5 and white at 6 and 7, so the
  // white touches the room. The right wall mirrors this from its own inner side: white at 48, grey
  // at 50, clear at 51.
  for (const probe& p : probes) EXPECT_EQ(radar_at(p.x, p.y), p.expected) << p.x << "," << p.y;
}

TEST_F(RadarTest, DiscoveryFillsTheOpenMap)
{
  EXPECT_EQ(open_at(12, 12), clear);
  // Radius 2 at the corner: tiles 0..2 are seen, the fill runs off the texture.
  floor().mark_seen({0, 0}, 2);
  // Texel (28, 4) lies in cell (3, 0), as 28 / 8 = 3; that wall touches seen floor only
  // diagonally, at (2, 1), and still shows. Texel (4, 36) is in cell (0, 4), whose floor
  // neighbours start at row 3, one past the seen square.
  EXPECT_EQ(open_at(1, 1), white);    // stood on
  EXPECT_EQ(open_at(12, 12), known);  // seen floor
  EXPECT_EQ(open_at(20, 20), known);
  EXPECT_EQ(open_at(4, 12), white);   // wall next to seen floor
  EXPECT_EQ(open_at(28, 4), white);   // wall one tile past the square
  EXPECT_EQ(open_at(28, 28), clear);  // floor not seen
  EXPECT_EQ(open_at(4, 36), clear);   // wall with nothing known next to it

  floor().forget_map();
  EXPECT_EQ(open_at(12, 12), clear);
  EXPECT_EQ(open_at(1, 1), clear);

  floor().reveal_all();
  for (int cell = 0; cell < 7; ++cell) {
    EXPECT_EQ(open_at(cell * 8 + 4, 4), white) << cell;
    EXPECT_EQ(open_at(4, cell * 8 + 4), white) << cell;
  }
  EXPECT_EQ(open_at(28, 28), known);
}

TEST_F(RadarTest, ADeviceResetRestoresTheSamePixels)
{
  // Some tiles are marked so that the open map is not blank; otherwise a reset that brought back
  // an empty texture would pass.
  floor().mark_seen({2, 3}, 1);
  const std::vector<std::uint16_t> radar = pixels(floor().map().radar_texture);
  const std::vector<std::uint16_t> open = pixels(floor().map().open_map_texture);
  ASSERT_EQ(lose_and_reset(), S_OK);
  ASSERT_NE(floor().map().radar_texture, nullptr);
  EXPECT_EQ(pixels(floor().map().radar_texture), radar);
  EXPECT_EQ(pixels(floor().map().open_map_texture), open);
}

TEST_F(RadarTest, DrawModeZeroSitsAtTheFarCornerAndOneInTheMiddle)
{
  dev()->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  dev()->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  dev()->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
  dev()->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
  // Nothing discovered: the mask hides the whole radar.
  floor().map().draw_radar(8.0f, 0);
  EXPECT_EQ(pixel(1280 - 56 + 7, 720 - 56 + 12), 0xFF000000u);
  floor().reveal_all();
  struct placement {
    int mode, left, top;
  };
  // Seven cells of 8 pixels make a 56 pixel square, which puts mode 1 at left 612 and top 332 on
  // the 1280 by 720 screen.
  for (const placement p : {placement{0, 1280 - 56, 720 - 56}, placement{1, (1280 - 56) / 2, (720 - 56) / 2}}) {
    dev()->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
    floor().map().draw_radar(8.0f, p.mode);
    EXPECT_FLOAT_EQ(floor().map().radar_drawn_width, 56.0f);
    // The white edge of wall (0, 1), dimmed by the radar's alpha.
    const std::uint32_t edge = pixel(p.left + 7, p.top + 12);
    EXPECT_GT(edge & 0xff, 0x80u) << p.mode;
    EXPECT_LT(edge & 0xff, 0xc0u) << p.mode;
    EXPECT_EQ(pixel(p.left + 2, p.top + 12), 0xFF000000u) << p.mode;
    EXPECT_EQ(pixel(p.left - 2, p.top + 12), 0xFF000000u) << p.mode;
  }
  DWORD op = 0;
  // Stage 1 must be left disabled, or a later draw with a single texture would go through a second
  // blending stage.
  dev()->GetTextureStageState(1, D3DTSS_COLOROP, &op);
  EXPECT_EQ(op, DWORD(D3DTOP_DISABLE));
}

TEST_F(RadarTest, TheTintDimsTheRadarWhateverTheFirstStageWasLeftDoing)
{
  dev()->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  dev()->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  dev()->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
  floor().reveal_all();
  constexpr D3DTEXTURESTAGESTATETYPE states[4] = {D3DTSS_COLOROP, D3DTSS_COLORARG1, D3DTSS_ALPHAOP, D3DTSS_ALPHAARG2};
  struct left_behind {
    const char* name;
    DWORD values[4];
  };
  // With the first set the tint would have no effect; with the second the texture would have none,
  // and its transparent texels would be painted. draw_radar therefore has to set up stage 0 for
  // itself.
  const left_behind cases[] = {
      {"texture alone", {D3DTOP_SELECTARG1, D3DTA_TEXTURE, D3DTOP_SELECTARG1, D3DTA_CURRENT}},
      {"diffuse alone", {D3DTOP_SELECTARG1, D3DTA_DIFFUSE, D3DTOP_SELECTARG2, D3DTA_DIFFUSE}},
  };
  for (const left_behind& c : cases) {
    for (int i = 0; i < 4; ++i) dev()->SetTextureStageState(0, states[i], c.values[i]);
    dev()->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
    floor().map().draw_radar(8.0f, 0);
    // The white edge of wall (0, 1) at the radar's alpha over black.
    EXPECT_NEAR(int(pixel(1280 - 56 + 7, 720 - 56 + 12) & 0xff), 0x9c, 2) << c.name;
    EXPECT_EQ(pixel(1280 - 56 + 2, 720 - 56 + 12), 0xFF000000u) << c.name;
    // The caller's four values must be back in place once the draw returns.
    for (int i = 0; i < 4; ++i) {
      DWORD now = 0;
      dev()->GetTextureStageState(0, states[i], &now);
      EXPECT_EQ(now, c.values[i]) << c.name << " state " << states[i];
    }
  }
}

}  // namespace
}  // namespace tobiro::stratum
