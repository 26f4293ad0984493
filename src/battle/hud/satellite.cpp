/*
 * Shows a race's figure by itself for a set time, its opacity rising, holding and falling.
 * cockpit_t::satellite builds and places the figure, starts its motion and hands it to a fader,
 * which the core both advances and owns. On live steps the fader adds up the time, writes the
 * opacity value it got from the figure and ends itself once the duration is reached.
 */
#include "battle/hud/satellite.h"

#include "battle/hud/cockpit.h"
#include "battle/stage/actor_records.h"
#include "battle/stage/stage_actor.h"
#include "battle/stage/stage_interface.h"
#include "foundation/data_name.h"
#include "platform/d3dx9_math.h"
#include "puppet/holder.h"
#include "puppet/puppet.h"
#include "runtime/core.h"

namespace tobiro::Interface {

// The opacity comes through the member puppet, because puppet_ has already been moved from; this
// relies on puppet being declared before opacity.
satellite_fader_t::satellite_fader_t(std::shared_ptr<puppet::puppet_t> puppet_, double duration_, double fade_in_,
                                     double fade_out_)
    : puppet(std::move(puppet_)),
      opacity(puppet->add_alpha(0.0)),
      duration(duration_),
      fade_in(fade_in_),
      fade_out(fade_out_),
      fade_out_start(duration_ - fade_out_)
{
}

void satellite_fader_t::advance(const inputter::state_t& state)
{
  if (!state.live) return;
  elapsed += state.dt;
  if (opacity) fade();
  if (elapsed >= duration) suicide();
}

void satellite_fader_t::on_suicide(bool) { puppet.reset(); }

void satellite_fader_t::fade()
{
  // The phases are tested in sequence without else, so one long step can pass through several.
  // With duration 5, fade_in 1 and fade_out 2 the fade-out starts at 3, and at 4 the opacity is 1
  // - (4 - 3) / (5 - 3) = 0.5.
  if (phase == fading_in) {
    if (elapsed < fade_in) {
      *opacity = fade_in == 0.0 ? 1.0 : elapsed / fade_in;
      return;
    }
    *opacity = 1.0;
    phase = shown;
  }
  if (phase == shown) {
    if (elapsed < fade_out_start) return;
    phase = fading_out;
  }
  if (phase != fading_out) return;
  if (elapsed >= duration) {
    *opacity = 0.0;
    phase = done;
    return;
  }
  *opacity = fade_out == 0.0 ? 0.0 : 1.0 - (elapsed - fade_out_start) / (duration - fade_out_start);
}

void cockpit_t::satellite(std::int32_t race, const D3DXVECTOR3& position, float angle, const std::string& motion,
                          std::int32_t face, double duration, double fade_in, double fade_out)
{
  const actorinf_t* record = find_actorinf(race);
  if (record == nullptr || stage->layer == nullptr) return;
  unit_puppet_t made = build_unit_puppet(*stage, *record, 0, 1.0f, 1.0f, 0, true);
  if (!made.puppet || made.puppet->raw == nullptr) return;
  made.puppet->raw->position = position;
  if (made.puppet->raw->holder) made.puppet->raw->holder->facing = angle;
  made.puppet->play(upper_ansi_data_name(motion), puppet::face_ex{face, duration != 0.0}, 0.0);
  auto fader = std::make_shared<satellite_fader_t>(std::move(made.puppet), duration, fade_in, fade_out);
  core->advancers.add(fader);
  suicider::own(core->owned, fader);
}

}  // namespace tobiro::Interface
