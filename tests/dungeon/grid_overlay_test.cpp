// The overlays' shapes on a floor and the floor's overlay caches.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "drawn_tiles.h"
#include "dungeon/grid_overlays.h"
#include "runtime/advancer.h"
#include "runtime/draw.h"

namespace tobiro::stratum {
namespace {

using cells_t = std::vector<horizontal_t<int>>;

class GridOverlayTest : public ::testing::Test {
 protected:
  void build(const std::vector<std::string>& rows)
  {
    holder_.floor.reset();
    ASSERT_TRUE(build_with(holder_, {&advancers_, &drawers_}, [&](ROGUE::CRogueMap& m) { draw_tiles(m, rows); }));
  }
  implement_t& floor() { return *holder_.floor; }

  // A corridor on row 1 that runs out of the floor's east edge, and a wall
  // cell at (2, 2).
  void corridor_floor()
  {
    build({
        "######",
        "#0000 ",
        "#0#00#",
        "######",
    });
  }

  advancer::container_t advancers_;
  draw::container_t drawers_;
  stratum_holder holder_;
};

bool all_nan(const overlay_points& points)
{
  for (const D3DXVECTOR3& p : points)
    if (!std::isnan(p.x) || !std::isnan(p.y) || !std::isnan(p.z)) return false;
  return true;
}

TEST_F(GridOverlayTest, TheGridDrawsEachEdgeOfTheOpenAreaOnce)
{
  build({"####", "#00#", "####"});
  const auto grid = floor().get_grid_line();
  // Four edges around the first cell, three around the second: the edge
  // they share is the first one's east edge only.
  EXPECT_EQ(grid->points().size(), 7u * 2);
  EXPECT_EQ(grid->strip_points(), 2);
  EXPECT_EQ(floor().get_grid_line(), grid);

  build({"###", "###"});
  const auto empty = floor().get_grid_line();
  EXPECT_EQ(empty->points().size(), 2u);
  EXPECT_TRUE(all_nan(empty->points()));
}

TEST_F(GridOverlayTest, RaysRunUpToTheFirstClosedCellOrTheFloorsEdge)
{
  corridor_floor();
  struct ray_case {
    horizontal_t<int> start;
    int dir;
    std::size_t markers;  // 0: the single NaN marker
  };
  const ray_case cases[] = {
      {{1, 1}, 2, 4},  // along the corridor and out of the floor
      {{1, 1}, 4, 1},  // one open cell, then the wall row
      {{2, 1}, 4, 0},  // a wall right below
      {{3, 1}, 3, 1},  // diagonally: (4, 2), then the wall corner
      {{1, 1}, 8, 0},  // no such direction
      {{INT_MIN, 1}, 6, 0},
  };
  for (const ray_case& c : cases) {
    const auto ray = floor().get_grid_ray(c.start, c.dir, 0xffffffffu);
    if (c.markers == 0) {
      EXPECT_EQ(ray->points().size(), 5u) << c.start.x << "," << c.dir;
      EXPECT_TRUE(all_nan(ray->points())) << c.start.x << "," << c.dir;
    } else {
      EXPECT_EQ(ray->points().size(), 5 * c.markers) << c.start.x << "," << c.dir;
    }
  }
  // The first marker of the corridor ray is inset into cell (2, 1), whose
  // centre is at x = -5, z = 0 on this 6 x 4 floor.
  const auto ray = floor().get_grid_ray({1, 1}, 2, 0xffffffffu);
  const D3DXVECTOR3& corner = ray->points()[0];
  EXPECT_FLOAT_EQ(corner.x, -7.0f);
  EXPECT_FLOAT_EQ(corner.y, 0.2f);
  EXPECT_FLOAT_EQ(corner.z, -2.0f);
}

TEST_F(GridOverlayTest, DirectionRaysLeaveTheSideOrCornerTheyFace)
{
  corridor_floor();
  const h_rect_t<int> rect{1, 1, 3, 3};
  const auto north = floor().get_grid_dir(rect, 0);
  ASSERT_EQ(north->rays().size(), 2u);
  EXPECT_EQ(north->rays()[0]->start(), (horizontal_t<int>{1, 1}));
  EXPECT_EQ(north->rays()[1]->start(), (horizontal_t<int>{2, 1}));
  EXPECT_EQ(north->rays()[0]->colour(), 0xffff8000u);

  const auto north_east = floor().get_grid_dir(rect, 1);
  ASSERT_EQ(north_east->rays().size(), 1u);
  EXPECT_EQ(north_east->rays()[0]->start(), (horizontal_t<int>{2, 1}));
  EXPECT_EQ(north_east->rays()[0]->dir(), 1);

  const auto oblique = floor().get_grid_oblique(rect);
  const horizontal_t<int> starts[] = {{2, 1}, {2, 2}, {1, 2}, {1, 1}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(oblique->rays()[std::size_t(i)]->start(), starts[i]) << i;
    EXPECT_EQ(oblique->rays()[std::size_t(i)]->dir(), 2 * i + 1) << i;
    EXPECT_EQ(oblique->rays()[std::size_t(i)]->colour(), 0xffffff00u) << i;
  }
  EXPECT_EQ(floor().get_grid_dir(rect, 0), north);
  EXPECT_NE(floor().get_grid_dir(rect, 2), north);
}

TEST_F(GridOverlayTest, AHeldOverlayIsSharedAndADroppedOneMadeAgain)
{
  corridor_floor();
  cells_t cells{{1, 1}, {3, 2}};
  auto first = floor().get_grid_pts(cells_t(cells), 0xffff8000u);
  cells_t again = cells;
  EXPECT_EQ(floor().get_grid_pts(std::move(again), 0xffff8000u), first);
  EXPECT_EQ(again, cells);  // a held overlay leaves the request's list alone
  const auto other_colour = floor().get_grid_pts(cells_t(cells), 0xffffff00u);
  EXPECT_NE(other_colour, first);
  EXPECT_EQ(first->points().size(), 10u);

  const std::weak_ptr<implement_t::raw_grid_pts_t> dropped = first;
  first.reset();
  EXPECT_TRUE(dropped.expired());
  const auto remade = floor().get_grid_pts(cells_t(cells), 0xffff8000u);
  EXPECT_NE(remade, other_colour);
  EXPECT_EQ(remade->cells(), cells);

  auto frame = floor().get_grid_enclosed({1, 1, 3, 2});
  EXPECT_EQ(floor().get_grid_enclosed({1, 1, 3, 2}), frame);
  const std::weak_ptr<implement_t::grid_enclosed_t> dropped_frame = frame;
  frame.reset();
  EXPECT_TRUE(dropped_frame.expired());
  EXPECT_NE(floor().get_grid_enclosed({1, 1, 3, 2}), nullptr);

  const auto empty = floor().get_grid_pts({}, 0xffffffffu);
  EXPECT_TRUE(all_nan(empty->points()));
}

TEST_F(GridOverlayTest, BoxesPulseWhileTimeRuns)
{
  corridor_floor();
  const auto box = floor().get_grid_box({{1, 1}});
  EXPECT_EQ(box->drawer(0).alpha(), 95);
  EXPECT_EQ(box->drawer(1).alpha(), 32);

  inputter::state_t held;
  held.dt = 0.5;
  advancers_.advance_pass(held);
  EXPECT_EQ(box->drawer(0).alpha(), 95);

  inputter::state_t running = held;
  running.live = true;
  advancers_.advance_pass(running);  // t = 1: |cos 1| = 0.5403
  EXPECT_EQ(box->drawer(0).alpha(), 51);
  EXPECT_EQ(box->drawer(1).alpha(), 17);
}

}  // namespace
}  // namespace tobiro::stratum
