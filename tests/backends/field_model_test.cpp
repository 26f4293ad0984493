/*
 * Loads small X files into CModel and checks object sharing, draw order, visibility, clocks,
 * culling, bounds and collecting. Several tests put a function in materials_.use that fills each
 * material's record with callbacks; these write to drawn, update_steps or cull_seen, which the
 * test then reads. As the callbacks are plain functions, their results live in namespace
 * variables, and SetUp clears the first two before each test. materials_.use has to be set before
 * model() is called, because the records are already filled when it returns.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "backends/field_model.h"
#include "material_filler.h"
#include "backends/field_passes.h"
#include "d3d_fixture.h"
#include "support/demo_data.h"

namespace {

const char kHeader[] = "xof 0303txt 0032\n";

// Three one-face materials side by side in front of the camera.
std::string three_materials()
{
  // The faces take vertices 0-2, 3-5 and 5-7, one material each, in red, green and blue; the ninth
  // vertex belongs to no face. The corners span x -3..3 and y -1..1 at z 0, and the radius, pixels
  // and spans expected below all follow from these numbers.
  return std::string(kHeader) +
         "Frame Root { Mesh Strip { 9; -3;-1;0;, -3;1;0;, -1;1;0;, -1;-1;0;, 1;1;0;, 1;-1;0;, 3;1;0;, 3;-1;0;, "
         "-1;-1;0;; 3; 3;0,1,2;, 3;3,4,5;, 3;5,6,7;; MeshMaterialList { 3; 3; 0,1,2;"
         " Material { 1;0;0;1;; 1; 0;0;0;; 1;0;0;; } Material { 0;1;0;1;; 1; 0;0;0;; 0;1;0;; }"
         " Material { 0;0;1;1;; 1; 0;0;0;; 0;0;1;; } } } }\n";
}

std::vector<std::string> drawn;

int record_draw(CModel*, D3DObjectFrame*, D3DMesh*, D3DMeshMaterialRecord* record, void*)
{
  drawn.push_back("m" + std::to_string(record->material_index) + "@" + std::to_string(record->draw_level));
  return 1;
}

// Material i draws at level 2 - i with the recording callback.
HRESULT levels_backwards(CModel*, D3DObjectFrame*, D3DMesh*, D3DMeshMaterialRecord* record, void*)
{
  // Drawing by level thus reverses the file order and cannot be mistaken for it.
  record->draw_level = 2 - int32_t(record->material_index);
  record->draw = &record_draw;
  record->mask = ~0u;
  return S_OK;
}

std::vector<double> update_steps;
HRESULT record_step(CModel*, D3DObjectFrame*, D3DMesh*, D3DMeshMaterialRecord*, void*, double step)
{
  update_steps.push_back(step);
  return S_OK;
}
HRESULT updates_recorded(CModel*, D3DObjectFrame*, D3DMesh*, D3DMeshMaterialRecord* record, void*)
{
  record->update = &record_step;
  record->mask = 1;
  return S_OK;
}

class FieldModelTest : public D3DFixture {
 protected:
  void SetUp() override
  {
    // The base fixture goes first, because the calls below need its device.
    D3DFixture::SetUp();
    drawn.clear();
    update_steps.clear();
    field_clock = 0.0;
    const D3DXVECTOR3 eye(0, 0, -6), at(0, 0, 0), up(0, 1, 0);
    D3D_SetLookAt(&eye, &at, &up);
    D3D_SetPerspective(0.8f, 1280.0f / 720.0f, 0.1f, 100.0f);
    dev()->SetRenderState(D3DRS_LIGHTING, FALSE);
    dev()->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  }
  void TearDown() override
  {
    // Models go before ReleaseAll, and both before the base fixture is torn down.
    for (CModel* m : made_) delete m;
    D3DObject::ReleaseAll();
    D3DFixture::TearDown();
  }
  CModel* model(const std::string& name, const std::string& text, HRESULT expect = S_OK)
  {
    auto* m = new CModel();
    // Listed before loading, so a model whose Load fails is still deleted in TearDown.
    made_.push_back(m);
    EXPECT_EQ(m->Load(write_file(name, text).c_str(), nullptr, nullptr, false, 0), expect) << name;
    return m;
  }

  std::vector<CModel*> made_;
  material_filler materials_;
  // Members are destroyed in reverse order, so this guard ends before the materials_ it refers to;
  // keep it declared after.
  const scoped_install<field_materials_t> materials_installed_{field_materials(), materials_};
};

TEST_F(FieldModelTest, StaticFilesAreSharedAndAnimatedFilesCopied)
{
  CModel* a = model("strip.x", three_materials());
  CModel* b = model("strip.x", three_materials());
  ASSERT_NE(a->object, nullptr);
  EXPECT_EQ(a->object, b->object);
  EXPECT_EQ(a->object->refs, 2);
  EXPECT_EQ(a->bounds(), b->bounds());
  EXPECT_FLOAT_EQ(a->bounds()->centre.x, 0.0f);
  // The box is 6 by 2 by 0, so half its diagonal is sqrt(36 + 4) / 2, about 3.16.
  EXPECT_FLOAT_EQ(a->bounds()->radius, std::sqrt(40.0f) / 2);

  CModel* c = model("arm.x", demo_model("arm"));
  CModel* d = model("arm.x", demo_model("arm"));
  ASSERT_NE(c->object, nullptr);
  EXPECT_NE(c->object, d->object);
  ASSERT_NE(d->bounds(), nullptr);
  EXPECT_NE(c->bounds(), d->bounds());

  // The last model of a shared object frees its records with it.
  auto* strip = static_cast<D3DMesh*>(a->object->root->pMeshContainer);
  // The count is 1 although two models hold the object.
  EXPECT_EQ(strip->material_record_users, 1);
  // Both are deleted by hand below, so they leave the list or TearDown would delete them again.
  made_.erase(made_.begin(), made_.begin() + 2);
  delete a;
  // b still holds the object, so strip may be read here; after the next delete it must not be.
  EXPECT_NE(strip->material_records, nullptr);
  delete b;
  EXPECT_EQ(D3DObject::FindByName(u"strip.x"), nullptr);
}

TEST_F(FieldModelTest, AllLevelsDrawInAscendingOrderAndAnEmptyPassNothing)
{
  materials_.use = &levels_backwards;
  CModel* m = model("strip.x", three_materials());
  EXPECT_EQ(m->bounds()->highest_level[1], 2);
  EXPECT_EQ(field_highest_draw_level(1), 2);
  // A pass without materials answers -1, since 0 is a real level.
  EXPECT_EQ(field_highest_draw_level(5), -1);
  EXPECT_EQ(m->Draw(1, kAllDrawLevels, ~0u, nullptr), S_OK);
  EXPECT_EQ(drawn, (std::vector<std::string>{"m2@0", "m1@1", "m0@2"}));
  drawn.clear();
  m->Draw(5, kAllDrawLevels, ~0u, nullptr);
  m->Draw(1, 1, 0u, nullptr);  // a mask that meets nothing
  EXPECT_TRUE(drawn.empty());
  m->Draw(1, 1, ~0u, nullptr);
  EXPECT_EQ(drawn, std::vector<std::string>{"m1@1"});
  drawn.clear();
  ASSERT_EQ(draw_field_pass(1, kAllDrawLevels, ~0u, nullptr), S_OK);
  EXPECT_EQ(drawn, (std::vector<std::string>{"m2@0", "m1@1", "m0@2"}));
}

TEST_F(FieldModelTest, TheDrawnModelIsSeenWhereItStandsAndNotBehindTheCamera)
{
  CModel* m = model("strip.x", three_materials());
  dev()->BeginScene();
  ASSERT_EQ(m->Draw(1, kAllDrawLevels, ~0u, nullptr), S_OK);
  dev()->EndScene();
  // At distance 6 the view is 2 * 6 * tan(0.4), about 5.07 units, high over 720 pixels, so one
  // unit is about 142 pixels. (285, 289) is then the point (-2.5, 0.5), inside the first face,
  // while (257, 474) is about (-2.7, -0.8), just under its slanted edge.
  EXPECT_NE(pixel(285, 289) & 0xFFFFFF, 0u);  // material 0 up on the left
  EXPECT_NE(pixel(995, 431) & 0xFFFFFF, 0u);  // material 2 down on the right
  EXPECT_EQ(pixel(257, 474) & 0xFFFFFF, 0u);  // the gap below material 0
  EXPECT_EQ(pixel(640, 100) & 0xFFFFFF, 0u);
  EXPECT_TRUE(m->IsVisible());
  D3DXMATRIX behind;
  // The eye stands at z -6 and looks toward +z, so z -20 lies behind it.
  D3DXMatrixTranslation(&behind, 0, 0, -20);
  m->SetMatrix(behind);
  EXPECT_FALSE(m->IsVisible());
  D3DXMatrixTranslation(&behind, 40, 0, 0);  // far off to the right
  m->SetMatrix(behind);
  EXPECT_FALSE(m->IsVisible());
}

TEST_F(FieldModelTest, TheClockFollowsSpeedOrTheFieldClock)
{
  materials_.use = &updates_recorded;
  CModel* m = model("arm.x", demo_model("arm"));
  ASSERT_EQ(m->SetAnimationByName("wave", 0), S_OK);
  m->speed = 2.0;
  ASSERT_EQ(m->Update(0.5, nullptr), S_OK);
  // 0.5 elapsed at speed 2 moves the model's clock by 1.0, and the material callback is given that
  // scaled step.
  EXPECT_DOUBLE_EQ(m->time, 1.0);
  EXPECT_DOUBLE_EQ(m->object->animation_time, 0.5);  // the skeleton by the elapsed time
  EXPECT_EQ(update_steps, std::vector<double>{1.0});

  m->flags |= CModel::FLAG_FIELD_CLOCK;
  m->speed = 1.0;
  field_clock = 3.0;
  field_update(0.0, nullptr);
  // With the flag set, the model takes its time from field_clock, not from the elapsed 0.0. Going
  // from 1.0 to 3.0 is a step of 2.0, which carries the skeleton from 0.5 to 2.5.
  EXPECT_DOUBLE_EQ(m->time, 3.0);
  EXPECT_DOUBLE_EQ(m->object->animation_time, 2.5);
  field_clock = 1.0;  // gone back
  m->Update(0.25, nullptr);
  EXPECT_DOUBLE_EQ(m->time, 1.0);
  // A clock that runs back sets the time but gives a step of 0, not -2, so the skeleton stays
  // where it was.
  EXPECT_DOUBLE_EQ(m->object->animation_time, 2.5);
  EXPECT_EQ(update_steps.back(), 0.0);
}

TEST_F(FieldModelTest, AnUnknownAnimationNameIsLoggedAndChangesNothing)
{
  CModel* m = model("arm.x", demo_model("arm"));
  ASSERT_EQ(m->SetAnimationByName("bend", 0), S_OK);
  // Choosing a valid animation first gives the failing call something it could disturb.
  const int32_t set = m->object->current_set;
  log_lines log;
  EXPECT_EQ(m->SetAnimationByName("jump", 0.2), E_FAIL);
  EXPECT_EQ(m->object->current_set, set);
  EXPECT_NE(log.take().find("\"jump\""), std::string::npos);
}

DWORD cull_seen = 0;
int note_cull(CModel*, D3DObjectFrame*, D3DMesh*, D3DMeshMaterialRecord*, void*)
{
  // The mode is read inside the draw callback because the swap shows only there: Draw has put the
  // old mode back by the time it returns.
  d3d_device()->GetRenderState(D3DRS_CULLMODE, &cull_seen);
  return 1;
}
HRESULT cull_noted(CModel*, D3DObjectFrame*, D3DMesh*, D3DMeshMaterialRecord* record, void*)
{
  record->draw = &note_cull;
  record->mask = ~0u;
  return S_OK;
}

TEST_F(FieldModelTest, AMirroredModelSwapsTheCullModeWhileItDraws)
{
  materials_.use = &cull_noted;
  CModel* m = model("strip.x", three_materials());
  m->flags |= CModel::FLAG_MIRRORED;
  // No culling has no opposite, so that mode stays as it is.
  const std::pair<DWORD, DWORD> cases[] = {
      {D3DCULL_CW, D3DCULL_CCW}, {D3DCULL_CCW, D3DCULL_CW}, {D3DCULL_NONE, D3DCULL_NONE}};
  for (const auto& [before, during] : cases) {
    dev()->SetRenderState(D3DRS_CULLMODE, before);
    m->Draw(1, kAllDrawLevels, ~0u, nullptr);
    EXPECT_EQ(cull_seen, during) << before;
    DWORD after = 0;
    dev()->GetRenderState(D3DRS_CULLMODE, &after);
    EXPECT_EQ(after, before);
  }
}

TEST_F(FieldModelTest, ABoxTurnedAQuarterBoundsEveryTurnedCorner)
{
  CModel* m = model("strip.x", three_materials());
  D3DXMATRIX turn;
  D3DXMatrixRotationY(&turn, 0.7853982f);
  // The turn goes to the device, the object and its frames alike, so all three agree on the world
  // matrix.
  D3D_SetTransform(D3DTS_WORLD, &turn);
  m->object->world = turn;
  m->object->UpdateFrameMatrices(m->object->root, turn);
  // The box starts inside out, so any real corner lies below lo and above hi and no seed remains
  // in the result.
  D3DXVECTOR3 lo(1e30f, 1e30f, 1e30f), hi(-1e30f, -1e30f, -1e30f);
  ASSERT_EQ(ComputeBoundingBoxMesh(m->object, m->object->root, &lo, &hi), S_OK);
  // The strip (x -3..3, z 0) turned 45 degrees about y spans x and z ±3/√2.
  EXPECT_NEAR(lo.x, -2.1213f, 1e-3f);
  EXPECT_NEAR(hi.x, 2.1213f, 1e-3f);
  EXPECT_NEAR(lo.z, -2.1213f, 1e-3f);
  EXPECT_NEAR(hi.z, 2.1213f, 1e-3f);
}

TEST_F(FieldModelTest, CollectedItemsSortFarFirstAndByLevel)
{
  materials_.use = &levels_backwards;
  CModel* m = model("strip.x", three_materials());
  CModelDrawList list;
  D3DXMatrixIdentity(&list.matrix);
  list.matrix._43 = 0.0f;
  D3DXMATRIX tilt;
  // The turn takes x = -3 to z = 3 * sin 0.3, about +0.89, away from the eye at z -6, and brings x
  // = 3 nearer by as much.
  D3DXMatrixRotationY(&tilt, 0.3f);  // material 0 (left) ends up farthest
  m->SetMatrix(tilt);
  // Collect receives only the list, so pass, level and mask reach it through this global and must
  // be set first.
  model_selection.pass = 1;
  model_selection.level = kAllDrawLevels;
  model_selection.mask = ~0u;
  ASSERT_EQ(m->Collect(&list), S_OK);
  ASSERT_EQ(list.items.size(), 3u);
  sort_far_first(list.items);
  EXPECT_EQ(list.items[0].record->material_index, 0u);
  EXPECT_EQ(list.items[2].record->material_index, 2u);
  // Far first left the levels as 2, 1, 0, so this sort has to reverse the list.
  sort_by_draw_level(list.items);
  EXPECT_EQ(list.items[0].record->draw_level, 0);
  EXPECT_EQ(list.items[2].record->draw_level, 2);
}

}  // namespace
