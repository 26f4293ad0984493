// Field models shown by effects: loading and sharing by path, their box, and
// fading as a whole or along the height; and the format effect images load in.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <utility>
#include <vector>

#include "backends/d3d_fixture.h"
#include "effects/effect_map_model.h"
#include "effects/effect_texture_format.h"
#include "foundation/resource_paths.h"
#include "platform/d3dx9_mesh.h"
#include "support/program_files.h"

using tobiro::effects::effect_texture_format;
using tobiro::effects::EffectMapModel;
using tobiro::effects::fit_to_back_buffer;
using tobiro::effects::load_field_model;

namespace {

constexpr int kObjectModelKind = 24;

// (height, alpha) of every vertex of every mesh of the model.
std::vector<std::pair<float, uint32_t>> heights_and_alphas(CModel* model)
{
  std::vector<std::pair<float, uint32_t>> out;
  // The callback captures nothing, so the list travels through the void pointer argument and is
  // cast back inside.
  model->object->ForEachMeshContainer(
      model->object->root,
      [](D3DObject*, D3DObjectFrame*, D3DMesh* mesh, void* argument) {
        auto& list = *static_cast<std::vector<std::pair<float, uint32_t>>*>(argument);
        ID3DXMesh* m = mesh->mesh();
        const int32_t colour = FindVertexElementOffset(m, D3DDECLUSAGE_COLOR, 0);
        // A negative offset means that the mesh has no vertex colour; such a mesh adds nothing to
        // the list.
        if (colour < 0) return 1;
        void* data = nullptr;
        m->LockVertexBuffer(0, &data);
        for (uint32_t v = 0; v < m->GetNumVertices(); ++v) {
          // The stride comes from the mesh, as its vertex layout is not fixed here. The position
          // opens the vertex, so y sits 4 bytes in, and memcpy reads it without relying on
          // alignment.
          const auto* vertex = static_cast<const uint8_t*>(data) + size_t(v) * m->GetNumBytesPerVertex();
          float y;
          uint32_t argb;
          std::memcpy(&y, vertex + 4, 4);
          std::memcpy(&argb, vertex + colour, 4);
          list.emplace_back(y, argb >> 24);
        }
        // Every successful lock needs its unlock before the buffer is used again.
        m->UnlockVertexBuffer();
        return 1;
      },
      &out);
  return out;
}

class EffectMapModelTest : public D3DFixture {
 protected:
  void SetUp() override
  {
    D3DFixture::SetUp();
    init_path_tables(u"test\\effects");
    const std::string base = process_file_name("fx_map_box");
    write_program_file("mesh/obj/" + base + ".x", temp_folder::read(std::filesystem::path(DEMO_MESH_DIR) / "box.x"));
    // Widens character by character, which is right only for plain ASCII names.
    name_.assign(base.begin(), base.end());
  }
  void TearDown() override
  {
    // The models go before the base fixture is torn down, because they hold resources of its
    // device.
    D3DObject::ReleaseAll();
    D3DFixture::TearDown();
  }
  std::u16string name_;
};

TEST_F(EffectMapModelTest, AModelOfOnePathIsSharedUnlessAFreshCopyIsAsked)
{
  EffectMapModel first, second, fresh;
  ASSERT_TRUE(first.load(name_.c_str(), kObjectModelKind, false));
  ASSERT_TRUE(load_field_model(second, name_.c_str(), kObjectModelKind, false));
  EXPECT_EQ(first.model, second.model);
  // Two holders of one model make 2 references. The fresh copy below is a separate model and
  // leaves this count alone.
  EXPECT_EQ(first.model->refs, 2);
  ASSERT_TRUE(fresh.load(name_.c_str(), kObjectModelKind, true));
  EXPECT_NE(fresh.model, first.model);
  EXPECT_EQ(first.box_min.y, -0.5f);
  EXPECT_EQ(first.box_max.y, 0.5f);

  // The failed load still lets go of the shared model first, so second ends up empty and the count
  // drops from 2 to 1.
  EXPECT_FALSE(second.load(u"no_such_field_model", kObjectModelKind, false));
  EXPECT_EQ(second.model, nullptr);
  EXPECT_EQ(first.model->refs, 1) << "a new load releases what the holder held";
  log_lines log;
  EXPECT_FALSE(second.load(u"..\\..\\elsewhere", kObjectModelKind, false));
  EXPECT_NE(log.take().find("load_field_model: refused"), std::string::npos);
}

TEST_F(EffectMapModelTest, TheModelFadesWholeOrAlongItsHeight)
{
  EffectMapModel wall;
  // A fresh copy, because fading rewrites the vertex colours in the mesh and would show on every
  // holder of a shared model.
  ASSERT_TRUE(wall.load(name_.c_str(), kObjectModelKind, true));
  wall.set_alpha(0.5f);
  for (const auto& [y, alpha] : heights_and_alphas(wall.model)) EXPECT_EQ(alpha, 127u) << "trunc(0.5 x 255)";

  wall.set_alpha_gradient(0.0f, 1.0f);
  const auto graded = heights_and_alphas(wall.model);
  // An empty list would let the loop below pass without checking a single vertex.
  ASSERT_FALSE(graded.empty());
  // The box has vertices only at -0.5 and 0.5, the two ends of the gradient, so no value in
  // between occurs.
  for (const auto& [y, alpha] : graded) EXPECT_EQ(alpha, y < 0.0f ? 0u : 255u) << "at height " << y;

  // The same 0.5 as before the gradient: the call must not be skipped as unchanged, since the
  // vertices now hold 0 and 255.
  wall.set_alpha(0.5f);
  for (const auto& [y, alpha] : heights_and_alphas(wall.model))
    EXPECT_EQ(alpha, 127u) << "the opacity it had before the gradient is written again";
}

TEST_F(EffectMapModelTest, EffectImagesLoadInAFormatTheBackBufferShows)
{
  struct row {
    D3DFORMAT image, back_buffer, want;
  };
  // On a 32-bit back buffer a paletted image becomes A8R8G8B8. On a 16-bit one, X8R8G8B8 drops to
  // R5G6B5, A8R8G8B8 to A4R4G4B4 and P8 to A1R5G5B5. R8G8B8, L8 and A16B16G16R16 stay as they are
  // in the pairs listed.
  const row rows[] = {
      {D3DFMT_P8, D3DFMT_X8R8G8B8, D3DFMT_A8R8G8B8},
      {D3DFMT_A2R10G10B10, D3DFMT_A8R8G8B8, D3DFMT_A8R8G8B8},
      {D3DFMT_R8G8B8, D3DFMT_X8R8G8B8, D3DFMT_R8G8B8},
      {D3DFMT_X8R8G8B8, D3DFMT_R5G6B5, D3DFMT_R5G6B5},
      {D3DFMT_A8R8G8B8, D3DFMT_X1R5G5B5, D3DFMT_A4R4G4B4},
      {D3DFMT_P8, D3DFMT_A4R4G4B4, D3DFMT_A1R5G5B5},
      {D3DFMT_A8P8, D3DFMT_A2R10G10B10, D3DFMT_A8R8G8B8},
      {D3DFMT_A16B16G16R16, D3DFMT_A2R10G10B10, D3DFMT_A16B16G16R16},
      {D3DFMT_L8, D3DFMT_R5G6B5, D3DFMT_L8},
  };
  for (const row& r : rows)
    EXPECT_EQ(fit_to_back_buffer(r.image, r.back_buffer), r.want) << r.image << " on " << r.back_buffer;

  const std::u16string png = write_png("fx_format.png", 2, 2, {0x80FFFFFFu, 0xFF000000u, 0xFF000000u, 0xFF000000u});
  EXPECT_EQ(effect_texture_format(png.c_str()), D3DFMT_A8R8G8B8);
  // A file that is no image gives D3DFMT_UNKNOWN, whatever the back buffer is.
  const std::u16string text = write_file("fx_format.txt", "no image here");
  EXPECT_EQ(effect_texture_format(text.c_str()), D3DFMT_UNKNOWN);
}

}  // namespace
