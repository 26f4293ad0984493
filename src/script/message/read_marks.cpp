/*
 * Remembers read messages as one bit per message number, grouped by script name. MarkMessageRead
 * loads the file on first use, sets the bit and notes the change; SaveChangedReadMarks later
 * writes the whole store back. The loaded flag ties the two together, since nothing is saved from
 * a store that has not been loaded.
 */
#include "script/message/read_marks.h"

#include "foundation/data_name.h"
#include "foundation/file_layer.h"
#include "foundation/log.h"
#include "foundation/resource_paths.h"
#include "script/system_flags.h"
#include "shell/settings.h"

namespace {

constexpr int kUserSaveKind = 1;
constexpr int kReadMarkFileNumber = 900;

// The pointer is good only until the vector grows.
ReadMarkEntry* FindEntry(std::vector<ReadMarkEntry>& entries, std::u16string_view name)
{
  for (ReadMarkEntry& entry : entries)
    if (same_data_name(entry.name, name)) return &entry;
  return nullptr;
}

}  // namespace

ReadMarkStore& ReadMarks()
{
  static ReadMarkStore store{make_user_file_path(user_file_kinds, kUserSaveKind, kReadMarkFileNumber), {}};
  return store;
}

bool MarkMessageRead(ReadMarkStore& store, std::u16string_view script_path, std::int32_t n)
{
  store.current_unread = false;
  if (n < 0 || n > kLargestMarkNumber) return false;
  if (!store.loaded) {
    ClearReadMarks(store);
    // A missing file is a normal start with no marks. If loading fails, loaded stays false: the
    // next mark tries again, and the unreadable file is not overwritten by a save.
    if (file_exists(store.file.c_str()) && !LoadReadMarks(store, store.file.c_str())) return false;
    store.loaded = true;
  }
  const std::u16string name = ScriptNameOfPath(script_path);
  ReadMarkEntry* entry = FindEntry(store.entries, name);
  if (!entry) entry = &store.entries.emplace_back(ReadMarkEntry{name, {}});
  // Message 19 is bit 3 of byte 2, so a shorter bitmap grows to 3 bytes, the new ones zero for
  // unread.
  const std::size_t byte = std::size_t(n) / 8;
  if (entry->bits.size() <= byte) entry->bits.resize(byte + 1, 0);
  const std::uint8_t bit = static_cast<std::uint8_t>(1u << (n % 8));
  const bool unread = (entry->bits[byte] & bit) == 0;
  store.current_unread = unread;
  if (unread) store.dirty = true;
  entry->bits[byte] |= bit;
  // Must use the value taken before the bit was set, or no message would ever stop the skipping.
  if (!settings::MsgSkipUnseen && unread) StoreSystemFlagValue(MsgSkipMode, 0);
  store.last_marked = n;
  return unread;
}

void ClearReadMarks(ReadMarkStore& store)
{
  // Changes not yet saved are lost, but the file path is kept, so the next mark loads from it
  // again.
  store.entries.clear();
  store.loaded = false;
  store.dirty = false;
  store.current_unread = false;
  store.last_marked = -1;
}

bool LoadReadMarks(ReadMarkStore& store, const char16_t* path)
{
  std::size_t size = 0;
  const loaded_block file = load_file(path, &size);
  if (!file) return false;
  if (size == 0) return true;
  if (!ParseReadMarks(file.data(), size, store.entries)) {
    debug_log_w(u"Read-message marks: damaged file, not loaded: \"%s\"", path);
    return false;
  }
  return true;
}

bool SaveReadMarks(const ReadMarkStore& store, const char16_t* path)
{
  const std::vector<std::uint8_t> bytes = WriteReadMarks(store.entries);
  return SaveFile(path, bytes.data(), bytes.size(), true) != FALSE;
}

void SaveChangedReadMarks(ReadMarkStore& store)
{
  if (store.loaded && store.dirty && SaveReadMarks(store, store.file.c_str())) store.dirty = false;
}
