#include "battle/logic/actions/unit_terms.h"

#include "battle/logic/unit_view.h"
#include "battle/unit/unit_base.h"

namespace tobiro::battle::logic {

bool party_side(const unit::unit_t& unit) { return (unit.type_word() & 0xFF) != 0; }

bool takes_conditions(const unit::unit_t& unit) { return unit.hp() >= 1.0 && !has_object_flag(unit); }

}  // namespace tobiro::battle::logic
