/*
 * Runs copy, exchange, delete and backup recovery on real files and checks three things after
 * each: the bytes on disk, the slot number inside the snapshot and the title in the slot table.
 * Slots count from 0 and file names from 1, so slot 4 is save005. Hooks stand in for sleeping and
 * for file errors, which lets a test count retries. Operations work through save112 files, one
 * past the last slot, and these must be gone afterwards.
 */
#include <gtest/gtest.h>

#include "platform/file_operations.h"
#include "save_fixture.h"
#include "system_menus/save/save_game.h"
#include "system_menus/save/save_slots.h"
#include "system_menus/save/slot_operations.h"
#include "system_menus/save/snapshot.h"

namespace {

class SlotOperationsTest : public save_test {
 protected:
  void SetUp() override
  {
    save_test::SetUp();
    // Adds up the requested waits, so a test can check the number and length of the pauses between
    // attempts.
    set_sleep_hook([this](DWORD ms) { slept_ += ms; });
  }
  void TearDown() override
  {
    // The hooks are global and hold references to this object or to locals of the test body, so
    // they must not outlive the test.
    set_sleep_hook(nullptr);
    set_file_fault_hook(nullptr);
    save_test::TearDown();
  }
  // A save and its snapshot in a slot.
  void Save(int slot, const std::u16string& title)
  {
    put(SlotFileNumber(slot), PackRecord(MakeRecord(title, {})));
    // The smallest BMP the snapshot code takes: 54 bytes of headers and 6 of pixels. Offset 10
    // holds the start of the pixels, 14 the size of the info header and 28 the bits per pixel.
    std::vector<uint8_t> bmp(60, 0);
    bmp[0] = 'B';
    bmp[1] = 'M';
    bmp[10] = 54;
    bmp[14] = 40;
    bmp[28] = 24;
    ASSERT_TRUE(WriteSnapshotFile(SlotFilePath(slot, u".bmp"), slot, title, bmp.data(), bmp.size(), false));
  }
  // True only if the block in the slot's file carries that slot's own number, so a snapshot copied
  // without renumbering fails.
  bool SnapshotFor(int slot)
  {
    const std::string file = bytes(SlotFileNumber(slot), ".bmp");
    return ReadSnapshotBlock(reinterpret_cast<const uint8_t*>(file.data()), file.size(), slot, 65001, false)
        .has_value();
  }
  // Reads the table in memory, not the file, to show that an operation updated both.
  std::u16string Title(int slot) { return Slots().records[slot].header.title; }
  bool NoWorkFiles()
  {
    for (const std::string& name : listing())
      if (name.rfind("save112", 0) == 0) return false;
    return true;
  }
  DWORD slept_ = 0;
};

TEST_F(SlotOperationsTest, CopyFromAnAutomaticSlotRenumbersTheSnapshot)
{
  Save(103, u"auto");
  const std::string source = bytes(104), source_snapshot = bytes(104, ".bmp");
  // The save itself is copied byte for byte, but the snapshot has to change from 103 to 4, which
  // is why only its number is checked.
  ASSERT_TRUE(CopySaveSlot(4, 103));
  EXPECT_EQ(bytes(5), source);
  EXPECT_TRUE(SnapshotFor(4));
  EXPECT_EQ(Title(4), u"auto");
  EXPECT_EQ(bytes(104), source);
  EXPECT_EQ(bytes(104, ".bmp"), source_snapshot);
  EXPECT_TRUE(NoWorkFiles());
  // Copying a slot onto itself counts as done.
  EXPECT_TRUE(CopySaveSlot(4, 4));
}

TEST_F(SlotOperationsTest, RefusedCopiesTouchNoFile)
{
  Save(1, u"one");
  Save(110, u"suspended");
  const std::vector<std::string> before = listing();
  struct row {
    int destination, source;
  };
  // In order: an empty source, an automatic destination, the interrupt slot as source, and slot
  // numbers below and above the range.
  for (const row& r : {row{2, 5}, row{100, 1}, row{2, 110}, row{-1, 1}, row{2, 111}})
    EXPECT_FALSE(CopySaveSlot(r.destination, r.source)) << r.destination << " " << r.source;
  EXPECT_EQ(listing(), before);
}

TEST_F(SlotOperationsTest, MovingOntoAnEmptySlotAndExchangingTwoSaves)
{
  Save(2, u"two");
  const std::string two = bytes(3);
  ASSERT_TRUE(SwapSaveSlots(2, 9));
  EXPECT_EQ(bytes(10), two);
  EXPECT_TRUE(SnapshotFor(9));
  EXPECT_FALSE(exists(3));
  EXPECT_FALSE(exists(3, ".bmp"));
  EXPECT_EQ(Title(9), u"two");
  EXPECT_FALSE(Slots().records[2].valid);
  Save(2, u"new two");
  // Save writes files without touching the table, which still shows slot 2 as empty after the
  // move.
  LoadSlotHeaders(true);
  const std::string new_two = bytes(3);
  ASSERT_TRUE(SwapSaveSlots(2, 9));
  EXPECT_EQ(bytes(3), two);
  EXPECT_EQ(bytes(10), new_two);
  EXPECT_TRUE(SnapshotFor(2));
  EXPECT_TRUE(SnapshotFor(9));
  EXPECT_EQ(Title(2), u"two");
  EXPECT_EQ(Title(9), u"new two");
  EXPECT_TRUE(NoWorkFiles());
  // Two empty slots leave nothing to exchange, and automatic slots take no part.
  EXPECT_FALSE(SwapSaveSlots(20, 21));
  EXPECT_FALSE(SwapSaveSlots(2, 100));
}

TEST_F(SlotOperationsTest, ALockedDestinationFailsTheCopyAndStaysUnchanged)
{
  Save(1, u"source");
  Save(6, u"destination");
  LoadSlotHeaders(true);
  const std::string body = bytes(7), snapshot = bytes(7, ".bmp");
  int refused = 0;
  set_file_fault_hook([&](file_operation op, std::u16string_view path) -> DWORD {
    // Only copies onto save007.dat fail; returning 0 lets everything else through, including the
    // backup made first.
    if (op != file_operation::copy || !path.ends_with(u"save007.dat")) return 0;
    ++refused;
    return ERROR_SHARING_VIOLATION;
  });
  EXPECT_FALSE(CopySaveSlot(6, 1));
  EXPECT_EQ(refused, 20);  // ten attempts to copy, ten to restore
  // Ten attempts have nine pauses between them, and there are two rounds: 18 waits of 50 ms, 900
  // ms in all.
  EXPECT_EQ(slept_, 18u * 50);
  // The restore failed as well, but no copy ever reached the file, so its old bytes are still
  // there.
  EXPECT_EQ(bytes(7), body);
  EXPECT_EQ(bytes(7, ".bmp"), snapshot);
  EXPECT_EQ(Title(6), u"destination");
  EXPECT_TRUE(NoWorkFiles());
}

TEST_F(SlotOperationsTest, DeletingNormalSlotsOnly)
{
  Save(0, u"zero");
  Save(100, u"auto");
  Save(110, u"suspended");
  LoadSlotHeaders(true);
  EXPECT_TRUE(DeleteSaveSlot(0));
  EXPECT_FALSE(exists(1));
  EXPECT_FALSE(exists(1, ".bmp"));
  EXPECT_FALSE(Slots().records[0].valid);
  // Automatic and interrupt saves cannot be deleted this way, and their files must survive the
  // refusal.
  EXPECT_FALSE(DeleteSaveSlot(100));
  EXPECT_FALSE(DeleteSaveSlot(110));
  EXPECT_TRUE(exists(101));
  EXPECT_TRUE(exists(111));
  set_file_fault_hook([](file_operation, std::u16string_view) -> DWORD { return ERROR_ACCESS_DENIED; });
  Save(5, u"five");
  EXPECT_FALSE(DeleteSaveSlot(5));
  EXPECT_TRUE(exists(6));
}

TEST_F(SlotOperationsTest, LeftoverBackupsAreSetAsideNeverOverwritten)
{
  put(112, "only copy of a save", ".b.body.bak");
  // With .001 already taken, the leftover has to go to .002. Both contents are compared below,
  // since either could be the last copy of a save.
  put(112, "older one", ".b.body.bak.001");
  ::testing::internal::CaptureStderr();
  SetAsideSlotBackups();
  const std::string log = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(CountLines(log, "save112.b.body.bak.002"), 1) << log;
  EXPECT_FALSE(exists(112, ".b.body.bak"));
  EXPECT_EQ(bytes(112, ".b.body.bak.002"), "only copy of a save");
  EXPECT_EQ(bytes(112, ".b.body.bak.001"), "older one");
}

}  // namespace
