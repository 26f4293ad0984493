/*
 * Unpacks and parses the bytes only to check them; what goes into the slot is the file's original
 * bytes, not the unpacked image.
 */
#include "seed_save.h"

#include "foundation/file_layer.h"
#include "system_menus/save/save_image.h"
#include "system_menus/save/save_slots.h"

seed_result SeedSaveSlot(const uint8_t* bytes, size_t size, int slot)
{
  const std::optional<std::vector<uint8_t>> image = UnpackSaveFile(bytes, size, nullptr);
  SaveRecord record;
  // A header that parses must also carry the save marker. The check comes before any write, so
  // refused bytes leave the slot alone.
  if (!image || !ParseSaveImage(image->data(), image->size(), 65001, record) || record.header.marker != kSaveMarker)
    return seed_result::not_a_save;
  const std::u16string path = SlotFilePath(slot);
  switch (SaveNewFile(path.c_str(), bytes, size, true)) {
    case new_file_result::written:
      return seed_result::installed;
    case new_file_result::exists:
      return seed_result::kept;
    case new_file_result::failed:
      break;
  }
  return seed_result::failed;
}
