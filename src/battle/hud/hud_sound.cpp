#include "battle/hud/hud_sound.h"

#include "backends/sound_effects.h"
#include "foundation/slot_listing.h"

namespace tobiro::Interface {

void hud_sound_t::play(const std::u16string& id, float volume, std::vector<DSSound*>* channels)
{
  if (id.empty() || !(volume > 0.0f)) return;
  sound::play(id.c_str(), volume, 0.0f, channels);
}

service_slot<hud_sound_t>& hud_sound()
{
  static hud_sound_t player;
  static service_slot<hud_sound_t> slot(player);
  return slot;
}
const slot_listing listed_hud_sound{hud_sound};

}  // namespace tobiro::Interface
