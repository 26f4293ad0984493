/*
 * Leads from the choice of a device to the list of its actions and on to the capture node, passing
 * the choice along as the integer payload of each row. All these nodes work on one shared binding
 * table, reached through the pointer in their base class. The list reads the table only while it
 * is built, so a change to the table shows after a rebuild. Restoring the defaults runs through a
 * question box whose callback may outlive the menu and therefore holds it weakly.
 */
#include "camp/facilities/key_config_menus.h"

#include <climits>

#include "game_data/interface/msgbox.h"
#include "game_data/keys/key_bindings.h"
#include "game_data/text/bt_text.h"
#include "camp/camp_system.h"
#include "camp/facilities/config_rows.h"
#include "camp/viewers/description_basics.h"
#include "camp/open_child_menu.h"
#include "foundation/format.h"
#include "menu_toolkit/list_menu.h"
#include "runtime/ui_sound.h"
#include "runtime/widget/menu.h"
#include "shell/settings.h"

namespace tobiro::camp {
namespace {

constexpr std::int32_t kMenuSize = 20;
constexpr std::uint32_t kTitleColour = 0xFF00FFFFu;
constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
constexpr std::int32_t kUnbound = 15;
constexpr std::int32_t kBack = 43;
constexpr std::int32_t kDeviceTitle = 63;
constexpr std::int32_t kKeyboardTitle = 64;
constexpr std::int32_t kPadTitle = 65;
constexpr std::int32_t kRestoreDefaults = 67;
constexpr std::int32_t kRestoreQuestion = 308;
constexpr std::int32_t kRestoredNotice = 309;
constexpr std::int32_t kFirstActionAbout = 312;
constexpr std::int32_t kFirstActionAboutWithPartner = 313;
// Cannot meet an action id, which runs from 1 to 109 in the groups below, nor the 0 of the back
// row.
constexpr std::int32_t kDefaultsPayload = INT_MIN;
constexpr std::uint32_t kActionGroup = 4;
constexpr std::uint32_t kKeyboardValueStyle = 0x800;

// One block of rows; a group with on_pad false is left out of the pad's list. With the table below
// the keyboard lists 33 actions and the pad 15.
struct action_group_t {
  std::initializer_list<int> actions;
  bool on_pad;
};
// The list's order; the direction keys and the shortcut numbers have no
// pad buttons.
const action_group_t kActionGroups[] = {
    {{2, 3, 4}, true},
    {{51, 50, 53, 52, 54, 57, 56, 55}, false},
    {{1, 5, 6, 15, 7, 8, 9, 10, 11, 12, 13, 14}, true},
    {{100, 101, 102, 103, 104, 105, 106, 107, 108, 109}, false},
};

std::int32_t device_title(int device) { return device == battle::kPadDevice ? kPadTitle : kKeyboardTitle; }

// Element 0 is the action's name in a row, 1 its description, and 5 a caption that some actions
// have for the balloon.
std::u16string action_text(int action, std::uint32_t element)
{
  return std::u16string(battle::bt_text_view(kActionGroup, std::uint32_t(action), element));
}

}  // namespace

// Returns null without a balloon viewer. The caption falls back from element 5 to the plain name
// when the action has no element 5.
std::shared_ptr<void> describe_action(system_t& system, int device, int action)
{
  if (!system.balloon_viewer) return nullptr;
  const std::u16string caption =
      has_text_element(kActionGroup, action, 5) ? action_text(action, 5) : action_text(action, 0);
  std::u16string description = action_text(action, 1);
  // Action 1 has no fixed description: the text depends on whether action 4 is bound on the same
  // device, so it is chosen anew at each call.
  if (action == 1) {
    const battle::key_bindings_t& table = battle::key_bindings();
    const bool partner_bound = device == battle::kPadDevice ? table.has_pad_button(4) : table.has_keyboard_key(4);
    description = ui_text(partner_bound ? kFirstActionAboutWithPartner : kFirstActionAbout);
  }
  return describe_texts(*system.balloon_viewer, caption, description, false, false).token;
}

key_config_base_t::key_config_base_t(const std::shared_ptr<key_config_base_t>& self, system_t& system,
                                     const lineage_t& parent_lineage)
    : menu_node_t(self, system, parent_lineage), bindings(&battle::key_bindings())
{
  // Runs before the derived constructors call build(), which use this position. If the parent is
  // gone or is no menu node, the position keeps its default.
  if (const std::shared_ptr<node_t> up = parent())
    if (auto* menu_parent = dynamic_cast<menu_node_t*>(up.get())) position = menu_parent->child_anchor();
}

key_config_menu_t::key_config_menu_t(const std::shared_ptr<key_config_menu_t>& self, system_t& system,
                                     const lineage_t& parent_lineage)
    : key_config_base_t(self, system, parent_lineage)
{
  build();
}

void key_config_menu_t::build()
{
  open_menu(kMenuSize, position, -1, -1.0f, 0, [this](widget::menu::menu_t& menu, store_t&) {
    menu.set_header(ui_text(kDeviceTitle), kTitleColour);
    menu.add_item(ui_text(kKeyboardTitle), any::CAny::FromInt(battle::kKeyboardDevice), kWhite, 0);
    menu.add_item(ui_text(kPadTitle), any::CAny::FromInt(battle::kPadDevice), kWhite, 0);
    // The back row is -1 in this menu but 0 in the list of actions; each menu's describe() tests
    // for its own value.
    add_back_row(menu, *io, -1);
  });
}

void key_config_menu_t::on_decide(menu2::CMenu2Item* item, const any::CAny& payload)
{
  bool integer = false;
  const std::int32_t device = payload_int(payload, integer);
  // Every payload that is not one of the two devices, the back row included, closes the menu.
  if (integer && (device == battle::kKeyboardDevice || device == battle::kPadDevice)) {
    // The sound tells whether the child menu did open.
    ui_sound::play(open_child_menu<kc_targets_menu_t>(*this, item, device) ? u"se001" : u"se003");
    return;
  }
  ui_sound::play(u"se002");
  suicide();
}

void key_config_menu_t::describe(menu2::CMenu2Item* item, std::vector<std::shared_ptr<void>>& parts)
{
  if (!item || !menu || !system->balloon_viewer) return;
  const any::CAny* payload = menu->payload_of(item);
  bool integer = false;
  const std::int32_t id = payload ? payload_int(*payload, integer) : 0;
  std::int32_t text = 0;
  // A row without an integer payload is described as the back row; an integer that matches nothing
  // leaves text at 0 and adds no balloon.
  if (!integer || id == -1)
    text = kBack;
  else if (id == battle::kKeyboardDevice || id == battle::kPadDevice)
    text = device_title(id);
  if (text != 0) parts.push_back(describe_text_id(*system->balloon_viewer, text).token);
}

kc_targets_menu_t::kc_targets_menu_t(const std::shared_ptr<kc_targets_menu_t>& self, system_t& system,
                                     const lineage_t& parent_lineage, int device_)
    : key_config_base_t(self, system, parent_lineage), device(device_)
{
  build();
}

void kc_targets_menu_t::build()
{
  open_menu(kMenuSize, position, 15, 380.0f, 1, [this](widget::menu::menu_t& menu, store_t&) {
    menu.set_header(ui_text(device_title(device)), kTitleColour);
    const bool pad = device == battle::kPadDevice;
    for (const action_group_t& group : kActionGroups) {
      // For the pad this skips the groups of 50 to 57 and 100 to 109.
      if (pad && !group.on_pad) continue;
      for (const int action : group.actions) {
        std::u16string keys(bindings->key_text(device, action).view());
        // An action with no binding still gets a visible value, the text for "unbound".
        if (keys.empty()) keys = ui_text(kUnbound);
        menu.add_item_ex(action_text(action, 0), keys, any::CAny::FromInt(action), kWhite, 0,
                         pad ? 0 : kKeyboardValueStyle);
      }
    }
    menu.add_item_ex(ui_text(kRestoreDefaults), u"", any::CAny::FromInt(kDefaultsPayload), kWhite, 0, 0);
    add_back_row(menu, *io, 0);
  });
}

void kc_targets_menu_t::on_decide(menu2::CMenu2Item* item, const any::CAny& payload)
{
  bool integer = false;
  const std::int32_t id = payload_int(payload, integer);
  // The back row and the defaults row must be sorted out first, since whatever is left is passed
  // to the capture node as an action id.
  if (!integer || id == 0) {
    ui_sound::play(u"se002");
    suicide();
    return;
  }
  if (id == kDefaultsPayload) {
    ask_restore_defaults();
    return;
  }
  ui_sound::play(open_child_menu<kc_reception_node_t>(*this, item, device, id) ? u"se001" : u"se003");
}

void kc_targets_menu_t::describe(menu2::CMenu2Item* item, std::vector<std::shared_ptr<void>>& parts)
{
  if (!item || !menu || !system->balloon_viewer) return;
  const any::CAny* payload = menu->payload_of(item);
  bool integer = false;
  const std::int32_t id = payload ? payload_int(*payload, integer) : 0;
  // Unlike in the device menu, a row without an integer payload gets no description here.
  if (!integer) return;
  if (id == kDefaultsPayload || id == 0) {
    parts.push_back(describe_text_id(*system->balloon_viewer, id == 0 ? kBack : kRestoreDefaults).token);
    return;
  }
  parts.push_back(describe_action(*system, device, id));
}

void kc_targets_menu_t::renew_cursor()
{
  notify_owner();
  // The request is made only while the setting for automatic cursor movement is on and the menu
  // still exists.
  if (settings::CursorAutoMove != 0 && menu) menu->list().pointer_request = 1;
}

void kc_targets_menu_t::ask_restore_defaults()
{
  ui_sound::play(u"se001");
  const std::u16string title = ui_text(device_title(device));
  std::shared_ptr<void> about;
  // The callback below captures this token without reading it, which keeps the balloon's token
  // alive as long as the callback.
  if (system->balloon_viewer) about = describe_text_id(*system->balloon_viewer, kRestoreDefaults).token;
  const std::weak_ptr<node_t> weak = weak_from_this();
  // The callback needs the box, which does not exist until the call below returns. It captures
  // this shared slot, filled by the assignment. The slot holds the box weakly, so the box does not
  // keep itself alive through its own callback.
  auto box = std::make_shared<std::weak_ptr<Interface::query_msgbox_t>>();
  *box = Interface::make_query_msgbox_default(
      *system, format_checked(ui_text(kRestoreQuestion), title.c_str()),
      [weak, box, about, title]() {
        const auto node = std::static_pointer_cast<kc_targets_menu_t>(weak.lock());
        // The menu may have been closed while the question was open; then nothing is restored.
        if (!node) return;
        const std::shared_ptr<Interface::query_msgbox_t> query = box->lock();
        // A "no", or a box that is already gone, leaves the table untouched and only gives the
        // cursor back.
        if (!query || !query->answer) {
          node->renew_cursor();
          return;
        }
        const battle::key_bindings_t defaults = battle::key_bindings_t::make_defaults();
        // Only the device of this menu is reset; the bindings of the other one stay as they are.
        if (node->device == battle::kPadDevice)
          node->bindings->restore_pad_defaults(defaults);
        else
          node->bindings->restore_keyboard_defaults(defaults);
        node->bindings->save();
        // Comes after the restore, because build() reads the key texts from the table.
        node->rebuild();
        Interface::make_notice_msgbox(*node->system, 0.0f, format_checked(ui_text(kRestoredNotice), title.c_str()),
                                      [weak]() {
                                        // Weak again, for the menu can also end while this notice
                                        // is open.
                                        if (const auto n = std::static_pointer_cast<kc_targets_menu_t>(weak.lock()))
                                          n->renew_cursor();
                                      });
      },
      false);
}

}  // namespace tobiro::camp
