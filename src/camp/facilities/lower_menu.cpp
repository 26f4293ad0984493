/*
 * Offers the commands for one thing on the floor, an item or else an object, and carries out the
 * chosen one. build() asks io which commands are allowed and stores the answer in the sign of each
 * row's payload. on_decide() opens a list for a swap or for a tool that needs a target, and sends
 * everything else through carry_out() to io. The result then decides about autosave, sound and
 * notice. describe() drops the sign again, so refused rows are explained too.
 */
#include "camp/facilities/lower_menu.h"

#include <cstdlib>
#include <utility>

#include "game_data/autosave_request.h"
#include "game_data/store/camp_item_operations.h"
#include "game_data/store/item_names.h"
#include "game_data/store/value_tables.h"
#include "game_data/interface/msgbox.h"
#include "camp/viewers/balloon_viewer.h"
#include "camp/camp_system.h"
#include "camp/viewers/description_basics.h"
#include "camp/facilitator.h"
#include "camp/facilities/facilities.h"
#include "camp/menus/item_commands.h"
#include "camp/viewers/item_description.h"
#include "camp/lists/itemlike_menu.h"
#include "camp/viewers/level_tool_preview.h"
#include "camp/lists/skill_target_parts.h"
#include "camp/viewers/status_viewer.h"
#include "camp/menus/swap_menu.h"
#include "camp/menus/tool_menus.h"
#include "foundation/format.h"
#include "runtime/ui_sound.h"
#include "runtime/widget/menu.h"

namespace tobiro::camp {
namespace {

constexpr std::int32_t kFontSize = 25;
constexpr std::uint32_t kCyan = 0xFF00FFFFu;
constexpr std::uint32_t kNoticeElement = 3;
constexpr std::int32_t kClose = 43;
constexpr data::item_name_style_t kTitleStyle{0, 3, 8, 3, 8, true, true};

// The values are text ids as well: row() takes its label from them, and a refusal takes its notice
// from the same id.
enum command_t : std::int32_t {
  use_item = 83,
  equip_player = 84,
  handle_0 = 86,
  handle_1 = 87,
  handle_2 = 88,
  pick_up = 90,
  swap = 91,
  equip_partner = 95,
  use_object = 97,
};

std::int32_t current_player() { return data::get_integer_value(data::current_player_entry); }

bool has_partner(std::int32_t player) { return data::player_section_get().count(partner_of(player)) != 0; }

// A tool lying there acts on an item of the inventory: its use opens the
// list to choose that item from, which plays its own sounds. False when the
// item's kind opens no list here.
bool open_tool_list(menu_node_t& owner, const std::shared_ptr<const data::item_t>& item)
{
  if (!item->record || !item->record->is_type_6_10_11()) return false;
  std::unique_ptr<itemlike_plugin_t> list =
      make_tool_plugin(*owner.system, item->record->effect_code, tool_t{0, 0, item}, true);
  // With no list for this effect the caller goes on to the plain use of the item.
  if (!list) return false;
  // Done only once it is certain that a list opens, and before it does.
  owner.io->auto_appraise();
  open_itemlike_menu(owner, std::move(list));
  return true;
}

// The race a row names in its caption.
std::int32_t race_of(std::int32_t id)
{
  if (id == equip_player) return current_player();
  if (id == equip_partner) return partner_of(current_player());
  return 0;
}

// What a command would do with the floor item: the reach of the skill it
// uses, the worn piece a level tool would change, or the player wearing it.
void command_parts(system_t& system, std::int32_t id, const data::item_t& item, parts_t& parts)
{
  status_viewer_t* status = system.status_viewer.get();
  if (id == use_item) {
    // An item that is not identified shows no preview, here and in the equip branch, so that its
    // effects are not given away.
    if (item.individual() || !item.is_identified()) return;
    append_item_skill_targets(system, item, parts);
    // Declared outside the comparison so that the copies, and anything in the change list that
    // refers to them, live until compare() has returned.
    std::vector<data::item_t> copies;
    status_viewer_t::change_list_t changes(&item);
    if (status && level_tool_changes(item, copies, changes)) parts.push_back(status->compare(changes));
  } else if (id == equip_player || id == equip_partner) {
    if (!status || !item.is_identified()) return;
    status_viewer_t::change_list_t changes(&item);
    changes.set_item(race_of(id), &item, 0);
    parts.push_back(status->compare(changes));
  } else {
    // Takes all remaining ids, pick up and swap among them, not just the three handling commands.
    append_handling_targets(system, id, item, parts);
  }
}

}  // namespace

lower_menu_t::lower_menu_t(const std::shared_ptr<lower_menu_t>& self, system_t& system, const lineage_t& parent_lineage,
                           const io_t::front_objects_t& front, position_t position_)
    : menu_node_t(self, system, parent_lineage), position(position_)
{
  // An item goes before an object, and only the first of each is used. With two items and one
  // object in front, the menu is about the first item. With neither, only the close button is
  // left.
  if (!front.items.empty())
    floor_item = std::make_shared<const data::item_t>(front.items.front());
  else if (!front.objects.empty())
    floor_object = front.objects.front();
  if (system.balloon_viewer) {
    // Shown at once, translucent over a blurred background.
    viewer_token = std::make_shared<std::pair<std::shared_ptr<void>, std::shared_ptr<void>>>(
        system.balloon_viewer->request_sheer(0), system.balloon_viewer->show());
    if (floor_item) item_description = describe_item(*system.balloon_viewer, *floor_item, 0, 0).token;
  }
  build();
}

void lower_menu_t::build()
{
  // True means that the rows may stay as they are when the player is switched. Building the equip
  // rows sets it to false, so it has to be reset at each build.
  player_dependent = true;
  open_menu(kFontSize, position, -1, -1.0f, 0, [this](widget::menu::menu_t& menu, store_t&) {
    auto row = [&menu](std::int32_t id, bool enabled) {
      const std::u16string label = format_checked(ui_text(id), name_text(race_of(id)));
      // The sign carries the permission: pick up is 90 when allowed and -90, in grey, when
      // refused.
      menu.add_item(label, any::CAny::FromInt(enabled ? id : -id), enabled ? kWhite : kGrey, 0);
    };
    if (floor_item) {
      const data::item_t& item = *floor_item;
      menu.set_header(std::u16string(data::display_name(item, kTitleStyle).view()), kCyan);
      // Items of type 6 get neither an equip row nor a use row, only handling, pick up and swap.
      if (item.type() != 6) {
        const std::int32_t player = current_player();
        if (item.individual()) {
          row(equip_player, io->can_equip_underfoot(player, item));
          // Without a partner the row is missing altogether, not grey.
          if (has_partner(player)) row(equip_partner, io->can_equip_underfoot(partner_of(player), item));
          player_dependent = false;
        } else {
          row(use_item, io->can_use_underfoot(item));
        }
      }
      // One answer covers all three handling rows, which appear in the order 86, 88, 87.
      const bool handle = io->can_handle_underfoot(item);
      for (std::int32_t id : {handle_0, handle_2, handle_1}) row(id, handle);
      row(pick_up, io->can_pick_up(item));
      row(swap, io->can_swap_underfoot(item));
    } else if (floor_object != 0) {
      menu.set_header(name_text(floor_object), kCyan);
      row(use_object, io->can_use_object(floor_object));
    }
    menu.add_close_button(any::CAny::FromInt(kClose));
  });
}

void lower_menu_t::on_switch_player()
{
  if (!menu) return;
  // False stands for equip rows on show, whose names and permissions belong to the former player.
  // The other rows only need the cursor announced again.
  if (!player_dependent)
    rebuild();
  else
    notify_owner();
}

// A negated id matches no case and comes back as refused without reaching io. The caller sets
// sound to true beforehand; a command that must stay silent here clears it.
io_t::result_id lower_menu_t::carry_out(std::int32_t id, bool& sound)
{
  if (!floor_item) {
    if (id != use_object || floor_object == 0) return io_t::refused;
    sound = false;
    return io->use_object(floor_object);
  }
  const data::item_t& item = *floor_item;
  switch (id) {
    case use_item:
      return io->use_underfoot(item, 0, nullptr, nullptr);
    case equip_player:
    case equip_partner:
      return io->equip_underfoot(race_of(id), item, sound);
    case handle_0:
      // The last argument tells the three handling commands apart: 0, 1 and 2 for 86, 87 and 88.
      return io->handle_underfoot(item, sound, 0, 0);
    case handle_1:
      return io->handle_underfoot(item, sound, 0, 1);
    case handle_2:
      return io->handle_underfoot(item, sound, 0, 2);
    case pick_up:
      return io->pick_up(item, sound);
    default:
      return io_t::refused;
  }
}

void lower_menu_t::on_decide(menu2::CMenu2Item*, const any::CAny& payload)
{
  const bool integer = payload.kind() == any::CAny::Integer2 || payload.kind() == any::CAny::Integer3;
  const std::int32_t id = integer ? payload.AsInt() : 0;
  if (id == kClose) {
    cancel();
    return;
  }
  // The swap list plays its own sounds.
  if (id == swap && floor_item) {
    open_itemlike_menu(*this, std::make_unique<swap_menu_t::plugin_t>(*system, floor_item));
    return;
  }
  // Tried before carry_out(), which would use the item at once without asking for a target.
  if (id == use_item && floor_item && open_tool_list(*this, floor_item)) return;
  bool sound = true;
  const io_t::result_id result = carry_out(id, sound);
  // Requested for results from 0 upwards, before apply_result() acts on the outcome.
  if (result >= 0) battle::autosave_requests()->request(true, false);
  if (sound) ui_sound::play(result == io_t::refused ? u"se003" : u"se001");
  // The notice below appears only for a result that this call did not handle. For the payload -84
  // it is the notice text of 84.
  if (apply_result(result)) return;
  // A refused row holds its negated id: its notice is that of the command.
  Interface::make_notice_msgbox(*system, 0.0f, ui_text(std::abs(id), kNoticeElement), nullptr);
}

void lower_menu_t::describe(menu2::CMenu2Item* item, std::vector<std::shared_ptr<void>>& parts)
{
  if (!item || !menu) return;
  const any::CAny* payload = menu->payload_of(item);
  if (!payload) return;
  // The command balloon gets the signed id and so can tell a refused row; the preview and the
  // description use the absolute one.
  const std::int32_t s = payload->AsInt(), t = std::abs(s);
  balloon_viewer_t* viewer = system->balloon_viewer.get();
  if (viewer && facilitator && facilitator->command_balloon()) parts.push_back(describe_text_id(*viewer, s).token);
  if (floor_item) command_parts(*system, t, *floor_item, parts);
  // The preview above needs no balloon viewer, the description does. A command without a
  // description text adds none.
  if (!viewer || !has_text_element(0, t, 1)) return;
  if (floor_item)
    parts.push_back(describe_item_command(*viewer, t, *floor_item).token);
  else
    parts.push_back(describe_text_id(*viewer, t).token);
}

}  // namespace tobiro::camp
