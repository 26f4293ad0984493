// The effect classes and spawn routines that the spawner's recipes build
// effects with, reached through one interface: each call names the class or
// routine and hands over the arguments its recipe computed. The catalogue
// that really draws them sits behind this interface; tests and tools put a
// recording one in its place.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "effects/effect_spawn_param.h"

namespace tobiro::effects {

class CEffect;

struct catalogue_arg {
  enum class type : std::uint8_t {
    number,   // a float constant or one computed from the block
    colour,   // 32-bit ARGB
    point,    // a position or target
    text,     // a texture name
    block,    // the whole spawn request, for the routine to read
    derived,  // a value the class or routine works out itself (a random draw, an aim)
  };
  type kind = type::number;
  float number = 0.0f;
  std::uint32_t colour = 0;
  float3 point;
  std::string_view text;

  static catalogue_arg of(type kind)
  {
    catalogue_arg arg;
    arg.kind = kind;
    return arg;
  }
  static catalogue_arg of_number(float n)
  {
    catalogue_arg arg;
    arg.number = n;
    return arg;
  }
  static catalogue_arg of_colour(std::uint32_t c)
  {
    catalogue_arg arg = of(type::colour);
    arg.colour = c;
    return arg;
  }
  static catalogue_arg of_point(const float3& p)
  {
    catalogue_arg arg = of(type::point);
    arg.point = p;
    return arg;
  }
  static catalogue_arg of_text(std::string_view t)
  {
    catalogue_arg arg = of(type::text);
    arg.text = t;
    return arg;
  }
};

// One catalogue call: the class or routine by its name, e.g. "CExplode",
// "spawn_billboard", "new_thunder_ball". `block` is the request being spawned.
struct catalogue_call {
  std::string_view name;
  std::span<const catalogue_arg> args;
  const EffectSpawnParam* block = nullptr;
};

struct catalogue_result {
  CEffect* effect = nullptr;  // borrowed: the effect table owns it, unless...
  double seconds = 0.0;       // how long the routine's composite runs, where it says
  // ...the effect was made outside the table: then whoever receives it
  // enters it, keeps it or deletes it.
  bool outside_table = false;
};

class effect_catalogue {
 public:
  virtual ~effect_catalogue() = default;
  virtual catalogue_result build(const catalogue_call& call) = 0;
  virtual void play_se(std::string_view name, int volume_percent, double delay) = 0;
  // While raised, every effect built goes to update group 2.
  virtual void set_group2(bool raised) = 0;
};

}  // namespace tobiro::effects
