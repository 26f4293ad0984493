#include "effects/effect_observer.h"

namespace tobiro::effects {

namespace {

class silent_observer final : public effect_observer {
 public:
  void billboard_emitted(const CBillboard&, std::u16string_view) override {}
  void sound_played(std::u16string_view, int, double) override {}
};

silent_observer silent;
effect_observer* installed = &silent;

}  // namespace

effect_observer& current_effect_observer() { return *installed; }

void set_effect_observer(effect_observer* observer) { installed = observer != nullptr ? observer : &silent; }

}  // namespace tobiro::effects
