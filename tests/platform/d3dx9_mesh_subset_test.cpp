// A mesh subset drawn through its attribute table: every range of that id,
// wherever the table lists it, and nothing of the other ids.
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "d3d_test_device.h"
#include "platform/d3dx9_mesh.h"

namespace {

constexpr int kQuads = 4;
constexpr uint32_t kBlack = 0xFF000000u;
constexpr std::array<uint32_t, kQuads> kColours = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFF00u};

// Four quads side by side, 20 pixels wide each from x = 10, in screen
// pixels; quad q is faces 2q and 2q + 1 and vertices 4q to 4q + 3.
ID3DXMesh* four_quads()
{
  ID3DXMesh* mesh = nullptr;
  EXPECT_EQ(D3DXCreateMeshFVF(kQuads * 2, kQuads * 4, D3DXMESH_MANAGED, kFvfTl, TestDevice::get().device(), &mesh),
            S_OK);
  if (!mesh) return nullptr;
  TlVertex* vertices = nullptr;
  mesh->LockVertexBuffer(0, reinterpret_cast<void**>(&vertices));
  uint16_t* indices = nullptr;
  mesh->LockIndexBuffer(0, reinterpret_cast<void**>(&indices));
  for (int q = 0; q < kQuads; ++q) {
    const float l = float(10 + q * 20) - 0.5f, r = l + 20.0f, t = 9.5f, b = 29.5f;
    const uint32_t c = kColours[size_t(q)];
    TlVertex* v = vertices + q * 4;
    v[0] = {l, t, 0, 1, c};
    v[1] = {r, t, 0, 1, c};
    v[2] = {r, b, 0, 1, c};
    v[3] = {l, b, 0, 1, c};
    const uint16_t base = uint16_t(q * 4);
    const uint16_t faces[6] = {base, uint16_t(base + 1), uint16_t(base + 2),
                               base, uint16_t(base + 2), uint16_t(base + 3)};
    std::memcpy(indices + q * 6, faces, sizeof faces);
  }
  mesh->UnlockIndexBuffer();
  mesh->UnlockVertexBuffer();
  return mesh;
}

// The colour in the middle of each quad.
std::array<uint32_t, kQuads> drawn()
{
  std::array<uint32_t, kQuads> out{};
  for (int q = 0; q < kQuads; ++q) out[size_t(q)] = TestDevice::get().pixel(20 + q * 20, 20) | kBlack;
  return out;
}

TEST(MeshSubsets, EachIdDrawsEveryRangeTheTableListsForItWhateverTheirOrder)
{
  TestDevice& t = TestDevice::get();
  ID3DXMesh* mesh = four_quads();
  ASSERT_NE(mesh, nullptr);
  // Not in id order, and id 2 in two ranges: quad 3 listed before quad 1.
  const D3DXATTRIBUTERANGE table[] = {{7, 4, 2, 8, 4}, {2, 6, 2, 12, 4}, {5, 0, 2, 0, 4}, {2, 2, 2, 4, 4}};
  ASSERT_EQ(mesh->SetAttributeTable(table, 4), S_OK);
  ID3DXMesh* copy = nullptr;
  ASSERT_EQ(mesh->CloneMeshFVF(D3DXMESH_MANAGED, kFvfTl, t.device(), &copy), S_OK);
  const struct {
    ID3DXMesh* mesh;
    uint32_t id;
    std::array<uint32_t, kQuads> expected;
  } cases[] = {
      {mesh, 2, {kBlack, kColours[1], kBlack, kColours[3]}}, {mesh, 5, {kColours[0], kBlack, kBlack, kBlack}},
      {mesh, 7, {kBlack, kBlack, kColours[2], kBlack}},      {mesh, 3, {kBlack, kBlack, kBlack, kBlack}},
      {mesh, 8, {kBlack, kBlack, kBlack, kBlack}},           {copy, 2, {kBlack, kColours[1], kBlack, kColours[3]}},
  };
  for (const auto& c : cases) {
    t.fresh();
    IDirect3DDevice9Ex* dev = t.device();
    dev->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    dev->SetTexture(0, nullptr);
    dev->BeginScene();
    EXPECT_EQ(c.mesh->DrawSubset(c.id), S_OK);
    dev->EndScene();
    EXPECT_EQ(drawn(), c.expected) << "id " << c.id << (c.mesh == copy ? " of the copy" : "");
  }
  copy->Release();
  mesh->Release();
}

}  // namespace
