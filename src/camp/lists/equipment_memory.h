// The piece of equipment a list remembers while a menu opened from one of
// its rows is open, so that under automatic organizing the cursor finds the
// piece again after the list was sorted anew.
#pragma once

#include <cstdint>

namespace tobiro::data {
struct item_t;
}

namespace tobiro::camp {

class itemlike_menu_t;

struct remembered_equipment_t {
  std::int32_t owner = 0;
  std::int32_t item_id = 0;
  std::int32_t slot_kind = 3;  // 0 weapon, 1 protection, 2 accessory, 3 none
};

// 0, 1 or 2 for a weapon, protection or accessory, else 3.
std::int32_t equipment_slot_kind(const data::item_t& item);
// A worn individual piece is remembered by its owner and slot; anything else
// leaves nothing to find.
remembered_equipment_t remember_equipment(const data::item_t& item);
// Under sort mode 3 puts the cursor on the first row of the remembered
// owner's piece; forgets the piece in every case.
void restore_equipment_cursor(itemlike_menu_t& host, remembered_equipment_t& remembered);

}  // namespace tobiro::camp
