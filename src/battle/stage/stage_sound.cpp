#include "battle/stage/stage_sound.h"

#include "backends/sound_effects.h"
#include "foundation/slot_listing.h"

namespace tobiro::Interface {

void stage_sound_t::play(const std::u16string& id, float volume)
{
  if (id.empty() || !(volume > 0.0f)) return;
  sound::play(id.c_str(), volume, 0.0f, nullptr);
}

service_slot<stage_sound_t>& stage_sound()
{
  static stage_sound_t player;
  static service_slot<stage_sound_t> slot(player);
  return slot;
}
const slot_listing listed_stage_sound{stage_sound};

}  // namespace tobiro::Interface
