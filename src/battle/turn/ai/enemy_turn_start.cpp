#include "battle/turn/ai/enemy_turn_start.h"

namespace tobiro::battle::turn {

void enemy_turn_start(act::order_list_t& /*orders*/, unit::unit_t& /*enemy*/, unit::unit_t* /*related*/,
                      std::int32_t /*cycle*/)
{
}

}  // namespace tobiro::battle::turn
