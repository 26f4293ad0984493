/*
 * Keeps script variables as named 64-bit cells and turns a whole store into a byte block and back.
 * A cell has no type of its own: integers sit in the low half, reals use all 64 bits, and the
 * getter chosen decides how it is read. The writer and the loader must agree on the layout byte
 * for byte. The memory variable names are a separate list without duplicates.
 */
#include "script/script_variables.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "foundation/log.h"
#include "foundation/null_object_slot.h"
#include "foundation/slot_listing.h"
#include "platform/little_endian.h"

ScriptVariableStore& ScriptVariables()
{
  static ScriptVariableStore store;
  return store;
}

ScriptVariableStore& GlobalVariables()
{
  static ScriptVariableStore store;
  return store;
}

namespace {

uint64_t FindCell(std::string_view name)
{
  const ScriptVariableStore& store = ScriptVariables();
  auto it = store.find(name);
  // An unset name gives cell 0, which reads as integer 0 and as real 0.0, so the getters do not
  // tell unset from zero.
  return it == store.end() ? 0 : it->second;
}

}  // namespace

uint64_t CellFromWords(uint32_t low, uint32_t high) { return static_cast<uint64_t>(high) << 32 | low; }

// The cast to unsigned prevents sign extension: -1 becomes 0x00000000FFFFFFFF, and the integer
// getter's casts turn it back into -1.
uint64_t CellFromInteger(int32_t value) { return CellFromWords(static_cast<uint32_t>(value), 0); }

uint64_t CellFromReal(double value) { return std::bit_cast<uint64_t>(value); }

double CellAsReal(uint64_t cell) { return std::bit_cast<double>(cell); }

// Takes the low half only: a cell holding the real 1.0 is 0x3FF0000000000000 and reads as 0 here.
int32_t GetScriptVariable(std::string_view name) { return static_cast<int32_t>(static_cast<uint32_t>(FindCell(name))); }

double GetScriptVariableReal(std::string_view name) { return CellAsReal(FindCell(name)); }

std::pair<uint32_t, uint32_t> GetScriptVariableRaw(std::string_view name)
{
  uint64_t cell = FindCell(name);
  return {static_cast<uint32_t>(cell), static_cast<uint32_t>(cell >> 32)};
}

void SetScriptVariable(std::string_view name, int32_t value)
{
  ScriptVariableStore& store = ScriptVariables();
  auto it = store.find(name);
  if (it == store.end())
    store.emplace(std::string(name), CellFromInteger(value));
  else
    it->second = CellFromInteger(value);
}

// After a 12-byte header each entry is its name, a zero byte and eight cell bytes, lowest first; a
// single entry named "ab" takes 11 bytes and makes a block of 23.
std::vector<uint8_t> WriteScriptVariables(const ScriptVariableStore& store)
{
  std::vector<uint8_t> out;
  append_le32(out, kScriptVariableMagic);
  append_le32(out, 1);
  // The total size is not known yet, so a zero holds its place at offset 8 until the entries are
  // written.
  append_le32(out, 0);
  for (const auto& [name, cell] : store) {
    out.insert(out.end(), name.begin(), name.end());
    out.push_back(0);
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<uint8_t>(cell >> (8 * i)));
  }
  uint32_t size = static_cast<uint32_t>(out.size());
  for (int i = 0; i < 4; ++i) out[8 + i] = static_cast<uint8_t>(size >> (8 * i));
  return out;
}

bool LoadScriptVariables(ScriptVariableStore& store, const uint8_t* block, size_t size)
{
  // Emptied before any check, so a failed load never leaves the old contents behind.
  store.clear();
  if (block == nullptr || size < 4 || load_le32(block) != kScriptVariableMagic) return false;
  if (size < 12) {
    debug_log("error: LoadScriptVariables: the block is cut short. %u", static_cast<unsigned>(size));
    return false;
  }
  size_t end = load_le32(block + 8);
  if (end > size) {
    debug_log("error: LoadScriptVariables: the block claims %u bytes of %u.", static_cast<unsigned>(end),
              static_cast<unsigned>(size));
    return false;
  }
  size_t pos = 12;
  while (pos < end) {
    const uint8_t* name = block + pos;
    const void* zero = std::memchr(name, 0, end - pos);
    size_t name_length = zero ? static_cast<const uint8_t*>(zero) - name : end - pos;
    // Eight cell bytes must follow the name's zero. When a zero was found, name_length is less
    // than end - pos, so the subtraction cannot wrap.
    if (zero == nullptr || end - pos - name_length - 1 < 8) {
      debug_log("error: LoadScriptVariables: an entry is cut short at %u.", static_cast<unsigned>(pos));
      store.clear();
      return false;
    }
    store.emplace(std::string(reinterpret_cast<const char*>(name), name_length), load_le64(name + name_length + 1));
    pos += name_length + 1 + 8;
  }
  return true;
}

namespace {
std::vector<std::string>& MemoryNames()
{
  static std::vector<std::string> names;
  return names;
}
}  // namespace

const std::vector<std::string>& MemoryVariableNames() { return MemoryNames(); }

void AddMemoryVariableName(std::string_view name)
{
  std::vector<std::string>& names = MemoryNames();
  // A name already listed is skipped, so registering the same group again changes nothing.
  if (std::find(names.begin(), names.end(), name) == names.end()) names.emplace_back(name);
}

void RegisterSystemFlagGroups()
{
  for (const char* name : {"SystemFlag", "CompleteFlag", "MazeClear", "MazeID"}) AddMemoryVariableName(name);
}

service_slot<memory_variable_service>& memory_variables()
{
  return null_object_slot<memory_variable_service, null_memory_variable_service>();
}
const slot_listing listed_memory_variables{memory_variables};
