/*
 * Walks a collision walker over small generated meshes and compares where it ends with positions
 * worked out by hand. A walker is first placed on an area, which gives it the face it stands on,
 * and then moved from there; a move without that face is refused. Walls hold the walker's centre
 * back by its radius, so the expected points lie on wall lines shifted inward by 0.5. Failure is
 * reported as -1.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "dungeon/field/walk/walk_area.h"
#include "dungeon/field/walk/walker.h"
#include "walk_meshes.h"

namespace {

constexpr float kRadius = 0.5f;

void expect_at(const CollisionWalker& w, float x, float y, float z)
{
  EXPECT_NEAR(w.position.x, x, 1e-3f);
  EXPECT_NEAR(w.position.y, y, 1e-3f);
  EXPECT_NEAR(w.position.z, z, 1e-3f);
}

// The height passed in is 0 even on sloping ground, so the y a test reads back afterwards comes
// from the ground itself.
CollisionWalker placed(Collision* c, float x, float z)
{
  CollisionWalker w = Collision_InitWalker(kRadius, 4.0f, {});
  EXPECT_NE(Collision_Place(c, &w, D3DXVECTOR3(x, 0, z)), -1);
  return w;
}

TEST(Walker, PushedIntoAStraightWallStopsOnTheInsetLineAtTheGroundsHeight)
{
  // 10 × 10 rising along x: y = 0.1 x.
  held_area area(grid_mesh(5, 2.0f, {}, [](float x, float) { return 0.1f * x; }));
  CollisionWalker w = placed(area.c, 5, 5);
  expect_at(w, 5, 0.5f, 5);
  // Asks for z = 15 on ground that ends at 10. Only the blocked axis is cut, to 9.5; x still gains
  // its full 1, and the height follows it to 0.1 * 6 = 0.6.
  ASSERT_NE(Collision_Move(area.c, &w, D3DXVECTOR3(1, 0, 10)), -1);
  expect_at(w, 6, 0.6f, 10 - kRadius);
  EXPECT_NE(w.wallFace, -1);
}

TEST(Walker, SlidingIntoAConvexCornerStopsWhereTheInsetLinesMeet)
{
  // A square with its top right corner cut at 45°, rising along x (y = 0.1 x)
  // so that the wall slid along is the nearest crossing.
  held_area area(fan_mesh({{0, 0, 0}, {0, 0, 10}, {10, 1, 10}, {12, 1.2f, 8}, {12, 1.2f, 0}}));
  // Straight into the right-angled corner: the inset lines' meeting point.
  CollisionWalker w = placed(area.c, 1, 1);
  Collision_Move(area.c, &w, D3DXVECTOR3(-3, -0.3f, -3));
  expect_at(w, kRadius, 0.1f * kRadius, kRadius);
  // Along the top wall past the cut: the meeting point, then 0.17 down the cut.
  w = placed(area.c, 8, 9.3f);
  ASSERT_NE(Collision_Move(area.c, &w, D3DXVECTOR3(2, 0.2f, 0.4f)), -1);
  const float along = 0.17f / std::sqrt(2.0f);
  // The cut lies on x + z = 20, and its inset line on x + z = 20 - 0.5 * sqrt(2), about 19.293. At
  // z = 9.5 that meets x = 9.793; sliding 0.17 down the cut adds 0.120 to x and takes it from z,
  // giving about (9.913, 9.380).
  const float x = 20 - kRadius * std::sqrt(2.0f) - (10 - kRadius) + along;
  expect_at(w, x, 0.1f * x, 10 - kRadius - along);
}

TEST(Walker, AReflexCornerKeepsTheWalkerOnItsRadiusCircle)
{
  // The hole spans 4..8 on both axes.
  held_area area(grid_mesh(3, 4.0f, [](int i, int j) { return i == 1 && j == 1; }));
  CollisionWalker w = placed(area.c, 2, 2);
  ASSERT_NE(Collision_Move(area.c, &w, D3DXVECTOR3(1.9f, 0, 1.9f)), -1);
  // The target (3.9, 3.9) is only 0.14 from the hole's corner at (4, 4). Backing off along the
  // diagonal to distance 0.5 costs 0.354 on each axis, so the walker rests near 3.646.
  const float off = kRadius / std::sqrt(2.0f);
  expect_at(w, 4 - off, 0, 4 - off);
}

TEST(Walker, SteppedMovesStayBelowTheRadius)
{
  struct Case {
    float length;
    std::vector<float> steps;
  };
  const float r = 0.1f;
  // Steps are capped at 0.9 of the radius: 0.25 splits into 0.09, 0.09 and 0.07. An exact multiple
  // such as 0.18 still ends with a step of length zero.
  const Case cases[] = {
      {2.5f * r, {0.9f * r, 0.9f * r, 0.7f * r}},
      {1.8f * r, {0.9f * r, 0.9f * r, 0.0f}},
      {0.5f * r, {0.5f * r}},
  };
  for (const Case& c : cases) {
    const std::vector<float> steps = SteppedMoveLengths(c.length, r);
    ASSERT_EQ(steps.size(), c.steps.size()) << c.length;
    for (size_t k = 0; k < steps.size(); ++k) EXPECT_NEAR(steps[k], c.steps[k], 1e-6f) << c.length;
  }
  held_area area(grid_mesh(5, 2.0f));
  CollisionWalker w = placed(area.c, 5, 5);
  // The stepped move below passes a null area and works on the one set here.
  SetCurrentCollision(area.c);
  EXPECT_NE(Collision_MoveStepped(nullptr, &w, D3DXVECTOR3(0, 0, 2.5f * kRadius)), -1);
  expect_at(w, 5, 0, 5 + 2.5f * kRadius);
}

TEST(Walker, PlacingOutsideTakesTheNearestInsetPoint)
{
  held_area area(grid_mesh(5, 2.0f));
  const CollisionWalker w = placed(area.c, -3, 5);
  expect_at(w, kRadius, 0, 5);
}

TEST(Walker, AMoveWithinOneFaceOnlyFollowsTheGround)
{
  held_area area(fan_mesh({{0, 0, 0}, {0, 2, 10}, {10, 2, 10}}));
  CollisionWalker w = placed(area.c, 2, 6);
  expect_at(w, 2, 1.2f, 6);
  // The ground rises as y = 0.2 z, so z = 6.5 gives 1.3; the 3 asked for in y has no effect.
  ASSERT_EQ(Collision_Move(area.c, &w, D3DXVECTOR3(0.5f, 3, 0.5f)), 0);
  expect_at(w, 2.5f, 1.3f, 6.5f);
  EXPECT_EQ(w.wallFace, -1);
}

TEST(Walker, InvalidWalkersAndEmptyGroundAreRefused)
{
  held_area area(grid_mesh(2, 1.0f));
  for (const auto& [radius, height] : {std::pair{0.0f, 4.0f}, {-1.0f, 4.0f}, {0.5f, 0.0f}}) {
    CollisionWalker w = Collision_InitWalker(radius, height, {});
    EXPECT_EQ(Collision_Place(area.c, &w, D3DXVECTOR3(1, 0, 1)), -1);
    EXPECT_EQ(w.face, -1);
  }
  // No face under a walker without one.
  CollisionWalker w = Collision_InitWalker(kRadius, 4.0f, D3DXVECTOR3(50, 0, 50));
  EXPECT_EQ(Collision_Move(area.c, &w, D3DXVECTOR3(1, 0, 0)), -1);
  expect_at(w, 50, 0, 50);
}

}  // namespace
