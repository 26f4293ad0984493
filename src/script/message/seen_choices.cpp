/*
 * Keeps the chosen values in memory and mirrors them to a file. MarkChoiceSeen does the whole job
 * for a caller: it loads the file on first use, finds or adds the script's entry, grows its list
 * of points and saves the entire store when the value is new. The loaded flag tells a store that
 * has dealt with its file from one that still has to.
 */
#include "script/message/seen_choices.h"

#include <algorithm>

#include "foundation/data_name.h"
#include "foundation/file_layer.h"
#include "foundation/log.h"
#include "foundation/resource_paths.h"

namespace {

constexpr int kUserSaveKind = 1;
constexpr int kSeenChoiceFileNumber = 901;

}  // namespace

SeenChoiceStore& SeenChoices()
{
  static SeenChoiceStore store{make_user_file_path(user_file_kinds, kUserSaveKind, kSeenChoiceFileNumber), {}};
  return store;
}

bool MarkChoiceSeen(SeenChoiceStore& store, std::u16string_view script_path, std::int32_t point, std::uint32_t value)
{
  if (point < 0 || point > kLargestMarkNumber) return false;
  if (!store.loaded) {
    ClearChoiceMarks(store);
    // A missing file is a fresh start. One that exists but fails to load ends the call with loaded
    // still false, so it is not overwritten and the next call tries it again.
    if (file_exists(store.file.c_str()) && !LoadChoiceMarks(store, store.file.c_str())) return false;
    store.loaded = true;
  }
  const std::u16string name = ScriptNameOfPath(script_path);
  auto entry = std::find_if(store.entries.begin(), store.entries.end(),
                            [&](const SeenChoiceEntry& e) { return same_data_name(e.name, name); });
  if (entry == store.entries.end()) entry = store.entries.insert(entry, SeenChoiceEntry{name, {}});
  // Points are indexes: a script's first mark at point 3 makes four lists, of which 0 to 2 stay
  // empty.
  if (entry->points.size() <= std::size_t(point)) entry->points.resize(std::size_t(point) + 1);
  std::vector<std::uint32_t>& values = entry->points[point];
  if (std::find(values.begin(), values.end(), value) != values.end()) return true;
  values.push_back(value);
  return SaveChoiceMarks(store, store.file.c_str());
}

void ClearChoiceMarks(SeenChoiceStore& store)
{
  store.entries.clear();
  store.loaded = false;
}

bool LoadChoiceMarks(SeenChoiceStore& store, const char16_t* path)
{
  std::size_t size = 0;
  const loaded_block file = load_file(path, &size);
  if (!file) return false;
  if (size == 0) return true;
  if (!ParseSeenChoices(file.data(), size, store.entries)) {
    debug_log_w(u"Seen choices: damaged file, not loaded: \"%s\"", path);
    return false;
  }
  return true;
}

bool SaveChoiceMarks(const SeenChoiceStore& store, const char16_t* path)
{
  const std::vector<std::uint8_t> bytes = WriteSeenChoices(store.entries);
  return SaveFile(path, bytes.data(), bytes.size(), true) != FALSE;
}
