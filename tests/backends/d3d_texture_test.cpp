/*
 * Checks how D3DTexture shares, loads, draws and restores textures, using image files written by
 * each test. GetByPath either returns an existing record with one more reference or loads a new
 * one, and Find shows which record a path leads to at that moment. Other tests change global
 * conditions, such as the video memory budget, the refused formats or the reduction divisor, and
 * put them back afterwards. Reference counts matter throughout, because a shared record needs one
 * Release for each successful request.
 */
#include <gtest/gtest.h>

#include <cstring>

#include <stb_image_write.h>

#include "backends/d3d_texture.h"
#include "backends/image_cache.h"
#include "d3d_fixture.h"

namespace {

class D3DTextureTest : public D3DFixture {
 protected:
  std::u16string png(const std::string& name, uint32_t argb = 0xFF336699, int w = 4, int h = 4)
  {
    return write_png(name, w, h, std::vector<uint32_t>(size_t(w) * h, argb));
  }
};

// Changes ASCII letters only, which is enough to make a path that differs from the first in
// nothing but case.
std::u16string upper(std::u16string s)
{
  for (auto& c : s)
    if (c >= u'a' && c <= u'z') c = char16_t(c - 32);
  return s;
}

TEST_F(D3DTextureTest, SharedByPathWithoutCaseUnlessAFreshOneIsAsked)
{
  const std::u16string path = png("pic.png");
  D3DTexture *a = nullptr, *b = nullptr, *c = nullptr;
  ASSERT_EQ(D3DTexture::GetByPath(&a, path.c_str(), 0, 0, 0, D3DPOOL_MANAGED), S_OK);
  ASSERT_EQ(D3DTexture::GetByPath(&b, upper(path).c_str(), 0, 0, 0, D3DPOOL_MANAGED), S_OK);
  EXPECT_EQ(a, b);
  EXPECT_EQ(a->refs, 2);
  // The managed pool was asked for, but the record reports the default pool.
  EXPECT_EQ(a->pool, uint32_t(D3DPOOL_DEFAULT));
  EXPECT_EQ(*a->name, u"pic.png");
  // The argument 1 asks for a fresh texture, so a second record is made under the same key.
  ASSERT_EQ(D3DTexture::GetByPath(&c, path.c_str(), 1, 0, 0, D3DPOOL_DEFAULT), S_OK);
  EXPECT_NE(c, a);
  EXPECT_EQ(c->key, a->key);
  a->Release();
  // a and b are one object with two references, so it takes both releases to remove it. The lookup
  // then reaches c, which has the same key.
  a->Release();
  EXPECT_EQ(D3DTexture::Find(path.c_str(), true, 0), c);
  c->Release();
  EXPECT_EQ(D3DTexture::Find(path.c_str(), true, 0), nullptr);
}

TEST_F(D3DTextureTest, AskedFormatSkipsARecordOfAnotherFormat)
{
  const std::u16string path = png("fmt.png");
  D3DTexture *a = nullptr, *b = nullptr;
  D3DTexture::GetByPath(&a, path.c_str(), 0, 0, 0, D3DPOOL_DEFAULT);
  ASSERT_EQ(a->format, uint32_t(D3DFMT_A8R8G8B8));
  // Naming a format makes the lookup pass over the A8R8G8B8 record, although the path matches. The
  // zero in the call above accepts the format the file loads with.
  D3DTexture::GetByPath(&b, path.c_str(), 0, 0, D3DFMT_A4R4G4B4, D3DPOOL_DEFAULT);
  EXPECT_NE(a, b);
  EXPECT_EQ(b->format, uint32_t(D3DFMT_A4R4G4B4));
  a->Release();
  b->Release();
}

TEST_F(D3DTextureTest, ACreatedTextureIsNeverFoundByPath)
{
  const std::u16string path = png("private.png");
  D3DTexture* made = nullptr;
  ASSERT_EQ(D3DTexture::CreateNew(8, 8, &made, 0, 0, D3DPOOL_DEFAULT), S_OK);
  EXPECT_EQ(made->flags, uint32_t(D3DTexture::FLAG_PRIVATE));
  EXPECT_EQ(made->format, uint32_t(D3DFMT_X8R8G8B8));
  // Even with the path as its name the texture must stay out of the lookup, or a caller asking for
  // the file would be handed the blank 8x8 surface.
  made->SetName(path.c_str());
  D3DTexture* loaded = nullptr;
  D3DTexture::GetByPath(&loaded, path.c_str(), 0, 0, 0, D3DPOOL_DEFAULT);
  EXPECT_NE(loaded, made);
  made->Release();
  loaded->Release();
}

TEST_F(D3DTextureTest, OutOfVideoMemoryFallsBackToSystemMemoryAndSkipsResets)
{
  // With a budget of 1 the 16x16 texture cannot be placed in video memory, which forces the
  // fallback.
  g_d3d_app->direct3d->SetVideoMemoryBudget(1);
  D3DTexture* t = nullptr;
  ASSERT_EQ(D3DTexture::CreateNew(16, 16, &t, 0, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT), S_OK);
  EXPECT_EQ(t->pool, uint32_t(D3DPOOL_SYSTEMMEM));
  g_d3d_app->direct3d->SetVideoMemoryBudget(0);
  t->Fill(nullptr, 0xFF445566);
  IDirect3DBaseTexture9* before = t->texture;
  ASSERT_EQ(lose_and_reset(), S_OK);
  // System memory resources survive a device reset, so the same pointer must still be there and no
  // backup copy is needed.
  EXPECT_EQ(t->texture, before);
  EXPECT_EQ(t->backup, nullptr);
  t->Release();
}

TEST_F(D3DTextureTest, ReductionDivisorHalvesTheTextureAndSourcesStillSpanIt)
{
  std::vector<uint32_t> img(64 * 32, 0xFFFF0000);
  for (int y = 0; y < 32; ++y)
    for (int x = 32; x < 64; ++x) img[size_t(y) * 64 + x] = 0xFF0000FF;
  const std::u16string path = write_png("wide.png", 64, 32, img);
  texture_reduction_divisor = 2;
  D3DTexture* t = nullptr;
  D3DTexture::GetByPath(&t, path.c_str(), 0, 0, 0, D3DPOOL_DEFAULT);
  // The divisor is global, so it is put back straight after the load and before any assertion can
  // leave the test.
  texture_reduction_divisor = 1;
  ASSERT_TRUE(t && t->texture);
  EXPECT_EQ(t->width, 32u);
  EXPECT_EQ(t->height, 16u);
  EXPECT_EQ(t->load_filter, 3u);
  EXPECT_EQ(t->image_width, 64u);
  // Source rectangles stay in the picture's original 64x32 coordinates although the texture is now
  // 32x16. This one therefore covers the whole texture, and the destination shows it at its
  // original size.
  const float dest[4] = {100, 100, 164, 132}, src[4] = {0, 0, 64, 32};
  ASSERT_EQ(t->Draw(dest, src, 0xFFFFFFFF, 0.0f), S_OK);
  EXPECT_EQ(pixel(101, 101), 0xFFFF0000u);
  EXPECT_EQ(pixel(162, 130), 0xFF0000FFu);
  EXPECT_EQ(pixel(99, 99), 0xFF000000u);
  // The right and bottom edges are exclusive: the last pixel drawn is (163, 131).
  EXPECT_EQ(pixel(164, 132), 0xFF000000u);
  t->Release();
}

TEST_F(D3DTextureTest, DrawLandsOnItsRectangleAndRotatesAboutItsCentre)
{
  std::vector<uint32_t> img = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
  D3DTexture* t = nullptr;
  D3DTexture::GetByPath(&t, write_png("four.png", 2, 2, img).c_str(), 0, 0, 0, D3DPOOL_DEFAULT);
  // Each of the 2x2 texels covers a 2x2 block here, so the corner pixels show the four colours.
  const RECT dest{200, 200, 204, 204};
  ASSERT_EQ(t->DrawRect(&dest, nullptr, 0xFFFFFFFF, 0.0f), S_OK);
  EXPECT_EQ(pixel(200, 200), 0xFFFF0000u);
  EXPECT_EQ(pixel(203, 200), 0xFF00FF00u);
  EXPECT_EQ(pixel(200, 203), 0xFF0000FFu);
  const RECT turned{300, 300, 304, 304};
  // The turn is about the centre of the rectangle as given, half a pixel
  // off the centre of the shifted corners, so the turned image moves by one.
  ASSERT_EQ(t->DrawRect(&turned, nullptr, 0xFFFFFFFF, 3.14159265f), S_OK);
  // The shifted corners lie at 299.5 and 303.5. A half turn about 302 sends them to 304.5 and
  // 300.5, so pixels 301 to 304 are covered, red ends at the far corner and 300 stays background.
  EXPECT_EQ(pixel(304, 304), 0xFFFF0000u);
  EXPECT_EQ(pixel(301, 301), 0xFFFFFFFFu);
  EXPECT_EQ(pixel(300, 300), 0xFF000000u);
  t->Release();
}

TEST_F(D3DTextureTest, MissingAndUndecodableFilesLogTheirLines)
{
  const std::u16string missing = folder_.wide("none.png");
  const std::u16string junk = write_file("junk.png", "not an image at all");
  D3DTexture* t = nullptr;
  {
    // The block ends this log before the one for the second file is made.
    log_lines log;
    EXPECT_EQ(D3DTexture::GetByPath(&t, missing.c_str(), 0, 0, 0, D3DPOOL_DEFAULT), E_FAIL);
    EXPECT_EQ(t, nullptr);
    const std::string text = log.take();
    EXPECT_NE(text.find(": E_FAIL \"" + std::string(missing.begin(), missing.end()) + "\""), std::string::npos) << text;
  }
  log_lines log;
  // A file that exists but cannot be decoded still gives S_OK and a record. That record has a null
  // texture and can be found by its path, so callers must test the texture pointer as well as the
  // result.
  EXPECT_EQ(D3DTexture::GetByPath(&t, junk.c_str(), 0, 0, 0, D3DPOOL_DEFAULT), S_OK);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->texture, nullptr);
  EXPECT_EQ(D3DTexture::Find(junk.c_str(), true, 0), t);
  EXPECT_EQ(t->Fill(nullptr, 0), E_FAIL);
  const std::string text = log.take();
  EXPECT_NE(text.find(": D3DXERR_INVALIDDATA \"" + std::string(junk.begin(), junk.end()) + "\""), std::string::npos)
      << text;
  t->Release();
}

TEST_F(D3DTextureTest, RefusedFormatsFallBackAsTheLoaderSays)
{
  struct Case {
    std::vector<D3DFORMAT> refused;
    // Only selects which checks run below; GetByPath itself is expected to return S_OK in each
    // case.
    HRESULT hr;
    D3DFORMAT got;
  } cases[] = {
      {{D3DFMT_A8R8G8B8}, S_OK, D3DFMT_A4R4G4B4},
      {{D3DFMT_X8R8G8B8}, S_OK, D3DFMT_R5G6B5},
      {{D3DFMT_X8R8G8B8, D3DFMT_R5G6B5}, D3DERR_NOTAVAILABLE, 0},
  };
  const std::vector<uint32_t> opaque(4, 0xFF102030);
  const std::u16string alpha_png = write_png("alpha.png", 2, 2, {0x80102030, 0x80102030, 0x80102030, 0x80102030});
  // A picture without alpha: a 24-bit bitmap.
  std::string bmp;
  // Two rows of two pixels at three bytes each make the 12 bytes.
  const uint8_t grey[12] = {0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 0x40};
  stbi_write_bmp_to_func(
      [](void* ctx, void* data, int size) {
        static_cast<std::string*>(ctx)->append(static_cast<const char*>(data), size_t(size));
      },
      &bmp, 2, 2, 3, grey);
  const std::u16string rgb = write_file("rgb.bmp", bmp);
  for (const auto& c : cases) {
    g_d3d_app->direct3d->SetRefusedFormats(c.refused);
    D3DTexture* t = nullptr;
    // The first refused format decides the picture: one with alpha when A8R8G8B8 is refused,
    // otherwise the 24-bit bitmap, which would load as X8R8G8B8.
    const bool alpha = c.refused.front() == D3DFMT_A8R8G8B8;
    ASSERT_EQ(D3DTexture::GetByPath(&t, (alpha ? alpha_png : rgb).c_str(), 1, 0, 0, D3DPOOL_DEFAULT), S_OK);
    if (SUCCEEDED(c.hr)) {
      ASSERT_TRUE(t->texture);
      EXPECT_EQ(t->format, c.got);
    } else {
      EXPECT_EQ(t->texture, nullptr);
    }
    t->Release();
  }
  g_d3d_app->direct3d->SetRefusedFormats({});
}

TEST_F(D3DTextureTest, CubeFacesSurviveAReset)
{
  // A DDS cube of six 4x4 uncompressed A8R8G8B8 faces, each its own colour.
  std::string dds = "DDS ";
  auto u32 = [&dds](uint32_t v) { dds.append(reinterpret_cast<const char*>(&v), 4); };
  // The header is 31 words, 124 bytes counting this size field, so the pixels start at byte 128
  // after the magic. Leaving out or adding a word would shift each field behind it.
  u32(124);
  u32(0x1007);
  u32(4);
  u32(4);
  // Bytes in one row: four pixels of four bytes.
  u32(16);
  u32(0);
  u32(1);
  // Reserved words of the header.
  for (int i = 0; i < 11; ++i) u32(0);
  // Start of the pixel format block: its own size, flags, no compression code, 32 bits per pixel
  // and the four channel masks.
  u32(32);
  u32(0x41);
  u32(0);
  u32(32);
  u32(0x00FF0000);
  u32(0x0000FF00);
  u32(0x000000FF);
  u32(0xFF000000);
  u32(0x1008);
  // Marks the file as a cube map with all six faces present.
  u32(0xFE00);
  u32(0);
  u32(0);
  u32(0);
  const uint32_t colours[6] = {0xFF100000, 0xFF200000, 0xFF300000, 0xFF400000, 0xFF500000, 0xFF600000};
  for (uint32_t c : colours)
    for (int i = 0; i < 16; ++i) u32(c);
  D3DTexture* cube = nullptr;
  ASSERT_EQ(D3DTexture::GetCubeByPath(write_file("sky.dds", dds).c_str(), &cube), S_OK);
  ASSERT_TRUE(cube->texture);
  EXPECT_TRUE(cube->flags & D3DTexture::FLAG_CUBE);
  ASSERT_EQ(lose_and_reset(), S_OK);
  // Distinct colours make the check fail if faces are lost in the reset or come back in another
  // order.
  for (uint32_t f = 0; f < 6; ++f) EXPECT_EQ(texel(cube->texture, 2, 2, f), colours[f]) << "face " << f;
  cube->Release();
}

TEST_F(D3DTextureTest, QueuedPiecesWaitAndLoadAtTheirRectangle)
{
  D3DTexture* t = nullptr;
  ASSERT_EQ(D3DTexture::CreateNew(8, 8, &t, 0, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT), S_OK);
  t->Fill(nullptr, 0xFF000000);
  ASSERT_EQ(t->QueueLoadAt(png("piece.png", 0xFFABCDEF, 2, 2).c_str(), 3, 4), S_OK);
  ASSERT_EQ(t->pieces.size(), 1u);
  const image_piece& p = t->pieces.front();
  EXPECT_EQ(p.rect.left, 3);
  // The 2x2 piece placed at (3, 4) ends at y = 4 + 2 = 6, exclusive.
  EXPECT_EQ(p.rect.bottom, 6);
  // Queueing reads the file but leaves the texture black until Load is called with the piece.
  EXPECT_EQ(texel(t->texture, 3, 4), 0xFF000000u);
  ASSERT_EQ(t->Load(p.data(), uint32_t(p.size), &p.rect), S_OK);
  EXPECT_EQ(texel(t->texture, 4, 5), 0xFFABCDEFu);
  // The piece covers columns 3 and 4 only, so column 5 keeps its fill.
  EXPECT_EQ(texel(t->texture, 5, 5), 0xFF000000u);
  // A missing file is reported when it is queued, not later at the load.
  EXPECT_EQ(t->QueueLoadAt(folder_.wide("absent.png").c_str(), 0, 0), E_FAIL);
  t->Release();
}

}  // namespace
