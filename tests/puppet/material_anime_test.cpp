// Material texture animation: states built from the definition, faces with
// their fallbacks, and the timed steps.
#include <gtest/gtest.h>

#include "backends/d3d_object.h"
#include "backends/field_model.h"
#include "puppet/anime_defs.h"
#include "puppet/face.h"
#include "puppet/material_anime.h"
#include "puppet/resource_load.h"
#include "puppet_fixture.h"

namespace {

using tobiro::puppet::material_anime_t;
using tobiro::puppet::material_def_t;

// Each test starts from a square mesh with one material, Face, whose texture is f0.png; f1 and f2
// lie on disk for the states to load.
class MaterialAnimeTest : public PuppetFixture {
 protected:
  void SetUp() override
  {
    PuppetFixture::SetUp();
    for (const char* name : {"f0", "f1", "f2"})
      put_png(std::string("mesh/pup_mat/") + name + ".png", 2, 2, std::vector<uint32_t>(4, 0xFF404040));
    put_text("mesh/pup_mat/body.x",
             "xof 0303txt 0032\n"
             "Material Face { 1;1;1;1;; 1; 0;0;0;; 0;0;0;; TextureFilename { \"f0.png\"; } }\n"
             "Frame Root { Mesh Body { 4; 0;0;0;, 0;1;0;, 1;1;0;, 1;0;0;; 2; 3;0,1,2;, 3;0,2,3;;"
             " MeshMaterialList { 1; 2; 0,0; { Face } } } }\n");
    model = tobiro::puppet::load_puppet_model(u"pup_mat\\body", 0, nullptr);
    ASSERT_NE(model, nullptr);
  }
  void TearDown() override
  {
    // model stays null when the load in SetUp failed. It is released before the base teardown,
    // which calls ReleaseAll on the D3D objects.
    if (model) model->Release();
    PuppetFixture::TearDown();
  }
  // Tests compare textures by pointer, so this relies on the loader returning the same object for
  // a name already loaded. The temporary handle is gone on return: compare the result, don't draw
  // with it.
  D3DTexture* frame(const char16_t* name) { return tobiro::puppet::load_puppet_texture(20, name).get(); }
  // Slot 0 belongs to the mesh's one material, so this is the texture the animation swaps.
  D3DTexture* shown() const { return static_cast<D3DMesh*>(model->object->root->pMeshContainer)->textures[0]; }

  CModel* model = nullptr;
};

material_def_t::animated_t frames(std::vector<material_def_t::step_t> steps)
{
  // A step is a length in seconds and an index into this texture list: {0.1, 0} shows f1 for 0.1
  // s.
  return {{u"f1", u"f2"}, std::move(steps)};
}

TEST_F(MaterialAnimeTest, StepsAreMergedAndFacesFallBack)
{
  material_def_t def;
  def.material = "face";  // any case
  def.states = {frames({{0.1, 0}, {0, 1}, {0.2, 1}}), frames({{0.1, 0}, {0.2, 0}}), std::monostate{}};
  // Face 2 lists state 0 as its fallback, which is used because state 2 holds no texture of its
  // own.
  auto face_map = std::make_shared<material_anime_t::face_map_t>(material_anime_t::face_map_t{{2, {0}}});
  D3DTexture* initial = shown();
  ASSERT_NE(initial, nullptr);

  material_anime_t anime(u"pup_mat", def, model->object, face_map);
  ASSERT_EQ(anime.states.size(), 3u);
  EXPECT_EQ(anime.states[0].sequence.size(), 2u) << "the step of length 0 is dropped";
  EXPECT_EQ(anime.states[1].kind, material_anime_t::state_t::single) << "same texture twice: one fixed texture";
  EXPECT_EQ(shown(), initial) << "no state 5: the initial texture";

  anime.set_face({2, false});
  EXPECT_EQ(shown(), frame(u"pup_mat\\f1.png")) << "empty state 2 shows state 0";
  anime.step(0.05);
  EXPECT_EQ(shown(), frame(u"pup_mat\\f1.png"));
  // 0.05 s of f1 are left, so a full second reaches past the ends of both f1 and f2, yet the
  // sequence moves on by a single step.
  anime.step(1.0);
  EXPECT_EQ(shown(), frame(u"pup_mat\\f2.png")) << "one step per sub-step";
  EXPECT_EQ(anime.remaining, 0.0) << "the rest of the second is lost";
  anime.step(0.001);
  EXPECT_EQ(shown(), frame(u"pup_mat\\f1.png")) << "wraps to the first step";

  anime.set_face({1, false});
  EXPECT_EQ(shown(), frame(u"pup_mat\\f1.png"));
  EXPECT_EQ(anime.steps, nullptr);
  anime.set_face({7, false});
  EXPECT_EQ(shown(), initial) << "no such state and no fallback: the initial texture";
}

TEST_F(MaterialAnimeTest, AMaterialTheModelLacksDoesNothing)
{
  // The mesh has Face and no Hair, so not even a valid state 0 is built and f0.png stays on the
  // mesh.
  material_def_t def;
  def.material = "Hair";
  def.states = {std::u16string(u"f1")};
  D3DTexture* initial = shown();
  material_anime_t anime(u"pup_mat", def, model->object, nullptr);
  anime.set_face({0, false});
  EXPECT_TRUE(anime.states.empty());
  EXPECT_EQ(anime.material_index, -1);
  EXPECT_EQ(shown(), initial);
}

}  // namespace
