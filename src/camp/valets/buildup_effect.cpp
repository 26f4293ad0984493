/*
 * Starts the flash and the growth presentation together.
 */
#include "camp/valets/buildup_effect.h"

#include <algorithm>

#include "camp/camp_effects.h"
#include "camp/solid_flash.h"

namespace tobiro::camp {
namespace {

constexpr double kKeepAlive = 10.0;

}  // namespace

void buildup_effect_t::play_buildup_effect(system_t& system)
{
  make_solid_flash(system);
  // A null node is skipped; max never shortens a longer remaining time.
  if (const std::shared_ptr<effects_t> node = play_growth_presentation(system))
    node->remaining = std::max(node->remaining, kKeepAlive);
}

}  // namespace tobiro::camp
