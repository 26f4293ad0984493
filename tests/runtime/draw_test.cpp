/*
 * Checks the order in which containers draw their nodes, the state a node composes from its
 * parent's, the splitting of a matrix into its parts, and the reading of the pointer. Marks append
 * their names to a log as they are drawn, so the log's text is the draw order. The matrix and
 * state helpers build the inputs for compose and decompose, whose results are compared directly,
 * with no device involved.
 */
#include "backends/graphics_defaults.h"
#include "runtime/cursor_part.h"
#include "runtime/draw.h"
#include "shell/main_window.h"
#include "support/window_stand_ins.h"

#include <gtest/gtest.h>
#include <cmath>
#include <string>

using namespace tobiro;
using draw::draw_state_t;

namespace {

struct mark : draw::node_t {
  mark(int32_t priority_, float depth_, std::string name_, std::string& log_)
      : node_t(priority_, depth_), name(std::move(name_)), log(log_)
  {
  }
  void draw(const draw_state_t&) override { log += name; }
  std::string name;
  std::string& log;
};

struct boned : draw::has_bone_t {
  void draw_bone(const draw_state_t& child, const draw_state_t&) override { seen = child; }
  draw_state_t seen;
};

// Makes a new object on each call, so even an identity matrix from here differs by address from
// the shared one.
draw::matrix_ptr matrix(const D3DXMATRIXA16& m) { return std::make_shared<D3DXMATRIXA16>(m); }

D3DXMATRIXA16 translation(float x, float y)
{
  D3DXMATRIXA16 m;
  D3DXMatrixTranslation(&m, x, y, 0.0f);
  return m;
}

D3DXMATRIXA16 scaling(float s)
{
  D3DXMATRIXA16 m;
  D3DXMatrixScaling(&m, s, s, 1.0f);
  return m;
}

D3DXMATRIXA16 rotation(float angle)
{
  D3DXMATRIXA16 m;
  D3DXMatrixRotationZ(&m, angle);
  return m;
}

// Uses the shared identity object itself, which compose and decompose can recognise by its
// address.
draw_state_t untransformed(uint32_t filter)
{
  draw_state_t s;
  s.transform = graphic::identity_matrix();
  s.filter = filter;
  s.blend = 1;
  return s;
}

}  // namespace

// Priority -3 comes first, then the three nodes of priority 1 with depth 0.9 before 0.2. The two
// at 0.2 keep the order they were added in, n before m, and L with priority 5 ends the log.
TEST(DrawNodes, DrawByPriorityThenGreaterDepthWithExpiredLastAndTiesInAddOrder)
{
  std::string log;
  draw::container_t c;
  auto late = std::make_shared<mark>(5, 0.0f, "L", log);
  auto near1 = std::make_shared<mark>(1, 0.2f, "n", log);
  auto far = std::make_shared<mark>(1, 0.9f, "f", log);
  auto near2 = std::make_shared<mark>(1, 0.2f, "m", log);
  auto first = std::make_shared<mark>(-3, 0.0f, "F", log);
  auto gone = std::make_shared<mark>(0, 0.0f, "x", log);
  for (auto& n : {late, near1, gone, far, near2, first}) c.add(n);
  // The loop's list and its pointer copies are gone by now, so this releases the last owner; the
  // container keeps none and skips the node.
  gone.reset();
  c.draw_pass({});
  EXPECT_EQ(log, "FfnmL");
}

// Changing a priority does not mark the container for sorting; an add does. The first pass sorts b
// (2) before a (3). Setting a to 0 then changes nothing until another container's add moves the
// shared counter, after which a comes first.
TEST(DrawNodes, SortsOnlyAfterAnAddAndNeverInThePreparePass)
{
  std::string log;
  draw::container_t c;
  auto b = std::make_shared<mark>(2, 0.0f, "b", log);
  auto a = std::make_shared<mark>(1, 0.0f, "a", log);
  c.add(b);
  c.add(a);
  a->priority = 3;  // a priority change alone does not re-sort
  c.draw_pass({});
  EXPECT_EQ(log, "ba");
  log.clear();
  a->priority = 0;
  c.draw_pass({});
  EXPECT_EQ(log, "ba");
  log.clear();
  draw::container_t other;
  auto z = std::make_shared<mark>(9, 0.0f, "z", log);
  other.add(z);  // an add anywhere moves the draw counter
  c.draw_pass({});
  EXPECT_EQ(log, "ab");
}

// Both ends of a band belong to it, so the bands ending at -1 and starting at 0 split the nodes
// without a gap or a repeat.
TEST(DrawNodes, BandedPassDrawsOnlyItsPriorities)
{
  std::string log;
  draw::container_t c;
  auto low = std::make_shared<mark>(-5, 0.0f, "l", log);
  auto zero = std::make_shared<mark>(0, 0.0f, "0", log);
  auto high = std::make_shared<mark>(7, 0.0f, "h", log);
  for (auto& n : {high, zero, low}) c.add(n);
  c.banded_draw_pass({}, INT32_MIN, -1);
  c.banded_draw_pass({}, 0, INT32_MAX);
  EXPECT_EQ(log, "l0h");
}

// Filter 1 is point and 2 is linear sampling, while 0 on a node leaves the choice to its parent
// and matrix. A point parent stays point under an identity, a translation or a full turn, and any
// other matrix in the table makes it linear. A filter set on the node itself wins even over a
// scaling.
TEST(DrawNodes, ComposedFilterKeepsPointOnlyForPureTranslations)
{
  // As a float this is not exactly two pi, so the sine is slightly off zero and the full turn
  // passes only with some tolerance.
  const float turn = 6.2831855f;
  struct row {
    const char* name;
    draw::matrix_ptr bone;  // null: the shared identity
    uint32_t node_filter;
    uint32_t parent_filter;
    uint32_t expect;
    bool expect_shared_identity;
  } rows[] = {
      {"shared identity", nullptr, 0, 1, 1, true},
      {"identity in its own object", matrix(D3DXMATRIXA16(scaling(1.0f))), 0, 1, 1, true},
      {"translation", matrix(translation(3, -4)), 0, 1, 1, false},
      {"full turn", matrix(rotation(turn)), 0, 1, 1, false},
      {"half turn", matrix(rotation(turn / 2)), 0, 1, 2, false},
      {"small turn", matrix(rotation(0.25f)), 0, 1, 2, false},
      {"scaled", matrix(scaling(2.0f)), 0, 1, 2, false},
      {"flattened", matrix(scaling(0.0f)), 0, 1, 2, false},
      {"node filter wins", matrix(scaling(2.0f)), 1, 2, 1, false},
      {"linear parent passes down", nullptr, 0, 2, 2, true},
  };
  for (const row& r : rows) {
    boned b;
    // A null entry leaves the node's bone as constructed.
    if (r.bone) b.bone = r.bone;
    b.filter = r.node_filter;
    const draw_state_t child = b.compose(untransformed(r.parent_filter));
    EXPECT_EQ(child.filter, r.expect) << r.name;
    EXPECT_EQ(child.outer_filter, r.parent_filter) << r.name;
    // Snapping goes with the resulting filter, not the parent's: the scaled row has a point parent
    // and does not snap.
    EXPECT_EQ(child.snap, r.expect <= 1) << r.name;
    // Compares addresses: an identity held in its own object is replaced by the shared one.
    EXPECT_EQ(child.transform == graphic::identity_matrix(), r.expect_shared_identity) << r.name;
  }
}

// Alphas multiply, 0.5 by 0.5 giving 0.25. The parent's scaling makes the filter linear although
// the bone itself is a pure translation. The parent's blend 3 passes down until the node sets its
// own.
TEST(DrawNodes, ComposedTransformBlendAndAlpha)
{
  boned b;
  b.bone = matrix(translation(10, 0));
  b.alpha = 0.5;
  draw_state_t parent = untransformed(1);
  parent.transform = matrix(scaling(2.0f));
  parent.alpha = 0.5;
  parent.blend = 3;
  draw_state_t child = b.compose(parent);
  // The bone applies first, then the parent: (1, 0) -> (11, 0) -> (22, 0).
  D3DXVECTOR3 p(1, 0, 0), out;
  D3DXVec3TransformCoord(&out, &p, child.transform.get());
  EXPECT_FLOAT_EQ(out.x, 22.0f);
  EXPECT_EQ(child.filter, 2u);
  EXPECT_EQ(child.outer_blend, 3);
  EXPECT_EQ(child.blend, 3);
  EXPECT_DOUBLE_EQ(child.alpha, 0.25);

  b.blend = 2;
  child = b.compose(parent);
  EXPECT_EQ(child.blend, 2);
  // An untransformed node shares its parent's matrix without a copy.
  b.bone = graphic::identity_matrix();
  EXPECT_EQ(b.compose(parent).transform, parent.transform);
}

// The shared identity splits into scale 1 and a rotation with w = 1. In the product the scaling
// applies first, so the translation comes back as 6 and not 18. A matrix flattened to zero scale
// cannot be split, and then just ok is checked.
TEST(DrawNodes, DecomposeOfTheSharedIdentityAndOfAFlatMatrix)
{
  draw::decomposition_t d = draw::decompose(untransformed(1));
  EXPECT_TRUE(d.ok);
  EXPECT_EQ(d.scale.x, 1.0f);
  EXPECT_EQ(d.rotation.w, 1.0f);

  draw_state_t s = untransformed(1);
  D3DXMATRIXA16 m = scaling(3.0f) * translation(5, 6);
  s.transform = matrix(m);
  d = draw::decompose(s);
  EXPECT_TRUE(d.ok);
  EXPECT_FLOAT_EQ(d.scale.x, 3.0f);
  EXPECT_FLOAT_EQ(d.translation.y, 6.0f);

  s.transform = matrix(scaling(0.0f));
  EXPECT_FALSE(draw::decompose(s).ok);
}

// The parent sorts its own children, so a draws before b although it was added later. Both write
// to the same seen_alpha, which ends up with the value from b, the last one drawn.
TEST(DrawNodes, ChildrenDrawUnderTheComposedState)
{
  struct child : draw::node_t {
    child(int32_t p, std::string n, std::string& l, double& a) : node_t(p, 0), name(n), log(l), alpha(a) {}
    void draw(const draw_state_t& s) override
    {
      log += name;
      alpha = s.alpha;
    }
    std::string name;
    std::string& log;
    double& alpha;
  };
  std::string log;
  double seen_alpha = 0;
  auto parent = std::make_shared<draw::has_children_t>(0, 0.0f);
  parent->alpha = 0.5;
  auto b = std::make_shared<child>(2, "b", log, seen_alpha);
  auto a = std::make_shared<child>(1, "a", log, seen_alpha);
  parent->add(b);
  parent->add(a);
  draw::container_t top;
  top.add(parent);
  top.draw_pass(untransformed(1));
  EXPECT_EQ(log, "ab");
  EXPECT_DOUBLE_EQ(seen_alpha, 0.5);
}

// A position is read once and kept until update asks for a fresh one. Pixels are reported by their
// centres, 100 as 100.5, and change_counter goes up just when a read finds a different place.
TEST(CursorPart, ReadsThePointerOnlyWhenRefreshedAndCountsMoves)
{
  input_info::client_point_t pointer{100, 200};
  pointer_stand_in system_pointer{pointer};
  const scoped_install<input_info::system_pointer_t> installed(input_info::system_pointer(), system_pointer);
  main_window::game_area.rect = RECT{0, 0, 1280, 720};
  input_info::input_inf_t info;
  // Later counts are compared with this one, so the starting value does not matter.
  const uint32_t changes = info.change_counter;

  input_info::bring_up_to_date(info.cursor);
  EXPECT_EQ(info.cursor.x, 100.5f);
  EXPECT_EQ(info.cursor.y, 200.5f);
  EXPECT_TRUE(info.cursor.inside);
  EXPECT_EQ(info.change_counter, changes + 1);

  // The right edge does not belong to the area: 1279 is the last column inside, and 1280 is
  // already outside.
  pointer = {1280, 5};
  input_info::bring_up_to_date(info.cursor);  // not refreshed since: no read
  EXPECT_EQ(info.cursor.x, 100.5f);
  info.update();
  input_info::bring_up_to_date(info.cursor);
  EXPECT_EQ(info.cursor.x, 1280.5f);
  EXPECT_FALSE(info.cursor.inside);
  EXPECT_EQ(info.change_counter, changes + 2);

  input_info::update_cursor(info.cursor);  // the same place changes nothing
  EXPECT_EQ(info.change_counter, changes + 2);
}
