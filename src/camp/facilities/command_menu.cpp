/*
 * Lists the facility's commands as menu rows and carries out the one that is decided. open()
 * stores a row's text id as its payload, negated if the row is disabled, and on_decide() reads
 * that id back to refuse or dispatch it. Many commands open a child menu below this one. Loading
 * and saving depend on who opened the camp: for a scenario's base camp they set the camp's result
 * and close the menus, otherwise they open the load or save menu.
 */
#include "camp/facilities/command_menu.h"

#include <cstdlib>

#include "runtime/ui_sound.h"
#include "game_data/autosave_mark.h"
#include "game_data/autosave_request.h"
#include "game_data/store/game_data_store.h"
#include "game_data/interface/msgbox.h"
#include "game_data/text/bt_text.h"
#include "camp/player_switch.h"
#include "camp/camp_system.h"
#include "camp/facilities/config_menus.h"
#include "camp/viewers/description_basics.h"
#include "camp/viewers/status_viewer.h"
#include "camp/facilities/delivery_menu.h"
#include "camp/facilities/facilities.h"
#include "camp/facilities/growth_commands.h"
#include "camp/facilities/item_list_commands.h"
#include "camp/lists/itemlike_menu.h"
#include "camp/facilities/lower_menu.h"
#include "camp/open_child_menu.h"
#include "camp/menus/storage_menus.h"
#include "camp/valets/youkon_menu.h"
#include "platform/posted_messages.h"
#include "platform/window_messages.h"
#include "runtime/widget/menu.h"
#include "script/scene/script_entry.h"
#include "script/script_paths.h"
#include "script/system_flags.h"
#include "shell/menu_commands.h"
#include "system_menus/save/save_game.h"
#include "system_menus/save_load_pages/save_load_openers.h"

namespace tobiro::camp {
namespace {

constexpr std::int32_t kFontSize = 25;
constexpr menu_node_t::position_t kPosition{70, 133};
constexpr std::int32_t kQuestion = 32;
constexpr std::int32_t kYesLabel = 31;
constexpr std::int32_t kLeavingNotice = 33;
constexpr std::uint32_t kNoticeElement = 3;

std::u16string interface_text(std::int32_t id, std::uint32_t element = 0)
{
  return std::u16string(battle::bt_text_view(0, static_cast<std::uint32_t>(id), element));
}

// A base camp opened by the scenario ends for the script to save or load.
camp_t* scenario_camp(facilitator_t* facility)
{
  // Null for other facilities and for a camp with the battle behind it; load() and save() then
  // open their own menus.
  auto* camp = dynamic_cast<camp_t*>(facility);
  return camp && camp->hide_battle ? camp : nullptr;
}

}  // namespace

command_menu_t::command_menu_t(const std::shared_ptr<command_menu_t>& self, system_t& system,
                               const lineage_t& parent_lineage)
    : menu_node_t(self, system, parent_lineage),
      facility(dynamic_cast<command_facilitator_t*>(system.facilitator.get()))
{
  if (facility && facility->command_balloon() && system.balloon_viewer) balloon_shown = system.balloon_viewer->show();
  if (facility) facility->clear_front_objects();
  open();
}

void command_menu_t::build()
{
  // Cleared before the rows are listed again, so that open_underfoot() does not work from objects
  // left over from the previous listing.
  if (facility) facility->clear_front_objects();
  open();
}

void command_menu_t::open()
{
  if (!facility) return;
  open_menu(kFontSize, kPosition, -1, -1.0f, 0, [this](widget::menu::menu_t& menu, store_t&) {
    const bool several_players = data::player_section_get().size() >= 2;
    const bool in_battle = io->in_battle();
    facility->list_commands(*io, several_players,
                            [&menu, in_battle](std::int32_t text_id, bool enabled, std::uint32_t colour) {
                              // In battle the back command becomes the menu's close button with
                              // the same payload, 43; if it is disabled, neither button nor row
                              // appears.
                              if (text_id == row_back && in_battle) {
                                if (enabled) menu.add_close_button(any::CAny::FromInt(row_back));
                                return;
                              }
                              // The sign carries the enabled state: load is stored as 40 when
                              // enabled and as -40, in grey, when not. on_decide() refuses the
                              // -40, and refuse_disabled() takes its absolute value to find the
                              // notice of text 40.
                              menu.add_item(interface_text(text_id), any::CAny::FromInt(enabled ? text_id : -text_id),
                                            enabled ? colour : kGrey, 0);
                            });
  });
}

void command_menu_t::describe(menu2::CMenu2Item* item, std::vector<std::shared_ptr<void>>& parts)
{
  if (!item || !menu || !facility || !facility->command_balloon() || !system->balloon_viewer) return;
  const any::CAny* payload = menu->payload_of(item);
  if (!payload || (payload->kind() != any::CAny::Integer2 && payload->kind() != any::CAny::Integer3)) return;
  // A disabled row is passed on with its negative id; 0 stands for no text and is left out.
  if (const std::int32_t id = payload->AsInt(); id != 0)
    parts.push_back(describe_text_id(*system->balloon_viewer, id).token);
}

void command_menu_t::refuse_disabled(std::int32_t id)
{
  ui_sound::play(u"se003");
  Interface::make_notice_msgbox(*system, 0.0f, interface_text(std::abs(id), kNoticeElement), nullptr);
}

void command_menu_t::on_decide(menu2::CMenu2Item*, const any::CAny& payload)
{
  // A payload that is no integer becomes 0 and so ends in the refusal below with the disabled
  // rows.
  const bool integer = payload.kind() == any::CAny::Integer2 || payload.kind() == any::CAny::Integer3;
  const std::int32_t id = integer ? payload.AsInt() : 0;
  if (id <= 0) {
    refuse_disabled(id);
    return;
  }
  switch (id) {
    case row_switch_player:
      ui_sound::play(switch_active_player(2) ? u"se001" : u"se003");
      return;
    case row_load:
      load();
      return;
    case row_save:
      save();
      return;
    case row_return_title:
      return_to_title();
      return;
    case row_back:
      cancel();
      return;
    case row_options: {
      // Taken before the config menu opens but stored only once it has opened, so a failed opening
      // leaves the saved state as it was.
      const store_t kept = snapshot();
      if (make_config_menu(*system, lineage)) {
        saved = kept;
        ui_sound::play(u"se001");
      }
      return;
    }
    case row_underfoot:
      open_underfoot();
      return;
    case row_entrust:
      open_itemlike_menu(*this, std::make_unique<entrust_menu_t::plugin_t>(*system));
      return;
    case row_withdraw:
      open_itemlike_menu(*this, std::make_unique<withdraw_menu_t::plugin_t>(*system));
      return;
    case row_delivery:
      open_itemlike_menu(*this, std::make_unique<delivery_menu_t::plugin_t>(*system));
      return;
    case row_youkon:
      open_itemlike_menu(*this, std::make_unique<youkon_menu_t::plugin_t>(*system));
      return;
    default:
      // Ids without a case of their own, such as row_skills, are offered to the item lists first
      // and to the growth commands only if those decline. The refusal sound plays when neither
      // takes the id.
      if (!open_item_list_command(*this, id) && !open_growth_command(*this, id)) ui_sound::play(u"se003");
      return;
  }
}

void command_menu_t::open_underfoot()
{
  const io_t::front_objects_t* front = facility ? facility->front_objects() : nullptr;
  // A null pointer and two empty lists are treated alike; either items or objects alone are enough
  // to open the menu.
  if (!front || (front->items.empty() && front->objects.empty())) {
    ui_sound::play(u"se003");
    return;
  }
  ui_sound::play(open_child_menu<lower_menu_t>(*this, nullptr, *front, child_anchor()) ? u"se001" : u"se003");
}

void command_menu_t::load()
{
  if (camp_t* camp = scenario_camp(system->facilitator.get())) {
    // The result is set before the menus close, because closing them ends the camp and the
    // facility then reports its outcome. Here 2 stands for load; save() sets 1.
    camp->result = 2;
    ui_sound::play(u"se001");
    close_lineage();
    return;
  }
  ui_sound::play(OpenLoadMenu(true) ? u"se001" : u"se003");
}

void command_menu_t::save()
{
  // The save data is built while the camp is still open, before the menus close or the save menu
  // appears. A battle or a cleared SaveEnable flag skips this step only, and the rest of save()
  // still runs.
  if (GetSystemFlag(SaveEnable) && !io->in_battle()) BuildSaveData(nullptr, nullptr);
  battle::autosave_pending = 0;
  if (camp_t* camp = scenario_camp(system->facilitator.get())) {
    camp->result = 1;
    ui_sound::play(u"se001");
    close_lineage();
    return;
  }
  ui_sound::play(OpenSaveMenu(true, false) ? u"se001" : u"se003");
}

void command_menu_t::return_to_title()
{
  const std::weak_ptr<node_t> weak = weak_from_this();
  system_t* owner = system;
  // The answer callback needs the query box, which exists only after make_query_msgbox() has
  // returned, so both share this holder and it is filled afterwards. The pointer inside is weak,
  // since a strong one would let the box keep itself alive through its own callback.
  auto box = std::make_shared<std::weak_ptr<Interface::query_msgbox_t>>();
  *box = Interface::make_query_msgbox(
      *system, interface_text(kQuestion), interface_text(kYesLabel),
      [weak, owner, box]() {
        const std::shared_ptr<Interface::query_msgbox_t> query = box->lock();
        // Without a yes nothing is saved and the camp stays open.
        if (!query || !query->answer) return;
        battle::autosave_requests()->save_with_floor_label();
        battle::autosave_pending = 0;
        // The way to the title waits in the notice's callback, so it is taken only after the
        // notice and with the autosave already requested.
        Interface::make_notice_msgbox(*owner, 0.0f, interface_text(kLeavingNotice), [weak]() {
          // The menu may be gone by now, hence the weak pointer; the script is called either way.
          if (const std::shared_ptr<node_t> node = weak.lock()) node->close_lineage();
          std::u16string path = ScriptResourcePath(u"battle");
          // If the script entry cannot be called, a posted window command restarts the script.
          if (!CallScriptEntry(&path, "return_title")) post_window_message(WM_COMMAND, IDM_RESTART_SCRIPT, 0);
        });
      },
      false);
  // An expired pointer means that no query box was made, so the refusal sound plays.
  ui_sound::play(box->expired() ? u"se003" : u"se001");
}

std::shared_ptr<status_viewer_t> command_facilitator_t::make_status_viewer(system_t& system)
{
  return pre_shared::make<status_viewer_t>(system);
}

void command_facilitator_t::start(system_t& system)
{
  // The empty lineage makes this the root menu, with no parent to return to.
  if (!make_command_menu(system, {})) ui_sound::play(u"se003");
}

std::shared_ptr<command_menu_t> make_command_menu(system_t& system, const node_t::lineage_t& parent_lineage)
{
  std::shared_ptr<command_menu_t> menu = pre_shared::make<command_menu_t>(system, parent_lineage);
  // A node whose open() made no menu is reported as null, which start() answers with the refusal
  // sound.
  return menu->menu ? menu : nullptr;
}

}  // namespace tobiro::camp
