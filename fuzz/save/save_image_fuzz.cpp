// A save file as the slot table and the loader read it: unpacked, its
// header checked, its blocks and its variables' chunk read.
#include <cstddef>
#include <cstdint>

#include "foundation/log.h"
#include "script/script_variables.h"
#include "system_menus/save/save_image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  logging_enabled = 0;
  const std::optional<std::vector<uint8_t>> image = UnpackSaveFile(data, size, nullptr);
  // Input that does not unpack is read as an unpacked image itself.
  SaveRecord record;
  const uint8_t* bytes = image ? image->data() : data;
  const size_t length = image ? image->size() : size;
  if (ParseSaveImage(bytes, length, 932, record)) {
    ScriptVariableStore store;
    LoadScriptVariables(store, record.body.data(), record.body.size());
  }
  return 0;
}
