/*
 * Checks how texture layers are named, then loads small maps built from squares and material text
 * and reads what loading leaves behind. Some results sit in a record per material; others, such as
 * the feature bits, the water plane and the pass hook, are shared by all loaded maps. The order in
 * which maps are created, loaded and released therefore decides what each check sees.
 */
#include <gtest/gtest.h>

#include "backends/d3d_texture.h"
#include "dungeon/field/field_material_hook.h"
#include "field_fixture.h"
#include "shell/settings.h"
#include "support/scoped_settings.h"

namespace {

// Digits at the end of the stem are counted up by the layer and keep their leading zeros, so
// water012 becomes water013, while lamp9 grows to lamp10. A stem without digits gets the layer
// appended, even layer 0, and a name without an extension works the same way.
TEST(FieldLayerNames, DigitsCountOnAndPlainNamesGetANumber)
{
  const struct {
    const char16_t* file;
    int32_t layer;
    const char16_t* expected;
  } cases[] = {
      {u"water012.png", 0, u"water012.png"},
      {u"water012.png", 1, u"water013.png"},
      {u"water012.png", 2, u"water014.png"},
      {u"water.png", 0, u"water0.png"},
      {u"water.png", 1, u"water1.png"},
      {u"lamp9.png", 1, u"lamp10.png"},
      {u"glow", 2, u"glow2"},
  };
  for (const auto& c : cases) EXPECT_EQ(layer_texture_name(c.file, c.layer), c.expected) << c.layer;
}

class FieldMapTest : public FieldFixture {};

TEST_F(FieldMapTest, TheFirstMapResetsTheStateAndTheLastReleasesIt)
{
  CFieldMap* first = field("stage", {{"Ground", 0.5f, 0.5f, 0.5f, 0, 0, 0}});
  field_state_t& s = field_state();
  EXPECT_EQ(s.features & feature_first_load, uint32_t(feature_first_load));
  ASSERT_EQ(D3DTexture::CreateNew(64, 64, &s.glare, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT), S_OK);
  field_pass_hook = {[](int32_t, uint32_t, CFieldMap*, void*) { return 1; }, nullptr};

  // The list is emptied first so that it does not keep a pointer to the map released on the next
  // line.
  maps_.clear();
  first->Release();
  EXPECT_EQ(s.glare, nullptr) << "the last map releases the targets";
  // Leaves a stale bit behind; constructing the next first map, before any load, has to clear it
  // together with the hook.
  s.features = 0x20;
  auto* next = new CFieldMap();
  maps_.push_back(next);
  EXPECT_EQ(s.features, 0u);
  EXPECT_EQ(field_pass_hook.fn, nullptr);
}

TEST_F(FieldMapTest, WaterPlanesAverageAndAReloadedNameChangesNothing)
{
  const std::string water = "@material Water\n  @reflect\n";
  field("pond_a", {{"Water", 0, 0, 1, 2, -1, 4, 1, false}}, water);
  field_state_t& s = field_state();
  EXPECT_FLOAT_EQ(s.water_point.x, 2.0f);
  EXPECT_FLOAT_EQ(s.water_point.y, -1.0f);
  EXPECT_FLOAT_EQ(s.water_point.z, 4.0f);
  EXPECT_FLOAT_EQ(s.water_normal.y, 1.0f);
  // The plane's w is minus the normal times the point: with the normal straight up, y = -1 gives
  // 1, and the later y = 3 gives -3.
  EXPECT_FLOAT_EQ(s.water_plane.w, 1.0f);
  EXPECT_TRUE(s.features & feature_reflection);

  field("pond_b", {{"Water", 0, 0, 1, 6, 3, 0, 1, false}}, water);
  EXPECT_FLOAT_EQ(s.water_point.x, 4.0f);
  EXPECT_FLOAT_EQ(s.water_point.y, 1.0f);
  EXPECT_FLOAT_EQ(s.water_point.z, 2.0f);
  field("pond_c", {{"Water", 0, 0, 1, 0, 5, 2, 1, false}}, water);
  // Each new plane is averaged with the running point, not with all the planes so far. From (4, 1,
  // 2) and (0, 5, 2) comes (2, 3, 2); an even mean of the three x values 2, 6 and 0 would be 2.67.
  EXPECT_FLOAT_EQ(s.water_point.x, 2.0f);
  EXPECT_FLOAT_EQ(s.water_point.y, 3.0f);
  EXPECT_FLOAT_EQ(s.water_point.z, 2.0f);
  EXPECT_FLOAT_EQ(s.water_plane.w, -3.0f);

  // The same name again: the features and the plane stay as they are.
  s.features = feature_reflection;
  auto* again = new CFieldMap();
  maps_.push_back(again);
  const std::u16string path = folder_.wide("pond_a.x");
  ASSERT_NE(again->Load(path.c_str(), nullptr, nullptr, nullptr, false, 0), nullptr);
  EXPECT_EQ(s.features, uint32_t(feature_reflection));
  EXPECT_FLOAT_EQ(s.water_point.x, 2.0f);
  EXPECT_EQ(find_field_map(path.c_str()), maps_[0]);
}

TEST_F(FieldMapTest, MaterialKindsPassesAndTheirFallbacks)
{
  const std::string text =
      "@material Window\n  @poket\n@material Marker\n  @clip\n@material Veil\n  @trans\n"
      "@material Glass\n  @blend copya\n  @layer 1\n@material Shiny\n  @reflect\n  @normalmap bumps.png\n";
  const std::vector<field_square> squares = {{"Window", 1, 0, 0, -4, 0, 0},
                                             {"Marker", 0, 1, 0, -2, 0, 0},
                                             {"Veil", 0, 0, 1, 0, 0, 0},
                                             {"Glass", 1, 1, 0, 2, 0, 0},
                                             {"Shiny", 1, 0, 1, 4, 0, 0}};
  // The depth format decides whether stencil effects are available, so it has to be set before the
  // map is loaded. Records are numbered in the order of the squares above.
  g_d3d_app->present.AutoDepthStencilFormat = D3DFMT_D24S8;
  CFieldMap* map = field("kinds", squares, text);
  EXPECT_EQ(record(map, 0).render_pass, 1);
  EXPECT_EQ(record(map, 0).mask & 0xF, uint32_t(material_poket));
  EXPECT_EQ(record(map, 1).draw, &DrawMaterialPlain);
  EXPECT_EQ(record(map, 2).draw, &DrawSeeThrough);
  EXPECT_EQ(record(map, 3).render_pass, 2);
  EXPECT_EQ(record(map, 3).draw_level, 1);
  EXPECT_TRUE(record(map, 4).mask & material_reflect);
  // Requires every bit of the mask and ignores the other features.
  EXPECT_EQ(field_state().features & 0x12E, 0x12Eu);
  EXPECT_EQ(field_highest_draw_level(2), 1);
  EXPECT_EQ(field_highest_draw_level(6), -1) << "an unused pass has no levels";

  // Without stencil bits the window and the marker become plain subsets;
  // without shaders the reflection and the normal map fall away.
  g_d3d_app->present.AutoDepthStencilFormat = D3DFMT_D24X8;
  scoped_setting no_shaders(settings::ShaderEnable, 0);
  // Loaded under a new name, since a name that is already loaded would leave the shared state
  // unchanged.
  CFieldMap* plain = field("kinds_plain", squares, text);
  EXPECT_EQ(record(plain, 0).mask & 0xF, uint32_t(material_plain));
  EXPECT_EQ(record(plain, 1).draw, &DrawMaterialSubset);
  EXPECT_EQ(record(plain, 4).mask & (material_reflect | material_normalmap), 0u);
}

TEST_F(FieldMapTest, UnloadKeepsTheStageFeatures)
{
  CFieldMap* map = field("stage", {{"Ground", 0.5f, 0.5f, 0.5f, 0, 0, 0}});
  const uint32_t features = field_state().features;
  // The object outlives its contents: the model and name are cleared, yet the map can still be
  // read, and the shared features do not change.
  map->Unload();
  EXPECT_EQ(map->model, nullptr);
  EXPECT_TRUE(map->name.empty());
  EXPECT_EQ(field_state().features, features);
}

}  // namespace
