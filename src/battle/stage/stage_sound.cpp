#include "battle/stage/stage_sound.h"

#include "backends/sound_effects.h"
#include "foundation/null_object_slot.h"
#include "foundation/slot_listing.h"

namespace tobiro::Interface {
namespace {

class back_end_player_t final : public stage_sound_t {
 public:
  void play(const std::u16string& id, float volume) override
  {
    if (id.empty() || !(volume > 0.0f)) return;
    sound::play(id.c_str(), volume, 0.0f, nullptr);
  }
};

}  // namespace

service_slot<stage_sound_t>& stage_sound() { return null_object_slot<stage_sound_t, null_stage_sound_t>(); }
const slot_listing listed_stage_sound{stage_sound};

stage_sound_t& back_end_stage_sound()
{
  static back_end_player_t player;
  return player;
}

}  // namespace tobiro::Interface
