// The floor cell under the pointer and the cursor's developer-overlay lines.
#include "battle/controller/main.h"

namespace tobiro::battle {

void main_t::pick_floor(inputter::state_t&, const unit_t*) {}

void main_t::fill_pointer_line(std::u16string&) const {}

void main_t::fill_float_grid_line(std::u16string&) const {}

void main_t::fill_int_grid_line(std::u16string&) const {}

}  // namespace tobiro::battle
