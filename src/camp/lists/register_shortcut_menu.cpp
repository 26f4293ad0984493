/*
 * Runs the menu that registers one object on one number key. Each build reads the registration
 * state afresh from the store, lists the four choices and puts the cursor on the one
 * registration_cursor picks. Moving the cursor shows in both members' viewers what the choice
 * would do, and deciding writes it to the store and closes the menu. Another number key opens a
 * new registration for the same object and then closes this one, without writing anything.
 */
#include "camp/lists/register_shortcut_menu.h"

#include <map>
#include <utility>

#include "game_data/store/value_tables.h"
#include "camp/camp_system.h"
#include "camp/viewers/description_basics.h"
#include "camp/io.h"
#include "camp/lists/itemlike.h"
#include "camp/lists/shortcut_viewer.h"
#include "foundation/format.h"
#include "menu_toolkit/list_menu.h"
#include "runtime/ui_sound.h"
#include "runtime/widget/menu.h"

namespace tobiro::camp {
namespace {

constexpr std::int32_t kFontSize = 25;
constexpr menu_node_t::position_t kPosition{272, 240};
constexpr std::uint32_t kTitleColour = 0xFF00FFFFu;
// The viewers' boxes (260 high) are centred on the screen's middle line,
// clear of the help balloon below them.
constexpr float kViewerTop = 230.0f;
constexpr std::int32_t kMembers[] = {10, 20};

}  // namespace

register_shortcut_menu_t::register_shortcut_menu_t(const std::shared_ptr<register_shortcut_menu_t>& self,
                                                   system_t& system, const lineage_t& parent_lineage,
                                                   std::int32_t number_index, data::shortcut_key_t key, held_t held)
    : menu_node_t(self, system, parent_lineage),
      registration_(shortcut_registration(number_index, key)),
      held_(std::move(held))
{
  // The menu is made during construction, which lets open_shortcut_registration tell from its
  // presence whether opening worked.
  build();
}

register_shortcut_menu_t::~register_shortcut_menu_t() = default;

void register_shortcut_menu_t::build()
{
  // The stored shortcuts may have changed since the last build, so the flags are worked out again
  // for the same number and key.
  registration_ = shortcut_registration(registration_.number_index, registration_.key);
  for (std::size_t m = 0; m < viewers_.size(); ++m)
    if (!viewers_[m])
      viewers_[m] = pre_shared::make<shortcut_viewer_t>(*system, kMembers[m], registration_.number_index,
                                                        name_text(registration_.key.id),
                                                        float(shortcut_viewer_x(std::int32_t(m))), kViewerTop);
  // Each viewer makes the slot's line of its current entry once more, and
  // the line is let go at once.
  for (const std::shared_ptr<shortcut_viewer_t>& viewer : viewers_)
    if (viewer) viewer->slot_line(kBackCommand);
  const bool in_battle = io->in_battle();
  const std::int32_t cursor = registration_cursor(registration_, data::get_integer_value(data::current_player_entry));
  open_menu(kFontSize, kPosition, -1, -1.0f, 0, [this, in_battle, cursor](widget::menu::menu_t& menu, store_t& kept) {
    // The heading is row 0 and has an empty payload, so it matches neither the back command nor a
    // registration choice.
    menu.add_item(
        format_wide(u"%d %s", shortcut_number(registration_.number_index), name_text(registration_.key.id).c_str()),
        any::CAny(), kTitleColour, kInsetStyle);
    // Choices that cannot be carried out are still listed, in the disabled colour, which keeps
    // each one at a fixed row.
    for (const registration_item_t& item : registration_items(registration_))
      menu.add_item(registration_item_text(item), any::CAny::FromObject(item),
                    item.enabled ? kRowEnabledColour : kRowDisabledColour, 0);
    if (in_battle)
      menu.add_close_button(any::CAny::FromInt(kBackCommand));
    else
      menu.add_item(ui_text(kBackCommand), any::CAny::FromInt(kBackCommand), kRowEnabledColour, 0);
    if (cursor >= 0) {
      // The cursor index counts the choices alone, so one is added for the heading: choice 0 is
      // menu row 1. With -1, no choice is enabled and no row is requested.
      menu.request_cursor_row(cursor + 1);
      kept.scroll = -1.0f;
    }
  });
}

void register_shortcut_menu_t::on_decide(menu2::CMenu2Item*, const any::CAny& payload)
{
  // Both cancel and suicide can release this node while the call is still running.
  const std::shared_ptr<node_t> hold = weak_from_this().lock();
  if (is_plain_id(payload) && payload.AsInt() == kBackCommand) {
    cancel();
    return;
  }
  if (payload.Holds<registration_item_t>()) {
    const registration_item_t& item = payload.As<registration_item_t>();
    // Flags are checked again inside apply_registration, so a disabled choice writes nothing,
    // falls through to "se003" and leaves the menu open.
    if (apply_registration(registration_, item.command, item.member)) {
      ui_sound::play(u"se001");
      suicide();
      return;
    }
  }
  ui_sound::play(u"se003");
}

void register_shortcut_menu_t::describe(menu2::CMenu2Item* item, std::vector<std::shared_ptr<void>>& parts)
{
  if (!item || !menu) return;
  const any::CAny* payload = menu->payload_of(item);
  std::map<std::int32_t, std::int32_t> commands;
  if (payload && is_plain_id(*payload) && payload->AsInt() == kBackCommand) {
    if (system->balloon_viewer) parts.push_back(describe_text_id(*system->balloon_viewer, kBackCommand).token);
  } else if (payload && payload->Holds<registration_item_t>()) {
    const registration_item_t& chosen = payload->As<registration_item_t>();
    commands = registration_commands(registration_, chosen.command, chosen.member);
  }
  // Both viewers get a line for every described row. A member the choice does not touch gets
  // command 0, so choosing member 10 alone still refreshes member 20's line.
  for (std::size_t m = 0; m < viewers_.size(); ++m) {
    const auto it = commands.find(kMembers[m]);
    parts.push_back(viewers_[m]->slot_line(it == commands.end() ? 0 : it->second));
  }
}

// A number key other than this one moves the registration to its number.
void register_shortcut_menu_t::input(const inputter::state_t& state)
{
  menu_node_t::input(state);
  // The key counts only while this list has the focus; otherwise a menu opened above it would
  // share its number keys.
  if (!state.accept || !menu || !menu->list().IsActive() || !menu->list().IsInActiveGroup()) return;
  const std::int32_t index = pressed_shortcut_number();
  // Pressing the number already being registered does nothing, not even a sound.
  if (index < 0 || index == registration_.number_index) return;
  const std::shared_ptr<node_t> hold = weak_from_this().lock();
  // The last node of the lineage is left out, so the new menu is not opened beneath the one about
  // to close. The lineage must hold at least one node.
  const lineage_t below(lineage.begin(), lineage.end() - 1);
  // The new menu is opened before this one closes, so a failure leaves the current registration
  // usable. held_ is copied rather than moved for the same reason: this menu still needs it if the
  // opening fails.
  if (open_shortcut_registration(*system, below, index, registration_.key, held_)) {
    suicide();
    ui_sound::play(u"se001");
  } else {
    ui_sound::play(u"se003");
  }
}

bool open_shortcut_registration(system_t& system, const node_t::lineage_t& parent_lineage, std::int32_t number_index,
                                data::shortcut_key_t key, held_t held)
{
  const std::shared_ptr<register_shortcut_menu_t> menu =
      pre_shared::make<register_shortcut_menu_t>(system, parent_lineage, number_index, key, std::move(held));
  // Success needs all three: a node, a menu made by its build, and a node that was attached.
  return menu && menu->menu && menu->attached;
}

}  // namespace tobiro::camp
