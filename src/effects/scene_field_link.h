#pragma once
// The particle field as the scripts reach it; src/app installs it in
// scene_field().
#include "script/scene/particle_field.h"

namespace tobiro::effects {

class scene_field_link_t : public scene_field_service {
 public:
  bool active() override;
  bool visible() override;
  void set_active(bool on) override;
  void set_visible(bool on) override;
  void exec(bool prefill) override;
  void release() override;
};

}  // namespace tobiro::effects
