/*
 * Builds planes from small PNG files, or from another plane's texture, changes their public fields
 * and reads back pixels, bounds and vertex bytes. A test that moves or recolours a plane writes
 * the field, sets a dirty flag and then calls Draw or Update, so that the change reaches the
 * vertices. The test that makes a plane also releases it.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "backends/d3d_plane.h"
#include "d3d_fixture.h"

namespace {

class D3DPlaneTest : public D3DFixture {
 protected:
  D3DPlane* texture_plane(const std::vector<uint32_t>& px, int w, int h)
  {
    D3DPlane* p = nullptr;
    EXPECT_EQ(D3DPlane::Create(write_png("plane.png", w, h, px).c_str(), &p, true, 0, 0, D3DPOOL_DEFAULT), S_OK);
    return p;
  }
  static uint32_t vertex_color(D3DPlane* p, uint32_t i)
  {
    // The 32-bit colour starts 16 bytes into a vertex, ahead of the texture coordinates. For
    // vertex 2 at a stride of 28 that is byte 72.
    void* v = nullptr;
    p->vertex_buffer->Lock(0, 0, &v, 0);
    uint32_t c;
    std::memcpy(&c, static_cast<uint8_t*>(v) + i * p->vertex_stride + 16, 4);
    p->vertex_buffer->Unlock();
    return c;
  }
};

TEST_F(D3DPlaneTest, DrawsItsImageAtItsPosition)
{
  D3DPlane* p = texture_plane({0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF}, 2, 2);
  ASSERT_TRUE(p->texture);
  EXPECT_EQ(p->width, 2);
  EXPECT_EQ(*p->name, u"plane.png");
  p->position[0] = 50;
  p->position[1] = 60;
  p->flags |= D3DPlane::FLAG_TRANSFORM_DIRTY;
  ASSERT_EQ(p->Draw(false), S_OK);
  EXPECT_EQ(pixel(50, 60), 0xFFFF0000u);
  EXPECT_EQ(pixel(51, 60), 0xFF00FF00u);
  EXPECT_EQ(pixel(50, 61), 0xFF0000FFu);
  EXPECT_EQ(pixel(52, 60), 0xFF000000u);
  // The quad is shifted by half a pixel so that texels meet pixel centres: the left edge is 50 -
  // 0.5 and the bottom edge 60 + 2 - 0.5.
  EXPECT_FLOAT_EQ(p->bounds[0], 49.5f);
  EXPECT_FLOAT_EQ(p->bounds[3], 61.5f);
  p->Release();
}

TEST_F(D3DPlaneTest, NegativeScaleMirrorsAboutTheOrigin)
{
  D3DPlane* p = texture_plane({0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF}, 2, 2);
  p->scale[0] = -1.0f;
  // Mirroring about x = 1 sends 0 to 2 and 2 to 0, so the plane covers the same two columns with
  // its texels swapped.
  p->origin[0] = 1.0f;
  p->position[0] = 100;
  p->position[1] = 100;
  p->flags |= D3DPlane::FLAG_TRANSFORM_DIRTY;
  // A mirrored quad has its winding reversed, so with culling on its triangles could be dropped.
  dev()->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  ASSERT_EQ(p->Draw(false), S_OK);
  EXPECT_FLOAT_EQ(p->bounds[0], 99.5f);
  EXPECT_FLOAT_EQ(p->bounds[2], 101.5f);
  EXPECT_EQ(pixel(100, 100), 0xFF00FF00u);
  EXPECT_EQ(pixel(101, 100), 0xFFFF0000u);
  p->Release();
}

TEST_F(D3DPlaneTest, AlphaDirtyTakesThePlaneAlphaAndKeepsVertexColour)
{
  D3DPlane* p = texture_plane({0xFFFFFFFF}, 1, 1);
  const uint32_t own[4] = {0xFF102030, 0xFF405060, 0xFF708090, 0xFFA0B0C0};
  for (uint32_t i = 0; i < 4; ++i) std::memcpy(&p->vertex_copy[i * 28 + 16], &own[i], 4);
  p->Update(true);
  p->color = 0x80FFFFFF;
  p->flags |= D3DPlane::FLAG_ALPHA_DIRTY;
  p->Update(false);
  // Only the top byte comes from the plane: 0xFF102030 becomes 0x80102030. The colour flag below
  // replaces all four bytes instead.
  for (uint32_t i = 0; i < 4; ++i) EXPECT_EQ(vertex_color(p, i), (own[i] & 0xFFFFFF) | 0x80000000u);
  p->color = 0x11223344;
  p->flags |= D3DPlane::FLAG_COLOR_DIRTY;
  p->Update(false);
  EXPECT_EQ(vertex_color(p, 2), 0x11223344u);
  p->Release();
}

TEST_F(D3DPlaneTest, CreateVBRefusesOtherVertexFormats)
{
  auto* p = new D3DPlane;
  const float v[28] = {};
  log_lines log;
  EXPECT_EQ(p->CreateVB(D3DPT_TRIANGLESTRIP, 0x142, v, 4, 0, D3DPOOL_SYSTEMMEM), E_INVALIDARG);
  EXPECT_EQ(log.take(), "D3DPlane::CreateVB: invalid fvf format.\n");
  EXPECT_FALSE(p->flags & D3DPlane::FLAG_VERTEX_BUFFER);
  p->Release();
}

TEST_F(D3DPlaneTest, ConvertToTwoTexCoordsCopiesTheFirstSetOnce)
{
  D3DPlane* p = texture_plane({0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF}, 2, 2);
  ASSERT_EQ(p->ConvertToTwoTexCoords(), S_OK);
  // The second call must change nothing, or the stride would grow past 28 + 8 = 36.
  ASSERT_EQ(p->ConvertToTwoTexCoords(), S_OK);
  EXPECT_EQ(p->fvf, D3DPlane::FVF_TWO_SETS);
  EXPECT_EQ(p->vertex_stride, 36u);
  EXPECT_EQ(p->vertex_copy.size(), 4u * 36u);
  // Vertex 3 starts at byte 108; its first coordinate pair is at 128 and the copy at 136.
  EXPECT_EQ(std::memcmp(&p->vertex_copy[3 * 36 + 20], &p->vertex_copy[3 * 36 + 28], 8), 0);
  D3DVERTEXBUFFER_DESC d;
  p->vertex_buffer->GetDesc(&d);
  EXPECT_EQ(d.Pool, uint32_t(D3DPOOL_SYSTEMMEM));
  p->Release();
}

TEST_F(D3DPlaneTest, FromTextureShowsItsSourceRectangle)
{
  D3DPlane* base = texture_plane({0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF}, 2, 2);
  D3DPlane* part = nullptr;
  // The right-hand column only: green above white.
  const RECT right{1, 0, 2, 2};
  ASSERT_EQ(D3DPlane::CreateFromTexture(base->texture, &part, &right), S_OK);
  EXPECT_TRUE(part->flags & D3DPlane::FLAG_FROM_TEXTURE);
  // Both planes hold the same texture, so it has to outlive the first release.
  EXPECT_EQ(base->texture->refs, 2);
  part->position[0] = 10;
  part->position[1] = 10;
  part->flags |= D3DPlane::FLAG_TRANSFORM_DIRTY;
  ASSERT_EQ(part->Draw(false), S_OK);
  EXPECT_EQ(pixel(10, 10), 0xFF00FF00u);
  EXPECT_EQ(pixel(10, 11), 0xFFFFFFFFu);
  part->Release();
  EXPECT_EQ(base->texture->refs, 1);
  base->Release();
}

}  // namespace
