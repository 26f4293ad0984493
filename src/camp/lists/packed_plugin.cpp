/*
 * Shows one stored item list as pages of rows and keeps the page number between rebuilds.
 * build_rows works out the page range from the current list, asks make_row for each row and then
 * places the arrows, which need the new page count. turn_page changes the page first and then has
 * the host rebuild, so the same path draws the new page. Sorting changes the stored list itself,
 * not just the rows shown.
 */
#include "camp/lists/packed_plugin.h"

#include <algorithm>

#include "game_data/store/value_tables.h"
#include "camp/camp_system.h"
#include "camp/viewers/description_basics.h"
#include "camp/io.h"
#include "camp/lists/itemlike_menu.h"
#include "camp/lists/organize_items.h"
#include "foundation/format.h"
#include "menu_toolkit/list_menu.h"
#include "runtime/widget/menu.h"
#include "runtime/widget/menu_buttons.h"
#include "shell/settings.h"

namespace tobiro::camp {
namespace {

constexpr std::int32_t kOnePage = 199;
constexpr std::int32_t kSeveralPages = 200;
constexpr std::int32_t kLeftImages[3] = {1026, 1027, 1028};
constexpr std::int32_t kRightImages[3] = {1029, 1030, 1031};
constexpr std::int32_t kSortAutomatic = 3;

// Counts decimal digits for placing the arrows: 0 to 9 give 1, and 12 gives 2.
std::int32_t digits(std::int32_t n)
{
  std::int32_t count = 1;
  while (n >= 10) {
    n /= 10;
    ++count;
  }
  return count;
}

}  // namespace

packed_itemlike_plugin_t::packed_itemlike_plugin_t(system_t& system, data::item_section_t* list_)
    : itemlike_plugin_t(system), list(list_)
{
}

std::int32_t packed_itemlike_plugin_t::row_count()
{
  if (!paged_) return 15;
  // Outside battle with the organize row shown this is 10 + 1 + 1 - 0 = 12; in battle without that
  // row it is 10 + 1 + 0 - 1 = 10.
  return kPageRows + 1 + (in_battle() ? 0 : 1) - (organize_row_ ? 0 : 1);
}

maybe_text_t packed_itemlike_plugin_t::title_right()
{
  if (!paged_) return std::nullopt;
  // page_ counts from 0, the title from 1.
  return format_checked(ui_text(page_count_ == 1 ? kOnePage : kSeveralPages), page_ + 1, page_count_);
}

void packed_itemlike_plugin_t::build_rows(widget::menu::menu_t& menu, itemlike_menu_t& host)
{
  // Held weakly, because the host owns this plug-in and a strong pointer back would keep both
  // alive for good.
  host_ = std::static_pointer_cast<itemlike_menu_t>(host.weak_from_this().lock());
  const std::vector<data::item_t>& items = data::item_section_get(*list).items;
  const auto n = static_cast<std::int32_t>(items.size());
  std::int32_t first = 0, end = n;
  if (paged_) {
    // Rounds up: 23 items make (23 + 9) / 10 = 3 pages, the last holding indices 20 to 22. An
    // empty list still counts as one page.
    page_count_ = std::max(1, (n + kPageRows - 1) / kPageRows);
    // The list may have shrunk since the last build, so a page past the end falls back to the last
    // one.
    page_ = std::clamp(page_, 0, page_count_ - 1);
    first = page_ * kPageRows;
    end = std::min(n, first + kPageRows);
  } else {
    page_count_ = 1;
  }
  // The row gets its index in the whole list, not its place on the page.
  for (std::int32_t i = first; i < end; ++i) add_itemlike_row(menu, make_row(items[std::size_t(i)], i));
  make_page_arrows(menu);
}

// The arrows sit in the title line, left of and after the page numbers,
// measured in characters from the line's right end.
void packed_itemlike_plugin_t::make_page_arrows(widget::menu::menu_t& menu)
{
  if (!paged_ || page_count_ < 2) {
    left_button_.reset();
    right_button_.reset();
    return;
  }
  // The arrows move left as the numbers grow wider: page 3 of 12 gives d = 1 + 2 = 3, so the left
  // arrow spans -12.75 to -9.25. The right arrow stays put.
  const float d = float(digits(page_ + 1) + digits(page_count_));
  const widget::menu::extra_rect_t left{-(d + 9.75f), -1.25f, -(d + 6.25f), 0.0f, true, false, true};
  const widget::menu::extra_rect_t right{-4.75f, -1.25f, -1.25f, 0.0f, true, false, true};
  using menu_t = widget::menu::menu_t;
  left_button_ =
      menu.add_button(menu_t::left_slot, kLeftImages[0], kLeftImages[1], kLeftImages[2], &left, any::CAny::FromInt(-1),
                      &system->inputters, std::make_unique<widget::menu::left_traits_t>(left_button_));
  right_button_ = menu.add_button(menu_t::right_slot, kRightImages[0], kRightImages[1], kRightImages[2], &right,
                                  any::CAny::FromInt(1), &system->inputters,
                                  std::make_unique<widget::menu::right_traits_t>(right_button_));
}

bool packed_itemlike_plugin_t::rebuild_on_switch(itemlike_menu_t& host)
{
  return settings::BtlSortMode == kSortAutomatic && host.menu && host.menu->list().IsInActiveGroup();
}

// Going past either end wraps around, but a held key stops there. On page 0 of 3, a step of -1
// leads to page 2, or stays on 0 while held. A nonzero step answers true even when the page stays
// the same.
bool packed_itemlike_plugin_t::turn_page(std::int32_t delta, bool hold)
{
  if (delta == 0) return false;
  const std::int32_t last = page_count_ - 1;
  std::int32_t next = page_;
  if (delta < 0)
    next = page_ > 0 ? page_ - 1 : (hold ? 0 : last);
  else
    next = page_ < last ? page_ + 1 : (hold ? last : 0);
  if (next != page_) {
    page_ = next;
    if (const std::shared_ptr<itemlike_menu_t> host = host_.lock()) {
      // The remembered cursor belongs to the page just left, so it is dropped before the rebuild.
      host->reset_cursor();
      host->rebuild();
    }
  }
  return true;
}

// Positions count every entry of the menu, skipped ones included, so index is a menu position and
// not an item number. With item rows at 1 to 3 and index 4 on a back row, the answer is 3. Without
// any item row the fallback is -1.
std::int32_t packed_itemlike_plugin_t::restore_cursor(itemlike_menu_t& host, bool to_last, std::int32_t index)
{
  if (!host.menu) return index;
  std::int32_t position = 0, last_item = -1;
  bool takes_index = false;
  host.menu->for_each_item([&](const any::CAny& payload, menu2::CMenu2Item& label, menu2::CMenu2Item*) {
    if (!(label.flags & menu2::kItemSkipped)) {
      const bool item_row = payload.Holds<row_payload_t>();
      const bool organize_row = is_plain_id(payload) && payload.AsInt() == itemlike_organize_row;
      if (item_row) last_item = position;
      if (position == index && (item_row || organize_row)) takes_index = true;
    }
    ++position;
    return true;
  });
  if (to_last) return last_item;
  if (index < 0) return -1;
  return takes_index ? index : last_item;
}

data::item_list_t* packed_itemlike_plugin_t::organizer() { return &data::item_section_for_change(*list); }

void packed_itemlike_plugin_t::organize(std::int32_t)
{
  // The mode is ignored, as this list has a single order.
  organize_items(data::item_section_for_change(*list), data::get_integer_value(data::current_player_entry),
                 system->io->player_stats());
}

}  // namespace tobiro::camp
