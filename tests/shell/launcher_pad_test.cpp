/*
 * Drives the page's controller group through user actions and checks what lands in the registry
 * under PadEnable, PadState and PadIdentity. PadState decides how PadIdentity is read: 1 goes with
 * a four-byte XInput port, 2 with a sixteen-byte DirectInput GUID. The page gets its devices from
 * the enumerate_pads callback, so a test swaps in a fixed list or the SDL-backed enumerator before
 * the open() or the choice that calls it. The stored values link one visit to the next: one page
 * writes them and a later one selects its list entry from them.
 */
#include "launcher_fixture.h"
#include "sync_count.h"

#include <SDL.h>

#include <cstring>

using namespace launcher_ids;

namespace {

// The registry type follows from the size: four bytes go in as a REG_DWORD port, anything else,
// such as a 16-byte GUID or the malformed 6-byte row, as REG_BINARY.
void store_identity(const void* data, DWORD size)
{
  WriteRegistryValue(u"main", u"PadIdentity", size == 4 ? REG_DWORD : REG_BINARY, data, size);
}

}  // namespace

TEST_F(LauncherPageTest, ReadPadIdentityTellsTheStoredKinds)
{
  const uint32_t port = 2;
  const uint8_t guid[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  const uint8_t odd[6] = {};
  struct row {
    int32_t state;
    const void* data;
    DWORD size;
    pad_identity_kind kind;
  };
  // State and size have to agree. Zero and negative states are automatic even with a value stored,
  // while state 1 takes a 4-byte port but reports nothing_stored for 6 bytes or for no value.
  const row rows[] = {
      {0, &port, 4, pad_identity_kind::automatic},        {-1, guid, 16, pad_identity_kind::automatic},
      {1, nullptr, 0, pad_identity_kind::nothing_stored}, {1, odd, 6, pad_identity_kind::nothing_stored},
      {1, &port, 4, pad_identity_kind::xinput_port},      {2, guid, 16, pad_identity_kind::dinput_instance}};
  for (const row& r : rows) {
    // A row without data writes nothing, so the value of the row before has to go first or it
    // would be read again.
    DeleteRegistryValue(u"main", u"PadIdentity");
    if (r.data) store_identity(r.data, r.size);
    const pad_identity_t identity = ReadPadIdentity(r.state);
    EXPECT_EQ(identity.kind, r.kind) << r.state << " " << r.size;
    if (r.kind == pad_identity_kind::xinput_port) {
      EXPECT_EQ(identity.port, 2u);
    }
    if (r.kind == pad_identity_kind::dinput_instance) {
      EXPECT_EQ(identity.guid[15], 16);
    }
  }
}

TEST_F(LauncherPageTest, PadStateIsZeroWhileThePadsAreEnumerated)
{
  std::vector<DWORD> state_seen;
  // The callback samples the registry in the middle of the enumeration, the one moment when the
  // temporary zero can be seen; afterwards PadState holds 1 again.
  page_.enumerate_pads = [&] {
    state_seen.push_back(stored_value(u"PadState"));
    return pad_entries{{{0, true}, {1, false}}, {}};
  };
  page_.open();
  EXPECT_TRUE(state_seen.empty()) << "the automatic choice enumerates nothing";
  EXPECT_FALSE(page_.control(kPadList).enabled);
  EXPECT_TRUE(page_.control(kPadList).items.empty());

  page_.user_choose(kPadKind, 1);
  ASSERT_EQ(state_seen.size(), 1u);
  EXPECT_EQ(state_seen[0], 0u);
  EXPECT_EQ(stored_value(u"PadState"), 1u);
  const page_control& list = page_.control(kPadList);
  EXPECT_TRUE(list.enabled);
  const std::vector<std::u16string> expected = {u"XInput: Port 1\u3000接続中", u"XInput: Port 2\u3000",
                                                u"選択してください"};
  EXPECT_EQ(list.items, expected);
  // Two ports and no joystick take items 0 and 1, so the select item has index 2.
  EXPECT_EQ(list.value, 2) << "nothing chosen yet";

  page_.user_choose(kPadList, 1);
  EXPECT_EQ(stored_value(u"PadIdentity"), 1u);

  page_.user_check(kPadEnable, false);
  EXPECT_EQ(stored_value(u"PadEnable"), 0u);
  EXPECT_FALSE(page_.control(kPadKind).enabled);
  EXPECT_FALSE(page_.control(kPadList).enabled);
  EXPECT_TRUE(page_.control(kPadList).items.empty());
}

// The guard around the enumeration is written without a sync: a visit of
// the page syncs nothing, and closing it syncs the value the guard left.
TEST_F(LauncherPageTest, AVisitSyncsNothingUntilThePageCloses)
{
  WriteRegistryDword(1, u"main", u"PadState");
  std::vector<DWORD> state_seen;
  page_.enumerate_pads = [&] {
    state_seen.push_back(stored_value(u"PadState"));
    return pad_entries{{{0, true}}, {}};
  };
  // Counted after the setup write above, so that only syncs made by the page show up as a
  // difference.
  const int before = sync_count();
  page_.open();
  EXPECT_EQ(sync_count(), before);
  EXPECT_EQ(state_seen, std::vector<DWORD>{0}) << "the guard is stored while the pads are enumerated";
  EXPECT_EQ(stored_value(u"PadState"), 1u);
  EXPECT_TRUE(page_.control(kPadList).enabled);

  page_.close();
  EXPECT_GT(sync_count(), before);
  EXPECT_EQ(stored_value(u"PadState"), 1u);
  const int after_close = sync_count();
  page_.close();
  EXPECT_EQ(sync_count(), after_close) << "nothing left to sync";

  // With the automatic choice nothing is enumerated, written or synced.
  DeleteRegistryValue(u"main", u"PadState");
  launcher_settings_page automatic(displays_);
  // The copied callback still appends to state_seen, so a size that stays at 1 proves that this
  // visit did not call it.
  automatic.enumerate_pads = page_.enumerate_pads;
  const int before_automatic = sync_count();
  automatic.open();
  automatic.close();
  EXPECT_EQ(sync_count(), before_automatic);
  EXPECT_FALSE(RegistryValueExists(u"main", u"PadState"));
  EXPECT_EQ(state_seen.size(), 1u);
}

TEST_F(LauncherPageTest, AStoredPadThatIsGoneKeepsItsIdentity)
{
  const uint8_t guid[16] = {9};
  store_identity(guid, 16);
  WriteRegistryDword(1, u"main", u"PadState");
  page_.enumerate_pads = [] { return pad_entries{{{0, false}}, {}}; };
  page_.open();
  const page_control& list = page_.control(kPadList);
  ASSERT_EQ(list.items.size(), 2u);
  EXPECT_EQ(list.items[1], u"選択してください");
  EXPECT_EQ(list.value, 1);
  // Item 1 is the select item here, as the single port takes index 0. Choosing it stores no
  // identity, so the 16 bytes stay as they were.
  page_.user_choose(kPadList, 1);
  DWORD size = 0;
  uint8_t kept[16] = {};
  ASSERT_TRUE(ReadRegistryValue(u"main", u"PadIdentity", kept, sizeof kept, &size));
  EXPECT_EQ(size, 16u);
  EXPECT_EQ(kept[0], 9);
}

// Virtual devices: a game controller is an XInput port, any other joystick
// a DirectInput entry named by the device and identified by its GUID.
TEST_F(LauncherPageTest, VirtualPadsAreListedAndChosenByTheirIdentity)
{
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_JOYSTICK), 0) << SDL_GetError();
  const int controller = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                   SDL_CONTROLLER_BUTTON_MAX, 0);
  const int stick = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_FLIGHT_STICK, 3, 4, 1);
  ASSERT_GE(controller, 0);
  ASSERT_GE(stick, 0);
  // Read by device index, without opening the joystick, to compare with the stored bytes later.
  const SDL_JoystickGUID stick_guid = SDL_JoystickGetDeviceGUID(stick);

  WriteRegistryDword(1, u"main", u"PadState");
  page_.enumerate_pads = EnumeratePads;
  page_.open();
  const page_control& list = page_.control(kPadList);
  ASSERT_EQ(list.items.size(), 6u) << "four ports, the joystick and the select item";
  EXPECT_EQ(list.items[0], u"XInput: Port 1\u3000接続中");
  EXPECT_EQ(list.items[3], u"XInput: Port 4\u3000");
  EXPECT_FALSE(list.items[4].empty());

  // The ports fill items 0 to 3, which puts the joystick at 4 and the select item at 5.
  page_.user_choose(kPadList, 4);
  uint8_t stored_guid[16] = {};
  DWORD size = 0;
  ASSERT_TRUE(ReadRegistryValue(u"main", u"PadIdentity", stored_guid, sizeof stored_guid, &size));
  EXPECT_EQ(size, 16u);
  EXPECT_EQ(std::memcmp(stored_guid, stick_guid.data, 16), 0);

  // The next visit selects the stored joystick.
  launcher_settings_page again(displays_);
  again.open();
  EXPECT_EQ(again.control(kPadList).value, 4);
  // Five items instead of six: once the stored joystick is found in the list, the select item is
  // left out.
  EXPECT_EQ(again.control(kPadList).items.size(), 5u);

  // Device indices are positions, so the stick, attached last, goes first; removing the controller
  // before it could shift the stick's index.
  SDL_JoystickDetachVirtual(stick);
  SDL_JoystickDetachVirtual(controller);
}
