#include "battle/turn/end/turn_end_hp.h"

namespace tobiro::battle::turn {

void turn_end_hp_effects(act::order_list_t& /*orders*/, unit::unit_t& /*unit*/, unit::unit_t* /*related*/,
                         turn_end_hp_t& /*tally*/, std::int32_t /*cycle*/, std::int32_t /*mask*/, bool /*skip*/)
{
}

bool present_turn_end_hp(act::order_list_t& /*orders*/, unit::unit_t& /*unit*/, turn_end_hp_t& /*tally*/,
                         unit::unit_t* /*related*/)
{
  return false;
}

}  // namespace tobiro::battle::turn
