#pragma once
// Which messages of which scripts the player has read, kept in the user
// file 900. The page command marks each message it shows; skipping stops at
// a message not read before unless the player asked to skip those too.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "script/message/script_marks_file.h"

struct ReadMarkStore {
  std::u16string file;                 // the store's file
  std::vector<ReadMarkEntry> entries;  // one per script, names without case
  bool loaded = false;
  bool dirty = false;
  bool current_unread = false;  // the message marked last was new
  std::int32_t last_marked = -1;
};

// The program's store, in the user file 900.
ReadMarkStore& ReadMarks();

// Marks message n of the script; true when it was unread. Loads the file on
// first use; a file that cannot be read keeps the store unloaded and gives
// false (the message then counts as read). A negative n or one above
// kLargestMarkNumber gives false.
bool MarkMessageRead(ReadMarkStore& store, std::u16string_view script_path, std::int32_t n);

void ClearReadMarks(ReadMarkStore& store);
// Replaces the entries by the file's (an empty file keeps them); false,
// with a log line and the entries kept, when the file is missing or
// damaged.
bool LoadReadMarks(ReadMarkStore& store, const char16_t* path);
bool SaveReadMarks(const ReadMarkStore& store, const char16_t* path);
// The end of a frame: a loaded, changed store is written to its file; it
// stays changed while the write fails, so the next frame tries again.
void SaveChangedReadMarks(ReadMarkStore& store);
