/*
 * Records screen darkening as text lines, one when a dark is made and one when it ends, and binds
 * the HUD fixture's cockpit to its implementation's.
 */
#include "battle/kit/hud_kit.h"

namespace battle_kit {

std::shared_ptr<tobiro::Interface::dark_t> screen_effects_recorder_t::make_dark(tobiro::Interface::implement_t&,
                                                                                float level)
{
  auto token = std::make_shared<float>(level);
  darks.push_back(token);
  lines.push_back("dark " + std::to_string(level).substr(0, 3));
  // Shares ownership of the float token but points at it as a dark_t, so the pointer serves only
  // as an identity and must not be dereferenced.
  return {token, reinterpret_cast<tobiro::Interface::dark_t*>(token.get())};
}

void screen_effects_recorder_t::end_dark(tobiro::Interface::dark_t& dark)
{
  for (auto it = darks.begin(); it != darks.end(); ++it)
    if (reinterpret_cast<tobiro::Interface::dark_t*>(it->get()) == &dark) {
      lines.push_back("end " + std::to_string(**it).substr(0, 3));
      darks.erase(it);
      return;
    }
}

hud_maker_installed_t::hud_maker_installed_t() = default;

hud_maker_installed_t::~hud_maker_installed_t() = default;

HudFixture::HudFixture() : cockpit(*impl.cockpit_ptr) {}

}  // namespace battle_kit
