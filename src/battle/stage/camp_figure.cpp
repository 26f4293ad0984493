/*
 * Answers the camp's request for a unit figure by passing its arguments unchanged to
 * make_sprite_figure and returning what that makes.
 */
#include "battle/stage/camp_figure.h"

#include "battle/stage/shapes.h"
#include "camp/camp_system.h"

namespace tobiro::Interface {

std::shared_ptr<void> camp_figure_maker_t::make_unit_figure(camp::system_t& system, std::int32_t race, float x, float y,
                                                            float scale, float alpha)
{
  return make_sprite_figure(system, race, x, y, scale, alpha);
}

}  // namespace tobiro::Interface
