/*
 * Shows the latest battle lines at the bottom of the screen. A new line enters at the lowest row
 * and pushes the others up; a line whose life has run out drifts upward and fades once it passes
 * the top row. The list runs from the oldest, highest line to the newest, and advance relies on
 * that order to stack them. The log removes itself when no line is left.
 */
#include "battle/hud/dynamic_log.h"

#include <algorithm>

#include "runtime/core.h"
#include "runtime/pre_shared.h"
#include "runtime/widget/boxes.h"
#include "runtime/widget/font_text.h"
#include "script/message/message_layers.h"

namespace tobiro::Interface {
namespace {

constexpr float kBackdropHeight = 144.0f;
constexpr float kBackdropMargin = 48.0f;
constexpr std::int32_t kFontSize = 20;
// These are changes of alpha per second, not durations: 5.0 takes a fifth of a second, 2.0 half a
// second.
constexpr double kFadeIn = 5.0, kFadeOut = 2.0, kHeldFade = 5.0;

// Row 5 lies at the bottom edge, and each smaller row is one row height further up.
float row_y(double row) { return float((row - 5.0) * dynamic_log_t::kRowHeight); }

void place(log_line_t& line, double row)
{
  if (row == line.row) return;
  line.row = row;
  line.text->set_position({0.0f, row_y(row)});
}

}  // namespace

dynamic_log_t::dynamic_log_t(const std::shared_ptr<dynamic_log_t>& self, core::core_t& core_)
    : draw::has_children_t(kPriority, 0.0f), core(&core_)
{
  auto bone_matrix = std::make_shared<D3DXMATRIXA16>();
  // The origin moves to the bottom edge of the screen, which is why the heights here are negative.
  D3DXMatrixTranslation(bone_matrix.get(), 0.0f, 720.0f, 0.0f);
  bone = bone_matrix;
  alpha = 0.0;
  backdrop = std::make_shared<widget::gradation_box_t>(widget::rect_t{0.0f, -kBackdropHeight, 1280.0f, 0.0f},
                                                       widget::up, 0x80000000u, 0x00000000u, 1.0, 24.0f);
  add(backdrop);
  suicider::own(core_.owned, self);
  core_.advancers.add(self);
  core_.draw_nodes.add(self);
}

void dynamic_log_t::add_line(const wstring_t& text, std::weak_ptr<void> keep)
{
  // Walking from the newest line up, each is pushed to at most row 4, 3, 2 and so on; lines at
  // rows 4 and 5 move to 3 and 4. A line already higher stays where it is.
  double bound = 5.0;
  for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
    bound -= 1.0;
    place(*it, std::min(it->row, bound));
    // A new line renews those still alive, but one that has begun to leave is not brought back.
    if (it->life > 0.0) it->life = kLife;
  }
  // The text of the line that leaves shows the new one: a burst of lines
  // makes no new widgets.
  std::shared_ptr<widget::font_text_t> shown;
  while (lines.size() > 4) {
    shown = std::move(lines.front().text);
    lines.pop_front();
  }
  if (shown) {
    // A reused text may be half faded and high up, so it is reset to the bottom, which matches the
    // row 5 stored below.
    shown->set_position({0.0f, 0.0f});
    shown->set_alpha(1.0);
  } else {
    shown = std::make_shared<widget::font_text_t>(kFontSize, D3DXVECTOR2{0.0f, 0.0f}, 0xFFFFFFFFu, 1.0);
    shown->set_align(-1, 2);
    add(shown);
  }
  shown->set_text(std::u16string(text.view()));
  lines.push_back({std::move(keep), kLife, 5.0, std::move(shown)});
}

// The log keeps only a weak reference, so it is hidden for as long as some caller holds the shared
// token.
std::shared_ptr<int> dynamic_log_t::hold()
{
  std::shared_ptr<int> token = hide.lock();
  if (!token) {
    token = std::make_shared<int>(0);
    hide = token;
  }
  return token;
}

void dynamic_log_t::advance(const inputter::state_t& state)
{
  if (!state.live) return;
  if (lines.empty()) {
    suicide();
    return;
  }
  const double dt = state.dt;
  const bool held = !hide.expired();
  // Lines do not age while the log is held, so they are still there when it shows again.
  if (dt > 0.0 && !held)
    for (log_line_t& line : lines) line.life -= dt;

  bool any_live = false;
  double slot = 0.0, below = 1.0, target = 0.0;
  float top = 0.0f;
  for (auto it = lines.begin(); it != lines.end();) {
    log_line_t& line = *it;
    // A living token keeps its line in place even after its life has run out.
    if (line.life > 0.0 || !line.keep.expired()) {
      slot += 1.0;
      below = line.row + 1.0;
      target = 1.0;
      any_live = true;
      top = std::min(top, row_y(line.row));
      ++it;
      continue;
    }
    // An expired line rises one row per second, but never past the lines above it: it stops one
    // row below the last live line, or at its own place from the top if none is live.
    place(line, std::max(any_live ? below : slot, line.row - dt));
    float offset = 0.0f;
    if (line.row >= 1.0) {
      target = 1.0;
    } else {
      const double a = std::min(1.0, line.text->alpha() - dt);
      if (a <= 0.0) {
        it = lines.erase(it);
        continue;
      }
      line.text->set_alpha(a);
      // The whole log stays opaque until its last line is half faded: a line at 0.5 still gives 1,
      // one at 0.25 gives 0.5.
      target = std::max(target, std::min(1.0, 2.0 * a));
      // The top edge sinks as the line fades, so the backdrop shrinks smoothly instead of jumping
      // when the line goes.
      offset = float((1.0 - a) * kRowHeight);
    }
    slot += 1.0;
    top = std::min(top, row_y(line.row) + offset);
    if (any_live) below += 1.0;
    ++it;
  }
  if (lines.empty()) {
    suicide();
    return;
  }
  // Alpha moves toward the target without overshooting it; a held log fades to zero whatever the
  // target.
  if (!held)
    alpha = alpha < target ? std::min(target, alpha + kFadeIn * dt) : std::max(target, alpha - kFadeOut * dt);
  else if (alpha > 0.0)
    alpha = std::max(0.0, alpha - kHeldFade * dt);
  backdrop->set_rect({0.0f, std::min(-kBackdropHeight, top - kBackdropMargin), 1280.0f, 0.0f});
}

void dynamic_log_t::draw_bone(const draw::draw_state_t& child, const draw::draw_state_t& parent)
{
  // Nothing is drawn while the message window is ready, yet the lines go on ageing in advance.
  if (!IsMessageWindowReady()) has_children_t::draw_bone(child, parent);
}

std::shared_ptr<dynamic_log_t> make_dynamic_log(core::core_t& core) { return pre_shared::make<dynamic_log_t>(core); }

}  // namespace tobiro::Interface
