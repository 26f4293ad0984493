/*
 * Tests dialog fonts, fitting a control to its text, and the dialog timer table, with fakes in
 * place of windows and system timers. fake_control records the fonts it is sent and lets a test
 * set its density, text width and rectangle. fake_backend gives DialogTimers functions that count
 * into the global timers and read its clock, so a test moves time by setting timers.now.
 */
#include "shell/dialog_font.h"
#include "shell/dialog_timers.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class fake_control : public dialog_control {
 public:
  explicit fake_control(int dpi = 96) : dpi_(dpi) {}
  bool is_window() const override { return alive; }
  int vertical_dpi() const override { return dpi_; }
  LRESULT set_font(dialog_font* f) override
  {
    fonts.push_back(f);
    return 1;
  }
  bool measure_text(int& width) const override
  {
    // A negative text_width, the default, stands for a failed measurement.
    width = text_width;
    return text_width >= 0;
  }
  RECT rect() const override { return r; }
  void resize(int width, int height) override { r = RECT{r.left, r.top, r.left + width, r.top + height}; }

  bool alive = true;
  int text_width = -1;
  RECT r{5, 7, 25, 20};
  std::vector<dialog_font*> fonts;

 private:
  int dpi_;
};

FontDesc desc()
{
  FontDesc d{};
  d.font.lfFaceName[0] = u'A';
  return d;
}

TEST(DialogFont, HeightFollowsTheMonitorDensityTruncated)
{
  // The height is size times density over 96, rounded down: 14 at 120 is 17.5 and gives 17, 25 at
  // 168 is 43.75 and gives 43.
  struct row {
    int size, dpi, height;
  } rows[] = {{14, 96, 14}, {14, 144, 21}, {14, 120, 17}, {25, 168, 43}};
  for (const row& r : rows) EXPECT_EQ(dialog_font_height(r.size, r.dpi), r.height) << r.dpi;
}

TEST(DialogFont, ASecondControlSendsTheFirstBackToTheSystemFont)
{
  fake_control first, second(144);
  DialogFont holder;
  EXPECT_EQ(holder.Set(first, desc(), 14), 1);
  ASSERT_EQ(first.fonts.size(), 1u);
  ASSERT_NE(first.fonts[0], nullptr);
  EXPECT_EQ(holder.Set(second, desc(), 14), 1);
  ASSERT_EQ(first.fonts.size(), 2u);
  EXPECT_EQ(first.fonts[1], nullptr);
  ASSERT_EQ(second.fonts.size(), 1u);

  // A control that is gone gets nothing, and the one before is released.
  fake_control gone;
  gone.alive = false;
  EXPECT_EQ(holder.Set(gone, desc(), 14), 0);
  EXPECT_EQ(second.fonts.back(), nullptr);
  EXPECT_TRUE(gone.fonts.empty());
}

TEST(DialogFont, FitWidensToHeightPlusText)
{
  fake_control box;
  box.r = RECT{4, 9, 30, 22};
  EXPECT_FALSE(FitControlToText(box));
  box.text_width = 80;
  ASSERT_TRUE(FitControlToText(box));
  EXPECT_EQ(box.r.left, 4);
  EXPECT_EQ(box.r.top, 9);
  // The box is 22 - 9 = 13 high, so its new width is 13 + 80 = 93.
  EXPECT_EQ(box.r.right - box.r.left, 93);
  EXPECT_EQ(box.r.bottom - box.r.top, 13);
}

struct timer_log {
  int set = 0, killed = 0, refreshed = 0;
  double now = 0.0;
};
timer_log timers;

DialogTimers::backend fake_backend(bool can_set = true)
{
  // Counts and clock start again from zero with each backend made.
  timers = timer_log{};
  // An id of 0 stands for a timer that could not be set.
  if (!can_set)
    return {[](void*, DialogTimers::timer_procedure) -> uintptr_t { return 0; }, [](void*, uintptr_t) {},
            [] { return timers.now; }, [] {}};
  return {[](void*, DialogTimers::timer_procedure) -> uintptr_t { return uintptr_t(++timers.set); },
          [](void*, uintptr_t) { ++timers.killed; }, [] { return timers.now; }, [] { ++timers.refreshed; }};
}

TEST(DialogTimers, OneTimerPerWindowAndTheLastStopRecycles)
{
  DialogTimers table(fake_backend());
  int a = 0, b = 0;
  const uintptr_t id = table.Start(&a, DialogTimerTick);
  EXPECT_NE(id, 0u);
  EXPECT_EQ(table.Start(&a, DialogTimerTick), id);
  EXPECT_EQ(timers.set, 1);
  table.Start(&b, DialogTimerTick);

  // The tick at 1.0 refreshes, the one at 1.05 comes less than 0.1 s later and does not, and 1.2
  // is late enough again.
  timers.now = 1.0;
  table.Tick();
  timers.now = 1.05;
  table.Tick();
  EXPECT_EQ(timers.refreshed, 1);
  timers.now = 1.2;
  table.Tick();
  EXPECT_EQ(timers.refreshed, 2);

  table.Stop(&a);
  // b still has its timer, so stopping a refreshes nothing; a second stop of a finds no timer to
  // kill.
  EXPECT_EQ(timers.refreshed, 2);
  table.Stop(&a);
  EXPECT_EQ(timers.killed, 1);
  // Closing the last dialog recycles at once, though 0.1 s have not passed.
  table.Stop(&b);
  EXPECT_EQ(timers.refreshed, 3);
  EXPECT_EQ(table.size(), 0u);
}

TEST(DialogTimers, NoTimerWithoutTheToolkit)
{
  DialogTimers table(fake_backend(false));
  int a = 0;
  EXPECT_EQ(table.Start(&a, DialogTimerTick), 0u);
  // A timer that failed to start must leave no entry behind.
  EXPECT_EQ(table.size(), 0u);
}

}  // namespace
