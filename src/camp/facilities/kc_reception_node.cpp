// The capture node of the key configuration: it waits for the key or pad
// button to bind to one action, moves a code away from the other actions
// of the action's group and saves the table.
#include <string>
#include <vector>

#include "backends/input/di_application.h"
#include "game_data/interface/msgbox.h"
#include "game_data/keys/key_bindings.h"
#include "game_data/text/bt_text.h"
#include "game_data/text/key_name_text.h"
#include "camp/camp_system.h"
#include "camp/facilities/config_rows.h"
#include "camp/viewers/description_basics.h"
#include "camp/facilities/key_config_menus.h"
#include "foundation/format.h"
#include "menu_toolkit/list_menu.h"
#include "runtime/ui_sound.h"
#include "runtime/widget/menu.h"
#include "shell/settings.h"

namespace tobiro::camp {
namespace {

constexpr std::int32_t kMenuSize = 25;
constexpr std::uint32_t kTitleColour = 0xFF00FFFFu;
constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
constexpr std::uint32_t kGrey = 0xFF808080u;
constexpr std::int32_t kBack = 43;
constexpr std::int32_t kUnbind = 66;
constexpr std::int32_t kKeyboardHeading = 304;
constexpr std::int32_t kPadHeading = 305;
constexpr std::int32_t kReservedNotice = 306;
constexpr std::int32_t kBackText = 310;
constexpr std::int32_t kUnbindText = 311;
constexpr std::int32_t kCaptureOrder = std::int32_t(0x80000004u);
constexpr int kEscape = 0x1B;
constexpr int kBackspace = 0x08;
constexpr int kSpace = 0x20;
constexpr int kPadButtons = 32;

// The high bit marks a pressed key or button: 0x80 is down, 0x00 is up.
bool down(std::uint8_t state) { return (state & 0x80) != 0; }

// Action 3 and action 4 may not share a device: binding one unbinds the
// other.
int partner_of(int action) { return action == 3 ? 4 : action == 4 ? 3 : 0; }

// Hands the core's input pass to the capture once a frame.
class capture_input_t : public inputter::node_t {
 public:
  // The node owns this object through capture_input_, so the link back is weak; a shared pointer
  // here would keep both alive for good.
  explicit capture_input_t(std::weak_ptr<kc_reception_node_t> node_) : node(std::move(node_)) { order = kCaptureOrder; }
  void input(inputter::state_t& state) override
  {
    // The lock holds the node for the whole call and skips the frame once the node is gone.
    if (const std::shared_ptr<kc_reception_node_t> n = node.lock()) n->capture(state);
  }

  std::weak_ptr<kc_reception_node_t> node;
};

}  // namespace

kc_reception_node_t::kc_reception_node_t(const std::shared_ptr<kc_reception_node_t>& self, system_t& system,
                                         const lineage_t& parent_lineage, int device_, int action_)
    : key_config_base_t(self, system, parent_lineage), device(device_), action(action_)
{
  // Needs device and action, which the initializer list has set. The token stays in a member, so
  // it lasts as long as the node unless it is replaced.
  intro = describe_action(system, device, action);
  // Every code starts as waiting, but only Backspace, Space and the pad buttons 1 and 2 ever look
  // at their flag.
  key_waits.fill(true);
  button_waits.fill(true);
  capture_input_ = system.inputters.add(std::make_shared<capture_input_t>(self));
  build();
  resync_camp_input();
  // Set last: during the first build() it is still false, so that build() skips its own resync and
  // describe() adds nothing.
  built = true;
}

void kc_reception_node_t::build()
{
  const bool keyboard = device == battle::kKeyboardDevice;
  open_menu(kMenuSize, {}, -1, -1.0f, 0, [this, keyboard](widget::menu::menu_t& menu, store_t& kept) {
    const std::u16string name(battle::bt_text_view(4, std::uint32_t(action), 0));
    menu.set_header(format_checked(ui_text(keyboard ? kKeyboardHeading : kPadHeading), name.c_str()), kTitleColour);
    const bool bound = keyboard ? bindings->has_keyboard_key(action) : bindings->has_pad_button(action);
    // An action with nothing bound gets the negated id: -66 matches no branch of on_decide(),
    // which then plays only the refusal sound, while describe() still accepts it.
    menu.add_item(ui_text(kUnbindText), any::CAny::FromInt(bound ? kUnbind : -kUnbind), bound ? kWhite : kGrey, 0);
    menu.add_item(ui_text(kBackText), any::CAny::FromInt(kBack), kWhite, 0);
    // Counted from zero, row 1 is the back row, so a stray confirmation leaves the node and does
    // not unbind the action.
    kept.row = 1;
    // The keys pressed for the capture must not move the menu; Escape may
    // still cancel it, and the pointer still works.
    if (keyboard)
      menu.on_input = [](const inputter::state_t&, menu2::CMenu2&, menu2::Input_ID& id, bool&, bool& by_pointer) {
        const bool escape = id == menu2::Input_ID::Cancel && g_input && down(g_input->keys[kEscape]);
        // Input from the keyboard is replaced by an id that names no command, so a key such as an
        // arrow can be bound without moving the cursor.
        if (!by_pointer && !escape) id = menu2::Input_ID(-1);
        return false;
      };
  });
  // Only a later rebuild gets here with built set; the constructor does this step itself after the
  // first build.
  if (built) resync_camp_input();
}

void kc_reception_node_t::on_decide(menu2::CMenu2Item*, const any::CAny& payload)
{
  bool integer = false;
  const std::int32_t id = payload_int(payload, integer);
  if (integer && id == kBack) {
    ui_sound::play(u"se002");
    suicide();
    return;
  }
  if (integer && id == kUnbind) {
    // The two devices mark "nothing bound" differently: key code 0 on the keyboard, button -1 on
    // the pad, where 0 is a real button.
    const bool unbound = device == battle::kKeyboardDevice ? bindings->set_keyboard_key(action, 0)
                                                           : bindings->set_pad_button(action, -1);
    // The table is saved and the node closed only if the table took the change; otherwise control
    // falls through to the refusal sound.
    if (unbound) {
      bindings->save();
      ui_sound::play(u"se001");
      suicide();
      return;
    }
  }
  ui_sound::play(u"se003");
}

void kc_reception_node_t::describe(menu2::CMenu2Item* item, std::vector<std::shared_ptr<void>>& parts)
{
  if (!built || !item || !menu || !system->balloon_viewer) return;
  // While the pointer is still due to move to the cursor, no description is added.
  if (settings::CursorAutoMove != 0 && menu->list().pointer_request != 0) return;
  const any::CAny* payload = menu->payload_of(item);
  bool integer = false;
  const std::int32_t id = payload ? payload_int(*payload, integer) : 0;
  if (!integer) return;
  if (id == kUnbind || id == -kUnbind) {
    // Until the unbind row has been described once, the back row adds no text, which leaves the
    // opening to the action's own balloon in intro.
    first_cursor = false;
    parts.push_back(describe_text_id(*system->balloon_viewer, kUnbind).token);
  } else if (id == kBack && !first_cursor) {
    parts.push_back(describe_text_id(*system->balloon_viewer, kBack).token);
  }
}

void kc_reception_node_t::close(inputter::state_t& state)
{
  // Input is marked as taken before the node goes, so that code which checks accept later in the
  // same pass does not act on the captured key as well.
  state.accept = false;
  suicide();
}

void kc_reception_node_t::capture(inputter::state_t& state)
{
  // A frame that fails this test changes nothing, not even the wait flags.
  if (!state.accept || !g_input || !menu || !menu->list().IsActive() || !menu->list().IsInActiveGroup()) return;
  // Keeps the node alive until the function returns, whatever close() or a binding releases on the
  // way.
  const std::shared_ptr<node_t> hold = weak_from_this().lock();
  const DIApplication& in = *g_input;
  if (device == battle::kKeyboardDevice) {
    // Escape leaves the node on its release and changes no binding. The loop below skips it, so it
    // can never be bound here.
    if (!down(in.keys[kEscape]) && down(in.previous_keys[kEscape])) {
      ui_sound::play(u"se002");
      close(state);
      return;
    }
    // Starts at 1 because key code 0 stands for "no key". The menu is tested on each round, as
    // handling a key may end it.
    for (int k = 1; k < 256 && menu; ++k) {
      if (k == kEscape) continue;
      const bool now = down(in.keys[k]), before = down(in.previous_keys[k]);
      // Only the change from up to down counts: a key already held when the node opens has both
      // states down and does not bind.
      bool triggered = now && !before;
      // Backspace and Space also move the menu: they bind on their release,
      // and only once they were seen up since the node opened.
      if (k == kBackspace || k == kSpace) {
        // Say Backspace is held when the node opens. Its first release only clears the flag, the
        // next press does nothing, and the release after that binds it.
        if (key_waits[std::size_t(k)]) {
          if (!now) key_waits[std::size_t(k)] = false;
          continue;
        }
        triggered = before && !now;
      }
      // The first code that binds ends the scan, so of two keys pressed in one frame the lower
      // code is tried first. A refused code lets the scan go on.
      if (triggered && capture_key(k)) {
        close(state);
        return;
      }
    }
    return;
  }
  for (int b = 0; b < kPadButtons && menu; ++b) {
    const bool now = down(in.pad.js.rgbButtons[b]), before = down(in.previous_pad.js.rgbButtons[b]);
    bool triggered = now && !before;
    // These two buttons follow the same rule as Backspace and Space: seen up once, then bound on
    // release. The other buttons bind on the press.
    if (b == 1 || b == 2) {
      if (button_waits[std::size_t(b)]) {
        if (!now) button_waits[std::size_t(b)] = false;
        continue;
      }
      triggered = before && !now;
    }
    if (triggered && capture_button(b)) {
      close(state);
      return;
    }
  }
}

// Only status 1 can bind. Status 0 names the key in a notice, and any other status, or a set that
// the table refuses, gives just the refusal sound.
bool kc_reception_node_t::capture_key(int key)
{
  const battle::key_check_result_t check = bindings->check_key(action, key);
  // The first set shows whether the table takes the key at all, before any other action loses its
  // own.
  if (check.status == 1 && bindings->set_keyboard_key(action, key)) {
    for (const int other : check.conflicts) bindings->set_keyboard_key(other, 0);
    if (const int partner = partner_of(action)) bindings->set_keyboard_key(partner, 0);
    // Set again after the clearing, so that this action ends up with the key whatever the steps
    // above removed. For action 3, for example, the conflicting actions are cleared, then action
    // 4, and then 3 gets its key.
    if (bindings->set_keyboard_key(action, key)) {
      bindings->save();
      ui_sound::play(u"se001");
      return true;
    }
  } else if (check.status == 0) {
    const std::u16string name(battle::key_name_text(key).view());
    Interface::make_notice_msgbox(*system, 0.0f, format_checked(ui_text(kReservedNotice), name.c_str()), nullptr);
  }
  ui_sound::play(u"se003");
  return false;
}

bool kc_reception_node_t::capture_button(int button)
{
  std::vector<int> others;
  // The conflict query counts buttons from one and set_pad_button() from zero: button 0 is asked
  // for as 1, button 31 as 32. The list is taken before the table changes.
  bindings->conflicts(others, battle::kPadDevice, action, std::uint16_t(button + 1));
  // The same order as in capture_key(): try the button, clear the others and the partner, set it
  // again, and save only at the end.
  if (bindings->set_pad_button(action, button)) {
    for (const int other : others) bindings->set_pad_button(other, -1);
    if (const int partner = partner_of(action)) bindings->set_pad_button(partner, -1);
    if (bindings->set_pad_button(action, button)) {
      bindings->save();
      ui_sound::play(u"se001");
      return true;
    }
  }
  ui_sound::play(u"se003");
  return false;
}

}  // namespace tobiro::camp
