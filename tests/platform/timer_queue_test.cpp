/*
 * Drives the timer queue by a clock that the tests move by hand, so that due times are exact and
 * nothing sleeps. Advance moves the clock and then pumps the queue, which runs the callbacks that
 * are due. A timer is named by an address and an id together. The last test receives a window's
 * timer ticks through the same pump.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/message_window.h"
#include "platform/timer_queue.h"

namespace {

class TimerQueueTest : public testing::Test {
 protected:
  void SetUp() override
  {
    SetTimerQueueClock([this] { return now_; });
  }
  // The clock reads this fixture's now_, so it must be taken away before the fixture is gone.
  void TearDown() override { SetTimerQueueClock(nullptr); }
  void Advance(std::uint64_t ms)
  {
    now_ += ms;
    PumpTimerQueue();
  }
  std::uint64_t now_ = 1000;
};

TEST_F(TimerQueueTest, TicksEachPeriodAndCoalescesLateTicks)
{
  int ticks = 0;
  int key = 0;
  SetQueuedTimer(&key, 7, 20, [&] { ++ticks; });
  Advance(19);
  EXPECT_EQ(ticks, 0);
  Advance(1);
  EXPECT_EQ(ticks, 1);
  // Five periods pass before this pump, yet they give one tick; the next is due 20 ms later.
  Advance(100);
  EXPECT_EQ(ticks, 2);
  Advance(20);
  EXPECT_EQ(ticks, 3);
  EXPECT_TRUE(KillQueuedTimer(&key, 7));
  Advance(100);
  EXPECT_EQ(ticks, 3);
  EXPECT_FALSE(KillQueuedTimer(&key, 7));
}

TEST_F(TimerQueueTest, CallbacksMayKillAndReplaceTimers)
{
  int key = 0;
  std::vector<int> order;
  // Both timers are due at 10. The first kills the second before it runs and replaces itself while
  // running; the replacement is due 50 ms later.
  SetQueuedTimer(&key, 1, 10, [&] {
    order.push_back(1);
    KillQueuedTimer(&key, 2);
    SetQueuedTimer(&key, 1, 50, [&] { order.push_back(10); });
  });
  SetQueuedTimer(&key, 2, 10, [&] { order.push_back(2); });
  Advance(10);
  Advance(10);
  Advance(40);
  EXPECT_EQ(order, (std::vector<int>{1, 10}));
  KillQueuedTimer(&key, 1);
}

std::vector<std::pair<UINT, WPARAM>> g_messages;

LRESULT RecordingProc(MessageWindow*, UINT message, WPARAM wparam, LPARAM)
{
  g_messages.emplace_back(message, wparam);
  return message == WM_USER ? 42 : 0;
}

LRESULT RefusingProc(MessageWindow*, UINT message, WPARAM, LPARAM) { return message == WM_CREATE ? -1 : 0; }

TEST_F(TimerQueueTest, MessageWindowDeliversMessagesAndTimerTicks)
{
  EXPECT_EQ(MessageWindow::Create("REFUSED", RefusingProc, nullptr), nullptr);
  g_messages.clear();
  MessageWindow* window = MessageWindow::Create("MUSIC", RecordingProc, nullptr);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->Send(WM_USER, 5, 0), 42);
  window->SetTimer(2, 50);
  Advance(50);
  MessageWindow::Destroy(window);
  Advance(50);
  const std::vector<std::pair<UINT, WPARAM>> expected = {{WM_CREATE, 0}, {WM_USER, 5}, {WM_TIMER, 2}, {WM_DESTROY, 0}};
  EXPECT_EQ(g_messages, expected);
}

}  // namespace
