/*
 * Follows a save slot from its menu command to its file number, its record and its menu item.
 * Slots() and CurrentAutoSlot() are shared by the whole program, so the tests without a fixture
 * fill the table by hand and reset it afterwards. The fixture tests put real files in a folder,
 * have LoadSlotHeaders or RefreshSaveLoadMenus read them, and then look at the records or at a
 * private copy of the window menu.
 */
#include <gtest/gtest.h>

#include "platform/little_endian.h"
#include "platform/popup_menu.h"
#include "save_fixture.h"
#include "shell/window_menu.h"
#include "system_menus/save/save_slots.h"
#include "system_menus/save/slot_menu.h"
#include "system_menus/system_menu_page/system_menu_install.h"
#include "shell/service_interfaces.h"

namespace {

TEST(SaveSlots, CommandIdsAndFileNumbers)
{
  struct row {
    UINT id;
    int load, save;  // -1: none
  };
  // Each row sits on an edge: loading covers 40200 to 40310 and saving 40400 to 40510, both for
  // slots 0 to 110. The ids on either side belong to no slot.
  const row rows[] = {{40199, -1, -1}, {40200, 0, -1}, {40310, 110, -1}, {40311, -1, -1},
                      {40399, -1, -1}, {40400, -1, 0}, {40510, -1, 110}, {40511, -1, -1}};
  for (const row& r : rows) {
    EXPECT_EQ(SlotOfLoadCommand(r.id).value_or(-1), r.load) << r.id;
    EXPECT_EQ(SlotOfSaveCommand(r.id).value_or(-1), r.save) << r.id;
  }
  // File numbers are one above the slot, so slot 110 is save111. A number far outside the slots
  // comes back unchanged.
  EXPECT_EQ(SlotFileNumber(0), 1);
  EXPECT_EQ(SlotFileNumber(110), 111);
  EXPECT_EQ(SlotFileNumber(311), 311);
}

// Fills a record without any file. The time is split into the low and high halves of a FILETIME.
void set_slot(int slot, uint64_t time)
{
  SlotRecord& r = Slots().records[slot];
  r.valid = 1;
  r.time = {static_cast<DWORD>(time), static_cast<DWORD>(time >> 32)};
}

// The newest automatic save wins, and 109 is the answer when there is none. Among equal times the
// choice moves on to a later slot until an older save stops it: with 50 in 100, 101 and 109 and 10
// between them, the result is 101.
TEST(SaveSlots, ChoosingTheAutomaticSlot)
{
  struct row {
    std::vector<std::pair<int, uint64_t>> saved;
    int chosen;
  };
  const row rows[] = {
      {{}, 109},
      {{{100, 10}, {101, 20}, {102, 30}, {103, 40}, {104, 50}}, 104},
      {{{100, 50}, {101, 50}, {102, 10}, {103, 10}, {104, 10}, {105, 10}, {106, 10}, {107, 10}, {108, 10}, {109, 50}},
       101},
      {{{100, 90}, {105, 80}, {109, 70}}, 100},
      {{{102, 5}, {107, 5}}, 107},  // empty slots between equal times are passed over
  };
  for (const row& r : rows) {
    Slots() = SlotTable{};
    // The table is filled by hand, so it has to be marked as loaded by hand as well.
    Slots().loaded = true;
    for (const auto& [slot, time] : r.saved) set_slot(slot, time);
    ChooseAutoSlot();
    EXPECT_EQ(CurrentAutoSlot(), r.chosen) << r.saved.size();
  }
  Slots() = SlotTable{};
  Slots().loaded = true;
  set_slot(3, 7);
  set_slot(5, 9);
  set_slot(8, 9);
  // Slots 5 and 8 share the newest time; here the lower one wins, unlike in the automatic choice.
  EXPECT_EQ(NewestSlotInRange(0, 100), 5);
  EXPECT_EQ(NewestSlotInRange(6, 100), 8);
  EXPECT_EQ(NewestSlotInRange(100, 110), -1);
  // Leaves nothing behind for later tests, which share this state.
  Slots() = SlotTable{};
  CurrentAutoSlot() = -1;
}

class SlotTableTest : public save_test {
 protected:
  // Built anew for each test, so enabled and bold marks do not carry over.
  std::vector<popup_menu_entry> menu = window_menu_layout(1);

  // Searches depth first through the submenus and returns null when the id is absent. The pointer
  // leads into the vector and lasts only while the menu is not rebuilt.
  const popup_menu_entry* item(UINT id, const std::vector<popup_menu_entry>* in = nullptr) const
  {
    for (const popup_menu_entry& e : in ? *in : menu) {
      if (e.kind == popup_menu_entry::item && e.id == id) return &e;
      if (const popup_menu_entry* inner = item(id, &e.children)) return inner;
    }
    return nullptr;
  }
  std::vector<UINT> bold_items() const
  {
    std::vector<UINT> ids;
    // Going up by id puts load items before save items in the result; ids without an item are
    // skipped.
    for (UINT id = 40200; id <= 40510; ++id)
      if (const popup_menu_entry* e = item(id); e && e->is_default) ids.push_back(id);
    return ids;
  }
};

TEST_F(SlotTableTest, WithoutSavesEveryItemIsEmpty)
{
  RefreshSaveLoadMenus(&menu);
  for (int slot = 0; slot < kSlotCount; ++slot) {
    const popup_menu_entry* load = item(kLoadCommandBase + slot);
    ASSERT_NE(load, nullptr) << slot;
    EXPECT_EQ(load->text, u"データ無し");
    EXPECT_FALSE(load->enabled);
    // Only the normal slots are looked up here, as item() may return null for the others. An empty
    // slot can be saved to but not loaded.
    if (slot < kFirstAutoSlot) {
      EXPECT_TRUE(item(kSaveCommandBase + slot)->enabled);
    }
  }
  EXPECT_TRUE(bold_items().empty());
  ChooseAutoSlot();
  EXPECT_EQ(CurrentAutoSlot(), 109);
}

TEST_F(SlotTableTest, NewestSavesAreBoldAndTheInterruptSlotNever)
{
  put(6, PackRecord(MakeRecord(u"five", {})));
  put(111, PackRecord(MakeRecord(u"suspended", {})));
  RefreshSaveLoadMenus(&menu);
  // File 6 is slot 5, hence 40205 for loading and 40405 for saving. File 111 is slot 110, which
  // stays plain although it was written last.
  EXPECT_EQ(bold_items(), (std::vector<UINT>{40205, 40405}));
  EXPECT_TRUE(item(40205)->enabled);
  EXPECT_NE(item(40205)->text.find(u" five"), std::u16string::npos);
  EXPECT_TRUE(item(40310)->enabled);
  EXPECT_FALSE(item(40310)->is_default);
}

TEST_F(SlotTableTest, QuickLoadIsOfferedOnlyWithAQuickSave)
{
  // File 2 is slot 1; only file 1, slot 0, counts as the quick save.
  put(2, PackRecord(MakeRecord(u"not quick", {})));
  LoadSlotHeaders(true);
  EXPECT_FALSE(GameSystemMenu().quick_save_exists());
  put(1, PackRecord(MakeRecord(u"quick", {})));
  LoadSlotHeaders(true);
  EXPECT_TRUE(GameSystemMenu().quick_save_exists());
}

TEST_F(SlotTableTest, FilesFailingTheSlotTestShowEmpty)
{
  std::vector<uint8_t> no_marker = LayOutSaveImage(MakeRecord(u"a", {}));
  // Offset 8 is the marker and offset 0 the size. Both images unpack and pass the header check,
  // but a slot needs the two values to be set.
  store_le32(no_marker.data() + 8, 0);
  std::vector<uint8_t> size_zero = LayOutSaveImage(MakeRecord(u"b", {}));
  store_le32(size_zero.data(), 0);
  put(1, Pack(no_marker));
  put(2, Pack(size_zero));
  put(3, "");
  put(4, PackRecord(MakeRecord(u"good", {})).substr(0, 40));
  put(5, Pack(VersionFiveImage(MakeRecord(u"", {}), "old")));
  ::testing::internal::CaptureStderr();
  LoadSlotHeaders(true);
  const std::string log = ::testing::internal::GetCapturedStderr();
  for (int slot = 0; slot < 4; ++slot) EXPECT_FALSE(Slots().records[slot].valid) << slot;
  EXPECT_TRUE(Slots().records[4].valid);
  EXPECT_EQ(std::u16string(Slots().records[4].header.title), u"old");
  EXPECT_EQ(CountLines(log, "save003.dat"), 1) << log;
  EXPECT_EQ(CountLines(log, "save004.dat"), 1) << log;
  // save001.dat could be read and is merely not shown, so it gets no log line; the two files that
  // cannot be unpacked get one each.
  EXPECT_EQ(CountLines(log, "save001.dat"), 0) << log;
}

}  // namespace
