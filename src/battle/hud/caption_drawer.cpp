/*
 * Keeps a stack of caption requests and shows the newest one whose keep object still lives. A
 * request lays its text out at once and starts the fade-in; advance then runs the states from
 * fading in through shown and fading out to idle. Band and text widgets are built by the first
 * layout and dropped on reaching idle, so each new showing builds them again. All of them hang
 * under one group, whose alpha carries the fade.
 */
#include "battle/hud/caption_drawer.h"

#include "runtime/core.h"
#include "runtime/widget/boxes.h"
#include "runtime/widget/font_text.h"

namespace tobiro::Interface {
namespace {

constexpr std::int32_t kCaptionPriority = 0x7FFF800A;
constexpr std::uint32_t kBandColour = 0xC8001040u;
constexpr std::uint32_t kBandEdge = 0x00001040u;
constexpr std::int32_t kLineSize = 25;
constexpr float kBaseline = 27.75f;
constexpr std::int32_t kOutline = 2;
constexpr std::int32_t kIconImage = 1013;
constexpr std::uint32_t kIconFlag = 0x800u;

std::u16string_view view_of(const caption_text_t& text)
{
  // An absent text reads as an empty one, so both compare equal in drop_item and both clear a line
  // in layout.
  return text ? std::u16string_view(*text) : std::u16string_view();
}

}  // namespace

caption_drawer_t::caption_drawer_t(const std::shared_ptr<caption_drawer_t>& self, core::core_t& owner, bool is_wide)
    : widgets_drawer_t(self, owner, {640.0f, 42.0f}, kCaptionPriority),
      group(std::make_shared<draw::has_children_t>(0, 0.0f)),
      wide(is_wide)
{
  group->alpha = 0.0;
  add(group);
  owner.advancers.add(self);
}

caption_drawer_t::~caption_drawer_t() = default;

void caption_drawer_t::request(caption_item_t item)
{
  // The copy is needed because the item is moved into the list before layout reads its texts.
  if (!item.texts[0] && !item.texts[1]) return;
  const std::array<caption_text_t, 2> texts = item.texts;
  const bool vanishes_at_once = item.wide;
  items.push_back(std::move(item));
  // A request during a fade-out turns it round from the current alpha, so the caption does not
  // jump back to transparent. While already shown, only the text changes.
  if (state == idle || state == fading_out) state = fading_in;
  layout(texts, vanishes_at_once);
  // With alpha already at 1, the next live frame passes straight through the fade-in to shown.
  if (wide) group->alpha = 1.0;
}

void caption_drawer_t::drop_item(const caption_text_t& text)
{
  // Nothing is erased here. A reset weak pointer counts as expired, so advance removes the item
  // once it is the last in the list.
  for (caption_item_t& item : items)
    if (!item.texts[1] && view_of(item.texts[0]) == view_of(text)) item.keep.reset();
}

void caption_drawer_t::layout(const std::array<caption_text_t, 2>& texts, bool vanishes_at_once)
{
  // The two halves meet at x 0 and mirror each other. The last argument is 175 for the narrow band
  // and 448 for the wide one.
  const float w = wide ? 640.0f : 250.0f;
  if (!band[0]) {
    band[0] = std::make_shared<widget::gradation_box_t>(widget::rect_t{-w, 0.0f, 0.0f, 37.0f}, widget::left,
                                                        kBandColour, kBandEdge, 1.0, 0.7f * w);
    band[1] = std::make_shared<widget::gradation_box_t>(widget::rect_t{0.0f, 0.0f, w, 37.0f}, widget::right,
                                                        kBandColour, kBandEdge, 1.0, 0.7f * w);
    for (const auto& half : band) group->add(half);
  }
  if (!lines[0]) {
    lines[0] = std::make_shared<widget::font_text_t>(kLineSize, D3DXVECTOR2{0.0f, kBaseline}, 0xFFFFFFFFu, 1.0);
    lines[0]->priority = 1;
    lines[0]->set_align(0, 1);
    lines[0]->effect_kind = kOutline;
    group->add(lines[0]);
  }
  lines[0]->set_text(std::u16string(view_of(texts[0])));
  if (wide) {
    if (!lines[1]) {
      // Integer arithmetic gives the second line a size of 25 * 3 / 4 = 18.
      lines[1] =
          std::make_shared<widget::font_text_t>(kLineSize * 3 / 4, D3DXVECTOR2{448.0f, kBaseline}, 0xFFFFFFFFu, 1.0);
      lines[1]->priority = 1;
      lines[1]->set_align(1, 1);
      lines[1]->effect_kind = kOutline;
      lines[1]->user_icons = widget::make_user_icon(kIconImage);
      lines[1]->format_flags |= kIconFlag;
      group->add(lines[1]);
    }
    lines[1]->set_text(std::u16string(view_of(texts[1])));
  } else {
    lines[1].reset();
  }
  vanish_at_once = vanishes_at_once;
}

void caption_drawer_t::advance(const inputter::state_t& frame)
{
  if (!frame.live) return;
  if (state == fading_in) {
    // Alpha changes by 2 per unit of dt, so a full fade takes 0.5. Expired requests are not looked
    // for until the fade-in has ended.
    group->alpha += 2.0 * frame.dt;
    if (group->alpha < 1.0) return;
    group->alpha = 1.0;
    state = shown;
  }
  // Only the end of the list is trimmed. An expired request under a live one stays until it
  // becomes the last, and then goes without being shown; an older live one below it comes back.
  if (state == shown) {
    while (!items.empty() && items.back().keep.expired()) items.pop_back();
    if (!items.empty()) {
      layout(items.back().texts, items.back().wide);
      return;
    }
    state = fading_out;
    // Alpha is zeroed now, and the next live frame goes through the fading_out branch to idle.
    if (vanish_at_once) group->alpha = 0.0;
    return;
  }
  if (state == fading_out) {
    group->alpha -= 2.0 * frame.dt;
    if (group->alpha > 0.0) return;
    group->alpha = 0.0;
    state = idle;
    band = {};
    lines = {};
  }
}

}  // namespace tobiro::Interface
