/*
 * Builds the option menu and the battle options opened from it. Both give their rows payloads that
 * on_decide() reads back as a choice. The option menu opens a child menu, posts a window command
 * or ends the camp; the battle options change a global setting, hand it to the settings store and
 * rebuild, so the marks are drawn from the new value. The battle options also rebuild from a
 * settings watcher held through settings_hook. Both constructors fetch the position from the
 * parent before build(), which passes it on to open_menu().
 */
#include "camp/facilities/config_menus.h"

#include "game_data/keys/key_input.h"
#include "camp/camp_system.h"
#include "camp/facilities/config_rows.h"
#include "camp/viewers/description_basics.h"
#include "camp/facilities/facilities.h"
#include "camp/io.h"
#include "camp/facilities/key_config_menus.h"
#include "camp/open_child_menu.h"
#include "camp/lists/sort_mode_text.h"
#include "foundation/format.h"
#include "menu_toolkit/menu_item.h"
#include "platform/posted_messages.h"
#include "platform/window_messages.h"
#include "runtime/core.h"
#include "runtime/ui_sound.h"
#include "runtime/widget/menu.h"
#include "shell/ui_text_string.h"
#include "shell/menu_commands.h"
#include "shell/pad_settings.h"
#include "shell/settings.h"

namespace tobiro::camp {
namespace {

constexpr std::int32_t kSize = 20;
constexpr std::uint32_t kTitleColour = 0xFF00FFFFu;
constexpr std::uint32_t kSubTitleColour = 0xFF8CFF8Cu;
constexpr std::uint32_t kHeadingStyle = 0x1A;
// These are text ids, and a row's id doubles as its payload: the constant that build() shows is
// the one on_decide() switches on. 68 is both a row here and the title of the menu it opens.
constexpr std::int32_t kOptionsTitle = 69;
constexpr std::int32_t kKeyConfig = 63;
constexpr std::int32_t kBattleOptions = 68;
constexpr std::int32_t kSystemMenu = 82;
constexpr std::int32_t kEnd = 74;
constexpr std::int32_t kBack = 43;
constexpr std::int32_t kSortTitle = 178;
constexpr std::int32_t kSortLabels = 17;
constexpr std::int32_t kSortExplanation = 14;

// Ties a row's text id to the global integer it flips. The pointer lets build() and on_decide()
// share one table, so a further toggle needs only an entry here and a larger row count in
// any_config_menu_t::build().
struct toggle_t {
  std::int32_t row;
  std::int32_t* setting;
};
const toggle_t kToggles[] = {
    {70, &settings::BtlSkipEnable}, {71, &settings::BtlTextVisible}, {72, &settings::BtlExclamation}};

// A radio row is indented by one blank icon more than a toggle row; a
// checked row shows the check mark in its right-hand part.
std::u16string option_text(const std::u16string& label, bool checked, bool radio)
{
  // An unchecked radio row reads "{00}{00} label"; a checked toggle reads "{00} label`{20}".
  std::u16string out = format_wide(u"%s{00} %s", radio ? u"{00}" : u"", label.c_str());
  if (checked) out += radio ? u"`{00}{20}" : u"`{20}";
  return out;
}

}  // namespace

config_menu_t::config_menu_t(const std::shared_ptr<config_menu_t>& self, system_t& system,
                             const lineage_t& parent_lineage)
    : menu_node_t(self, system, parent_lineage)
{
  // Without a parent, or with one that is not a menu node, the position stays as it was
  // default-constructed.
  if (const std::shared_ptr<node_t> up = parent())
    if (auto* menu_parent = dynamic_cast<menu_node_t*>(up.get())) position = menu_parent->child_anchor();
  build();
}

void config_menu_t::build()
{
  open_menu(kSize, position, -1, -1.0f, 0, [this](widget::menu::menu_t& menu, store_t&) {
    menu.set_header(ui_text(kOptionsTitle), kTitleColour);
    for (const std::int32_t row : {kKeyConfig, kBattleOptions, kSystemMenu, kEnd})
      menu.add_item(ui_text(row), any::CAny::FromInt(row), 0xFFFFFFFFu, 0);
    add_back_row(menu, *io, kBack);
  });
}

void config_menu_t::on_decide(menu2::CMenu2Item* item, const any::CAny& payload)
{
  // The flag is not looked at afterwards: a payload that is no integer reads as 0, which matches
  // no case and ends in the refusal sound.
  bool integer = false;
  switch (payload_int(payload, integer)) {
    case kBack:
      cancel();
      return;
    case kBattleOptions:
      ui_sound::play(open_child_menu<any_config_menu_t>(*this, item) ? u"se001" : u"se003");
      return;
    case kKeyConfig: {
      // With a pad in use its key menu opens directly; otherwise the targets menu opens for the
      // keyboard device.
      const bool opened = pad_in_use ? open_child_menu<key_config_menu_t>(*this, item)
                                     : open_child_menu<kc_targets_menu_t>(*this, item, battle::kKeyboardDevice);
      ui_sound::play(opened ? u"se001" : u"se003");
      return;
    }
    case kSystemMenu:
      // The command is posted to the window, and this menu is not cancelled here.
      post_window_message(WM_COMMAND, IDM_SYSTEM_MENU, 0);
      return;
    case kEnd:
      // The cast yields null when the facility is not the base camp, and the choice then goes to
      // io. A base camp with hide_battle set ends itself instead; result has to be 3 before
      // apply_result(), because camp_t's destructor reports that value to the script.
      if (auto* camp = dynamic_cast<camp_t*>(facilitator); camp && camp->hide_battle) {
        camp->result = 3;
        ui_sound::play(u"se001");
        apply_result(6);
        return;
      }
      // Only a refused command falls through to the refusal sound; other results are applied as
      // they come.
      if (const io_t::result_id r = io->config_command(kEnd, 0); r != io_t::refused) {
        apply_result(r);
        return;
      }
      ui_sound::play(u"se003");
      return;
    default:
      ui_sound::play(u"se003");
      return;
  }
}

any_config_menu_t::any_config_menu_t(const std::shared_ptr<any_config_menu_t>& self, system_t& system,
                                     const lineage_t& parent_lineage)
    : menu_node_t(self, system, parent_lineage)
{
  if (const std::shared_ptr<node_t> up = parent())
    if (auto* menu_parent = dynamic_cast<menu_node_t*>(up.get())) position = menu_parent->child_anchor();
  build();
}

void any_config_menu_t::build()
{
  // build() runs again on each rebuild, so the test keeps a single watcher registered. The
  // callback holds the node weakly, and a settings change after the menu is gone does nothing.
  if (!settings_hook) {
    const std::weak_ptr<node_t> weak = weak_from_this();
    settings_hook = system->watch_settings([weak]() {
      if (const std::shared_ptr<node_t> node = weak.lock()) node->rebuild();
    });
  }
  const bool in_battle = io->in_battle();
  // The count covers three toggles, the sort heading and four sort modes, 3 + 1 + 4 = 8. Outside a
  // battle add_back_row() adds a ninth item, while in battle it adds a close button instead. It
  // has to change along with the rows below.
  open_menu(kSize, position, in_battle ? 8 : 9, 350.0f, 0, [this](widget::menu::menu_t& menu, store_t&) {
    menu.set_header(ui_text(kBattleOptions), kTitleColour);
    for (const toggle_t& t : kToggles)
      menu.add_item(option_text(ui_text(t.row), *t.setting != 0, false), any::CAny::FromInt(t.row), 0xFFFFFFFFu, 0);
    // The heading carries an empty payload, so choosing it changes no setting and describe() adds
    // nothing for it.
    menu.add_item(option_text(ui_text(kSortTitle), false, false), any::CAny(), kSubTitleColour, kHeadingStyle);
    // Mode m is stored as -1 - m, giving -1 to -4. That keeps the modes apart from the positive
    // text ids and from 0, which payload_int() returns for a payload that is no integer. A
    // BtlSortMode outside 0 to 3 leaves all four rows unchecked.
    for (std::int32_t m = 0; m < 4; ++m)
      menu.add_item(option_text(ui_text_string(ui_text_table::app, kSortLabels + m), settings::BtlSortMode == m, true),
                    any::CAny::FromInt(-1 - m), 0xFFFFFFFFu, 0);
    add_back_row(menu, *io, kBack);
  });
}

void any_config_menu_t::on_decide(menu2::CMenu2Item*, const any::CAny& payload)
{
  bool integer = false;
  const std::int32_t id = payload_int(payload, integer);
  if (integer && id == kBack) {
    // The hook is given up before the menu closes, so the menu no longer holds its settings watch
    // while it is cancelled.
    settings_hook.reset();
    cancel();
    return;
  }
  // Undoes the encoding of build(): payload -3 gives -1 - (-3) = 2, the third mode. The lower
  // bound must follow the number of modes listed there.
  if (integer && id < 0 && id >= -4) {
    settings::BtlSortMode = -1 - id;
    settings::store_unless_default(settings::BtlSortMode);
    rebuild();
    ui_sound::play(u"se001");
    return;
  }
  // Any nonzero setting counts as on and becomes 0, so a stored 5 goes to 0 and then to 1. The
  // value changes before rebuild(), which reads it for the check mark.
  for (const toggle_t& t : kToggles)
    if (integer && id == t.row) {
      *t.setting = *t.setting == 0 ? 1 : 0;
      settings::store_unless_default(*t.setting);
      rebuild();
      ui_sound::play(u"se001");
      return;
    }
  ui_sound::play(u"se003");
}

void any_config_menu_t::describe(menu2::CMenu2Item* item, std::vector<std::shared_ptr<void>>& parts)
{
  // The balloon viewer is optional, and without it no part is added.
  if (!item || !menu || !system->balloon_viewer) return;
  const any::CAny* payload = menu->payload_of(item);
  bool integer = false;
  const std::int32_t id = payload ? payload_int(*payload, integer) : 0;
  if (!integer || id == 0) return;
  if (id > 0) {
    parts.push_back(describe_text_id(*system->balloon_viewer, id).token);
    return;
  }
  // Payload -2 gives mode 1, whose label is text 17 + 1 = 18. The explanation is one text, 14, for
  // all modes, from which sort_mode_description() works with the mode number.
  const std::int32_t m = -1 - id;
  parts.push_back(describe_texts(*system->balloon_viewer, ui_text_string(ui_text_table::app, kSortLabels + m),
                                 sort_mode_description(ui_text_string(ui_text_table::app, kSortExplanation), m), false,
                                 false)
                      .token);
}

std::shared_ptr<config_menu_t> make_config_menu(system_t& system, const node_t::lineage_t& parent_lineage)
{
  std::shared_ptr<config_menu_t> menu = pre_shared::make<config_menu_t>(system, parent_lineage);
  // A node whose menu was not made or that is not attached is reported as an empty pointer, so
  // callers need only one test.
  return menu->menu && menu->attached ? menu : nullptr;
}

}  // namespace tobiro::camp
