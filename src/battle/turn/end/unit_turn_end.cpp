#include "battle/turn/end/unit_turn_end.h"

namespace tobiro::battle::turn {

void valet_turn_end(act::order_list_t& /*orders*/, unit::unit_t& /*valet*/, unit::unit_t* /*related*/,
                    std::int32_t /*cycle*/, bool /*full*/)
{
}

void slowed_turn_end_hp(act::order_list_t& /*orders*/, unit::unit_t& /*unit*/, unit::unit_t* /*related*/,
                        bool /*skip*/)
{
}

}  // namespace tobiro::battle::turn
