#include "seed_save.h"

#include "foundation/file_layer.h"
#include "platform/file_operations.h"
#include "system_menus/save/save_image.h"
#include "system_menus/save/save_slots.h"

seed_result SeedSaveSlot(const uint8_t* bytes, size_t size, int slot)
{
  const std::optional<std::vector<uint8_t>> image = UnpackSaveFile(bytes, size, nullptr);
  SaveRecord record;
  if (!image || !ParseSaveImage(image->data(), image->size(), 65001, record) || record.header.marker != kSaveMarker)
    return seed_result::not_a_save;
  const std::u16string path = SlotFilePath(slot);
  if (GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES) return seed_result::kept;
  return SaveFile(path.c_str(), bytes, size, true) ? seed_result::installed : seed_result::failed;
}
