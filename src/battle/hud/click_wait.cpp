/*
 * A click_wait_t registers itself with the core as an owned, input and advancing node, then waits
 * for a press, a failed filter or the end of its time. Each of these ends in suicide(), and
 * on_suicide decides whether the close callback runs. The help page is such a node with no filter
 * and a separate drawer for its table.
 */
#include "battle/hud/click_wait.h"

#include <limits>

#include "backends/input/di_application.h"
#include "runtime/core.h"
#include "runtime/ui_sound.h"

namespace tobiro::Interface {
namespace {

constexpr int kReturn = 0x0D, kPadAccept = 0xC3, kEscape = 0x1B, kBackspace = 0x08, kSpace = 0x20, kF2 = 0x71;

// True only on the frame a key goes down: bit 0x80 is set now and was clear in the previous state.
// A held key therefore does not count again, and without an input object nothing is pressed.
bool key_pressed(int key)
{
  return g_input && (g_input->keys[key] & 0x80) != 0 && (g_input->previous_keys[key] & 0x80) == 0;
}

bool mouse_pressed(int button)
{
  return g_input && (g_input->mouse.buttons[button] & 0x80) != 0 &&
         (g_input->previous_mouse.buttons[button] & 0x80) == 0;
}

// A pad button counts only while no trigger is held.
bool pad_pressed(int button)
{
  return g_input && (g_input->pad.js.rgbButtons[button] & 0x80) != 0 &&
         (g_input->previous_pad.js.rgbButtons[button] & 0x80) == 0 && DIApplication::GetTriggers() == 0;
}

}  // namespace

click_wait_t::click_wait_t(const std::shared_ptr<click_wait_t>& self, core::core_t& core_,
                           std::function<void()> on_close_, filter_t filter_, double time_left_)
    : core(&core_), on_close(std::move(on_close_)), filter(std::move(filter_)), time_left(time_left_)
{
  set_weak_this(self);
  inputter::node_t::order = kInputOrder;
  advancer::node_t::order = 0;
  suicider::own(core_.owned, self);
  core_.inputters.add(self);
  core_.advancers.add(self);
}

bool click_wait_t::is_decide() const
{
  return key_pressed(kReturn) || key_pressed(kPadAccept) || mouse_pressed(0) || pad_pressed(0) || pad_pressed(3);
}

bool click_wait_t::is_cancel() const
{
  return key_pressed(kEscape) || key_pressed(kBackspace) || key_pressed(kSpace) || mouse_pressed(1) || pad_pressed(1) ||
         pad_pressed(2);
}

void click_wait_t::advance(const inputter::state_t& state)
{
  // Time runs only on live frames, but the node closes only when on top. If the time ends while it
  // is covered, it closes on the first advance that finds it on top again.
  if (state.live) time_left -= state.dt;
  if (state.on_top && time_left <= 0.0) suicide();
}

void click_wait_t::input(inputter::state_t& state)
{
  // The callback must be cleared before suicide(), since on_suicide would otherwise call it. The
  // filter is tested before accept, so it can close the node even when presses are not accepted.
  if (filter && !filter(state)) {
    on_close = nullptr;
    suicide();
    return;
  }
  if (!state.accept) return;
  // Decide wins when both kinds are pressed in the same frame.
  const bool decide = is_decide();
  if (!decide && !is_cancel()) return;
  core->swallow_input();
  // The state is passed by reference, so clearing accept keeps this press from nodes that check
  // the flag after this one.
  state.accept = false;
  ui_sound::play(decide ? u"se001" : u"se002");
  if (decide) core->graveyard.push_back(shared_from_this());
  suicide();
}

void click_wait_t::on_suicide(bool all)
{
  if (all || !on_close) return;
  // The graveyard gets a strong pointer first, so that the node and the on_close function being
  // run survive if the callback drops other pointers to the node.
  core->graveyard.push_back(shared_from_this());
  on_close();
}

manual_t::drawer_t::drawer_t()
    : manual_draw_t(std::numeric_limits<float>::quiet_NaN(), 0.0), draw::node_t(kPriority, 1.0f)
{
}

// With the largest double as its time, the page does not close by timeout in practice.
manual_t::manual_t(const std::shared_ptr<manual_t>& self, core::core_t& core_, std::function<void()> on_close_)
    : click_wait_t(self, core_, std::move(on_close_), nullptr, std::numeric_limits<double>::max()),
      drawer(std::make_shared<drawer_t>())
{
  core_.draw_nodes.add(drawer);
}

// The base's input() calls this virtually, so F2 takes the whole decide path, including its sound.
bool manual_t::is_decide() const { return click_wait_t::is_decide() || key_pressed(kF2); }

std::shared_ptr<manual_t> make_manual(core::core_t& core, std::function<void()> on_close)
{
  return pre_shared::make<manual_t>(core, std::move(on_close));
}

}  // namespace tobiro::Interface
