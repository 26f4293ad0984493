// The camp's 3D effects over its menus: the effect node advances and draws
// the effect system while effects live and removes itself when none is left;
// the youkon and build-up changes play their presentation through it.
#pragma once

#include <memory>

#include "runtime/advancer.h"
#include "runtime/draw.h"
#include "runtime/suicider.h"

namespace tobiro::camp {

class system_t;

class effects_t : public advancer::node_t, public draw::node_t, public suicider::node_t {
 public:
  effects_t();

  void advance(const inputter::state_t& state) override;
  void draw(const draw::draw_state_t& state) override;

  // Seconds until the next look for live effects.
  double remaining = 0.0;
};

// The live effect node of the camp, or a new one joined to its lists.
std::shared_ptr<effects_t> camp_effects(system_t& system);

// A valet's growth as the player sees it: three sounds in a battle, outside
// two rising lights at the corner of the screen. Gives the effect node that
// shows the lights, empty in a battle.
std::shared_ptr<effects_t> play_growth_presentation(system_t& system);

}  // namespace tobiro::camp
