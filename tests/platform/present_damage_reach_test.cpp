// How far a difference between a frame and the shown one reaches: ops
// added or taken away in the middle of the list, a clear of depth alone, a
// snapshot copied mid-frame, and a draw from a part of a vertex array. Each
// frame redrawn in part must show what the same frame drawn whole shows,
// and redraw no more than the places that changed.
#include <gtest/gtest.h>

#include <vector>

#include "platform/d3d9_impl.h"
#include "platform/d3d_test_device.h"

namespace {

struct Tile {
  int x, y, w, h;
  uint32_t color;
  int texture = 0;  // which of the scene's white texels it is drawn with
};

// Forty small tiles over the screen, row by row.
std::vector<Tile> grid_of_tiles()
{
  std::vector<Tile> tiles;
  for (int k = 0; k < 40; ++k) tiles.push_back(Tile{30 + (k % 8) * 150, 40 + (k / 8) * 130, 40, 30, 0xFF3080C0, k % 3});
  return tiles;
}

// The area of the tiles, each with the pixel of slack a redrawn piece may
// take on each side.
int64_t area_of(const std::vector<Tile>& tiles)
{
  int64_t area = 0;
  for (const Tile& t : tiles) area += int64_t(t.w + 4) * (t.h + 4);
  return area;
}

struct Scene {
  IDirect3DTexture9* backdrop = nullptr;
  // White texels: neighbouring tiles take turns with them, so that each is
  // an op of its own however draws are gathered.
  IDirect3DTexture9* white[3] = {};
};

void draw_tiles(IDirect3DDevice9Ex* dev, const Scene& scene, const std::vector<Tile>& tiles)
{
  for (const Tile& t : tiles) draw_textured_rect(dev, scene.white[t.texture], t.x, t.y, t.x + t.w, t.y + t.h, t.color);
  dev->SetTexture(0, nullptr);
}

void begin_frame(IDirect3DDevice9Ex* dev, const Scene& scene)
{
  dev->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF102030, 1.0f, 0);
  dev->SetRenderState(D3DRS_ZENABLE, FALSE);
  dev->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  dev->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  dev->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
  draw_textured_rect(dev, scene.backdrop, 0, 0, 1280, 720, 0xFFFFFFFF);
}

Scene make_scene(IDirect3DDevice9Ex* dev)
{
  std::vector<uint32_t> stripes(64 * 64);
  for (size_t i = 0; i < stripes.size(); ++i) stripes[i] = (i / 64 + i % 64) % 6 < 3 ? 0xFF406080u : 0xFF806040u;
  const uint32_t white = 0xFFFFFFFF;
  return Scene{make_argb_texture(dev, 64, 64, stripes.data()),
               {make_argb_texture(dev, 1, 1, &white), make_argb_texture(dev, 1, 1, &white),
                make_argb_texture(dev, 1, 1, &white)}};
}

void release(Scene& scene)
{
  scene.backdrop->Release();
  for (IDirect3DTexture9* white : scene.white) white->Release();
}

// Shows `before` until the back buffer holds it as a held frame, then
// `after`, which is redrawn in part; then `after` again drawn whole. The
// pixels the partial redraw covered, or -1 when it redrew everything.
template <typename Before, typename After>
int64_t redraw_after(TestDevice& t, Before before, After after, std::vector<uint32_t>& partly,
                     std::vector<uint32_t>& whole)
{
  IDirect3DDevice9Ex* dev = t.device();
  const auto present = [dev] { EXPECT_EQ(dev->PresentEx(nullptr, nullptr, nullptr, nullptr, 0), S_OK); };
  t.fresh(0xFF000000);
  before();
  present();
  before();
  present();
  after();
  present();
  std::vector<RECT> places;
  int64_t area = -1;
  if (dev->impl().recent_changes.since(back_buffer_change{false, {}}, 2, places)) {
    area = 0;
    for (const RECT& r : places) area += int64_t(r.right - r.left) * (r.bottom - r.top);
  }
  partly = t.shown_picture();
  // A read of the back buffer opens the next frame, which is drawn whole.
  t.pixel(0, 0);
  after();
  present();
  whole = t.shown_picture();
  return area;
}

}  // namespace

// Ops added or taken away in the middle of a frame leave the ops after
// them drawing as before, though at other places in the list.
TEST(PresentDamageReach, OpsAddedOrTakenAwayMidFrameRedrawOnlyWhereTheyDraw)
{
  TestDevice& t = TestDevice::get();
  IDirect3DDevice9Ex* dev = t.device();
  Scene scene = make_scene(dev);
  ASSERT_NE(scene.backdrop, nullptr);
  const std::vector<Tile> before = grid_of_tiles();
  struct Case {
    const char* name;
    size_t taken;                  // a tile taken away from this place, or none
    size_t added_at, added_count;  // tiles put in at this place
  };
  const Case cases[] = {
      {"one taken away, one added further on", 8, 30, 1},
      {"twenty added in one place", SIZE_MAX, 15, 20},
      {"one added", SIZE_MAX, 20, 1},
  };
  for (const Case& c : cases) {
    std::vector<Tile> after = before, changed;
    if (c.taken != SIZE_MAX) {
      changed.push_back(after[c.taken]);
      after.erase(after.begin() + std::ptrdiff_t(c.taken));
    }
    for (size_t k = 0; k < c.added_count; ++k) {
      const size_t at = c.added_at + k;
      Tile added{640 + int(k % 5) * 12, 600 + int(k / 5) * 10, 10, 8, 0xFFE0C040};
      // Unlike both neighbours, so that it is an op of its own.
      while (added.texture == after[at - 1].texture || added.texture == after[at].texture) ++added.texture;
      changed.push_back(added);
      after.insert(after.begin() + std::ptrdiff_t(at), added);
    }
    std::vector<uint32_t> partly, whole;
    const int64_t area = redraw_after(
        t,
        [&] {
          begin_frame(dev, scene);
          draw_tiles(dev, scene, before);
        },
        [&] {
          begin_frame(dev, scene);
          draw_tiles(dev, scene, after);
        },
        partly, whole);
    EXPECT_GE(area, 0) << c.name;
    EXPECT_LE(area, area_of(changed)) << c.name;
    EXPECT_EQ(picture_difference(partly, whole, 1280), "") << c.name;
  }
  release(scene);
}

// A clear of depth alone changes no pixel by itself: only the draws after
// it that test depth show it, and only they are redrawn.
TEST(PresentDamageReach, AClearOfDepthAloneRedrawsOnlyTheDrawsThatTestIt)
{
  TestDevice& t = TestDevice::get();
  IDirect3DDevice9Ex* dev = t.device();
  Scene scene = make_scene(dev);
  ASSERT_NE(scene.backdrop, nullptr);
  const Tile tested{600, 320, 80, 60, 0xFF00FF00};
  for (const bool tests_after : {true, false}) {
    // Cleared to 1 the tested tile (at depth 0) shows, cleared to 0 it does
    // not; the untested tile shows either way.
    const auto frame = [&](float depth) {
      begin_frame(dev, scene);
      draw_tiles(dev, scene, grid_of_tiles());
      if (!tests_after)
        draw_solid_rect(dev, tested.x, tested.y, tested.x + tested.w, tested.y + tested.h, tested.color);
      dev->Clear(0, nullptr, D3DCLEAR_ZBUFFER, 0, depth, 0);
      if (tests_after) {
        dev->SetRenderState(D3DRS_ZENABLE, TRUE);
        dev->SetRenderState(D3DRS_ZFUNC, D3DCMP_LESS);
        draw_solid_rect(dev, tested.x, tested.y, tested.x + tested.w, tested.y + tested.h, tested.color);
        dev->SetRenderState(D3DRS_ZFUNC, D3DCMP_LESSEQUAL);
        dev->SetRenderState(D3DRS_ZENABLE, FALSE);
      }
    };
    std::vector<uint32_t> partly, whole;
    const int64_t area = redraw_after(
        t, [&] { frame(1.0f); }, [&] { frame(0.0f); }, partly, whole);
    SCOPED_TRACE(tests_after ? "a draw after it tests depth" : "nothing after it tests depth");
    EXPECT_GE(area, 0);
    EXPECT_LE(area, tests_after ? area_of({tested}) : 0);
    EXPECT_EQ(picture_difference(partly, whole, 1280), "");
    EXPECT_EQ(partly[size_t(350 * 1280 + 640)] == 0x00FF00u, !tests_after) << "the tested tile hides";
  }
  release(scene);
}

// A snapshot of part of the screen copied mid-frame holds what the frame
// drew there up to the copy; beyond the ops that changed, only where later
// ops draw over what it copies is redrawn for it.
TEST(PresentDamageReach, ASnapshotMidFrameRedrawsOnlyWhereLaterOpsMeetWhatItCopies)
{
  TestDevice& t = TestDevice::get();
  IDirect3DDevice9Ex* dev = t.device();
  Scene scene = make_scene(dev);
  ASSERT_NE(scene.backdrop, nullptr);
  IDirect3DTexture9* snapshot = nullptr;
  ASSERT_EQ(
      dev->CreateTexture(200, 150, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &snapshot, nullptr),
      S_OK);
  const RECT copied{300, 150, 500, 300};
  constexpr size_t kCopiedTile = 10;  // lies inside what is copied
  const Tile over_the_copied{450, 260, 100, 80, 0xFFFF4020}, shown_copy{1000, 20, 200, 150, 0xFFFFFFFF};
  const auto frame = [&](uint32_t colour) {
    begin_frame(dev, scene);
    std::vector<Tile> tiles = grid_of_tiles();
    tiles[kCopiedTile].color = colour;
    draw_tiles(dev, scene, tiles);
    IDirect3DSurface9* back = nullptr;
    IDirect3DSurface9* level = nullptr;
    dev->GetBackBuffer(0, 0, 0, &back);
    snapshot->GetSurfaceLevel(0, &level);
    EXPECT_EQ(dev->StretchRect(back, &copied, level, nullptr, D3DTEXF_POINT), S_OK);
    level->Release();
    back->Release();
    draw_solid_rect(dev, over_the_copied.x, over_the_copied.y, over_the_copied.x + over_the_copied.w,
                    over_the_copied.y + over_the_copied.h, over_the_copied.color);
    draw_textured_rect(dev, scene.white[0], 0, 560, 1280, 720, 0x80000000);
    draw_textured_rect(dev, snapshot, shown_copy.x, shown_copy.y, shown_copy.x + shown_copy.w,
                       shown_copy.y + shown_copy.h, shown_copy.color);
    dev->SetTexture(0, nullptr);
  };
  std::vector<uint32_t> partly, whole;
  const int64_t area = redraw_after(
      t, [&] { frame(0xFF3080C0); }, [&] { frame(0xFFC0F040); }, partly, whole);
  const Tile changed = grid_of_tiles()[kCopiedTile], overlap{450, 260, 50, 40, 0};
  EXPECT_GE(area, 0);
  EXPECT_LE(area, area_of({changed, overlap, shown_copy}));
  EXPECT_EQ(picture_difference(partly, whole, 1280), "");
  snapshot->Release();
  release(scene);
}

// A draw that takes a few vertices from a larger array reaches only where
// the vertices its indices name lie.
TEST(PresentDamageReach, ADrawFromPartOfAVertexArrayRedrawsOnlyWhereItsTrianglesLie)
{
  TestDevice& t = TestDevice::get();
  IDirect3DDevice9Ex* dev = t.device();
  Scene scene = make_scene(dev);
  ASSERT_NE(scene.backdrop, nullptr);
  struct Vertex {
    float x, y, z;
    uint32_t color;
  };
  // The array's other vertices lie at the screen's corners.
  std::vector<Vertex> vertices;
  for (int k = 0; k < 64; ++k)
    vertices.push_back(Vertex{k % 2 ? 1270.0f : 10.0f, k % 4 < 2 ? 10.0f : 710.0f, 0.5f, 0xFFFFFFFF});
  const Tile quad{600, 340, 60, 40, 0xFFE0C040};
  const float l = float(quad.x), t0 = float(quad.y), r = float(quad.x + quad.w), b = float(quad.y + quad.h);
  vertices[30] = {l, t0, 0.5f, quad.color};
  vertices[31] = {r, t0, 0.5f, quad.color};
  vertices[32] = {l, b, 0.5f, quad.color};
  vertices[33] = {r, b, 0.5f, quad.color};
  const uint16_t indices[6] = {30, 31, 32, 32, 31, 33};
  constexpr int kShift = 6;
  const auto frame = [&](int shift) {
    begin_frame(dev, scene);
    D3DMATRIX world{}, view{}, proj{};
    world._11 = world._22 = world._33 = world._44 = 1.0f;
    view = world;
    proj = world;
    world._41 = float(shift);
    proj._11 = 2.0f / 1280.0f;
    proj._22 = -2.0f / 720.0f;
    proj._41 = -1.0f;
    proj._42 = 1.0f;
    dev->SetTransform(D3DTS_WORLD, &world);
    dev->SetTransform(D3DTS_VIEW, &view);
    dev->SetTransform(D3DTS_PROJECTION, &proj);
    dev->SetRenderState(D3DRS_LIGHTING, FALSE);
    dev->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    dev->SetTexture(0, nullptr);
    dev->SetFVF(D3DFVF_XYZ | D3DFVF_DIFFUSE);
    EXPECT_EQ(dev->DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, 0, uint32_t(vertices.size()), 2, indices, D3DFMT_INDEX16,
                                          vertices.data(), sizeof(Vertex)),
              S_OK);
    dev->SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);
  };
  std::vector<uint32_t> partly, whole;
  const int64_t area = redraw_after(
      t, [&] { frame(0); }, [&] { frame(kShift); }, partly, whole);
  EXPECT_GE(area, 0);
  EXPECT_LE(area, area_of({quad, Tile{quad.x + kShift, quad.y, quad.w, quad.h, 0}}));
  EXPECT_EQ(picture_difference(partly, whole, 1280), "");
  release(scene);
}
