/*
 * Draws a balloon with a title and one party member's ten shortcuts, leaving a gap at the slot
 * being registered. The constructor builds the box and the nine fixed lines and holds them in
 * keep_alive for the viewer's lifetime. The gap is filled by slot_line, which gives its caller a
 * line for the command in question; that line lasts as long as the caller keeps the handle.
 */
#include "camp/shortcut_viewer.h"

#include <string>

#include "battle/data/store/game_data_store.h"
#include "camp/description_basics.h"
#include "camp/shortcut_registration.h"
#include "foundation/format.h"
#include "runtime/widget/balloon_box.h"
#include "runtime/widget/font_text.h"

namespace tobiro::camp {
namespace {

constexpr std::int32_t kPriority = 0x7FFF8014;
constexpr std::int32_t kFontSize = 20;
constexpr std::int32_t kEmptyText = 106;
constexpr std::int32_t kTitleText = 197;
constexpr std::uint32_t kLineColour = 0xFF000000u;
constexpr std::uint32_t kPreviewColour = 0xFFEB9358u;
constexpr float kTextLeft = 16.0f;
// Line 0 is the title and lines 1 to 10 the entries; the box reaches from
// half a line above the first to half a line below the last.
constexpr float kBoxTop = 10.0f;
constexpr float kBoxCentre = kBoxTop + shortcut_viewer_t::kHeight / 2.0f;

float line_y(std::int32_t line) { return float(line * 24 + 20); }

// An id of 0 marks an empty shortcut.
std::u16string key_name(data::shortcut_key_t key) { return key.id == 0 ? ui_text(kEmptyText) : name_text(key.id); }

std::u16string entry_line(std::int32_t index, data::shortcut_key_t key)
{
  return format_wide(u"%d %s", shortcut_number(index), key_name(key).c_str());
}

// The caller must store the returned pointer: adding the label to the root does not by itself keep
// it shown.
std::shared_ptr<widget::font_text_t> add_line(draw::has_children_t& root, std::int32_t line, std::u16string text,
                                              std::uint32_t colour)
{
  auto label = std::make_shared<widget::font_text_t>(kFontSize, D3DXVECTOR2{kTextLeft, line_y(line)}, colour, 1.0);
  label->set_text(std::move(text));
  label->set_align(-1, 0);
  root.add(label);
  return label;
}

data::shortcut_key_t entry_of(std::int32_t member, std::int32_t index)
{
  const data::shortcut_block_t& block = data::shortcut_section_get();
  // Member 20 reads the second set of the block, any other member the first.
  return data::unpack_shortcut(block[member == 20 ? 1 : 0][static_cast<std::size_t>(index)]);
}

}  // namespace

shortcut_viewer_t::shortcut_viewer_t(const std::shared_ptr<shortcut_viewer_t>& self, system_t& system,
                                     std::int32_t member_, std::int32_t slot_, data::shortcut_key_t candidate_,
                                     float left, float centre_y)
    : base_viewer_t(self, system, kPriority), member(member_), slot(slot_), candidate(candidate_)
{
  place_root(left, centre_y - kBoxCentre);
  auto box = std::make_shared<widget::balloon_box_t>(widget::rect_t{0.0f, kBoxTop, kWidth, kBoxTop + kHeight});
  root->add(box);
  // The box is moved away here, so it must already have been added to the root.
  keep_alive.push_back(std::move(box));
  keep_alive.push_back(add_line(*root, 0, format_checked(ui_text(kTitleText), name_text(member)), kLineColour));
  for (std::int32_t i = 0; i < 10; ++i)
    if (i != slot) keep_alive.push_back(add_line(*root, i + 1, entry_line(i, entry_of(member, i)), kLineColour));
}

std::shared_ptr<void> shortcut_viewer_t::slot_line(std::int32_t command)
{
  // The stored entry is read on each call, so a change made since the viewer opened shows in the
  // next line.
  data::shortcut_key_t shown = entry_of(member, slot);
  std::uint32_t colour = kLineColour;
  if (command == 78 || command == kRegisterCommand) {
    shown = candidate;
    colour = kPreviewColour;
  } else if (command == 79 || command == kRemoveCommand) {
    shown = {};
    colour = kPreviewColour;
  }
  // Uses the same line formula as the constructor, so the text lands exactly in the gap.
  return add_line(*root, slot + 1, entry_line(slot, shown), colour);
}

}  // namespace tobiro::camp
