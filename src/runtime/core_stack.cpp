/*
 * Decides which pointer shape is shown, on behalf of the process on top. The newest live request
 * wins; without one, the pointer either waits hidden for a mouse movement or has its ordinary
 * shape. Requests and refreshes prepare the shared tracking record, and the update made in each
 * step acts on it. A start point of NaN in that record means that no movement is being waited for.
 */
#include "runtime/core_stack.h"

#include "runtime/cursor_part.h"
#include "shell/cursor_shape.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tobiro::core {
namespace {

constexpr float kNotTracking = std::numeric_limits<float>::quiet_NaN();

template <class T>
void drop_expired(std::vector<std::weak_ptr<T>>& v)
{
  std::erase_if(v, [](const std::weak_ptr<T>& w) { return w.expired(); });
}

}  // namespace

core_stack_t& core_stack()
{
  static core_stack_t stack;
  return stack;
}

bool core_stack_t::tracking() const { return tracking_ && !std::isnan(tracking_->track_x); }

bool core_stack_t::raise(core_t* core)
{
  if (!core) return false;
  // Dead entries go first, because a new core may have the address of a destroyed one and would
  // match its old entry.
  std::erase_if(cores_, [](const entry_t& e) { return e.input.expired(); });
  auto it = std::find_if(cores_.rbegin(), cores_.rend(), [core](const entry_t& e) { return e.core == core; });
  if (it == cores_.rend()) return false;
  // With A, B, C on the stack, raising B gives A, C, B; the others keep their order.
  std::rotate(std::prev(it.base()), it.base(), cores_.end());
  return true;
}

void core_stack_t::push(const core_t* core, std::weak_ptr<input_info::input_inf_t> input)
{
  cores_.push_back({core, std::move(input)});
}

cursor_position_t core_stack_t::cursor_position()
{
  while (!cores_.empty()) {
    if (std::shared_ptr<input_info::input_inf_t> top = cores_.back().input.lock()) {
      input_info::bring_up_to_date(top->cursor);
      return {top->cursor.x, top->cursor.y, top->cursor.inside};
    }
    cores_.pop_back();
  }
  // No live core is left, so the system is asked directly, with the same half-pixel offset that
  // the cursor records use.
  const input_info::client_point_t p = input_info::system_pointer()->position();
  return {float(p.x) + 0.5f, float(p.y) + 0.5f, input_info::in_viewport(p.x, p.y)};
}

std::shared_ptr<CSRTYPE> core_stack_t::request_cursor(CSRTYPE shape)
{
  if (tracking_) {
    drop_expired(tracking_->requests[0]);
  } else {
    // The NaN start point means that a request alone does not make the pointer wait for a
    // movement.
    tracking_ = std::make_unique<tracking_t>(tracking_t{{}, kNotTracking, kNotTracking});
  }
  auto request = std::make_shared<CSRTYPE>(shape);
  tracking_->requests[0].push_back(request);
  shown_ = shape != 0;
  return request;
}

void core_stack_t::refresh_cursor()
{
  if (tracking_) {
    for (auto it = tracking_->requests.begin(); it != tracking_->requests.end();) {
      auto& v = it->second;
      while (!v.empty() && v.back().expired()) v.pop_back();
      it = v.empty() ? tracking_->requests.erase(it) : std::next(it);
    }
  } else {
    tracking_ = std::make_unique<tracking_t>();
  }
  // With a request still listed, the start point stays as it was.
  if (tracking_->requests.empty()) {
    const cursor_position_t p = cursor_position();
    tracking_->track_x = p.x;
    tracking_->track_y = p.y;
  }
  shown_ = false;
}

void core_stack_t::show(CSRTYPE shape)
{
  shape_ = shape;
  SetCursorShape(shape);
}

void core_stack_t::update_cursor(const inputter::state_t& state)
{
  if (!state.on_top) return;
  if (!state.live) {
    // The start point follows the pointer while the record is not live, so movement made in that
    // time does not count later.
    if (tracking()) {
      const cursor_position_t p = cursor_position();
      tracking_->track_x = p.x;
      tracking_->track_y = p.y;
    }
    if (shape_ != 1) show(1);
    shown_ = false;
    return;
  }
  if (tracking_) {
    const cursor_position_t p = cursor_position();
    if (!tracking_->requests.empty()) {
      for (auto it = tracking_->requests.rbegin(); it != tracking_->requests.rend(); ++it) {
        auto& v = it->second;
        for (auto r = v.rbegin(); r != v.rend(); ++r) {
          const std::shared_ptr<CSRTYPE> live = r->lock();
          if (!live) continue;
          // Follows the pointer here too, so the wait starts afresh when the request ends.
          if (tracking()) {
            tracking_->track_x = p.x;
            tracking_->track_y = p.y;
          }
          const CSRTYPE shape = *live;
          if (shape == 0 && shape_ != 0) SetCursorShape(4);
          show(shape);
          shown_ = shape != 0;
          return;
        }
        v.clear();
      }
      tracking_->requests.clear();
      // All requests have expired. If the last one hid the pointer, it stays hidden until the
      // mouse moves.
      if (!shown_) refresh_cursor();
    }
    if (tracking()) {
      const float dx = p.x - tracking_->track_x, dy = p.y - tracking_->track_y;
      // Compares squares: a move of (3, 2) gives 13 and stays hidden, (3, 3) gives 18 and shows
      // the pointer.
      if (!p.inside || dx * dx + dy * dy < 16.0f) {
        if (shape_ != 0) SetCursorShape(4);
        show(0);
        shown_ = false;
      } else {
        tracking_->track_x = kNotTracking;
        show(1);
        shown_ = true;
      }
      return;
    }
    tracking_.reset();
  }
  show(1);
  shown_ = true;
}

}  // namespace tobiro::core
