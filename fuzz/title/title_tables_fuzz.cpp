// The title's and the staff roll's tables as their readers take them: item
// and animation records with their cells, a flag file's names marked
// against a small gallery, and a staff roll table.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "foundation/log.h"
#include "system_menus/staff_roll/staff_roll.h"
#include "system_menus/title/gallery_data.h"
#include "system_menus/title/title_items.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  logging_enabled = 0;
  ResetGallery();
  Gallery().entries = {"sun+moon", "a+b+c+d+e+f+g+h+i", "*later", "rain"};
  Gallery().flags.assign(Gallery().entries.size(), 0);
  Gallery().scramble_code = 0x5D1F3A07;

  for (const title_item_record& record : ParseTitleItemRecords(data, size)) {
    TitleRecordOnPage(record, 1);
    LayOutTitleCells(record, 1);
  }
  ParseTitleAnimations(data, size);

  std::vector<uint8_t> flag_file(data, data + size);
  MarkFlagFileNames(flag_file.data(), flag_file.size());

  staff_roll_metrics metrics;
  metrics.line_height = [](int font) { return 10.0 + font; };
  metrics.text_width = [](int, const std::string& text) { return static_cast<int32_t>(text.size() * 7); };
  metrics.picture = [](const std::string&) { return texture_ref(); };
  CStaffRoll roll(static_cast<uint32_t>(size), metrics);
  if (roll.LoadBytes(data, size)) roll.Step(roll.Clock(static_cast<uint32_t>(size) * 3), true);
  return 0;
}
