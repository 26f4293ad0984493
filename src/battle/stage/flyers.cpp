/*
 * Moves two kinds of thrown props along their paths, one step per advance. A maker builds the
 * flyer through pre_shared; the constructor takes end points and duration out of the spawn block,
 * fits the height curve and enters the flyer in the core's advancers and owned nodes. From then on
 * advance adds the state's dt to elapsed, turns elapsed over duration into a fraction of the path,
 * and calls suicide after the last placement. Both flyers test the puppet before moving it, so
 * timing and removal run without a picture.
 */
#include "battle/stage/flyers.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "backends/render_view_state.h"
#include "effects/effect_spawn_param.h"
#include "foundation/data_name.h"
#include "foundation/log.h"
#include "foundation/file_layer.h"
#include "game_data/bt_config.h"
#include "puppet/puppet.h"
#include "runtime/core.h"
#include "runtime/pre_shared.h"
#include "runtime/three_d.h"

namespace tobiro::Interface {
namespace {

constexpr std::int32_t kSpriteKind = 83;
constexpr std::int32_t kModelKind = 77;
constexpr char16_t kModelFolder[] = u"MESH\\";
constexpr char16_t kTemariModel[] = u"..\\MESH\\ENEMY\\CH490ZASHIKIW_WEAPON";

D3DXVECTOR3 point_of(const effects::float3& p) { return {p.x, p.y, p.z}; }

// The lower bound keeps elapsed / duration from dividing by zero: a block value of 0 becomes the
// shortest flight, which the first live step with an ordinary dt already exceeds.
double flight_time(const effects::EffectSpawnParam& block) { return std::max(double(block.value()), kShortestFlight); }

D3DXVECTOR3 straight(const D3DXVECTOR3& from, const D3DXVECTOR3& to, float t) { return from + (to - from) * t; }

// A factor for the ball picked by the source's size bits.
float temari_factor(std::array<std::uint8_t, 2> flags)
{
  constexpr std::uint8_t kSizeBits = 0x0C;
  // The first byte is asked first, so a source with size bits in both bytes gets the friendly
  // factor.
  if ((flags[0] & kSizeBits) != 0) return data::bt_config_float_or(data::config_friendly_form_scale, 1.0f);
  if ((flags[1] & kSizeBits) != 0) return data::bt_config_float_or(data::config_hostile_form_scale, 1.0f);
  return 1.0f;
}

void place_puppet(puppet::puppet_t* puppet, const D3DXVECTOR3& at)
{
  if (puppet && puppet->raw) puppet->raw->position = at;
}

void own_flyer(core::core_t& core, const std::shared_ptr<suicider::node_t>& node,
               const std::shared_ptr<advancer::node_t>& advancer)
{
  core.advancers.add(advancer);
  suicider::own(core.owned, node);
}

}  // namespace

std::u16string temari_model_path()
{
  const std::u16string canonical = canonical_archive_path((std::u16string(kModelFolder) + kTemariModel).c_str());
  const std::u16string folder = kModelFolder;
  // The joined path must come out longer than the folder and still begin with it, compared in
  // upper case; the folder is then cut off again, since the result is relative to it.
  if (canonical.size() <= folder.size() || upper_data_name(canonical.substr(0, folder.size())) != folder) {
    debug_log("fly_temari_t: the ball's model leaves the model folder");
    return {};
  }
  return upper_data_name(canonical.substr(folder.size()));
}

fly_appearance_t::fly_appearance_t(const std::shared_ptr<fly_appearance_t>& self, core::core_t& core,
                                   const effects::EffectSpawnParam& block, const std::string& animation_name)
    : from(point_of(block.position)), to(point_of(block.target)), angle(block.angle()), duration(flight_time(block))
{
  // value2 is added to the mean height of the two ends: with heights 0 and 4 and a value2 of 3 the
  // curve passes through 5 half way.
  const float middle = (from.y + to.y) * 0.5f + block.value2();
  arc = arc_through(0.0f, from.y, 0.5f, middle, 1.0f, to.y);
  size = arc_through(0.0f, 1.0f, 0.5f, 1.25f, 1.0f, 1.0f);
  if (core.three_d) {
    puppet = std::make_shared<puppet::puppet_t>(core.three_d, kSpriteKind, u"BATTLE\\ITEM", block.scale, 1, false);
    puppet->play(animation_name, puppet::face_ex{}, 0.0);
    place(0.0f);
  }
  own_flyer(core, self, self);
}

void fly_appearance_t::place(float t)
{
  if (!puppet || !puppet->raw) return;
  // From t = 1 on the target itself is used instead of an interpolated point, so rounding cannot
  // leave the picture beside it.
  D3DXVECTOR3 at = t >= 1.0f ? to : straight(from, to, t);
  if (t < 1.0f) at.y = arc.at(t);
  puppet->raw->position = at;
  const float s = size.at(std::min(t, 1.0f));
  puppet->raw->horizontal_scale = s;
  puppet->raw->vertical_scale = s;
}

void fly_appearance_t::advance(const inputter::state_t& state)
{
  if (!state.live) return;
  elapsed += state.dt;
  if (elapsed < duration) {
    place(duration == 0.0 ? 1.0f : float(elapsed / duration));
    return;
  }
  place(1.0f);
  suicide();
}

fly_temari_t::fly_temari_t(const std::shared_ptr<fly_temari_t>& self, core::core_t& core,
                           const effects::EffectSpawnParam& block, std::array<std::uint8_t, 2> source_flags)
    : from(point_of(block.position)), to(point_of(block.target)), angle(block.angle()), duration(flight_time(block))
{
  const float middle = (from.y + to.y) * 0.5f + block.value2();
  // This curve serves the return only, where t runs from the target back to the source, so to.y
  // comes first and from.y last.
  arc = arc_through(0.0f, to.y, 0.5f, middle, 1.0f, from.y);
  const std::u16string model = temari_model_path();
  if (core.three_d && !model.empty()) {
    puppet = std::make_shared<puppet::puppet_t>(core.three_d, kModelKind, model,
                                                block.scale * temari_factor(source_flags), 1, false);
    place_puppet(puppet.get(), from);
  }
  own_flyer(core, self, self);
}

void fly_temari_t::advance(const inputter::state_t& state)
{
  if (!state.live) return;
  elapsed += state.dt;
  if (outward) {
    if (elapsed < duration) {
      place_puppet(puppet.get(), straight(from, to, float(elapsed / duration)));
      return;
    }
    // The overshoot is carried into the return, which starts within the same call. With a duration
    // of 1.0 and elapsed at 1.3, 0.3 is left over and the return lasts 1.5, so the ball is placed
    // at t = 0.2.
    elapsed -= duration;
    outward = false;
    duration *= 1.5;
  }
  if (elapsed < duration) {
    const float t = float(elapsed / duration);
    D3DXVECTOR3 at = straight(to, from, t);
    at.y = arc.at(t);
    place_puppet(puppet.get(), at);
    return;
  }
  place_puppet(puppet.get(), from);
  suicide();
}

void make_fly_appearance(core::core_t& core, const effects::EffectSpawnParam& block, const std::string& animation_name)
{
  pre_shared::make<fly_appearance_t>(core, block, animation_name);
}

void make_fly_temari(core::core_t& core, const effects::EffectSpawnParam& block,
                     std::array<std::uint8_t, 2> source_flags)
{
  pre_shared::make<fly_temari_t>(core, block, source_flags);
}

bool pull_toward_eye(D3DXVECTOR3& point, float& scale, float distance)
{
  // The eye is read from the shared view state at the time of the call, so the result belongs to
  // whichever view is set then.
  return puppet::pull_toward_camera(point, distance, scale, render::view_state.eye);
}

}  // namespace tobiro::Interface
