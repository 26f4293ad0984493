// The places a present copies to a window whose back buffer holds the
// picture of a few presents ago: everything changed since, or all when that
// is not known.
#include <gtest/gtest.h>

#include <vector>

#include "platform/back_buffer_changes.h"

namespace {

back_buffer_change places(std::vector<RECT> rects) { return back_buffer_change{false, std::move(rects)}; }

}  // namespace

TEST(BackBufferChanges, CopiesWhatChangedSinceThePictureTheWindowHolds)
{
  back_buffer_changes recent;
  recent.add(places({{0, 0, 10, 10}}));        // three presents ago
  recent.add(back_buffer_change{});            // two: all of it
  recent.add(places({{100, 100, 110, 110}}));  // the last
  const back_buffer_change now = places({{105, 50, 120, 105}, {300, 0, 310, 10}});
  struct Case {
    int age;
    bool known;
    std::vector<RECT> expected;
  };
  const Case cases[] = {
      {0, false, {}},                                       // the driver does not say
      {1, true, {{105, 50, 120, 105}, {300, 0, 310, 10}}},  // holds the last picture
      // Overlapping places cut apart, not joined into the box around both.
      {2, true, {{105, 50, 120, 105}, {300, 0, 310, 10}, {100, 105, 110, 110}, {100, 100, 105, 105}}},
      {3, false, {}},  // one of them changed everything
      {5, false, {}},  // older than what is kept
  };
  for (const Case& c : cases) {
    std::vector<RECT> got;
    ASSERT_EQ(recent.since(now, c.age, got), c.known) << "age " << c.age;
    if (!c.known) continue;
    ASSERT_EQ(got.size(), c.expected.size()) << "age " << c.age;
    for (size_t i = 0; i < got.size(); ++i)
      EXPECT_TRUE(got[i].left == c.expected[i].left && got[i].top == c.expected[i].top &&
                  got[i].right == c.expected[i].right && got[i].bottom == c.expected[i].bottom)
          << "age " << c.age << " place " << i;
  }
  std::vector<RECT> got;
  EXPECT_FALSE(recent.since(back_buffer_change{}, 1, got)) << "a present that changed everything copies everything";
}

TEST(BackBufferChanges, KeepsTheLatestPresentsAsTheyComeOverTheOldest)
{
  back_buffer_changes recent;
  for (int i = 0; i < 5; ++i) recent.add(places({{i * 20, 0, i * 20 + 10, 10}}));  // the last: left 80
  const back_buffer_change now = places({{0, 100, 10, 110}});
  std::vector<RECT> got;
  ASSERT_TRUE(recent.since(now, 4, got));
  const LONG lefts[] = {0, 80, 60, 40};  // now, then newest first
  ASSERT_EQ(got.size(), 4u);
  for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i].left, lefts[i]) << "place " << i;
  EXPECT_FALSE(recent.since(now, 5, got)) << "the two oldest presents are no longer known";
}
