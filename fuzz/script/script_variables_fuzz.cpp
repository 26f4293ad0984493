// The "SCR " variable block reader over arbitrary bytes.
#include <cstddef>
#include <cstdint>

#include "script/script_variables.h"

// Whatever loads must survive writing and reloading; the stores are compared, not the bytes, so
// the written block may differ from the input.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  ScriptVariableStore store;
  if (LoadScriptVariables(store, data, size)) {
    std::vector<uint8_t> again = WriteScriptVariables(store);
    ScriptVariableStore reloaded;
    if (!LoadScriptVariables(reloaded, again.data(), again.size()) || reloaded != store) __builtin_trap();
  }
  return 0;
}
