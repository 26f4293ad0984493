// What the player does with slots: deciding, the Copy, Move and Delete
// tools with their questions, and switching between the two pages.
#include "foundation/format.h"
#include "foundation/product_info.h"
#include "menu_toolkit/list_menu.h"
#include "platform/message_box.h"
#include "system_menus/save/slot_operations.h"
#include "system_menus/save_load_pages/save_load_menu.h"
#include "system_menus/save_load_pages/save_load_texts.h"
#include "system_menus/system_menu/menu_environment.h"
#include "system_menus/system_menu/message_box_page.h"
#include "system_menus/system_menu/page_rows.h"

#include <optional>

namespace {

constexpr size_t kQuestionLength = 1024;
// Modes start at 0, so -1 cannot be mistaken for one. A decision in the grid passes it to stay
// with the running tool; another value names the mode to go back to afterwards.
constexpr int kNoReturn = -1;

// A question text from the text table, in the checked mode: a loose file
// may replace it.
template <class... A>
std::u16string checked_question(int number, const A&... a)
{
  const tobiro::format::arg args[] = {tobiro::format::arg(a)...};
  std::u16string out;
  tobiro::format::format_checked_to(out, kQuestionLength - 1, SaveLoadText(number), std::span(args, sizeof...(A)));
  return out;
}

std::u16string record_title(int slot)
{
  if (slot < 0 || slot >= kSlotCount) return {};
  return Slots().records[static_cast<size_t>(slot)].header.title;
}

bool holds_save(int slot) { return slot >= 0 && slot < kSlotCount && Slots().records[size_t(slot)].valid; }

}  // namespace

bool save_load_menu_t::set_mode(int mode, int source, bool refresh)
{
  // Setting the same mode again does nothing unless a refresh or a source is given. The false
  // result tells decide_tool to play the refusing sound.
  if (mode == operation_ && !refresh && source < 0) return false;
  operation_ = mode;
  source_ = source;
  target_ = -1;
  chosen_slot_ = -1;
  // Modes 1 to 5 take the texts 37 to 41.
  caption_ = mode == kModeNormal ? caption() : SaveLoadText(36 + mode);
  recolour_tools();
  if (refresh) {
    // The order matters: the headers are read again first, the newest slots are found from them,
    // and the rebuilt cells then use both.
    items_.clear();
    LoadSlotHeaders(true);
    find_newest_slots();
  }
  rebuild_page_menus();
  return true;
}

void save_load_menu_t::rebuild_page_menus()
{
  // The cell is copied because the list that owns the cursor is discarded before show_page applies
  // it to the new one.
  std::optional<menu2::Cell> cursor;
  if (menu2::CMenu2* list = page_menu()) cursor = list->GetCursor();
  const bool focused = page_menu() && page_menu()->focused;
  discard_page_menus();
  const int page = current_page_;
  current_page_ = -1;
  // Before any page has been shown the number is -1, and show_page returns without building
  // anything.
  show_page(page, cursor ? &*cursor : nullptr, focused);
}

void save_load_menu_t::finish_operation(bool done, int return_mode, int fallback_mode, int source)
{
  PlaySystemSound(done ? u"se001" : u"se003");
  // A given return mode wins whatever the outcome. Otherwise the tool goes back to its picking
  // step, and only a failure keeps the source slot. The refresh is asked for in all three cases,
  // since the slots may have changed.
  if (return_mode != kNoReturn)
    set_mode(return_mode, -1, true);
  else if (done)
    set_mode(fallback_mode, -1, true);
  else
    set_mode(fallback_mode, source, true);
}

void save_load_menu_t::slot_action(int slot, int return_mode)
{
  if (drag_.started) {
    PlaySystemSound(u"se003");
    return;
  }
  switch (operation_) {
    case kModeCopyPick:
    case kModeMovePick:
      if (!holds_save(slot)) {
        PlaySystemSound(u"se003");
        return;
      }
      // The first decision only stores the source. Picking slot 4 with Copy gives kModeCopyTo with
      // source 4; deciding slot 12 next then reaches copy_to(12).
      set_mode(operation_ == kModeCopyPick ? kModeCopyTo : kModeMoveTo, slot, false);
      PlaySystemSound(u"se001");
      return;
    case kModeDeletePick:
      delete_slot(slot, return_mode);
      return;
    case kModeCopyTo:
      copy_to(slot, return_mode);
      return;
    case kModeMoveTo:
      move_to(slot, return_mode);
      return;
    default:
      PlaySystemSound(u"se003");
      return;
  }
}

void save_load_menu_t::delete_slot(int slot, int return_mode)
{
  if (!holds_save(slot)) {
    PlaySystemSound(u"se003");
    return;
  }
  PlaySystemSound(u"se001");
  // The slot stays marked as target while the question is open; each answer clears it, Yes through
  // set_mode.
  target_ = slot;
  std::weak_ptr<toplevel_menu_t> self = weak_from_this();
  // The question counts slots from 1, so slot 37 is named as 38.
  const std::u16string text = checked_question(42, slot + 1, record_title(slot));
  OpenMessageBox(group(), text.c_str(), GetProductTitle().c_str(), kQuietBox | MB_YESNO,
                 [self, slot, return_mode](int answer) {
                   // If the page has gone before the answer comes, nothing is deleted, even on
                   // Yes.
                   auto page = std::static_pointer_cast<save_load_menu_t>(self.lock());
                   if (!page) return;
                   if (answer == IDYES) {
                     const bool done = DeleteSaveSlot(slot);
                     PlaySystemSound(done ? u"se001" : u"se003");
                     page->set_mode(return_mode != kNoReturn ? return_mode : kModeDeletePick, -1, true);
                     return;
                   }
                   // No without a return mode leaves the delete tool running, so another slot can
                   // be chosen.
                   if (return_mode != kNoReturn) page->set_mode(return_mode, -1, true);
                   page->target_ = -1;
                   PlaySystemSound(u"se002");
                 });
}

bool save_load_menu_t::refuses_slot_pair(int slot)
{
  // An empty source leaves the mode as it is, while the two refusals below end the tool.
  if (!holds_save(source_)) {
    PlaySystemSound(u"se003");
    return true;
  }
  // This is tested before the range so that an automatic slot decided onto itself counts as
  // calling the copy off, with the cancel sound, and not as a forbidden target.
  if (slot == source_) {
    set_mode(kModeNormal, -1, true);
    PlaySystemSound(u"se002");
    return true;
  }
  if (slot >= kFirstAutoSlot) {
    set_mode(kModeNormal, -1, true);
    PlaySystemSound(u"se003");
    return true;
  }
  return false;
}

void save_load_menu_t::copy_to(int slot, int return_mode)
{
  // The source is kept in a local because set_mode resets source_, and the answer to the question
  // may come after that. The lambda below carries its own copy.
  const int source = source_;
  if (refuses_slot_pair(slot)) return;
  auto copy = [source, slot, return_mode](save_load_menu_t& page) {
    page.finish_operation(CopySaveSlot(slot, source), return_mode, kModeCopyPick, source);
  };
  // An empty target loses nothing, so the copy runs at once without a question.
  if (!holds_save(slot)) {
    copy(*this);
    return;
  }
  PlaySystemSound(u"se001");
  target_ = slot;
  std::weak_ptr<toplevel_menu_t> self = weak_from_this();
  const std::u16string text = checked_question(43, source + 1, record_title(source), slot + 1, record_title(slot));
  OpenMessageBox(group(), text.c_str(), GetProductTitle().c_str(), kQuietBox | MB_YESNO,
                 [self, copy, return_mode](int answer) {
                   auto page = std::static_pointer_cast<save_load_menu_t>(self.lock());
                   if (!page) return;
                   if (answer == IDYES) {
                     copy(*page);
                     return;
                   }
                   if (return_mode != kNoReturn) page->set_mode(return_mode, -1, true);
                   page->target_ = -1;
                   PlaySystemSound(u"se002");
                 });
}

void save_load_menu_t::move_to(int slot, int return_mode)
{
  const int source = source_;
  if (refuses_slot_pair(slot)) return;
  // Unlike copy_to, this asks no question when the target holds a save: the two slots are handed
  // to SwapSaveSlots, not to CopySaveSlot.
  finish_operation(SwapSaveSlots(slot, source), return_mode, kModeMovePick, source);
}

void save_load_menu_t::decide_page_slot(menu2::CMenu2& menu, bool decided, const menu2::Cell* cursor)
{
  if (!decided) {
    cancel();
    return;
  }
  const menu2::CMenu2Item* row = cursor ? menu.FindItem(*cursor) : nullptr;
  if (!row) return;
  const int slot = row->payload.AsInt();
  if (operation_ == kModeNormal) {
    // A disabled cell is refused here in normal mode only; with a tool running, slot_action makes
    // its own checks.
    const slot_item_t* shown = item(slot);
    if (!shown || !shown->enabled) {
      PlaySystemSound(u"se003");
      return;
    }
    decide_slot(slot);
    return;
  }
  slot_action(slot, kNoReturn);
}

void save_load_menu_t::on_decide(menu2::CMenu2&, bool decided, const menu2::Cell* cursor, bool)
{
  if (!decided) {
    cancel();
    return;
  }
  if (!cursor || cursor->column < 0 || cursor->column >= page_count()) {
    PlaySystemSound(u"se003");
    return;
  }
  PlaySystemSound(u"se001");
  // The cursor keeps its cell across pages: from slot 37 on page 3, the tab of page 4 leads to
  // slot 47.
  std::optional<menu2::Cell> at;
  if (menu2::CMenu2* list = page_menu()) at = list->GetCursor();
  show_page(cursor->column, at ? &*at : nullptr, true);
}

void save_load_menu_t::decide_header(bool decided, const menu2::Cell* cursor)
{
  if (!decided) {
    cancel();
    return;
  }
  menu2::CMenu2Item* row = header_ ? DecidedRow(*header_, cursor) : nullptr;
  if (!row) return;
  const page_row_t data = PageRowOf(*row);
  // The back row is handled before the check for selectable rows, so it works even when the mode
  // rows are refused.
  if (data.value == 2) {
    cancel();
    return;
  }
  if (!IsSelectableRow(data)) {
    PlaySystemSound(u"se003");
    return;
  }
  if (data.value != mode_) {
    switch_modes();
    return;
  }
  // Choosing the page's own mode while a tool runs ends the tool; with no tool running there is
  // nothing to change and it is refused.
  if (operation_ != kModeNormal) {
    PlaySystemSound(u"se001");
    set_mode(kModeNormal, -1, false);
    return;
  }
  PlaySystemSound(u"se003");
}

void save_load_menu_t::decide_tool(bool decided, const menu2::Cell* cursor)
{
  if (!decided) {
    cancel();
    return;
  }
  menu2::CMenu2Item* row = tools_ ? DecidedRow(*tools_, cursor) : nullptr;
  if (!row) return;
  const int value = PageRowOf(*row).value;
  // Choosing the running tool again switches it off. During the target step the mode is no longer
  // the button's value, so Copy then goes back to picking a source instead of ending.
  const bool changed = set_mode(value == operation_ ? kModeNormal : value, -1, false);
  PlaySystemSound(changed ? u"se001" : u"se003");
}

void save_load_menu_t::cancel()
{
  if (drag_.started) {
    PlaySystemSound(u"se003");
    return;
  }
  PlaySystemSound(u"se002");
  // Each cancel goes back one step: from target to source, from source to normal, and from normal
  // to closing the page, which decide_slot does for a negative slot.
  switch (operation_) {
    case kModeCopyPick:
    case kModeMovePick:
    case kModeDeletePick:
      set_mode(kModeNormal, -1, false);
      return;
    case kModeCopyTo:
      set_mode(kModeCopyPick, -1, false);
      return;
    case kModeMoveTo:
      set_mode(kModeMovePick, -1, false);
      return;
    default:
      decide_slot(-1);
      return;
  }
}

void save_load_menu_t::switch_modes()
{
  if (!OtherOperationAllowed(mode_)) {
    const int text = mode_ ? 51 : 50;
    const std::u16string body = SaveLoadText(text);
    // Without a text to show, the refusal is only a sound.
    if (body.empty()) {
      PlaySystemSound(u"se003");
      return;
    }
    const std::u16string title = SystemText(238);
    OpenMessageBox(group(), body.c_str(), title.c_str(), MB_OK, {});
    PlaySystemSound(u"se001");
    return;
  }
  // Going from loading to saving, the current page may be 10 or 11, which the save page lacks.
  // After page 3 and then page 11, the save page opens at 3. If no normal page was shown yet the
  // number is -1, and the new page starts at its newest save.
  const int page = mode_ == 0 ? last_normal_page_ : current_page_;
  const int last_normal = last_normal_page_;
  std::optional<menu2::Cell> cursor;
  if (menu2::CMenu2* list = page_menu()) cursor = list->GetCursor();
  const bool save = mode_ == 0;
  const bool grouped = group();
  const bool offered = switch_offered_;
  // Closing may drop the last other reference to this page while its own function, and the header
  // callback that called it, are still running. This one keeps it alive until the return.
  std::shared_ptr<toplevel_menu_t> keep = shared_from_this();
  close(false);
  PushPage(MakeSaveLoadPage(save, grouped, offered, page, last_normal, cursor ? &*cursor : nullptr));
  PlaySystemSound(u"se001");
}
