#pragma once
// Named 8-byte script variables, the "SCR " block that carries a store
// through the save files, and the memory variable names.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/service_slot.h"

// Cells have no type tag: an integer is the low word with a zero high word,
// a real is the whole cell read as a double.
using ScriptVariableStore = std::map<std::string, uint64_t, std::less<>>;

ScriptVariableStore& ScriptVariables();  // the running game's store
ScriptVariableStore& GlobalVariables();  // the store of the global variable functions

int32_t GetScriptVariable(std::string_view name);
double GetScriptVariableReal(std::string_view name);
std::pair<uint32_t, uint32_t> GetScriptVariableRaw(std::string_view name);  // low, high
void SetScriptVariable(std::string_view name, int32_t value);

// Cell views shared by the script variable functions.
uint64_t CellFromWords(uint32_t low, uint32_t high);
uint64_t CellFromInteger(int32_t value);
uint64_t CellFromReal(double value);
double CellAsReal(uint64_t cell);

inline constexpr uint32_t kScriptVariableMagic = 0x20524353;  // "SCR "

// The block of a store in name order: magic, version 1, size, then each
// name with its terminating zero followed by the 8-byte cell.
std::vector<uint8_t> WriteScriptVariables(const ScriptVariableStore& store);

// Empties the store and fills it from the block. False, leaving it empty,
// for a wrong magic, or for a block that claims more bytes than it has or
// whose last entry is cut short.
bool LoadScriptVariables(ScriptVariableStore& store, const uint8_t* block, size_t size);

const std::vector<std::string>& MemoryVariableNames();
void AddMemoryVariableName(std::string_view name);
void RegisterSystemFlagGroups();

// The memory variables' home in the global data file, which the save image
// keeps and the game installs.
class memory_variable_service {
 public:
  virtual ~memory_variable_service() = default;
  // Writes the store's cells of the memory variables (the named one, or all
  // for none) into the global data file.
  virtual void write(const std::string* name) = 0;
  // Takes their values back from the global data file into the store; the
  // variable set-up runs it after emptying the store. False when nothing
  // was read.
  virtual bool reload() = 0;
};

// Without a global data file nothing is written or read back.
class null_memory_variable_service : public memory_variable_service {
 public:
  void write(const std::string*) override {}
  bool reload() override { return false; }
};

service_slot<memory_variable_service>& memory_variables();
