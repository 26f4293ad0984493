/*
 * Loads a small triangle model through the object factory and checks how its scene object drives
 * it: animation choice, clock, world matrix and tint. Each test gets a model from Actor(), plays,
 * moves or steps it, then reads the outcome from the loaded model and its animation controller.
 * The scene list is global state, so the fixture empties it before and after each test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "dungeon/field/objects/model_object.h"
#include "dungeon/field/objects/object_factory.h"
#include "dungeon/field/field_fixture.h"
#include "object_list.h"
#include "platform/d3dx9_anim.h"

using namespace ferrow;

namespace {

// A coloured triangle on a frame that two animation sets of one and two
// seconds move.
const char kActor[] = R"(xof 0303txt 0032
AnimTicksPerSecond { 4800; }
Frame Root {
  FrameTransformMatrix { 1,0,0,0, 0,1,0,0, 0,0,1,0, 0,0,0,1;; }
  Frame Bone { FrameTransformMatrix { 1,0,0,0, 0,1,0,0, 0,0,1,0, 0,0,0,1;; } }
  Mesh Tri {
    3; 0;0;0;, 1;0;0;, 0;1;0;;
    1; 3;0,1,2;;
    MeshMaterialList { 1; 1; 0; Material M { 1.0;1.0;1.0;1.0;; 1.0; 0.0;0.0;0.0;; 0.0;0.0;0.0;; } }
    MeshVertexColors { 3; 0;1.0;1.0;1.0;1.0;;, 1;1.0;1.0;1.0;1.0;;, 2;1.0;1.0;1.0;1.0;;; }
  }
}
AnimationSet STAND { Animation { { Bone } AnimationKey { 2; 2; 0;3;0.0,0.0,0.0;;, 4800;3;1.0,0.0,0.0;;; } } }
AnimationSet MOVE { Animation { { Bone } AnimationKey { 2; 2; 0;3;0.0,0.0,0.0;;, 9600;3;0.0,1.0,0.0;;; } } }
)";

class ModelObject : public FieldFixture {
 protected:
  void SetUp() override
  {
    FieldFixture::SetUp();
    ClearScene();
    path_ = write_file("actor.x", kActor);
  }
  void TearDown() override
  {
    // The scene is emptied first, so that the list lets go of its models while the base fixture is
    // still set up.
    ClearScene();
    FieldFixture::TearDown();
  }
  // CreateObject also appends the model to the scene list. EXPECT_TRUE does not end the test on a
  // null result, so callers assert the pointer before they use it.
  std::shared_ptr<CModelObj> Actor()
  {
    auto actor = std::dynamic_pointer_cast<CModelObj>(CreateObject(ObjectInfo::model, path_.c_str()));
    EXPECT_TRUE(actor);
    return actor;
  }
  static bool Enabled(D3DObject* object, int track)
  {
    D3DXTRACK_DESC desc{};
    object->controller->GetTrackDesc(uint32_t(track), &desc);
    return desc.Enable != FALSE;
  }

  std::u16string path_;
};

TEST_F(ModelObject, CreatedModelsRunOnTheObjectsOwnStep)
{
  auto actor = Actor();
  ASSERT_TRUE(actor);
  EXPECT_EQ(scene_objects().back(), actor);
  EXPECT_EQ(actor->info.kind, ObjectInfo::model);
  EXPECT_FALSE(actor->model->model->flags & CModel::FLAG_UPDATED);
  EXPECT_FALSE(actor->model->model->flags & CModel::FLAG_FIELD_CLOCK);
  // A failed load returns null and must leave the list as it was, with just the first actor in it.
  EXPECT_EQ(CreateObject(ObjectInfo::model, folder_.wide("missing.x").c_str()), nullptr);
  EXPECT_EQ(scene_objects().size(), 1u);
}

TEST_F(ModelObject, TheFirstAnimationCutsInAndTheNextCrossFades)
{
  auto actor = Actor();
  ASSERT_TRUE(actor);
  D3DObject* object = actor->model->model->object;
  actor->PlayAnimation("STAND", true, 0.0);
  EXPECT_EQ(actor->currentAnimation, "STAND");
  // Two controller tracks take turns, so current_track ^ 1 is the other one: 0 gives 1 and 1 gives
  // 0.
  EXPECT_FALSE(Enabled(object, object->current_track ^ 1)) << "no cross-fade for the first animation";
  EXPECT_DOUBLE_EQ(actor->GetAnimationLength(nullptr), 1.0);

  actor->Update(0.5);
  actor->PlayAnimation("MOVE", true, 0.0);
  EXPECT_TRUE(Enabled(object, object->current_track ^ 1)) << "the old animation fades out";
  // A null name asks for the current animation. MOVE's last key is at tick 9600, and 9600 / 4800
  // ticks per second gives 2 seconds.
  EXPECT_DOUBLE_EQ(actor->GetAnimationLength(nullptr), 2.0);
  EXPECT_DOUBLE_EQ(actor->GetAnimationLength("STAND"), 1.0);
  EXPECT_EQ(actor->GetAnimationLength("JUMP"), 0.0);
  EXPECT_TRUE(actor->HasAnimation("move"));
  EXPECT_FALSE(actor->HasAnimation("JUMP"));

  // The unknown name is stored as the current one, yet the model goes on with MOVE's animation
  // set.
  actor->PlayAnimation("JUMP", true, 0.0);
  EXPECT_EQ(actor->currentAnimation, "JUMP") << "an unknown name is not tried again";
  EXPECT_EQ(object->current_set, object->FindAnimationSet("MOVE"));
}

TEST_F(ModelObject, PlayOnceFromAStartJumpsAheadInTheCall)
{
  auto actor = Actor();
  ASSERT_TRUE(actor);
  D3DObject* object = actor->model->model->object;
  // No Update follows, so both clocks must already stand at 0.3 when PlayAnimation returns.
  actor->PlayAnimation("STAND", false, 0.3);
  EXPECT_EQ(object->flags & 0xF0000000u, 0x10000000u);
  EXPECT_NEAR(actor->model->model->time, 0.3, 1e-9);
  EXPECT_NEAR(object->animation_time, 0.3, 1e-9);
  actor->PlayAnimation("MOVE", true, 0.0);
  EXPECT_EQ(object->flags & 0xF0000000u, 0u);
}

TEST_F(ModelObject, YawZeroTurnsHalfWayAboutThePivotAndColourTints)
{
  auto actor = Actor();
  ASSERT_TRUE(actor);
  actor->SetPivot(D3DXVECTOR3(0, 1, 0));
  actor->SetPosition(5, 0, 0);
  actor->SetColor(1.0f, 0.5f, 0.0f, 0.25f);
  actor->Update(0.1);
  const D3DXMATRIX world = ModelWorldMatrix(*actor);
  // The matrix takes the pivot off, turns half way about y, then adds pivot and position. For (1,
  // 1, 0): less the pivot (1, 0, 0), turned (-1, 0, 0), plus (0, 1, 0) and (5, 0, 0) gives (4, 1,
  // 0). The pivot itself only moves.
  const struct {
    D3DXVECTOR3 in, out;
  } points[] = {{{1, 1, 0}, {4, 1, 0}}, {{0, 1, 0}, {5, 1, 0}}, {{0, 0, 1}, {5, 0, -1}}};
  for (const auto& p : points) {
    D3DXVECTOR3 out;
    D3DXVec3TransformCoord(&out, &p.in, &world);
    EXPECT_NEAR(out.x, p.out.x, 1e-5f);
    EXPECT_NEAR(out.y, p.out.y, 1e-5f);
    EXPECT_NEAR(out.z, p.out.z, 1e-5f);
  }
  EXPECT_EQ(std::memcmp(&actor->model->model->world, &world, sizeof world), 0);
  auto* mesh = static_cast<D3DMesh*>(actor->model->model->object->root->pMeshContainer);
  ASSERT_NE(mesh, nullptr);
  // Packed as alpha, red, green, blue: 0.25 * 255 rounds to 0x40, 1.0 gives 0xFF, 0.5 gives 0x80
  // and 0.0 gives 0. The file's vertices are white, so the tint shows unchanged.
  EXPECT_EQ(mesh->last_vertex_color, int64_t(0x40FF8000));
}

TEST_F(ModelObject, AModelThatDoesNotUpdateKeepsItsMatrixAndTime)
{
  auto actor = Actor();
  ASSERT_TRUE(actor);
  actor->PlayAnimation("STAND", true, 0.0);
  actor->Update(0.2);
  // Both are copies, not references, so the later comparison sees any change the second Update
  // makes.
  const D3DXMATRIX world = actor->model->model->world;
  const double time = actor->model->model->time;
  actor->flags &= uint8_t(~CObject::kUpdates);
  actor->SetPosition(9, 9, 9);
  actor->Update(0.2);
  EXPECT_EQ(actor->model->model->time, time);
  EXPECT_EQ(std::memcmp(&actor->model->model->world, &world, sizeof world), 0);
}

}  // namespace
