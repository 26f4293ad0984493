// The valet sheet in the barn's balloon, read back as pixels: each green
// label ends before the black number beside it begins.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "camp/camp_system.h"
#include "camp/facilities/facilities.h"
#include "camp/viewers/balloon_viewer.h"
#include "camp/viewers/valet_description.h"
#include "game_data/store/valet_growth.h"
#include "camp/valets/skills_world.h"
#include "support/offscreen_device.h"

using namespace tobiro;
using namespace tobiro::camp;
using namespace skills_world;

namespace {

bool green_ink(std::uint32_t argb)
{
  const int r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
  return g > r + 12 && g > b + 12;
}

bool black_ink(std::uint32_t argb)
{
  const int r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
  return r + g + b < 150 && !green_ink(argb);
}

class SheetLayout : public CampSkills {};

TEST_F(SheetLayout, NoLabelReachesIntoItsNumber)
{
  look_at_pixels();
  add_valet(fox, 2);
  // Wide numbers: a three-digit youriki and a full youkon count.
  data::set_valet_youriki(fox, 999);
  ASSERT_TRUE(run_camp(std::make_shared<barn_t>(std::nullopt)));
  frames(2);
  balloon_viewer_t& balloon = *running_system()->balloon_viewer;
  const std::shared_ptr<void> shown = balloon.show();
  const valet_description_t sheet = balloon.describe_valet_plain(fox);
  frames(6);
  const back_buffer_copy screen = picture();

  // The first line of the sheet on screen, and the spans from each label's
  // left edge to its number's right edge.
  const int top = 566, bottom = 592;
  struct span_t {
    const char* name;
    int left, right;
  };
  for (const span_t& span : {span_t{"youriki", 762, 861}, span_t{"youkon", 962, 1082}}) {
    SCOPED_TRACE(span.name);
    int label_end = -1, number_start = 1280;
    for (int y = top; y < bottom; ++y)
      for (int x = span.left; x <= span.right; ++x) {
        const std::uint32_t p = screen.pixel(x, y);
        if (green_ink(p)) label_end = std::max(label_end, x);
        if (black_ink(p)) number_start = std::min(number_start, x);
      }
    ASSERT_GE(label_end, span.left) << "the label shows";
    ASSERT_LT(number_start, 1280) << "the number shows";
    EXPECT_LT(label_end + 2, number_start);
  }
}

}  // namespace
