/*
 * Checks which pointer shape the core stack chooses and which core answers for the pointer's
 * position. The tests pass hand-made input records to update_cursor and read the result through
 * CurrentCursorShape. The stack is one shared object, so cores and cursor requests count in it
 * until the test releases them.
 */
#include "core_fixture.h"

#include "shell/cursor_shape.h"

using namespace tobiro;

namespace {

// A live record of the top core.
inputter::state_t live_on_top()
{
  inputter::state_t s;
  s.on_top = true;
  s.live = true;
  return s;
}

}  // namespace

// The move is measured as a distance, not per axis: (2, 3) gives 13, below the 16 that four pixels
// give. The last row moves far enough but ends at x = 2640, outside the 1280 wide viewport.
TEST_F(CoreFixture, ANewCoreHidesThePointerUntilItMovesFourPixelsInsideTheViewport)
{
  struct row {
    const char* name;
    int dx, dy;
    int32_t expect;
  } rows[] = {
      {"still", 0, 0, 0},           {"three pixels", 3, 0, 0},
      {"just under four", 2, 3, 0},  // squared distance 13
      {"four pixels", 0, 4, 1},     {"far outside the viewport", 2000, 0, 0},
  };
  for (const row& r : rows) {
    pointer = {640, 360};
    auto core = make_core();
    core::core_stack().update_cursor(live_on_top());
    EXPECT_EQ(CurrentCursorShape(), 0) << r.name;
    pointer = {640 + r.dx, 360 + r.dy};
    // Lets the next read of the pointer see the new position.
    core->input.update();
    core::core_stack().update_cursor(live_on_top());
    EXPECT_EQ(CurrentCursorShape(), r.expect) << r.name;
    EXPECT_EQ(core::core_stack().shown(), r.expect == 1) << r.name;
  }
}

TEST_F(CoreFixture, TheNewestLiveRequestDecidesTheShape)
{
  auto core = make_core();
  core::core_stack_t& stack = core::core_stack();
  auto older = stack.request_cursor(2);
  auto newer = stack.request_cursor(3);
  stack.update_cursor(live_on_top());
  EXPECT_EQ(CurrentCursorShape(), 3);
  // A request lasts as long as its token, so dropping the newer one brings the older shape back.
  newer.reset();
  stack.update_cursor(live_on_top());
  EXPECT_EQ(CurrentCursorShape(), 2);

  // Taken before the hide request, so the check below counts just the application that hiding
  // causes.
  const uint32_t immediate = ImmediateCursorApplications();
  auto hide = stack.request_cursor(0);
  EXPECT_FALSE(stack.shown());
  stack.update_cursor(live_on_top());
  EXPECT_EQ(CurrentCursorShape(), 0);
  EXPECT_EQ(ImmediateCursorApplications(), immediate + 1);
  hide.reset();
  older.reset();
  // With no request left and nothing shown, tracking starts again.
  stack.update_cursor(live_on_top());
  EXPECT_TRUE(stack.tracking());
  EXPECT_EQ(CurrentCursorShape(), 0);
}

TEST_F(CoreFixture, ARecordThatIsNotLiveShowsTheNormalPointerAndOneNotOnTopNothing)
{
  auto core = make_core();
  core::core_stack().update_cursor(live_on_top());
  ASSERT_EQ(CurrentCursorShape(), 0);
  inputter::state_t behind;
  core::core_stack().update_cursor(behind);
  EXPECT_EQ(CurrentCursorShape(), 0);
  inputter::state_t held;
  held.on_top = true;
  core::core_stack().update_cursor(held);
  EXPECT_EQ(CurrentCursorShape(), 1);
  EXPECT_FALSE(core::core_stack().shown());
}

TEST_F(CoreFixture, TheStackRaisesCoresAndAnswersThePointerFromTheTopLiveCore)
{
  core::core_stack_t& stack = core::core_stack();
  auto first = make_core();
  auto second = make_core();
  const std::size_t size = stack.size();
  EXPECT_TRUE(stack.raise(first.get()));
  EXPECT_EQ(stack.size(), size);
  EXPECT_FALSE(stack.raise(nullptr));

  pointer = {10, 20};
  first->input.update();
  // first was raised, so its input answers; pixel 10 is reported by its centre, 10.5.
  EXPECT_EQ(stack.cursor_position().x, 10.5f);
  second.reset();
  first.reset();
  pointer = {1290, 5};
  // With both cores gone the stack still answers, and 1290 lies beyond the 1280 wide area.
  const core::cursor_position_t p = stack.cursor_position();
  EXPECT_EQ(p.x, 1290.5f);
  EXPECT_FALSE(p.inside);
  EXPECT_EQ(stack.size(), 0u);
}
