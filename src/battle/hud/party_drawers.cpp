/*
 * Keeps the three panels in step with their values through a rolling counter. A setter clamps the
 * value and hands it to the roll, advance steps the roll on live frames, and when the step returns
 * true the number, or for DP the whole layout, is written again. MP pips are rebuilt at once from
 * the new value, while the DP bars follow the rolling one. The update_loss methods put loss_level
 * back on the parts whose alpha depends on it.
 */
#include "battle/hud/party_drawers.h"

#include <algorithm>
#include <cmath>

#include "foundation/log.h"
#include "game_data/bt_config.h"
#include "runtime/core.h"
#include "runtime/widget/image_box.h"
#include "runtime/widget/image_text.h"

namespace tobiro::Interface {
namespace {

constexpr std::int32_t kMpPriority = 0x7FFF800D;
constexpr double kFlashSeconds = 0.75;
// The pips that fit between the panel's place and the right edge of the
// 1280-wide screen; a larger maximum shows that many, its number the rest.
constexpr std::int32_t kShownPips = 81;
const D3DXVECTOR2 kDpBase{65.0f, 16.0f};
const D3DXVECTOR2 kDpRest{0.0f, 50.0f};
// The y equals that of kDpRest, so the panel slides in and out sideways only.
const D3DXVECTOR2 kDpAway{-300.0f, 50.0f};

// The offset is added to kDpBase; a bar and its three segments share the same place and scale,
// which keeps them aligned.
struct bar_place_t {
  D3DXVECTOR2 offset;
  float scale;
};
// By the top bar's index, the place of each bar.
constexpr bar_place_t kBarPlaces[3][3] = {
    {{{0, 0}, 1.0f}, {{0, 0}, 1.0f}, {{0, 0}, 1.0f}},
    {{{13, 4}, 0.9f}, {{-1, -2}, 1.0f}, {{0, 0}, 1.0f}},
    {{{26, 6}, 0.8f}, {{12, 1}, 0.9f}, {{-2, -5}, 1.0f}},
};

// The result divides in dp_drawer_t::layout, so a configured value of zero or less is logged and
// replaced by 100.
std::int32_t percent_divisor()
{
  const std::int32_t divisor = data::bt_config_int_or(data::config_dp_percent_divisor, 100);
  if (divisor > 0) return divisor;
  debug_log("btConfig: error: entry %d (DP percent divisor) is %d; 100 is used", data::config_dp_percent_divisor,
            divisor);
  return 100;
}

// A pip image that grows and fades where MP was spent, then goes.
class flasher_t : public advancer::node_t, public suicider::node_t {
 public:
  flasher_t(mp_drawer_t& panel, std::int32_t pip)
      : image(std::make_shared<widget::image_box_t>(1004, mp_drawer_t::pip_position(pip), 1.0, 1.0f))
  {
    image->priority = 3;
    panel.add(image);
  }

  void advance(const inputter::state_t& state) override
  {
    if (!state.live) return;
    elapsed += state.dt;
    // Checked before drawing, so the ratio below stays under 1 and the alpha above 0.
    if (elapsed >= kFlashSeconds) {
      suicide();
      return;
    }
    // The square root makes the start fast: at 0.1875 s the ratio is 0.25, so c is 0.5, the scale
    // 2.5 and the alpha 0.5.
    const double c = std::sqrt(elapsed / kFlashSeconds);
    image->set_scale({float(1.0 + 3.0 * c), float(1.0 + 3.0 * c)});
    image->set_alpha(1.0 - c);
  }

  double elapsed = 0.0;
  std::shared_ptr<widget::image_box_t> image;
};

}  // namespace

mp_drawer_t::mp_drawer_t(const std::shared_ptr<mp_drawer_t>& self, core::core_t& owner, std::int32_t current,
                         std::int32_t maximum, bool show)
    : widgets_drawer_t(self, owner, {280.0f, 10.0f}, kMpPriority)
{
  owner.advancers.add(self);
  background = layered(std::make_shared<widget::image_box_t>(1101, D3DXVECTOR2{0.0f, 0.0f}, 1.0, 1.0f), 0);
  number = layered(std::make_shared<widget::image_text_t>(11, D3DXVECTOR2{82.0f, 23.0f}, loss_level, 1.0f), 2);
  number->set_align(0, 1);
  add(background);
  add(number);
  set_mp(current, maximum, true);
  // Without show the number is not written here; that is left to advance, once a roll step returns
  // true.
  if (show) number->set_number(to_int_saturated(roll.shown));
}

mp_drawer_t::~mp_drawer_t() = default;

// Pips form a zigzag: each pair takes 22 units, and the odd one sits 11 to the right and 12 down.
// Pip 5 lies at 109 + 44 + 11 = 164 across and 9 + 12 = 21 down.
D3DXVECTOR2 mp_drawer_t::pip_position(std::int32_t pip)
{
  return {float(109 + 22 * (pip / 2) + 11 * (pip % 2)), float(9 + 12 * (pip % 2))};
}

void mp_drawer_t::set_mp(std::int32_t current, std::int32_t maximum, bool immediate)
{
  // A negative maximum becomes 0 first, because std::clamp needs its upper bound not to be below
  // the lower. A current of 30 with a maximum of 20 gives 20.
  const std::int32_t m = std::max(maximum, 0);
  const std::int32_t c = std::clamp(current, 0, m);
  const bool changed = c != mp || m != max_mp;
  mp = c;
  max_mp = m;
  roll.set(c, immediate);
  // Rebuilding makes new images for the whole row, so an unchanged pair skips it. From the initial
  // 0 of 0, a maximum of 0 correctly leaves the row empty.
  if (changed) build_pips();
}

void mp_drawer_t::build_pips()
{
  pips.clear();
  const std::int32_t shown = std::min(max_mp, kShownPips);
  pips.reserve(std::size_t(shown));
  // With 3 MP of 5, pips 0 to 2 take image 1004 and pips 3 and 4 take image 1003.
  for (std::int32_t a = 0; a < shown; ++a) {
    auto pip =
        layered(std::make_shared<widget::image_box_t>(a < mp ? 1004 : 1003, pip_position(a), loss_level, 1.0f), 1);
    add(pip);
    pips.push_back(std::move(pip));
  }
}

void mp_drawer_t::mp_flash(std::int32_t pip, core::core_t& owner)
{
  auto flasher = std::make_shared<flasher_t>(*this, pip);
  owner.advancers.add(flasher);
  suicider::own(owner.owned, flasher);
}

// Flashing pips are not in the list, so they keep the alpha of their own fade.
void mp_drawer_t::update_loss()
{
  number->set_alpha(loss_level);
  for (const auto& pip : pips) pip->set_alpha(loss_level);
}

void mp_drawer_t::advance(const inputter::state_t& state)
{
  if (state.live && roll.step(state.dt)) number->set_number(to_int_saturated(roll.shown));
}

tp_drawer_t::tp_drawer_t(const std::shared_ptr<tp_drawer_t>& self, core::core_t& owner, std::int32_t current,
                         std::int32_t maximum, bool show)
    : widgets_drawer_t(self, owner, {1280.0f, 0.0f}, kPanelPriority)
{
  owner.advancers.add(self);
  background = layered(std::make_shared<widget::image_box_t>(1103, D3DXVECTOR2{0.0f, 0.0f}, show ? 1.0 : 0.0, 1.0f), 0);
  number =
      layered(std::make_shared<widget::image_text_t>(5, D3DXVECTOR2{-38.0f, 24.0f}, show ? loss_level : 0.0, 1.0f), 1);
  number->set_align(1, 1);
  add(background);
  add(number);
  set_tp(current, maximum, true);
  number->set_number(to_int_saturated(roll.shown));
}

tp_drawer_t::~tp_drawer_t() = default;

void tp_drawer_t::set_tp(std::int32_t current, std::int32_t maximum, bool immediate)
{
  const std::int32_t value = std::clamp(current, 0, std::max(maximum, 0));
  // Compared before the roll takes the new value. A roll whose shown value is not a number also
  // counts as changed, even if the target is the same. Only a change makes the panel visible;
  // repeating a value leaves the alphas alone.
  const bool changed = value != roll.target || std::isnan(roll.shown);
  roll.set(value, immediate);
  if (changed) {
    background->set_alpha(1.0);
    number->set_alpha(loss_level);
  }
}

void tp_drawer_t::update_loss() { number->set_alpha(loss_level); }

void tp_drawer_t::advance(const inputter::state_t& state)
{
  if (state.live && roll.step(state.dt)) number->set_number(to_int_saturated(roll.shown));
}

dp_drawer_t::dp_drawer_t(const std::shared_ptr<dp_drawer_t>& self, core::core_t& owner, double loss)
    : movable_widgets_drawer_t(self, owner, kDpAway), percent_divisor_(percent_divisor())
{
  loss_level = loss;
  background = layered(std::make_shared<widget::image_box_t>(1107, D3DXVECTOR2{0.0f, 0.0f}, 1.0, 1.0f), 0);
  add(background);
  for (std::size_t j = 0; j < bars.size(); ++j) {
    // Bar j takes layer 1 + 2j and its segments 2 + 2j, so the bars and their fillings interleave,
    // and the number at 7 comes after them all.
    bars[j] = layered(std::make_shared<widget::image_box_t>(1202, kDpBase, loss_level, 1.0f), 1 + 2 * std::int32_t(j));
    add(bars[j]);
  }
  for (std::size_t k = 0; k < segments.size(); ++k) {
    // Each segment covers 11 points: segment 4 gets the range 33 * 4 / 3 = 44 to 55 and belongs to
    // bar 1.
    const std::int32_t low = std::int32_t(k) * kCapacity / 3;
    const std::int32_t high = (std::int32_t(k) + 1) * kCapacity / 3;
    segments[k] = layered(
        std::make_shared<widget::image_gauge_t>(1203 + std::int32_t(k), widget::right, kDpBase, 1.0f, loss_level),
        2 + 2 * std::int32_t(k / 3));
    segments[k]->set_range(low, high);
    add(segments[k]);
  }
  number = layered(std::make_shared<widget::image_text_t>(2, D3DXVECTOR2{100.0f, 10.0f}, loss_level, 0.8f), 7);
  add(number);
  // The roll needs a value before the first layout, which reads its shown number.
  roll.set(0, true);
  layout();
}

dp_drawer_t::~dp_drawer_t() = default;

// Subtracting one keeps an exactly full bar from opening the next: 33 gives 0, 34 gives 1 and 99
// gives 2. At 0 the division truncates to 0, so one bar remains.
std::int32_t dp_drawer_t::top_bar() const { return std::clamp((to_int_saturated(roll.shown) - 1) / kCapacity, 0, 2); }

void dp_drawer_t::layout()
{
  const std::int32_t shown = to_int_saturated(roll.shown);
  const std::int32_t n = top_bar();
  for (std::int32_t j = 0; j < 3; ++j) {
    const bar_place_t& place = kBarPlaces[n][j];
    const D3DXVECTOR2 at{kDpBase.x + place.offset.x, kDpBase.y + place.offset.y};
    const double alpha = j > n ? 0.0 : loss_level;
    bars[j]->set_position(at).set_scale({place.scale, place.scale});
    bars[j]->set_alpha(alpha);
    for (std::int32_t s = 0; s < 3; ++s) {
      widget::image_gauge_t& segment = *segments[3 * j + s];
      segment.set_position(at).set_scale({place.scale, place.scale});
      segment.set_alpha(alpha);
      // Segments get the whole value, and the range set in the constructor decides each one's
      // share: at 40 the top bar is 1 and segment 3, from 33 to 44, holds the partly filled end.
      segment.set_value(shown);
    }
  }
  // Truncated, so 100 appears only when the divisor is reached: 33 with a divisor of 40 is 82.5
  // and reads 82.
  number->set_number(to_int_saturated(std::trunc(double(shown) * 100.0 / double(percent_divisor_))));
}

void dp_drawer_t::set_dp(std::int32_t value, bool immediate)
{
  if (roll.set(std::clamp(value, 0, kLimit), immediate)) layout();
}

void dp_drawer_t::show(bool immediate)
{
  // The value is negative, so the countdown in advance leaves the panel shown until something
  // hides it.
  state = kShown;
  move_to(kDpRest, immediate, false);
}

void dp_drawer_t::hide(bool immediate)
{
  state = 0.0;
  move_to(kDpAway, immediate, true);
}

// A full layout is needed because bars above the top one must stay at alpha 0 whatever the loss
// level.
void dp_drawer_t::update_loss() { layout(); }

void dp_drawer_t::advance(const inputter::state_t& state_now)
{
  if (!state_now.live) return;
  if (state > 0.0) {
    state -= state_now.dt;
    // Hiding sets the state to 0, so this fires once, and the slide below already starts in the
    // same frame.
    if (state <= 0.0) hide(false);
  }
  if (roll.step(state_now.dt)) layout();
  slide(state_now.dt);
}

}  // namespace tobiro::Interface
