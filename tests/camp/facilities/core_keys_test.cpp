// The key configuration of the base camp's option menu: the device choice
// or the keyboard list, the capture of keys and pad buttons with the group
// rules, unbinding, and restoring one device's defaults; every change is
// saved at once.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <filesystem>

#include "game_data/keys/key_bindings.h"
#include "game_data/text/key_name_text.h"
#include "camp/facilities/command_menu.h"
#include "camp/facilities/config_menus.h"
#include "camp/facilities/facilities.h"
#include "camp/facilities/key_config_menus.h"
#include "camp/core_fixture.h"
#include "foundation/resource_paths.h"
#include "menu_toolkit/list_menu.h"
#include "menu_toolkit/widgets.h"
#include "platform/product_identity.h"
#include "runtime/widget/menu.h"
#include "shell/pad_settings.h"
#include "support/scoped_settings.h"
#include "support/temp_folder.h"

using namespace tobiro;
using namespace tobiro::camp;

namespace {

// Key codes serve both as indexes into the key state array and as the value kept in the low byte
// of a binding.
constexpr int kSpace = 0x20, kEscape = 0x1B, kTab = 0x09, kF5 = 0x74;
constexpr int kKeyboard = battle::kKeyboardDevice, kPad = battle::kPadDevice;

// Each test starts with the option menu on top, a default binding table and a temporary user
// folder. The binding table is one global object shared with the menus, so a test can preset it
// and read the result directly.
class CampKeys : public CampCore {
 protected:
  void SetUp() override
  {
    CampCore::SetUp();
    ::setenv("GAME_USER_ROOT", root_.path().c_str(), 1);
    // Has to follow the environment variable, because the paths are worked out here. The save
    // folder must exist before the first binding changes, since each change is written to disk at
    // once.
    init_path_tables(kMakerAndProduct);
    std::filesystem::create_directories(root_.path() / "save");
    table() = battle::key_bindings_t::make_defaults();
    ASSERT_TRUE(run_camp(make_camp_t(false)));
    frame();
    dynamic_cast<command_menu_t&>(*top_node()).on_decide(nullptr, any::CAny::FromInt(69));
  }
  void TearDown() override
  {
    // The pad flag and the table are global, so both are put back. The paths are worked out again
    // only after the variable is removed; otherwise later tests would point into the deleted
    // folder.
    pad_in_use = false;
    table() = battle::key_bindings_t::make_defaults();
    CampCore::TearDown();
    ::unsetenv("GAME_USER_ROOT");
    init_path_tables(kMakerAndProduct);
  }
  static battle::key_bindings_t& table() { return battle::key_bindings(); }
  // Gives 0 for an action without a key, so tests compare with 0 instead of asking separately.
  static std::uint32_t key_of(int id) { return table().has_keyboard_key(id) ? key_word(id) & 0xFFu : 0; }
  static std::uint32_t key_word(int id)
  {
    for (const battle::key_binding_t* b : table().bindings())
      if (b->id == id) return b->code;
    return 0;
  }
  // The second byte of the code holds the button plus one, leaving 0 for no button. Button 4 is
  // stored as 5 and read back as 4; an empty byte gives -1, and so does an unknown action.
  static int pad_of(int id)
  {
    for (const battle::key_binding_t* b : table().bindings())
      if (b->id == id) return int((b->code >> 8) & 0xFFu) - 1;
    return -1;
  }
  // Row 63 of the option menu, then the action list of the device.
  kc_targets_menu_t& list(int device)
  {
    // Must be set before row 63 is decided: with a pad in use that row opens the device choice
    // first, without one it goes straight to the keyboard list. The option menu has to be on top
    // when this is called.
    pad_in_use = device == kPad;
    dynamic_cast<config_menu_t&>(*top_node()).on_decide(nullptr, any::CAny::FromInt(63));
    if (device == kPad) dynamic_cast<key_config_menu_t&>(*top_node()).on_decide(nullptr, any::CAny::FromInt(kPad));
    frames(2);
    return dynamic_cast<kc_targets_menu_t&>(*top_node());
  }
  // The capture node, opened from the list already open or from a new one.
  std::weak_ptr<node_t> capture(int device, int action)
  {
    // A list already open for the same device is used again, which lets a test capture several
    // times in a row. In the other case a new list is opened from the option menu.
    auto* open = dynamic_cast<kc_targets_menu_t*>(top_node().get());
    (open && open->device == device ? *open : list(device)).on_decide(nullptr, any::CAny::FromInt(action));
    frames(2);
    EXPECT_TRUE(dynamic_cast<kc_reception_node_t*>(top_node().get()));
    sounds.clear();
    // Becomes a weak pointer, which does not keep the node alive, so expired() tells whether the
    // capture has closed.
    return top_node();
  }
  // Each call runs one frame, so a press and its release are two calls and the capture sees them
  // in separate frames.
  void key(int k, bool down)
  {
    input_.keys[k] = down ? 0x80 : 0;
    frame();
  }
  void button(int b, bool down)
  {
    input_.pad.js.rgbButtons[b] = down ? 0x80 : 0;
    frame();
    // Without this copy a button still held would look newly pressed in the next frame.
    input_.previous_pad = input_.pad;
  }
  // The value column of a two-column list.
  static std::vector<std::u16string> values(menu_node_t& node)
  {
    std::vector<std::u16string> out;
    const std::u16string& sep = node.menu->separator();
    node.menu->for_each_item([&out, &sep](const any::CAny&, menu2::CMenu2Item&, menu2::CMenu2Item* value) {
      std::u16string text = value ? value->text : u"";
      // The stored text may end with the list's separator, which is removed to leave the bare key
      // name. A row without a value gives an empty string, so the indexes still match the rows.
      if (text.ends_with(sep)) text.erase(text.size() - sep.size());
      out.push_back(text);
      return true;
    });
    return out;
  }
  // The saved file gives back the live table.
  static void expect_saved()
  {
    // Loads into a fresh table, so the comparison shows what reached the disk and not what is in
    // memory. The direction keys are not among the bindings and are compared separately.
    battle::key_bindings_t loaded;
    ASSERT_TRUE(loaded.load());
    const auto live = table().bindings();
    const auto back = loaded.bindings();
    for (std::size_t i = 0; i < live.size(); ++i) EXPECT_EQ(back[i]->code, live[i]->code) << "entry " << i;
    EXPECT_EQ(loaded.dir_keys1, table().dir_keys1);
  }

  // Members are destroyed in reverse order after TearDown, so the folder goes last, when the paths
  // no longer lead into it.
  temp_folder root_;
  scoped_settings keep_;
};

TEST_F(CampKeys, WithoutAPadTheOptionRowOpensTheKeyboardList)
{
  kc_targets_menu_t& keyboard = list(kKeyboard);
  EXPECT_EQ(keyboard.device, kKeyboard);
  const std::vector<std::int32_t> rows = payloads(keyboard);
  const std::vector<std::int32_t> expected = {2,   3,   4,   51,  50,  53,  52,  54,  57,  56,      55, 1,
                                              5,   6,   15,  7,   8,   9,   10,  11,  12,  13,      14, 100,
                                              101, 102, 103, 104, 105, 106, 107, 108, 109, INT_MIN, 0};
  EXPECT_EQ(rows, expected);
  const std::vector<std::u16string> keys = values(keyboard);
  ASSERT_EQ(keys.size(), rows.size());
  // The index is the row's position and not the action: position 2 holds action 4, position 0
  // action 2.
  EXPECT_EQ(keys[2], u"none") << "action 4 has no key";
  EXPECT_EQ(keys[0], std::u16string(battle::key_name_text(0x0D).view()));
}

TEST_F(CampKeys, WithAPadTheDeviceIsChosenFirstAndThePadListHasNoKeyboardOnlyActions)
{
  kc_targets_menu_t& pad = list(kPad);
  EXPECT_EQ(pad.device, kPad);
  // Compared with the keyboard list, actions 50 to 57 and 100 to 109 are gone; the two closing
  // rows stay.
  const std::vector<std::int32_t> expected = {2, 3, 4, 1, 5, 6, 15, 7, 8, 9, 10, 11, 12, 13, 14, INT_MIN, 0};
  EXPECT_EQ(payloads(pad), expected);
}

TEST_F(CampKeys, SpaceHeldWhenTheCaptureOpensBindsOnlyOnItsNextRelease)
{
  input_.keys[kSpace] = 0x80;
  // Marking the key as down in the previous frame too makes it look held since before the capture
  // opened, not freshly pressed.
  std::memcpy(input_.previous_keys, input_.keys, sizeof input_.keys);
  const std::weak_ptr<node_t> node = capture(kKeyboard, 2);
  key(kSpace, true);
  key(kSpace, false);
  EXPECT_EQ(key_of(2), 0x0Du) << "the release of the key held at the opening";
  key(kSpace, true);
  EXPECT_EQ(key_of(2), 0x0Du) << "Space binds on its release";
  key(kSpace, false);
  EXPECT_EQ(key_of(2), std::uint32_t(kSpace));
  // By default Space belongs to action 3, so giving it to action 2 takes it away there.
  EXPECT_EQ(key_of(3), 0u) << "the other action of the group lost the key";
  EXPECT_TRUE(node.expired());
  EXPECT_EQ(sounds.front(), u"se001");
  expect_saved();

  kc_targets_menu_t& keyboard = dynamic_cast<kc_targets_menu_t&>(*top_node());
  // The list needs frames to take over the new bindings before its texts are read.
  frames(2);
  EXPECT_EQ(values(keyboard)[1], u"none") << "action 3 shows text 15";
}

TEST_F(CampKeys, CapturedKeysFollowTheGroupRules)
{
  struct Case {
    const char* what;
    int action;
    int key;
    std::vector<std::pair<int, std::uint32_t>> after;  // (action, key)
  };
  // Actions 3 and 4 exclude each other: action 4 taking X clears the Space of action 3, though the
  // keys differ. Other actions lose a key only to a rival within the group: Tab moves from 6 to 7,
  // while Z stays shared by 6 and 15, and 0xA2 by 12 and 1.
  const Case cases[] = {
      {"action 4 takes X and unbinds action 3", 4, 'X', {{4, 'X'}, {3, 0}, {7, kSpace}}},
      {"action 3 takes X back from action 4", 3, 'X', {{3, 'X'}, {4, 0}}},
      {"action 6 unbinds nobody", 6, 'Z', {{6, 'Z'}, {15, 'Z'}}},
      {"action 7 takes Tab from action 6", 7, kTab, {{7, kTab}, {6, 0}, {3, kSpace}}},
      {"a key of the other group is shared", 12, 0xA2, {{12, 0xA2}, {1, 0xA2}}},
  };
  for (const Case& c : cases) {
    table() = battle::key_bindings_t::make_defaults();
    // Gives action 4 the key first, so that this case shows it being taken back.
    if (c.action == 3) table().set_keyboard_key(4, 'X');
    const std::weak_ptr<node_t> node = capture(kKeyboard, c.action);
    key(c.key, true);
    key(c.key, false);
    EXPECT_TRUE(node.expired()) << c.what;
    for (const auto& [id, expected] : c.after) EXPECT_EQ(key_of(id), expected) << c.what << ", action " << id;
  }
}

TEST_F(CampKeys, EscapeCancelsAndAReservedKeyIsRefusedWithANotice)
{
  std::weak_ptr<node_t> node = capture(kKeyboard, 2);
  key(kEscape, true);
  key(kEscape, false);
  EXPECT_TRUE(node.expired());
  EXPECT_EQ(sounds, (std::vector<std::u16string>{u"se002"}));
  EXPECT_EQ(key_of(2), 0x0Du);

  node = capture(kKeyboard, 2);
  key(kF5, true);
  // The refusal comes on the press, without a release, and the capture stays open for another key.
  EXPECT_FALSE(node.expired());
  EXPECT_EQ(sounds, (std::vector<std::u16string>{u"se003"}));
  EXPECT_EQ(key_of(2), 0x0Du);
  auto* notice = dynamic_cast<menu2::CMenu2*>(menu2::GetRootWidgets().Front());
  ASSERT_NE(notice, nullptr);
  const std::u16string name(battle::key_name_text(kF5).view());
  bool found = false;
  for (const menu2::CMenu2Item& item : notice->columns[0].items)
    found = found || item.text.find(u"text 306 " + name) != std::u16string::npos;
  EXPECT_TRUE(found) << "text 306 with the key's name";
}

TEST_F(CampKeys, PadButtonsMoveWithinTheGroupAndActionsThreeAndFourExcludeEachOther)
{
  std::weak_ptr<node_t> node = capture(kPad, 3);
  button(4, true);
  EXPECT_TRUE(node.expired());
  EXPECT_EQ(pad_of(3), 4);
  EXPECT_EQ(pad_of(5), -1) << "action 5 lost button 4";
  // Released before the next capture, so the button is not still down when that one opens.
  button(4, false);

  node = capture(kPad, 4);
  button(0, true);
  EXPECT_EQ(pad_of(4), 0);
  EXPECT_EQ(pad_of(2), -1) << "action 2 lost button 0";
  // Action 4 took button 0 and not action 3's button 4, so only the mutual exclusion explains the
  // loss. The key of action 3 sits in another byte of the same code and is untouched.
  EXPECT_EQ(pad_of(3), -1) << "binding action 4 unbinds action 3";
  EXPECT_EQ(key_of(3), std::uint32_t(kSpace)) << "the keyboard stays";
  expect_saved();
}

TEST_F(CampKeys, TheUnbindRowClearsOnlyABoundAction)
{
  std::weak_ptr<node_t> node = capture(kKeyboard, 4);
  auto& reception = dynamic_cast<kc_reception_node_t&>(*node.lock());
  // Action 4 has no key by default, so its unbind row is grey and carries the negative id.
  EXPECT_EQ(payloads(reception), (std::vector<std::int32_t>{-66, 43}));
  reception.on_decide(nullptr, any::CAny::FromInt(-66));
  EXPECT_EQ(sounds, (std::vector<std::u16string>{u"se003"}));
  EXPECT_FALSE(node.expired());
  reception.on_decide(nullptr, any::CAny::FromInt(43));
  frames(2);

  node = capture(kKeyboard, 2);
  auto& bound = dynamic_cast<kc_reception_node_t&>(*node.lock());
  // A confirm straight after opening therefore goes back and does not clear the binding.
  EXPECT_EQ(bound.current_item(), bound.menu->list().GetItem({0, 1})) << "the cursor starts on the back row";
  bound.on_decide(nullptr, any::CAny::FromInt(66));
  EXPECT_TRUE(node.expired());
  EXPECT_EQ(key_of(2), 0u);
  EXPECT_EQ(pad_of(2), 0) << "the pad stays";
  expect_saved();
}

TEST_F(CampKeys, RestoringDefaultsChangesOneDeviceOnly)
{
  table().set_keyboard_key(2, 'Q');
  table().set_pad_button(2, 9);
  kc_targets_menu_t& keyboard = list(kKeyboard);
  keyboard.on_decide(nullptr, any::CAny::FromInt(INT_MIN));
  frames(2);
  key('N', true);
  key('N', false);
  // Input is ignored for a moment after a box closes, so the second question is asked only after
  // these frames.
  frames(20);
  EXPECT_EQ(key_of(2), std::uint32_t('Q')) << "answered no";

  keyboard.on_decide(nullptr, any::CAny::FromInt(INT_MIN));
  frames(2);
  key('Y', true);
  key('Y', false);
  frames(2);
  EXPECT_EQ(key_of(2), 0x0Du);
  // Button 9 was set at the start and is not the default, so it shows that the pad's part was left
  // alone.
  EXPECT_EQ(pad_of(2), 9) << "the pad keeps its button";
  expect_saved();
}

}  // namespace
