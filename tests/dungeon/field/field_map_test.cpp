/*
 * Loads small generated meshes with material texts into CFieldMap objects and checks the shared
 * field_state(), the per-subset records and the vertex layout that come out. The state, the list
 * behind field_maps(), field_pass_hook and the present parameters are global, so the number of
 * live maps and the order of loads matter. Constructing a map while none is alive resets state and
 * hook, and releasing the last one frees the targets. Material kinds are settled during the load,
 * which is why the tests change the depth format or the shader setting first and then load under a
 * new name.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "backends/d3d_texture.h"
#include "backends/field_passes.h"
#include "dungeon/field/field_material_hook.h"
#include "field_fixture.h"
#include "shell/settings.h"
#include "support/scoped_settings.h"

namespace {

// Digits at the end of the stem count on by the layer and keep their width: water012 at layer 2
// gives water014, while lamp9 at layer 1 grows to lamp10. Without digits the layer number itself
// is appended, even a 0, and a name without an extension gets it at its very end.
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
  // Put here by hand so that the release has a target to free; the load of a plain square is not
  // relied on for one.
  ASSERT_EQ(D3DTexture::CreateNew(64, 64, &s.glare, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT), S_OK);
  field_pass_hook = {[](int32_t, uint32_t, CFieldMap*, void*) { return 1; }, nullptr};

  // The list holds plain pointers, so clearing it keeps the map alive. It has to forget the map
  // before the Release below ends it.
  maps_.clear();
  first->Release();
  EXPECT_EQ(s.glare, nullptr) << "the last map releases the targets";
  // Dirtied while no map exists: the zero expected further down can then only come from the next
  // constructor, not from the release.
  s.features = 0x20;
  auto* next = new CFieldMap();
  maps_.push_back(next);
  EXPECT_EQ(s.features, 0u);
  EXPECT_EQ(field_pass_hook.fn, nullptr);
}

// A floor has a map on every cell: the maps that go leave the others in the
// order they were made, and the state goes with the last of them.
TEST_F(FieldMapTest, MapsThatGoLeaveTheRestInOrder)
{
  std::vector<CFieldMap*> made;
  for (int i = 0; i < 9; ++i) made.push_back(new CFieldMap());
  // Taking out six of nine from several places leaves 1, 4 and 8, which shows that gaps close
  // without reordering the rest. These maps never enter maps_, so the test has to release them
  // itself.
  for (int i : {0, 2, 3, 5, 6, 7}) made[std::size_t(i)]->Release();
  EXPECT_EQ(field_maps(), (std::vector<CFieldMap*>{made[1], made[4], made[8]}));
  CFieldMap* later = new CFieldMap();
  made[4]->Release();
  EXPECT_EQ(field_maps(), (std::vector<CFieldMap*>{made[1], made[8], later}));
  field_state().features = 0x20;
  for (CFieldMap* map : {made[1], made[8], later}) map->Release();
  EXPECT_TRUE(field_maps().empty());
  // The pointer need not be kept, since the constructor enters the map in field_maps(); the last
  // line fetches it from there to release it.
  new CFieldMap();
  EXPECT_EQ(field_state().features, 0u) << "a first map again starts from a fresh state";
  field_maps().front()->Release();
}

// The average is a running one: a new plane is halved with the value so far, not weighted by the
// number of planes. Points (2,-1,4) and (6,3,0) give (4,1,2); adding (0,5,2) gives (2,3,2), where
// a true mean of three would have x = 8/3. For a level plane w is minus the height, hence 1 at y =
// -1 and -3 at y = 3.
TEST_F(FieldMapTest, WaterPlanesAverageAndAReloadedNameChangesNothing)
{
  const std::string water = "@material Water\n  @reflect\n";
  field("pond_a", {{"Water", 0, 0, 1, 2, -1, 4, 1, false}}, water);
  field_state_t& s = field_state();
  EXPECT_FLOAT_EQ(s.water_point.x, 2.0f);
  EXPECT_FLOAT_EQ(s.water_point.y, -1.0f);
  EXPECT_FLOAT_EQ(s.water_point.z, 4.0f);
  EXPECT_FLOAT_EQ(s.water_normal.y, 1.0f);
  EXPECT_FLOAT_EQ(s.water_plane.w, 1.0f);
  EXPECT_TRUE(s.features & feature_reflection);

  field("pond_b", {{"Water", 0, 0, 1, 6, 3, 0, 1, false}}, water);
  EXPECT_FLOAT_EQ(s.water_point.x, 4.0f);
  EXPECT_FLOAT_EQ(s.water_point.y, 1.0f);
  EXPECT_FLOAT_EQ(s.water_point.z, 2.0f);
  field("pond_c", {{"Water", 0, 0, 1, 0, 5, 2, 1, false}}, water);
  EXPECT_FLOAT_EQ(s.water_point.x, 2.0f);
  EXPECT_FLOAT_EQ(s.water_point.y, 3.0f);
  EXPECT_FLOAT_EQ(s.water_point.z, 2.0f);
  EXPECT_FLOAT_EQ(s.water_plane.w, -3.0f);

  // The same name again: the features and the plane stay as they are.
  s.features = feature_reflection;
  // Built by hand instead of through field(), so that the file written for pond_a is loaded a
  // second time as it is.
  auto* again = new CFieldMap();
  maps_.push_back(again);
  const std::u16string path = folder_.wide("pond_a.x");
  ASSERT_NE(again->Load(path.c_str(), nullptr, nullptr, nullptr, false, 0), nullptr);
  EXPECT_EQ(s.features, uint32_t(feature_reflection));
  EXPECT_FLOAT_EQ(s.water_point.x, 2.0f);
  // Two live maps now carry this name, and the lookup returns the one made first.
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
  // Has to be set before the load, because the window and marker kinds are chosen there according
  // to the stencil bits.
  g_d3d_app->present.AutoDepthStencilFormat = D3DFMT_D24S8;
  CFieldMap* map = field("kinds", squares, text);
  // Records are indexed in the order of the squares, so 0 is Window and 4 is Shiny.
  EXPECT_EQ(record(map, 0).render_pass, 1);
  // The low four bits of the mask hold the kind; the bits above carry options such as the
  // reflection and the normal map.
  EXPECT_EQ(record(map, 0).mask & 0xF, uint32_t(material_poket));
  EXPECT_EQ(record(map, 1).draw, &DrawMaterialPlain);
  EXPECT_EQ(record(map, 2).draw, &DrawSeeThrough);
  // The blend chooses the pass and the layer the draw level: copya leads to pass 2 and layer 1 to
  // level 1. That also makes 1 the highest level of pass 2 below.
  EXPECT_EQ(record(map, 3).render_pass, 2);
  EXPECT_EQ(record(map, 3).draw_level, 1);
  EXPECT_TRUE(record(map, 4).mask & material_reflect);
  EXPECT_EQ(field_state().features & 0x12E, 0x12Eu);
  EXPECT_EQ(field_highest_draw_level(2), 1);
  EXPECT_EQ(field_highest_draw_level(6), -1) << "an unused pass has no levels";

  // Without stencil bits the window and the marker become plain subsets;
  // without shaders the reflection and the normal map fall away.
  g_d3d_app->present.AutoDepthStencilFormat = D3DFMT_D24X8;
  // Stays in force until the end of the test, so the load that follows sees shaders switched off.
  scoped_setting no_shaders(settings::ShaderEnable, 0);
  CFieldMap* plain = field("kinds_plain", squares, text);
  EXPECT_EQ(record(plain, 0).mask & 0xF, uint32_t(material_plain));
  EXPECT_EQ(record(plain, 1).draw, &DrawMaterialSubset);
  EXPECT_EQ(record(plain, 4).mask & (material_reflect | material_normalmap), 0u);
}

// A grey floor at y = 0 and a grey wall at z = 5 facing the camera, with
// texture coordinates: u grows toward +x on both, v toward -z on the floor
// and downward on the wall.
const char kTiles[] =
    "xof 0303txt 0032\nFrame Root { Mesh Tiles {\n"
    " 8; -1;0;-1;, -1;0;1;, 1;0;1;, 1;0;-1;, -1;-1;5;, -1;1;5;, 1;1;5;, 1;-1;5;;\n"
    " 4; 3;0,1,2;, 3;0,2,3;, 3;4,5,6;, 3;4,6,7;;\n"
    " MeshNormals { 8; 0;1;0;, 0;1;0;, 0;1;0;, 0;1;0;, 0;0;-1;, 0;0;-1;, 0;0;-1;, 0;0;-1;;\n"
    "   4; 3;0,1,2;, 3;0,2,3;, 3;4,5,6;, 3;4,6,7;; }\n"
    " MeshTextureCoords { 8; 0;1;, 0;0;, 1;0;, 1;1;, 0;1;, 0;0;, 1;0;, 1;1;; }\n"
    " MeshMaterialList { 1; 4; 0,0,0,0; Material Tiles { 0.5;0.5;0.5;1;; 1; 0;0;0;; 0;0;0;; } }\n"
    "} }\n";

// Unpacked copy of the elements the test compares. It does not mirror the buffer's layout, which
// is read from the mesh's declaration.
struct grown_vertex {
  D3DXVECTOR3 normal, tangent, binormal;
  float uv0[2], uv1[2];
  uint32_t colour;
};

// Finds the offset of each element in the declaration, then copies the fields vertex by vertex out
// of the locked buffer. An element that is absent fails the test but yields offset 0, so the
// reading still stays inside the vertex.
std::vector<grown_vertex> grown_vertices(ID3DXMesh* mesh)
{
  D3DVERTEXELEMENT9 decl[MAX_FVF_DECL_SIZE];
  mesh->GetDeclaration(decl);
  const auto at = [&](uint8_t usage, uint8_t index) {
    const D3DVERTEXELEMENT9* e = FindVertexElement(decl, usage, index);
    EXPECT_NE(e, nullptr) << int(usage) << " " << int(index);
    return e ? e->Offset : 0;
  };
  const uint16_t n = at(D3DDECLUSAGE_NORMAL, 0), t = at(D3DDECLUSAGE_TANGENT, 0), b = at(D3DDECLUSAGE_BINORMAL, 0);
  const uint16_t uv0 = at(D3DDECLUSAGE_TEXCOORD, 0), uv1 = at(D3DDECLUSAGE_TEXCOORD, 1), c = at(D3DDECLUSAGE_COLOR, 0);
  std::vector<grown_vertex> out(mesh->GetNumVertices());
  void* data = nullptr;
  mesh->LockVertexBuffer(D3DLOCK_READONLY, &data);
  for (size_t v = 0; v < out.size(); ++v) {
    // The stride comes from the mesh, because the grown layout may hold more than the fields
    // copied here.
    const uint8_t* p = static_cast<const uint8_t*>(data) + v * mesh->GetNumBytesPerVertex();
    // Three floats make 12 bytes, a coordinate pair 8 and a colour 4; these sizes must match the
    // element types in the declaration.
    std::memcpy(&out[v].normal.x, p + n, 12);
    std::memcpy(&out[v].tangent.x, p + t, 12);
    std::memcpy(&out[v].binormal.x, p + b, 12);
    std::memcpy(out[v].uv0, p + uv0, 8);
    std::memcpy(out[v].uv1, p + uv1, 8);
    std::memcpy(&out[v].colour, p + c, 4);
  }
  mesh->UnlockVertexBuffer();
  return out;
}

// The frames are computed, so components that should be 0 or 1 may be off by rounding; a tolerance
// of 1e-5 absorbs that.
void expect_near(const D3DXVECTOR3& got, const D3DXVECTOR3& expected, const char* what)
{
  EXPECT_NEAR(got.x, expected.x, 1e-5f) << what;
  EXPECT_NEAR(got.y, expected.y, 1e-5f) << what;
  EXPECT_NEAR(got.z, expected.z, 1e-5f) << what;
}

TEST_F(FieldMapTest, MaterialsGrowTheVerticesTheyDrawWith)
{
  // The text shares the mesh's stem and must be on disk before load_xfile_extend is called with
  // the path of the .x file.
  write_file("tiles.txt", "@material Tiles\n  @multi layer.png 2 3\n  @bump bumps.png\n  @normalmap normals.png\n");
  const std::u16string path = write_file("tiles.x", kTiles);
  auto* map = new CFieldMap();
  maps_.push_back(map);
  const std::unique_ptr<CXFileExtend> parser = load_xfile_extend(path.c_str());
  ASSERT_NE(map->Load(path.c_str(), parser.get(), nullptr, nullptr, false, 0), nullptr);
  auto* mesh = static_cast<D3DMesh*>(map->model->object->root->pMeshContainer);
  const std::vector<grown_vertex> vertices = grown_vertices(mesh->mesh());
  ASSERT_EQ(vertices.size(), 8u);
  for (const grown_vertex& v : vertices) {
    EXPECT_EQ(v.colour, 0xFFFFFFFFu) << "a new colour starts white";
    // The 2 and 3 after the layer's name are its scales: a corner at (1,1) in the first set lies
    // at (2,3) in the second.
    EXPECT_FLOAT_EQ(v.uv1[0], v.uv0[0] * 2.0f) << "the second layer's u scale";
    EXPECT_FLOAT_EQ(v.uv1[1], v.uv0[1] * 3.0f) << "the second layer's v scale";
    // The computed frames, turned about the normal and traded: on the floor
    // (no turn) the tangent is u × n and the binormal u; on the wall u turns
    // a quarter about the normal.
    if (v.normal.y > 0.5f) {
      // With u = (1,0,0) and n = (0,1,0), u × n is (0,0,1).
      expect_near(v.tangent, {0, 0, 1}, "floor tangent");
      expect_near(v.binormal, {1, 0, 0}, "floor binormal");
    } else {
      // Here n is (0,0,-1): u × n gives (0,1,0), and u turned a quarter, n × u, gives (0,-1,0), so
      // the two point opposite ways.
      expect_near(v.tangent, {0, 1, 0}, "wall tangent");
      expect_near(v.binormal, {0, -1, 0}, "wall binormal");
    }
  }
  const auto* options = static_cast<SFieldMaterialExtend*>(record(map, 0).owned.get());
  EXPECT_EQ(options->saved_vertex_colors, std::vector<uint32_t>(8, 0xFFFFFFFFu)) << "\"@bump\" keeps the colours";

  // The grown layout still draws: the wall shows its grey.
  dev()->BeginScene();
  draw_field_pass(1, kAllDrawLevels, 9, map);
  dev()->EndScene();
  // The centre of the 1280 by 720 picture. Material grey 0.5 is about 128 of 255, and as the
  // channels are equal, looking at the lowest byte is enough.
  EXPECT_NEAR(int(pixel(640, 360) & 0xFF), 0x80, 2);

  // Without shaders the vertices stay as the file gave them.
  scoped_setting no_shaders(settings::ShaderEnable, 0);
  write_file("tiles_plain.txt", "@material Tiles\n  @normalmap normals.png\n");
  const std::u16string plain_path = write_file("tiles_plain.x", kTiles);
  auto* plain = new CFieldMap();
  maps_.push_back(plain);
  const std::unique_ptr<CXFileExtend> plain_parser = load_xfile_extend(plain_path.c_str());
  ASSERT_NE(plain->Load(plain_path.c_str(), plain_parser.get(), nullptr, nullptr, false, 0), nullptr);
  D3DVERTEXELEMENT9 decl[MAX_FVF_DECL_SIZE];
  static_cast<D3DMesh*>(plain->model->object->root->pMeshContainer)->mesh()->GetDeclaration(decl);
  EXPECT_EQ(FindVertexElement(decl, D3DDECLUSAGE_COLOR, 0), nullptr);
  EXPECT_EQ(FindVertexElement(decl, D3DDECLUSAGE_TANGENT, 0), nullptr);
}

TEST_F(FieldMapTest, AMeshWithoutTextureCoordinatesLogsItsTangentsAndKeepsItsLayout)
{
  // Has to exist before the load, because the message is written while the map is being built.
  log_lines log;
  CFieldMap* map = field("bare", {{"Ground", 0.5f, 0.5f, 0.5f, 0, 0, 0}}, "@material Ground\n  @normalmap n.png\n");
  EXPECT_NE(log.take().find("D3DXComputeTangent: error."), std::string::npos);
  D3DVERTEXELEMENT9 decl[MAX_FVF_DECL_SIZE];
  static_cast<D3DMesh*>(map->model->object->root->pMeshContainer)->mesh()->GetDeclaration(decl);
  // The tangent element has been added to the declaration even though computing its values failed.
  EXPECT_NE(FindVertexElement(decl, D3DDECLUSAGE_TANGENT, 0), nullptr);
}

TEST_F(FieldMapTest, UnloadKeepsTheStageFeatures)
{
  CFieldMap* map = field("stage", {{"Ground", 0.5f, 0.5f, 0.5f, 0, 0, 0}});
  const uint32_t features = field_state().features;
  // Unload drops the model and the name, but the map itself stays alive, so the shared state is
  // not released with it.
  map->Unload();
  EXPECT_EQ(map->model, nullptr);
  EXPECT_TRUE(map->name.empty());
  EXPECT_EQ(field_state().features, features);
}

}  // namespace
