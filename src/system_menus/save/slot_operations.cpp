/*
 * Copies, exchanges and deletes save slots, keeping each body file, its snapshot and its entry in
 * the slot table in step. Copy and swap first back up the files they will overwrite, prepare
 * renumbered snapshots as work copies, and then write the slots' files. The table changes only if
 * every step succeeded; otherwise the backups are copied back. Leftover backups must be set aside
 * before the first copy or swap, because these reuse the same work names.
 */
#include "system_menus/save/slot_operations.h"

#include <string>

#include "foundation/log.h"
#include "platform/file_operations.h"
#include "platform/file_system.h"
#include "system_menus/save/file_retry.h"
#include "system_menus/save/save_slots.h"
#include "system_menus/save/snapshot.h"

namespace {

// Every operation shares these names, so two running at once would overwrite each other's backups.
std::u16string work(const char16_t* extension) { return SaveFilePath(kWorkFile, extension); }

// Callers check the slot's range first, since it indexes the table directly.
bool holds_save(int slot)
{
  LoadSlotHeaders(false);
  return Slots().records[slot].valid != 0;
}

// One step of an operation; the sequence stops at the first failure.
class steps {
 public:
  // Returns the running result, not just this step's: true means that this step and all before it
  // succeeded. The backup flags below are therefore false once an earlier step has failed.
  bool run(bool ok)
  {
    ok_ = ok_ && ok;
    return ok_;
  }
  bool ok() const { return ok_; }

 private:
  bool ok_ = true;
};

}  // namespace

bool CopySaveSlot(int destination, int source)
{
  if (source < 0 || source > kLastAutoSlot || destination < 0 || destination >= kFirstAutoSlot) return false;
  if (!holds_save(source)) return false;
  // Comes after the check for a save, so copying an empty slot onto itself is still refused.
  if (destination == source) return true;
  const std::u16string body_bak = work(u".body.bak"), snap_bak = work(u".snap.bak"), snap_wrk = work(u".snap.wrk");
  const std::u16string body = SlotFilePath(destination), snapshot = SlotFilePath(destination, u".bmp");
  steps s;
  const bool body_backed_up = s.run(CopyFileRetry(body_bak, body));
  const bool snap_backed_up = s.run(CopyFileRetry(snap_bak, snapshot));
  const SlotRecord remembered = Slots().records[destination];
  // The source snapshot is renumbered in a work copy, which leaves the source slot's own file as
  // it was. Copying slot 105 to slot 3 reads file 106 and writes file 4.
  s.run(CopyFileRetry(snap_wrk, SlotFilePath(source, u".bmp")));
  s.run(RenumberSnapshot(snap_wrk, destination, source));
  s.run(CopyFileRetry(body, SlotFilePath(source)));
  s.run(CopyFileRetry(snapshot, snap_wrk));
  if (s.ok()) {
    Slots().records[destination] = Slots().records[source];
  } else {
    if (body_backed_up) CopyFileRetry(body, body_bak);
    if (snap_backed_up) CopyFileRetry(snapshot, snap_bak);
    Slots().records[destination] = remembered;
  }
  for (const std::u16string* name : {&body_bak, &snap_bak, &snap_wrk}) DeleteFileRetry(*name);
  return s.ok();
}

bool SwapSaveSlots(int first, int second)
{
  if (first < 0 || first >= kFirstAutoSlot || second < 0 || second >= kFirstAutoSlot) return false;
  if (!holds_save(first) && !holds_save(second)) return false;
  if (first == second) return true;
  const std::u16string b_body = work(u".b.body.bak"), a_body = work(u".a.body.bak");
  const std::u16string b_snap = work(u".b.snap.bak"), a_snap = work(u".a.snap.bak");
  const std::u16string b_wrk = work(u".b.snap.wrk"), a_wrk = work(u".a.snap.wrk");
  const std::u16string first_body = SlotFilePath(first), second_body = SlotFilePath(second);
  const std::u16string first_snap = SlotFilePath(first, u".bmp"), second_snap = SlotFilePath(second, u".bmp");
  steps s;
  // The b_ files hold the first slot and the a_ files the second. Both slots must be saved before
  // either is written, because each one's new content is the other's old content.
  const bool b_body_done = s.run(CopyFileRetry(b_body, first_body));
  const bool a_body_done = s.run(CopyFileRetry(a_body, second_body));
  const bool b_snap_done = s.run(CopyFileRetry(b_snap, first_snap));
  const bool a_snap_done = s.run(CopyFileRetry(a_snap, second_snap));
  const SlotRecord first_record = Slots().records[first], second_record = Slots().records[second];
  // Renumbering is done on separate copies, so the .bak snapshots keep their original content for
  // a restore.
  s.run(CopyFileRetry(a_wrk, a_snap));
  s.run(CopyFileRetry(b_wrk, b_snap));
  s.run(RenumberSnapshot(a_wrk, first, second));
  s.run(RenumberSnapshot(b_wrk, second, first));
  s.run(CopyFileRetry(first_body, a_body));
  s.run(CopyFileRetry(second_body, b_body));
  s.run(CopyFileRetry(first_snap, a_wrk));
  s.run(CopyFileRetry(second_snap, b_wrk));
  if (s.ok()) {
    // Whole records are exchanged, valid or not, so a swap with an empty slot moves the empty
    // state across too.
    Slots().records[first] = second_record;
    Slots().records[second] = first_record;
  } else {
    if (b_body_done) CopyFileRetry(first_body, b_body);
    if (a_body_done) CopyFileRetry(second_body, a_body);
    if (b_snap_done) CopyFileRetry(first_snap, b_snap);
    if (a_snap_done) CopyFileRetry(second_snap, a_snap);
    Slots().records[first] = first_record;
    Slots().records[second] = second_record;
  }
  for (const std::u16string* name : {&b_body, &a_body, &b_snap, &a_snap, &b_wrk, &a_wrk}) DeleteFileRetry(*name);
  return s.ok();
}

bool DeleteSaveSlot(int slot)
{
  if (slot < 0 || slot >= kFirstAutoSlot) return false;
  // DeleteFileRetry returns 0 on success. The body goes first: if it cannot be deleted, the
  // snapshot and the table entry stay as they are. A failure to delete the snapshot does not
  // change the result.
  if (DeleteFileRetry(SlotFilePath(slot)) != 0) return false;
  DeleteFileRetry(SlotFilePath(slot, u".bmp"));
  // Only the flag is cleared. The old header and time remain in the record, so readers must test
  // `valid` before using them.
  Slots().records[slot].valid = 0;
  return true;
}

void SetAsideSlotBackups()
{
  // The .wrk files are not listed, since they are only copies made from a snapshot or its backup.
  for (const char16_t* extension :
       {u".body.bak", u".snap.bak", u".b.body.bak", u".a.body.bak", u".b.snap.bak", u".a.snap.bak"}) {
    const std::u16string backup = work(extension);
    if (GetFileAttributesW(backup.c_str()) == INVALID_FILE_ATTRIBUTES) continue;
    for (int n = 1; n < 1000; ++n) {
      // Builds a three-digit suffix: n = 42 gives ".042". The first free number from 001 to 999 is
      // used, and the backup stays in place if all are taken.
      const std::u16string kept = backup + u"." + std::u16string(1, u'0' + n / 100) +
                                  std::u16string(1, u'0' + n / 10 % 10) + std::u16string(1, u'0' + n % 10);
      if (GetFileAttributesW(kept.c_str()) != INVALID_FILE_ATTRIBUTES) continue;
      DWORD error = 0;
      const bool moved =
          native_fs::move_replace(native_fs::native_path(backup), native_fs::native_path(kept), true, &error);
      debug_log_w(moved ? u"saveload:SetAsideSlotBackups: kept \"%s\" as \"%s\"."
                        : u"saveload:SetAsideSlotBackups: error. \"%s\" stays; \"%s\" not made.",
                  backup.c_str(), kept.c_str());
      // One attempt per backup: a failed move is logged and no further number is tried.
      break;
    }
  }
}
