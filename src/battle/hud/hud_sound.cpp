/*
 * Supplies the service slot for the display's sounds, with the silent player as its null object,
 * and a player that forwards to sound::play.
 */
#include "battle/hud/hud_sound.h"

#include "backends/sound_effects.h"
#include "foundation/null_object_slot.h"
#include "foundation/slot_listing.h"

namespace tobiro::Interface {
namespace {

class back_end_player_t final : public hud_sound_t {
 public:
  void play(const std::u16string& id, float volume, std::vector<DSSound*>* channels) override
  {
    // The negated comparison also turns away a NaN volume, which "volume <= 0" would let through.
    if (id.empty() || !(volume > 0.0f)) return;
    sound::play(id.c_str(), volume, 0.0f, channels);
  }
};

}  // namespace

service_slot<hud_sound_t>& hud_sound() { return null_object_slot<hud_sound_t, null_hud_sound_t>(); }
const slot_listing listed_hud_sound{hud_sound};

hud_sound_t& back_end_hud_sound()
{
  static back_end_player_t player;
  return player;
}

}  // namespace tobiro::Interface
