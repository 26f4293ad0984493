/*
 * Checks how field materials choose their drawing and what they leave on the screen. The first
 * tests call the plain functions that pick pass, animation frame, scroll offset, technique and
 * opacity. The fixture tests then write small models to files, load them and read pixels or
 * records back. During loading, the function in materials_.use fills each record with options,
 * flags and a draw function. It takes its input from variables such as pending and tiles_text, so
 * these must be set before the model is loaded.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "backends/d3d_effect.h"
#include "backends/d3d_texture.h"
#include "backends/field_model.h"
#include "material_filler.h"
#include "backends/material_draw.h"
#include "backends/material_effect.h"
#include "backends/xfile_extend.h"
#include "d3d_fixture.h"
#include "support/demo_data.h"

namespace {

TEST(MaterialDraw, PassesASubsetTakesPartIn)
{
  struct pass_case {
    std::uint32_t flags;
    std::uint32_t pass;
    bool drawn;
  };
  // A plain subset is drawn in pass 0 and in the reflection. The caster_on flag limits a subset to
  // the reflection pass, and caster_off keeps it out of there. A reflecting subset is left out of
  // the reflection but drawn in pass 0.
  const pass_case cases[] = {
      {material_plain, 0, true},
      {material_plain, field_pass_reflection, true},
      {material_reflect_caster_on, field_pass_reflection, true},
      {material_reflect_caster_on, 0, false},
      {material_reflect_caster_on, field_pass_shadow_caster, false},
      {material_reflect_caster_off, field_pass_reflection, false},
      {material_reflect_caster_off, 0, true},
      {material_reflect, field_pass_reflection, false},
      {material_water | material_water_under, 0x4000000, false},
      {material_water, 0x4000000, true},
      {material_reflect, 0, true},
  };
  for (const pass_case& c : cases) {
    EXPECT_EQ(material_drawn_in_pass(c.flags, c.pass), c.drawn) << std::hex << c.flags << " " << c.pass;
  }
}

TEST(MaterialDraw, AnimationFramesAndScrolling)
{
  struct frame_case {
    double time;
    std::size_t frames;
    float period;
    std::size_t expected;
  };
  // The period covers the whole round of frames. Four frames in 2 s last 0.5 s each, so 0.49 is
  // frame 0, 0.5 is frame 1, 1.9 is frame 3, and 2.1 starts again at 0. A period of 0, and a
  // quotient too large even for a double, both give frame 0.
  const frame_case frames[] = {
      {0.0, 4, 2.0f, 0}, {0.49, 4, 2.0f, 0}, {0.5, 4, 2.0f, 1}, {1.9, 4, 2.0f, 3},
      {2.1, 4, 2.0f, 0}, {7.6, 3, 1.5f, 0},  {1.0, 4, 0.0f, 0}, {1e300, 4, 1e-30f, 0},
  };
  for (const frame_case& c : frames) {
    EXPECT_EQ(animation_frame(c.time, c.frames, c.period), c.expected) << c.time << " " << c.period;
  }

  // Without a period the offsets run on, keeping only their fraction.
  for (double time : {0.5, 4.5, 8.5}) {
    // At 4.5 s the products are 2.25 and -1.125. Only the whole part is dropped and the sign
    // stays, which gives 0.25 and -0.125 as at 0.5 s.
    const D3DXVECTOR2 steady = scroll_offsets(0.5f, -0.25f, 0.0f, time);
    EXPECT_FLOAT_EQ(steady.x, 0.25f) << time;
    EXPECT_FLOAT_EQ(steady.y, -0.125f) << time;
  }
  // With a period of 2 s they swing out and back.
  const float swing[] = {0.4f, 0.0f, -0.4f, 0.0f, 0.4f};
  // Steps of 0.5 s are quarters of the period, so the offset follows a cosine: full, zero, full
  // the other way, zero and full again.
  for (int i = 0; i < 5; ++i) {
    EXPECT_NEAR(scroll_offsets(0.4f, 0.0f, 2.0f, 0.5 * i).x, swing[i], 1e-6) << i;
  }
}

TEST(MaterialDraw, TechniqueOfANormalMappedSubset)
{
  struct technique_case {
    std::uint32_t flags;
    float second_water;
    float normal_value;
    bool reflection, cube, under;
    std::int32_t expected;
  };
  // A normal value other than 0 selects parallax, but an available reflection wins over it. The
  // reflect flag without a reflection falls back to the normal map. Water needs both the picture
  // from below and a second water value other than 0 for the under technique; with a reflection or
  // cube map as well it takes the combined one.
  const technique_case cases[] = {
      {0, 0.02f, 0.0f, false, false, false, technique_normal_map},
      {0, 0.02f, 0.04f, false, false, false, technique_parallax_map},
      {material_reflect, 0.02f, 0.04f, true, false, false, technique_reflect_map},
      {material_reflect, 0.02f, 0.0f, false, false, false, technique_normal_map},
      {material_cubemap, 0.02f, 0.0f, false, true, false, technique_reflect_map},
      {material_water, 0.02f, 0.0f, true, false, false, technique_water_map},
      {material_water, 0.0f, 0.0f, false, false, true, technique_water_map},
      {material_water, 0.02f, 0.0f, false, false, true, technique_under_map},
      {material_water | material_reflect, 0.02f, 0.0f, true, false, true, technique_water_under_map},
      {material_water | material_cubemap, 0.02f, 0.0f, false, true, true, technique_water_under_map},
  };
  for (const technique_case& c : cases) {
    SCommonMaterialExtend options;
    options.water_values[1] = c.second_water;
    options.normal_map_value = c.normal_value;
    EXPECT_EQ(normal_map_technique(c.flags, options, c.reflection, c.cube, c.under), c.expected) << std::hex << c.flags;
  }
}

TEST(MaterialDraw, SeeThroughFadesToItsMinimumInTheTimeItNeeds)
{
  const float minimum = 0.4f;
  const double frame = 1.0 / 60.0;  // (1 - 0.4) / 2 = 0.3 s = 18 frames
  float opacity = 1.0f;
  // Opacity falls by 2 per second, or 1/30 per frame, so 17 frames leave about 0.433 and the 18th
  // reaches 0.4.
  for (int i = 0; i < 17; ++i) opacity = see_through_opacity(opacity, true, frame, minimum);
  EXPECT_GT(opacity, minimum + 0.01f);
  opacity = see_through_opacity(opacity, true, frame, minimum);
  EXPECT_NEAR(opacity, minimum, 1e-5);
  // The comparison is exact because a further step has to stop at the minimum itself, with no
  // rounding left over.
  EXPECT_EQ(see_through_opacity(opacity, true, frame, minimum), minimum);
  for (int i = 0; i < 18; ++i) opacity = see_through_opacity(opacity, false, frame, minimum);
  EXPECT_NEAR(opacity, 1.0f, 1e-5);
  EXPECT_EQ(see_through_opacity(opacity, false, frame, minimum), 1.0f);
}

// The header announces the text form of the X file format with 32-bit floats, which the model
// texts below are written in.
const char kHeader[] = "xof 0303txt 0032\n";

// Two triangles over the same part of the screen: a red one facing the
// camera at z 0 and a blue one facing away at z 1.
std::string facing_pair()
{
  // Vertices 0 to 2 run clockwise as the camera sees them and 3 to 5 the other way round. That
  // order alone makes the second triangle a back face.
  return std::string(kHeader) +
         "Frame Root { Mesh Pair { 6; -1;-1;0;, -1;1;0;, 1;1;0;, -1;-1;1;, 1;1;1;, -1;1;1;; 2; 3;0,1,2;, 3;3,4,5;;"
         " MeshVertexColors { 6; 0;1;0;0;1;;, 1;1;0;0;1;;, 2;1;0;0;1;;, 3;0;0;1;1;;, 4;0;0;1;1;;, 5;0;0;1;1;;; }"
         " MeshMaterialList { 1; 2; 0,0; Material { 1;1;1;1;; 1; 0;0;0;; 0;0;0;; } } } }\n";
}

// A square at depth z in one colour, facing the camera.
std::string square(float z, const char* rgb)
{
  // The colour is pasted into the text unchanged, so rgb has to be three numbers parted by
  // semicolons, such as 1;0;0. Alpha is fixed at 1.
  const std::string d = std::to_string(z);
  std::string colours;
  for (int i = 0; i < 4; ++i) colours += std::string(i ? ", " : "") + std::to_string(i) + ";" + rgb + ";1;;";
  return std::string(kHeader) + "Frame Root { Mesh Square { 4; -1;-1;" + d + ";, -1;1;" + d + ";, 1;1;" + d +
         ";, 1;-1;" + d + ";; 2; 3;0,1,2;, 3;0,2,3;; MeshVertexColors { 4; " + colours +
         "; } MeshMaterialList { 1; 2; 0,0; Material { 1;1;1;1;; 1; 0;0;0;; 0;0;0;; } } } }\n";
}

// What the next loaded model's records get.
SFieldMaterialExtend pending;
std::uint32_t pending_flags = material_plain;
bool pending_see_through = false;

HRESULT attach_options(CModel*, D3DObjectFrame*, D3DMesh*, D3DMeshMaterialRecord* record, void*)
{
  // Each record gets its own copy of pending, so later changes to pending do not reach models that
  // are already loaded. The record shares ownership and keeps the options alive.
  auto options = std::make_shared<SFieldMaterialExtend>(pending);
  // The blend mode doubles as the render pass, which is why the fixture's draw() asks for the pass
  // stored in the record.
  record->render_pass = options->own_blend_mode;
  record->mask = pending_flags;
  record->owned = options;
  record->draw = pending_see_through ? &DrawSeeThrough : &DrawMaterialSubset;
  if (pending_see_through) record->update = &UpdateSeeThrough;
  return S_OK;
}

// Sets up a device, a camera on the negative z axis and the material hook for the drawing tests.
// The models belong to made_; the objects they share are released separately at the end.
class MaterialDrawTest : public D3DFixture {
 protected:
  void SetUp() override
  {
    D3DFixture::SetUp();
    // These variables live outside the fixture, so settings of an earlier test would carry over if
    // they were not reset here.
    field_material = field_material_inputs();
    pending = SFieldMaterialExtend();
    pending_flags = material_plain;
    pending_see_through = false;
    materials_.use = &attach_options;
    field_clock = 0.0;
    const D3DXVECTOR3 eye(0, 0, -6), at(0, 0, 0), up(0, 1, 0);
    D3D_SetLookAt(&eye, &at, &up);
    D3D_SetPerspective(0.8f, 1280.0f / 720.0f, 0.1f, 100.0f);
    // Without lighting the vertex colours reach the screen unchanged, so pixels can be compared
    // exactly.
    dev()->SetRenderState(D3DRS_LIGHTING, FALSE);
    dev()->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
  }
  void TearDown() override
  {
    // The models go first, then the objects they refer to, and the base class finishes with the
    // device last.
    for (CModel* m : made_) delete m;
    D3DObject::ReleaseAll();
    D3DFixture::TearDown();
  }
  CModel* model(const std::string& name, const std::string& text)
  {
    auto* m = new CModel();
    // The model is recorded before loading, so it is deleted even when Load fails.
    made_.push_back(m);
    EXPECT_EQ(m->Load(write_file(name, text).c_str(), nullptr, nullptr, false, 0), S_OK) << name;
    return m;
  }
  D3DMeshMaterialRecord& record_of(CModel* m)
  {
    // This takes the first record of the root's own mesh, so it needs a model whose root frame
    // holds the mesh directly, as in the texts above.
    return static_cast<D3DMesh*>(m->object->root->pMeshContainer)->material_records[0];
  }
  void draw(CModel* m)
  {
    dev()->BeginScene();
    EXPECT_EQ(m->Draw(record_of(m).render_pass, kAllDrawLevels, ~0u, nullptr), S_OK);
    dev()->EndScene();
  }

  std::vector<CModel*> made_;
  material_filler materials_;
  // Declared after materials_, so it is built when that object exists and undone before that
  // object is destroyed.
  const scoped_install<field_materials_t> materials_installed_{field_materials(), materials_};
};

TEST_F(MaterialDrawTest, AnAlphaSubsetWithoutCullDrawsItsBackFacesFirst)
{
  // Without the depth test the triangle drawn last stays visible, so the pixel tells the drawing
  // order.
  dev()->SetRenderState(D3DRS_ZENABLE, FALSE);
  pending.own_blend_mode = blend_alpha;
  CModel* alpha = model("alpha.x", facing_pair());
  draw(alpha);
  EXPECT_EQ(pixel(572, 295) & 0xFFFFFF, 0xFF0000u);  // the facing triangle came last

  // A given cull of "ccw_cw" draws the facing side first.
  pending.own_blend_mode = blend_alpha;
  pending.cull = 13;
  CModel* reversed = model("reversed.x", facing_pair());
  // The first picture is not cleared away. Both triangles are opaque and cover this pixel, so only
  // the order of this draw matters.
  draw(reversed);
  EXPECT_EQ(pixel(572, 295) & 0xFFFFFF, 0x0000FFu);
}

TEST_F(MaterialDrawTest, DepthOnlyWritingLeavesTheColourAlone)
{
  dev()->SetRenderState(D3DRS_ZENABLE, TRUE);
  dev()->SetRenderState(D3DRS_ZFUNC, D3DCMP_LESSEQUAL);
  pending.z_write = 2;
  CModel* near_square = model("near.x", square(0.0f, "1;0;0"));
  draw(near_square);
  // The red square has been drawn, yet the pixel still shows the black clear colour.
  EXPECT_EQ(pixel(640, 360) & 0xFFFFFF, 0u);
  uint32_t source = 0;
  dev()->GetRenderState(D3DRS_SRCBLEND, &source);
  EXPECT_NE(source, uint32_t(D3DBLEND_ZERO));  // put back after the draw

  // Resetting pending keeps the depth-only setting from reaching the second model.
  pending = SFieldMaterialExtend();
  // This square lies at z 1 behind the first one at z 0. It fails the depth comparison only
  // because the first draw wrote its depth.
  CModel* far_square = model("far.x", square(1.0f, "0;1;0"));
  draw(far_square);
  EXPECT_EQ(pixel(640, 360) & 0xFFFFFF, 0u);  // hidden by the depth alone
  EXPECT_EQ(pixel(100, 100) & 0xFFFFFF, 0u);
}

TEST_F(MaterialDrawTest, ASubsetHidingTheLookAtPointFadesOncePerFrameAndBack)
{
  pending_see_through = true;
  pending_flags = material_trans;
  pending.trans_minimum_opacity = 0.4f;
  // The box matches the square made below: two units wide and high, and flat at z 0.
  pending.see_through_min = {-1.0f, -1.0f, 0.0f};
  pending.see_through_max = {1.0f, 1.0f, 0.0f};
  const std::string wall = square(0.0f, "1;1;1");
  CModel* first = model("wall.x", wall);
  CModel* second = model("wall.x", wall);  // shares the object and its records
  D3DMeshMaterialRecord& record = record_of(first);
  // The rest of the test relies on both models sharing one record, so it stops here if they do
  // not.
  ASSERT_EQ(&record, &record_of(second));
  auto* options = static_cast<SFieldMaterialExtend*>(record.owned.get());
  auto* mesh = static_cast<D3DMesh*>(first->object->root->pMeshContainer);

  // The line from the eye at z -6 to the point at z 3 passes through the middle of the wall at z
  // 0, so the wall hides the point.
  const D3DXVECTOR3 eye(0, 0, -6), behind_wall(0, 0, 3), up(0, 1, 0);
  D3D_SetLookAt(&eye, &behind_wall, &up);
  const double frame = 0.1;
  for (int i = 1; i <= 4; ++i) {
    field_clock = frame * i;
    // Both models update the shared record at the same field_clock, which moves on only once per
    // frame. Going from 1 to 0.4 takes three frames of 0.1 s, and the fourth stays at the minimum.
    for (CModel* m : {first, second}) {
      UpdateSeeThrough(m, nullptr, mesh, &record, nullptr, frame);
    }
  }
  EXPECT_NEAR(options->trans_current_opacity, 0.4f, 1e-5);  // 0.3 s, not twice as fast
  // A fading subset moves to the alpha pass, and once opaque again it returns to the copy pass, as
  // checked at the end.
  EXPECT_EQ(record.render_pass, blend_alpha);
  uint8_t* vertices = nullptr;
  ASSERT_EQ(mesh->mesh()->LockVertexBuffer(0, reinterpret_cast<void**>(&vertices)), S_OK);
  const int32_t colour = FindVertexElementOffset(mesh->mesh(), D3DDECLUSAGE_COLOR, 0);
  ASSERT_GE(colour, 0);
  // The opacity is written into the vertex colours. Alpha is the last of the four bytes of a
  // D3DCOLOR in memory, and 0.4 * 255 gives 102.
  EXPECT_EQ(vertices[size_t(colour) + 3], uint8_t(0.4f * 255.0f));
  mesh->mesh()->UnlockVertexBuffer();

  // The point now lies at z -3, between the eye and the wall, so nothing hides it.
  const D3DXVECTOR3 before_wall(0, 0, -3);
  D3D_SetLookAt(&eye, &before_wall, &up);
  for (int i = 5; i <= 8; ++i) {
    // The clock carries on from the first loop, so that each step counts as a new frame. Opacity
    // is back at exactly 1 after three of the four.
    field_clock = frame * i;
    UpdateSeeThrough(first, nullptr, mesh, &record, nullptr, frame);
  }
  EXPECT_EQ(options->trans_current_opacity, 1.0f);
  EXPECT_EQ(record.render_pass, blend_copy);
}

// The part of the field's material lookup the demo tiles need: a subset
// takes the entry of its material's name, else of its texture's file name,
// with the frames and the layer texture from the model's folder.
CXFileExtend* tiles_text = nullptr;
// Kept with its trailing separator, because load_beside appends the file name directly.
std::u16string tiles_folder;

D3DTexture* load_beside(const std::u16string& name)
{
  D3DTexture* texture = nullptr;
  D3DTexture::GetByPath(&texture, (tiles_folder + name).c_str(), 0, 0, D3DFMT_UNKNOWN, D3DPOOL_MANAGED);
  return texture;
}

HRESULT attach_tiles_entry(CModel*, D3DObjectFrame*, D3DMesh* mesh, D3DMeshMaterialRecord* record, void*)
{
  const uint32_t i = record->material_index;
  const SMaterialExtendEntry* entry = tiles_text->find_entry(material_kind_material, mesh->material_names[i].c_str());
  if (entry == nullptr && mesh->textures[i] != nullptr) {
    const std::u16string& path = *mesh->textures[i]->path;
    // Without a separator find_last_of gives npos, and adding 1 wraps to 0, so the whole path is
    // taken as the name.
    const std::u16string file = path.substr(path.find_last_of(u"\\/") + 1);
    // Each 16-bit unit is cut down to one char, which suits the plain ASCII names of the demo
    // pictures.
    entry = tiles_text->find_entry(material_kind_texture, std::string(file.begin(), file.end()).c_str());
  }
  auto options = std::make_shared<SFieldMaterialExtend>();
  if (entry != nullptr) {
    // Only the part shared by both types is copied from the entry; the field's own members keep
    // their defaults unless set below.
    static_cast<SCommonMaterialExtend&>(*options) = *entry;
    options->own_blend_mode = entry->blend_mode;
    record->render_pass = entry->blend_mode;
    record->draw_level = entry->layer;
    record->mask = entry->flags;
  }
  for (size_t k = 0; k < options->animation_frames.size(); ++k) {
    // The frame number becomes a single digit, so frame 0 is tiles_lamp0.png; this naming holds
    // for up to ten frames.
    options->animation_frames[k] =
        texture_ref(load_beside(u"tiles_lamp" + std::u16string(1, char16_t(u'0' + k)) + u".png"));
  }
  // The mask must already hold the entry's flags here, since only subsets marked as multi get a
  // second texture.
  if (record->mask & material_multi) mesh->second_textures[i] = load_beside(options->layer_texture_name);
  record->owned = options;
  record->draw = &DrawMaterialSubset;
  return S_OK;
}

TEST_F(MaterialDrawTest, TheDemoTilesDrawBlendedScrollingAnimatedAndNormalMapped)
{
  // The pictures are written before the model loads, because its textures are looked up in the
  // same folder.
  for (const char* picture : {"tiles_stone.png", "tiles_stone_normal.png", "tiles_water.png", "tiles_ripples.png",
                              "tiles_lamp0.png", "tiles_lamp1.png", "tiles_lamp2.png", "tiles_lamp3.png"}) {
    write_file(picture, demo_source(std::string("mesh/map/") + picture));
  }
  const std::u16string model_path = write_file("tiles.x", demo_source("mesh/map/tiles.x"));
  tiles_folder = model_path.substr(0, model_path.find_last_of(u"\\/") + 1);
  CXFileExtend text;
  const std::string material_text = demo_source("mesh/map/tiles.txt");
  ASSERT_TRUE(text.ParseText(material_text.data(), material_text.size()));
  ASSERT_EQ(text.entries.size(), 4u);
  // The text and the folder have to be in place before Load, which runs the hook that reads them.
  tiles_text = &text;
  materials_.use = &attach_tiles_entry;
  MaterialEffectRecord shader;
  ASSERT_EQ(D3DEffect::Create(&shader.effect, write_file("NormalMap.fx", demo_source("shader/NormalMap.fx")).c_str()),
            S_OK);
  field_material.shader = &shader;
  auto* tiles = new CModel();
  // The model file is already written, so model() is not used, and the new model is added to made_
  // by hand for TearDown to delete.
  made_.push_back(tiles);
  ASSERT_EQ(tiles->Load(model_path.c_str(), nullptr, nullptr, false, 0), S_OK);

  const D3DXVECTOR3 eye(0, 0, -8), at(0, 0, 0), up(0, 1, 0);
  D3D_SetLookAt(&eye, &at, &up);
  dev()->SetRenderState(D3DRS_LIGHTING, TRUE);
  dev()->SetRenderState(D3DRS_AMBIENT, 0x00404040);
  D3DLIGHT9 sun{};
  sun.Type = D3DLIGHT_DIRECTIONAL;
  sun.Diffuse = {1.0f, 1.0f, 1.0f, 1.0f};
  // The light falls in at a slant, so bumps in the normal map turn some pixels towards it and
  // others away.
  sun.Direction = {0.5f, -0.3f, 1.0f};
  dev()->SetLight(0, &sun);
  dev()->LightEnable(0, TRUE);

  struct frame_pixels {
    std::vector<uint32_t> stone, water;
    uint32_t lamp;
  };
  // Draws one frame at the given time: the opaque subsets first, then the blended ones, which mix
  // with what is already in the target.
  const auto draw_at = [&](double time) {
    field_material.scene_time = time;
    dev()->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFFFF0000, 1.0f, 0);
    dev()->BeginScene();
    dev()->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
    EXPECT_EQ(tiles->Draw(blend_copy, kAllDrawLevels, ~0u, nullptr), S_OK);
    dev()->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    dev()->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    dev()->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    EXPECT_EQ(tiles->Draw(blend_alpha, kAllDrawLevels, ~0u, nullptr), S_OK);
    dev()->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
    dev()->EndScene();
    // One copy of the back buffer, taken after the scene ends, serves all the samples of this
    // frame.
    const back_buffer_copy shot;
    frame_pixels p;
    for (int x = 230; x <= 410; x += 6) p.stone.push_back(shot.pixel(x, 360));
    for (int x = 450; x <= 620; x += 2) p.water.push_back(shot.pixel(x, 360));
    p.lamp = shot.pixel(745, 360);
    return p;
  };
  const frame_pixels first = draw_at(0.0);
  const frame_pixels later = draw_at(0.3);

  // The studs of the normal map light and shade the stone.
  uint32_t darkest = 255, brightest = 0;
  for (uint32_t c : first.stone) {
    // The green channel is compared because the red clear colour adds nothing to it.
    darkest = std::min(darkest, (c >> 8) & 0xFF);
    brightest = std::max(brightest, (c >> 8) & 0xFF);
  }
  EXPECT_GT(brightest - darkest, 40u);
  // The water lets the red clear colour through, and its texture moved on.
  EXPECT_GT((first.water[10] >> 16) & 0xFF, 60u);
  // A row of 86 samples is compared as a whole, so movement of the water texture shows even if
  // single pixels happen to match.
  EXPECT_NE(first.water, later.water);
  // The lamp shows its second frame at 0.3 s.
  EXPECT_GT(((first.lamp >> 8) & 0xFF) - ((later.lamp >> 8) & 0xFF), 20u)
      << std::hex << first.lamp << " " << later.lamp;
  // The shader record is a local of this test, so the shared inputs must not keep pointing at it.
  field_material.shader = nullptr;
}

}  // namespace
