// The demo's walk areas load from their sources and carry a walker as meant:
// around the pillar and up the step.
#include <gtest/gtest.h>

#include <string>

#include "dungeon/field/walk/walk_area.h"
#include "dungeon/field/walk/walker.h"

namespace {

struct loaded_area {
  // The constructor only keeps the load's result. A test has to assert it before it uses c.
  explicit loaded_area(const char* name)
  {
    const std::string path = std::string(GAME_DATA_SOURCES) + "/../mesh/" + name + "wayB.x";
    const std::u16string wide(path.begin(), path.end());
    result = Collision_Load(&c, wide.c_str());
  }
  ~loaded_area() { Collision_Release(c); }
  loaded_area(const loaded_area&) = delete;
  loaded_area& operator=(const loaded_area&) = delete;
  Collision* c = nullptr;
  HRESULT result;
};

TEST(DemoWalkMeshes, EachLoadsAndTakesTheWalkerAtTheOrigin)
{
  for (const char* name : {"efftest_plain", "efftest_pillar", "efftest_step"}) {
    loaded_area area(name);
    ASSERT_EQ(area.result, S_OK) << name;
    CollisionWalker w = Collision_InitWalker(0.1f, 4.0f, {});
    // -1 means that no face was found under the point. The position must also stay at the origin,
    // not be pushed aside.
    EXPECT_NE(Collision_Place(area.c, &w, D3DXVECTOR3()), -1) << name;
    EXPECT_NEAR(w.position.x, 0.0f, 1e-5f) << name;
    EXPECT_NEAR(w.position.z, 0.0f, 1e-5f) << name;
  }
}

TEST(DemoWalkMeshes, ThePillarIsWalkedAroundAndTheStepClimbed)
{
  {
    // The pillar stands on 2..4 on both axes; a walk through its middle
    // ends outside it.
    loaded_area area("efftest_pillar");
    ASSERT_EQ(area.result, S_OK);
    CollisionWalker w = Collision_InitWalker(0.1f, 4.0f, {});
    Collision_Place(area.c, &w, D3DXVECTOR3(0, 0, 3));
    // Sixty steps of 0.1 would reach x = 6, beyond the pillar. The walk at z = 3 meets its side at
    // x = 2 head on and stops a radius of 0.1 before it, at 1.9.
    for (int step = 0; step < 60; ++step) Collision_MoveStepped(area.c, &w, D3DXVECTOR3(0.1f, 0, 0));
    EXPECT_FALSE(w.position.x > 2.0f && w.position.x < 4.0f && w.position.z > 2.0f && w.position.z < 4.0f);
    EXPECT_LE(w.position.x, 2.0f - 0.1f + 1e-3f);
  }
  {
    loaded_area area("efftest_step");
    ASSERT_EQ(area.result, S_OK);
    CollisionWalker w = Collision_InitWalker(0.1f, 4.0f, {});
    Collision_Place(area.c, &w, D3DXVECTOR3(0, 0, -2));
    EXPECT_NEAR(w.position.y, 0.0f, 1e-5f);
    // Fifty steps of 0.1 lead from z = -2 to z = 3. The full distance shows that the step did not
    // hold the walker up, and y = 1 that it stands on top.
    for (int step = 0; step < 50; ++step) Collision_MoveStepped(area.c, &w, D3DXVECTOR3(0, 0, 0.1f));
    EXPECT_NEAR(w.position.z, 3.0f, 1e-3f);
    EXPECT_NEAR(w.position.y, 1.0f, 1e-5f);
  }
}

}  // namespace
