/*
 * Checks choose_desktop_size against a table of screens, each with the modes on offer and the size
 * expected.
 */
#include "shell/desktop_size.h"

#include <gtest/gtest.h>

TEST(DesktopSize, ChoosesTheWholeScaleWithTheLeastSpill)
{
  struct row {
    display_size screen;
    std::vector<display_size> modes;
    display_size expected;
  };
  // The result need not be a listed mode: the second row expects 1280x720, which its list lacks.
  // The third passes over the screen's own 3840x2160 for 2560x1440.
  const row rows[] = {
      {{1920, 1080}, {{1280, 720}, {1600, 900}}, {1280, 720}},
      {{2560, 1440}, {{1920, 1080}, {2048, 1152}}, {1280, 720}},
      {{3840, 2160},
       {{1920, 1080}, {2048, 1536}, {2560, 1440}, {2560, 1600}, {2880, 1620}, {3200, 1800}, {3840, 2160}},
       {2560, 1440}},
      {{5120, 2880},
       {{2560, 1440}, {2560, 1600}, {2880, 1620}, {3200, 1800}, {3840, 2160}, {3840, 2400}, {4096, 2160}, {4096, 2304}},
       {3840, 2160}},
  };
  for (const row& r : rows) {
    const display_size chosen = choose_desktop_size(r.screen, r.modes);
    EXPECT_EQ(chosen, r.expected) << r.screen.width << "x" << r.screen.height << " gave " << chosen.width << "x"
                                  << chosen.height;
  }
}
