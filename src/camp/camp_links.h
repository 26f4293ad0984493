// What the camp asks of the libraries above it: the battle's data gateway
// over a running battle, the effect system and a race's 3D figure. Each is a
// slot that holds its null object until the library that provides the
// service is built and src/app installs it; the null objects answer as when
// no battle runs, no effect lives and no race has a figure.
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/service_slot.h"

namespace tobiro::camp {

class io_t;
class system_t;

class battle_link_t {
 public:
  virtual ~battle_link_t() = default;
  // The battle's gateway over the running battle; null when none runs, and
  // the camp then works on the game data itself.
  virtual std::shared_ptr<io_t> make_battle_io() = 0;
};

class null_battle_link_t : public battle_link_t {
 public:
  std::shared_ptr<io_t> make_battle_io() override { return nullptr; }
};

service_slot<battle_link_t>& battle_link();

class effect_link_t {
 public:
  virtual ~effect_link_t() = default;
  virtual void clear_all_effects() = 0;
  virtual std::int32_t live_effect_count() = 0;
  // A light rising from a screen point, in an ARGB colour, scaled by
  // `factor`.
  virtual void spawn_rising_light(system_t& system, float x, float y, std::uint32_t colour, float factor) = 0;
};

class null_effect_link_t : public effect_link_t {
 public:
  void clear_all_effects() override {}
  std::int32_t live_effect_count() override { return 0; }
  void spawn_rising_light(system_t&, float, float, std::uint32_t, float) override {}
};

service_slot<effect_link_t>& effect_link();

class unit_figure_maker_t {
 public:
  virtual ~unit_figure_maker_t() = default;
  // A race's 3D figure on the camp's layer at a screen point (scale,
  // alpha), alive while the result is held; null when the race has none.
  virtual std::shared_ptr<void> make_unit_figure(system_t& system, std::int32_t race, float x, float y, float scale,
                                                 float alpha) = 0;
};

class null_unit_figure_maker_t : public unit_figure_maker_t {
 public:
  std::shared_ptr<void> make_unit_figure(system_t&, std::int32_t, float, float, float, float) override
  {
    return nullptr;
  }
};

service_slot<unit_figure_maker_t>& unit_figure_maker();

}  // namespace tobiro::camp
