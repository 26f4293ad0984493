/*
 * Draws the balloon and lets callers steer it through tokens: an effect lasts while its token is
 * held and ends when the last holder drops it. Contents form a stack in which the newest live one
 * is drawn, and releasing it uncovers the one below. advance() fades the box, notices a new top
 * content by its generation and rebuilds the widgets one live step later. Tokens refer to the
 * viewer or its box weakly, so they may outlive it. Positions are given in units of half the font
 * size across and quarter lines down.
 */
#include "camp/viewers/balloon_viewer.h"

#include <algorithm>
#include <cmath>

#include "game_data/bt_config.h"
#include "camp/viewers/balloon_lines.h"
#include "camp/camp_system.h"
#include "camp/balloon_viewer_maker.h"
#include "camp/io.h"
#include "foundation/numeric_helpers.h"
#include "runtime/widget/balloon_box.h"
#include "runtime/widget/font_text.h"
#include "runtime/widget/line_segment.h"
#include "shell/main_window.h"

namespace tobiro::camp {
namespace {

constexpr std::int32_t kPriority = 0x7FFF8010;
constexpr std::int32_t kOrder = 0x7FFFFFFB;
constexpr std::int32_t kDefaultIcons = 1013;
constexpr std::int32_t kFontSize = 20;
constexpr std::uint32_t kGreyIcons = 0x00000800u;
constexpr std::uint32_t kTurnedLetters = 0x02000000u;
constexpr double kFadePerSecond = 2.0;
// Counted down in advance(), starting in the very step that notices the change.
constexpr std::int32_t kRebuildSteps = 2;

// A quarter line is 7 pixels; line 0 lies at 16.25.
float line_y(std::int32_t line) { return float(line * 2800) / 100.0f * 0.25f + 20.0f - 3.75f; }
// One unit is 10 pixels, half the font size: x = 3 lies at 30.
float unit_x(double x) { return float(x * 20.0 * 0.5); }

}  // namespace

// Held by those who want the balloon visible; the last release hides it at once, without a fade.
class balloon_viewer_t::show_t {
 public:
  explicit show_t(std::weak_ptr<balloon_viewer_t> v) : viewer(std::move(v)) {}
  ~show_t()
  {
    if (const auto v = viewer.lock()) v->root->alpha = 0.0;
  }
  std::weak_ptr<balloon_viewer_t> viewer;
};

// One request for a sheer box. When the destructor runs, the weak references to the token have
// already expired, so update_sheer() no longer counts it and falls back to an earlier request.
class balloon_viewer_t::sheer_t {
 public:
  sheer_t(std::weak_ptr<balloon_viewer_t> v, double a) : viewer(std::move(v)), alpha(a) {}
  ~sheer_t()
  {
    if (const auto v = viewer.lock()) v->update_sheer();
  }
  std::weak_ptr<balloon_viewer_t> viewer;
  double alpha;
};

// Keeps the box blurred. All live requests share one of these, so the blur ends with the last of
// them.
class balloon_viewer_t::bokeh_t {
 public:
  explicit bokeh_t(std::weak_ptr<widget::balloon_box_t> b) : box(std::move(b)) {}
  ~bokeh_t()
  {
    if (const auto b = box.lock()) b->set_blur(false);
  }
  std::weak_ptr<widget::balloon_box_t> box;
};

balloon_viewer_t::balloon_viewer_t(const std::shared_ptr<balloon_viewer_t>& self, system_t& system)
    : base_viewer_t(self, system, kPriority), default_icons(widget::make_user_icon(kDefaultIcons))
{
  order = kOrder;
  // Read once; a viewer keeps the battle look, or goes without it, for its whole life.
  in_battle = system.io && system.io->in_battle();
  place_root(kBalloonLeft, kBalloonTop);
  // Hidden until someone asks for it to show.
  root->alpha = 0.0;
  // From here on the steps reach advance(), which does the fading and rebuilding.
  system.advancers.add(self);
  // Four window pixels inside the balloon's area on every side.
  const float inset = float(4.0 / main_window::game_area.scale);
  box = std::make_shared<widget::balloon_box_t>(
      widget::rect_t{inset, inset, kBalloonWidth - inset, kBalloonHeight - inset});
  root->add(box);
}

balloon_viewer_t::~balloon_viewer_t() = default;

double balloon_viewer_t::box_alpha() const { return box->alpha(); }

std::shared_ptr<balloon_viewer_t> balloon_viewer_t::shared_self() const
{
  return std::static_pointer_cast<balloon_viewer_t>(shared_from_this());
}

// Callers share one token while it lives, so a second call does not restart the display. A fresh
// token leaves the root at 0 until the next live step, which shows it with the box already at its
// target alpha.
std::shared_ptr<void> balloon_viewer_t::show()
{
  if (std::shared_ptr<show_t> live = show_token_.lock()) return live;
  auto token = std::make_shared<show_t>(std::static_pointer_cast<balloon_viewer_t>(weak_from_this().lock()));
  root->alpha = 0.0;
  just_shown_ = true;
  show_token_ = token;
  return token;
}

balloon_viewer_t::content_handle_t balloon_viewer_t::open_content()
{
  // This removes released contents anywhere in the stack, whereas advance() trims only the top.
  std::erase_if(contents_, [](const auto& entry) { return entry.second.token.expired(); });
  // 0 is skipped on wrap-around because a shown generation of 0 means that nothing is shown.
  if (++generation_counter_ == 0) generation_counter_ = 1;
  auto token = std::make_shared<int>(0);
  // The new content goes above the highest key: with keys 0 and 3 left it gets 4. A key can come
  // back after its content is gone, which is why changes are noticed by generation and not by key.
  const std::int32_t key = contents_.empty() ? 0 : contents_.rbegin()->first + 1;
  content_t& entry = contents_[key];
  entry.token = token;
  entry.generation = generation_counter_;
  // The pointer to the parts is good while the token is held, since an entry is erased once its
  // token has expired. Parts should be added right away: a later one does not change the
  // generation and so causes no rebuild.
  return {token, &entry.parts};
}

std::int32_t balloon_viewer_t::add_text(const content_handle_t& content, double x, std::int32_t line,
                                        std::int32_t align, std::u16string_view text, bool split, bool emphasis)
{
  // An empty handle adds nothing and leaves the line where it was.
  if (!content.parts) return line;
  const auto add = [&](std::u16string segment, std::int32_t at, std::int32_t advance) {
    auto part = std::make_shared<text_part_t>();
    part->x = x;
    part->line = at;
    part->align = align;
    part->text = std::move(segment);
    part->advance = advance;
    part->emphasis = emphasis;
    // The icon set on top of the stack is fixed now, not when the widget is made; without one the
    // viewer's default icons are used.
    if (!icon_stack.empty()) part->icons = icon_stack.back();
    content.parts->push_back(std::move(part));
  };
  if (!split) {
    add(std::u16string(text), line, 4);
    return line + 4;
  }
  for (balloon_line_t& segment : split_balloon_lines(text)) {
    add(std::move(segment.text), line, segment.advance);
    line += segment.advance;
  }
  return line;
}

std::int32_t balloon_viewer_t::add_left_text(const content_handle_t& content, double x, std::int32_t line,
                                             std::u16string_view text, bool split, bool emphasis)
{
  return add_text(content, x, line, -1, text, split, emphasis);
}

std::int32_t balloon_viewer_t::add_right_text(const content_handle_t& content, double x, std::int32_t line,
                                              std::u16string_view text, bool split)
{
  return add_text(content, x, line, 1, text, split, false);
}

void balloon_viewer_t::add_under_line(const content_handle_t& content, std::int32_t line, float width, double x1,
                                      double x2)
{
  // As with texts, an empty handle is ignored.
  if (!content.parts) return;
  auto part = std::make_shared<under_line_part_t>();
  part->x1 = x1;
  part->x2 = x2;
  part->line = line;
  part->width = width;
  content.parts->push_back(std::move(part));
}

std::shared_ptr<balloon_viewer_t::sheer_tokens_t> balloon_viewer_t::request_sheer(std::uint8_t k)
{
  auto tokens = std::make_shared<sheer_tokens_t>();
  // A live blur token is reused; only when there is none is the blur switched on.
  tokens->bokeh = bokeh_token_.lock();
  if (!tokens->bokeh) {
    tokens->bokeh = std::make_shared<bokeh_t>(box);
    box->set_blur(true);
    bokeh_token_ = tokens->bokeh;
  }
  const double wanted = data::bt_config_double_or(data::config_balloon_alpha_first + k, 0.5);
  while (!sheers_.empty() && sheers_.back().expired()) sheers_.pop_back();
  // Only the newest request is compared, because only it decides the alpha. With 0.5 below 0.8,
  // another request for 0.5 gets its own entry on top.
  if (!sheers_.empty()) {
    std::shared_ptr<sheer_t> newest = sheers_.back().lock();
    if (std::abs(newest->alpha - wanted) <= 0.01) tokens->sheer = newest;
  }
  if (!tokens->sheer) {
    tokens->sheer = std::make_shared<sheer_t>(shared_self(), wanted);
    sheers_.push_back(tokens->sheer);
  }
  update_sheer();
  return tokens;
}

void balloon_viewer_t::update_sheer()
{
  while (!sheers_.empty() && sheers_.back().expired()) sheers_.pop_back();
  // The newest live request wins, and without any the box is opaque. A released entry further down
  // stays in the list until those above it are gone, which does no harm as only the last one is
  // read.
  target_alpha_ = sheers_.empty() ? 1.0 : sheers_.back().lock()->alpha;
}

void balloon_viewer_t::advance(const inputter::state_t& state)
{
  // A step that is not live stops everything, including the rebuild countdown.
  if (!state.live) return;
  if (!show_token_.expired()) {
    if (just_shown_) {
      just_shown_ = false;
      root->alpha = 1.0;
      box->set_alpha(target_alpha_);
    } else if (box->alpha() != target_alpha_) {
      // At 2 per second, going from 1.0 to 0.5 takes a quarter of a second. The min and max stop
      // the last step at the target, so the alpha does not swing around it.
      const double step = kFadePerSecond * state.dt;
      const double a = box->alpha();
      box->set_alpha(a < target_alpha_ ? std::min(a + step, target_alpha_) : std::max(a - step, target_alpha_));
    }
  }
  while (!contents_.empty() && contents_.rbegin()->second.token.expired()) contents_.erase(std::prev(contents_.end()));
  // Running out of contents counts as a change too: the rebuild then makes no widgets and so
  // clears the old ones.
  if (contents_.empty()) {
    if (shown_generation_ != 0) {
      shown_generation_ = 0;
      countdown_ = kRebuildSteps;
    }
  } else if (contents_.rbegin()->second.generation != shown_generation_) {
    shown_generation_ = contents_.rbegin()->second.generation;
    countdown_ = kRebuildSteps;
  }
  // A change sets the count to 2, this line lowers it to 1 in the same step, and the next live
  // step rebuilds. Another change starts it again, so changes in successive steps end in a single
  // rebuild, with the old widgets kept until then.
  if (countdown_ > 0 && --countdown_ == 0) {
    std::vector<std::shared_ptr<void>> fresh;
    if (!contents_.empty())
      for (const std::shared_ptr<part_t>& part : contents_.rbegin()->second.parts)
        part->make_widget(*root, fresh, *this);
    // The new widgets are complete before the old ones are let go.
    widgets_ = std::move(fresh);
  }
}

void balloon_viewer_t::text_part_t::make_widget(draw::has_children_t& root, std::vector<std::shared_ptr<void>>& widgets,
                                                const balloon_viewer_t& viewer) const
{
  const D3DXVECTOR2 at{round_half_even(unit_x(x)), round_half_even(line_y(line))};
  auto text_widget = std::make_shared<widget::font_text_t>(kFontSize, at, colour, 1.0);
  text_widget->set_text(text);
  text_widget->set_align(align, 1);
  text_widget->user_icons = icons ? icons : viewer.default_icons;
  // Icons keep their own colours instead of the grey of the black text.
  text_widget->format_flags &= ~kGreyIcons;
  if (emphasis)
    text_widget->format_flags |= kTurnedLetters;
  else
    text_widget->format_flags &= ~kTurnedLetters;
  // In battle the letters get an extra effect in a colour of its own.
  if (viewer.in_battle) {
    text_widget->effect_kind = 3;
    text_widget->effect_colour = 0xFFF0F1DAu;
  }
  root.add(text_widget);
  widgets.push_back(std::move(text_widget));
}

void balloon_viewer_t::under_line_part_t::make_widget(draw::has_children_t& root,
                                                      std::vector<std::shared_ptr<void>>& widgets,
                                                      const balloon_viewer_t&) const
{
  const main_window::game_area_t& area = main_window::game_area;
  // The area's offset in window pixels is converted to game units and taken off the line's ends,
  // which the text above does not need. An area starting at 100 with a scale of 2 shifts them by
  // 50.
  const double offset_x = area.rect.left / area.scale, offset_y = area.rect.top / area.scale;
  const float left = float(std::nearbyint(double(unit_x(x1)) - offset_x));
  const float right = float(std::nearbyint(double(unit_x(x2)) - offset_x));
  const float y = float(std::nearbyint(double(line_y(line)) - offset_y + 4.0));
  // The thickness is multiplied by the scale: a width of 1 at scale 2 is passed as 2.
  auto segment = std::make_shared<widget::line_segment_t>(D3DXVECTOR2{left, y}, D3DXVECTOR2{right, y}, colour,
                                                          float(width * area.scale), 1.0);
  root.add(segment);
  widgets.push_back(std::move(segment));
}

void append_balloon_parts(system_t& system, std::vector<std::shared_ptr<void>>& parts, const balloon_entry_t& entry)
{
  if (entry.part) parts.push_back(entry.part);
  // The sheer tokens join the caller's parts, so the box stays sheer and blurred as long as those
  // parts are kept. The 1 picks the second of the configured alphas.
  if (entry.with_background && system.balloon_viewer) parts.push_back(system.balloon_viewer->request_sheer(1));
}

namespace {

class help_balloons final : public balloon_viewer_maker_t {
 public:
  std::shared_ptr<balloon_viewer_t> make(system_t& system) override
  {
    return pre_shared::make<balloon_viewer_t>(system);
  }
};

}  // namespace

// The maker is created on the first call and shared by later ones; callers get a reference and
// must not delete it.
balloon_viewer_maker_t& help_balloon_maker()
{
  static help_balloons maker;
  return maker;
}

}  // namespace tobiro::camp
