/*
 * Centres a list of the given width on a 1280-pixel screen, moves it 50 pixels left and gives it a
 * fixed top.
 */
#include "camp/lists/facility_list.h"

#include "foundation/numeric_helpers.h"

namespace tobiro::camp {
namespace {

constexpr float kScreenWidth = 1280.0f;
constexpr std::int32_t kListTop = 133;

}  // namespace

void place_facility_list(itemlike_plugin_t::position_t& position, std::int32_t width)
{
  // A width of 337 gives 421.5, a tie that goes to the even 422.
  position.x = static_cast<std::int32_t>(round_half_even((kScreenWidth - float(width)) * 0.5f - 50.0f));
  position.y = kListTop;
}

}  // namespace tobiro::camp
