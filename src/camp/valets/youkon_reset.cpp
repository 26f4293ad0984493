/*
 * Moves a valet's three youkon values back into the player's pool. The sum is taken before they
 * are cleared, and the sharing valets are updated last, from the emptied record.
 */
#include "camp/valets/youkon_reset.h"

#include "game_data/saturate.h"
#include "game_data/store/valet_growth.h"

namespace tobiro::camp {

void reset_valet_youkon(std::int32_t valet)
{
  data::valet_t* record = data::find_valet(valet);
  if (!record) return;
  const std::int32_t sum = data::valet_youkon(valet, 4);
  record->youkon[1] = record->youkon[2] = record->youkon[3] = 0;
  if (sum != 0) data::set_youkon(data::saturating_add(data::player_youkon(), sum));
  data::share_youkon(valet);
}

}  // namespace tobiro::camp
