/*
 * Draws one party member's shortcuts as lines of text in a balloon, leaving a gap for the slot
 * being registered. The constructor adds the box, the title and the nine other entries to the root
 * and holds them in keep_alive. slot_line builds the tenth line on demand and hands it to the
 * caller instead. Both take their heights from shortcut_viewer_line_y, so the preview falls
 * exactly into the gap.
 */
#include "camp/lists/shortcut_viewer.h"

#include "game_data/store/game_data_store.h"
#include "game_data/store/shortcut_entries.h"
#include "camp/viewers/description_basics.h"
#include "camp/lists/shortcut_registration.h"
#include "foundation/format.h"
#include "runtime/widget/balloon_box.h"
#include "runtime/widget/font_text.h"

namespace tobiro::camp {

namespace {

constexpr std::int32_t kPriority = 0x7FFF8014;
constexpr float kWidth = 240.0f;
constexpr float kHeight = 260.0f;
constexpr float kTextLeft = 16.0f;
constexpr std::int32_t kFontSize = 20;
constexpr std::int32_t kLeftTop = -1;  // lines hang from their top left corner
constexpr std::int32_t kTitleText = 197;
constexpr std::int32_t kEmptyText = 106;
// Older command ids of register and remove.
constexpr std::int32_t kRegisterAlias = 78;
constexpr std::int32_t kRemoveAlias = 79;
constexpr std::uint32_t kLineColour = 0xFF000000u;
constexpr std::uint32_t kSlotColour = 0xFFEB9358u;

// Every member but 20 reads row 0. The slot is not range-checked here, so callers pass 0 to 9; an
// unpacked id of 0 means the slot is empty.
std::u16string entry_name(std::int32_t member, std::int32_t slot)
{
  const data::shortcut_block_t& block = data::shortcut_section_get();
  const std::size_t row = member == 20 ? 1 : 0;
  const data::shortcut_key_t key = data::unpack_shortcut(block[row][static_cast<std::size_t>(slot)]);
  return key.id == 0 ? ui_text(kEmptyText) : name_text(key.id);
}

// Prints the key's number, not the index: slot 0 reads "1" and slot 9 reads "0", since (9 + 1) mod
// 10 is 0.
std::u16string line_text(std::int32_t slot, const std::u16string& name)
{
  return format_wide(u"%d %s", shortcut_number(slot), name.c_str());
}

}  // namespace

float shortcut_viewer_line_y(std::int32_t line) { return static_cast<float>(line * 24 + 20); }

shortcut_viewer_t::shortcut_viewer_t(const std::shared_ptr<shortcut_viewer_t>& self, system_t& system,
                                     std::int32_t member_, std::int32_t slot_, std::u16string candidate_, float x,
                                     float y)
    : base_viewer_t(self, system, kPriority), member(member_), slot(slot_), candidate(std::move(candidate_))
{
  place_root(x, y);
  auto box = std::make_shared<widget::balloon_box_t>(widget::rect_t{0.0f, 0.0f, kWidth, kHeight});
  root->add(box);
  keep_alive.push_back(std::move(box));
  const auto add_line = [this](std::int32_t line, std::u16string text) {
    auto widget = std::make_shared<widget::font_text_t>(kFontSize, D3DXVECTOR2{kTextLeft, shortcut_viewer_line_y(line)},
                                                        kLineColour, 1.0);
    widget->set_text(std::move(text));
    widget->set_align(kLeftTop, kLeftTop);
    root->add(widget);
    keep_alive.push_back(std::move(widget));
  };
  add_line(0, format_checked(ui_text(kTitleText), name_text(member)));
  for (std::int32_t entry = 0; entry < 10; ++entry)
    if (entry != slot) add_line(entry + 1, line_text(entry, entry_name(member, entry)));
}

std::shared_ptr<void> shortcut_viewer_t::slot_line(std::int32_t command)
{
  std::u16string name;
  std::uint32_t colour = kSlotColour;
  if (command == kRegisterAlias || command == kRegisterCommand)
    name = candidate;
  else if (command == kRemoveAlias || command == kRemoveCommand)
    name = ui_text(kEmptyText);
  else {
    // Any other command shows what the block holds now, read afresh on each call, and drops the
    // highlight colour set above.
    name = entry_name(member, slot);
    colour = kLineColour;
  }
  auto widget = std::make_shared<widget::font_text_t>(
      kFontSize, D3DXVECTOR2{kTextLeft, shortcut_viewer_line_y(slot + 1)}, colour, 1.0);
  widget->set_text(line_text(slot, name));
  widget->set_align(kLeftTop, kLeftTop);
  // Not stored in keep_alive, so the returned pointer decides how long the preview stays; a caller
  // that ignores it loses the line.
  root->add(widget);
  return widget;
}

}  // namespace tobiro::camp
