/*
 * Carries a named set of script variables between the running store and the global data file.
 * Either direction first reads the file and parses its variables; loading then copies values into
 * the store, while writing patches the raw body and saves the whole record back. The body opens
 * with 12 bytes whose third word is the offset where the variables' chunk ends, and the entries
 * follow: name, NUL and an 8-byte value.
 */
#include "system_menus/save/memory_variables.h"

#include <cstring>
#include <set>

#include "platform/little_endian.h"
#include "script/script_variables.h"
#include "system_menus/save/save_image.h"
#include "system_menus/save/save_slots.h"

namespace {

// The global data file's record and its variables, or false.
bool read_global_data(SaveRecord& record, ScriptVariableStore& variables)
{
  if (!ReadSaveImage(SaveFilePath(kGlobalDataFile).c_str(), 0, record) || record.body.empty()) return false;
  return LoadScriptVariables(variables, record.body.data(), record.body.size());
}

uint64_t current_value(const std::string& name)
{
  const ScriptVariableStore& store = ScriptVariables();
  const auto it = store.find(name);
  // A name the store lacks counts as 0 and is written as such.
  return it == store.end() ? 0 : it->second;
}

void put_cell(uint8_t* at, uint64_t cell)
{
  store_le32(at, static_cast<uint32_t>(cell));
  store_le32(at + 4, static_cast<uint32_t>(cell >> 32));
}

// Overwrites the entries of the chunk that the map names and appends the
// others at the chunk's end, in name order.
void update_chunk(std::vector<uint8_t>& body, const ScriptVariableStore& values)
{
  size_t chunk = load_le32(body.data() + 8);
  std::set<std::string, std::less<>> present;
  for (size_t pos = 12; pos < chunk;) {
    const auto* name = reinterpret_cast<const char*>(body.data() + pos);
    const size_t length = strnlen(name, chunk - pos);
    // A five-letter name at 12 takes 5 + 1 + 8 bytes and ends at 26. An entry that would cross the
    // chunk's end stops the walk.
    if (pos + length + 1 + 8 > chunk) break;
    const std::string_view key(name, length);
    if (const auto it = values.find(key); it != values.end()) {
      put_cell(body.data() + pos + length + 1, it->second);
      present.emplace(key);
    }
    pos += length + 1 + 8;
  }
  for (const auto& [name, cell] : values) {
    if (present.count(name)) continue;
    std::vector<uint8_t> entry(name.begin(), name.end());
    entry.push_back(0);
    entry.resize(entry.size() + 8);
    put_cell(entry.data() + name.size() + 1, cell);
    // The game data behind the chunk moves up by the entry's size. The end moves with it, so the
    // next new name lands after this one.
    body.insert(body.begin() + static_cast<std::ptrdiff_t>(chunk), entry.begin(), entry.end());
    chunk += entry.size();
  }
  // Loading finds the game data through this word, so it must count the inserted entries.
  store_le32(body.data() + 8, static_cast<uint32_t>(chunk));
}

}  // namespace

bool LoadMemoryVariables()
{
  SaveRecord record;
  ScriptVariableStore saved;
  if (!read_global_data(record, saved)) return false;
  ScriptVariableStore& store = ScriptVariables();
  for (const std::string& name : MemoryVariableNames()) {
    const auto it = saved.find(name);
    // A missing name is set to 0, or the value from the save just loaded would stay.
    store.insert_or_assign(name, it == saved.end() ? 0 : it->second);
  }
  return true;
}

bool RedefinitionMemoryVar(const std::string* name)
{
  SaveRecord record;
  ScriptVariableStore saved;
  if (!read_global_data(record, saved)) return false;
  ScriptVariableStore values;
  if (name) {
    if (name->empty()) return false;
    values.emplace(*name, current_value(*name));
  } else {
    for (const std::string& memory : MemoryVariableNames()) values.emplace(memory, current_value(memory));
  }
  // Checked before the patching, which reads the word at offset 8 and walks entries from 12.
  if (values.empty() || record.body.size() < 12 || load_le32(record.body.data()) != kScriptVariableMagic) return false;
  update_chunk(record.body, values);
  return WriteSaveImage(SaveFilePath(kGlobalDataFile).c_str(), record);
}

memory_variable_service& SaveImageMemoryVariables()
{
  class save_image_memory_variables final : public memory_variable_service {
   public:
    void write(const std::string* name) override { RedefinitionMemoryVar(name); }
    bool reload() override { return LoadMemoryVariables(); }
  };
  static save_image_memory_variables variables;
  return variables;
}
