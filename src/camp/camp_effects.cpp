/*
 * Shows the effect system over the camp through one shared node in the system's advancers and draw
 * nodes. The growth presentation gets that node first and then spawns its lights through
 * effect_link. The node updates the effects until its countdown runs out, then asks effect_link
 * whether any still live, and either waits another second or leaves.
 */
#include "camp/camp_effects.h"

#include <array>
#include <cstdint>

#include "backends/render_guards.h"
#include "game_data/bt_config.h"
#include "camp/camp_links.h"
#include "camp/camp_system.h"
#include "camp/io.h"
#include "runtime/effect_system.h"
#include "runtime/ui_sound.h"

namespace tobiro::camp {
namespace {

constexpr std::int32_t kEffectsPriority = 0x7FFF8015;
constexpr double kRecheck = 1.0;
constexpr float kLightX = 1184.0f;
constexpr float kLightY = 684.0f;
constexpr std::uint32_t kFirstLight = 0xC8C83232u;
constexpr std::uint32_t kSecondLight = 0xC8C85032u;

void draw_layer(std::int32_t layer) { core::effect_system()->draw_layer(layer, ~0u); }

state_entry render_entry(D3DRENDERSTATETYPE state)
{
  state_entry e;
  e.state = state;
  e.read();
  return e;
}

}  // namespace

effects_t::effects_t() : draw::node_t(kEffectsPriority, 1.0f) {}

void effects_t::advance(const inputter::state_t& state)
{
  // A new node starts at 0, so its first advance goes straight to the count below. With no effects
  // it leaves at once; with some it sets 1.0 and begins updating them on the next advance.
  remaining -= state.dt;
  if (remaining > 0.0) {
    core::effect_system()->update(state.dt);
    return;
  }
  if (effect_link()->live_effect_count() == 0)
    suicide();
  else
    remaining = kRecheck;
}

void effects_t::draw(const draw::draw_state_t&)
{
  // The writes below go by position in this array, so saved[4] is the depth test and saved[6] is
  // blending. Keep the order when adding a state.
  std::array<state_entry, 7> saved = {render_entry(D3DRS_FOGENABLE),       render_entry(D3DRS_LIGHTING),
                                      render_entry(D3DRS_SPECULARENABLE),  render_entry(D3DRS_ALPHAREF),
                                      render_entry(D3DRS_ZENABLE),         render_entry(D3DRS_ZWRITEENABLE),
                                      render_entry(D3DRS_ALPHABLENDENABLE)};
  core::effect_system()->begin_view();
  saved[0].write(FALSE);
  saved[1].write(FALSE);
  saved[2].write(FALSE);
  saved[3].write(8);
  // Solid effects test and write depth; the glowing layers go over them.
  saved[4].write(TRUE);
  saved[5].write(TRUE);
  saved[6].write(FALSE);
  draw_layer(0);
  saved[4].write(FALSE);
  saved[5].write(FALSE);
  saved[6].write(TRUE);
  // These layers neither test nor write depth, so only this order decides which lies over which.
  for (std::int32_t layer : {6, 2, 5}) draw_layer(layer);
  core::effect_system()->end_view();
  for (const state_entry& e : saved) e.restore();
}

std::shared_ptr<effects_t> camp_effects(system_t& system)
{
  // Weak, so this pointer doesn't keep the node alive: once it has left the camp and been
  // released, the next call builds a new one.
  static std::weak_ptr<effects_t> alive;
  if (std::shared_ptr<effects_t> node = alive.lock()) return node;
  auto node = std::make_shared<effects_t>();
  system.advancers.add(node);
  system.draw_nodes.add(node);
  suicider::own(system.owned, node);
  alive = node;
  return node;
}

std::shared_ptr<effects_t> play_growth_presentation(system_t& system)
{
  if (system.io->in_battle()) {
    for (const char16_t* sound : {u"ef064", u"ef109", u"ef802"}) ui_sound::play(sound);
    return nullptr;
  }
  std::shared_ptr<effects_t> node = camp_effects(system);
  // Has the system's destructor clear every effect, so lights still rising don't outlast the camp.
  system.clear_effects_at_end = true;
  // Read once, on the first call outside a battle. Without a configured value it is 0.4 * 5.0 =
  // 2.0.
  static const float factor =
      0.4f * static_cast<float>(data::bt_config_double_or(data::config_camp_effect_factor, 5.0));
  effect_link()->spawn_rising_light(system, kLightX, kLightY, kFirstLight, factor);
  effect_link()->spawn_rising_light(system, kLightX, kLightY, kSecondLight, factor);
  return node;
}

}  // namespace tobiro::camp
