// What the camp asks of the modes built above it: the battle's data gateway
// and the effects. Each is installed by its owner; while one is missing the
// camp takes the answer of "nothing there".
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace tobiro::camp {

class io_t;
class system_t;

struct camp_links_t {
  // The battle's gateway over the running battle; empty when none runs.
  std::function<std::shared_ptr<io_t>()> make_battle_io;
  std::function<void()> clear_all_effects;
  // A race's 3D figure on the camp's layer at a screen point (scale,
  // alpha); empty when the race has no figure.
  std::function<std::shared_ptr<void>(system_t&, std::int32_t race, float x, float y, float scale, float alpha)>
      make_unit_figure;
  std::function<std::int32_t()> live_effect_count;
  // A light rising from a screen point, in an ARGB colour, scaled by
  // `factor`.
  std::function<void(system_t&, float x, float y, std::uint32_t colour, float factor)> spawn_rising_light;
};

camp_links_t& camp_links();

}  // namespace tobiro::camp
