// The btActor look-up and the init record through which the battle system
// asks the stage for a unit's actor.
#pragma once

#include <climits>
#include <cstdint>
#include <memory>

#include "dungeon/grid.h"
#include "game_data/records/stage_records.h"

namespace tobiro::Interface {

// Bits of `actorinf_t::flags`.
namespace actor_flag {
inline constexpr std::uint8_t aura_1 = 0x01;
inline constexpr std::uint8_t run_animation = 0x02;
inline constexpr std::uint8_t floating = 0x04;
inline constexpr std::uint8_t fixed_heading = 0x08;
inline constexpr std::uint8_t no_gauge = 0x10;
inline constexpr std::uint8_t aura_3 = 0x20;
inline constexpr std::uint8_t aura_4 = 0x40;
inline constexpr std::uint8_t no_effect_flag = 0x80;
}  // namespace actor_flag

// Bits of `actorinf_t::flags2`.
namespace actor_flag2 {
inline constexpr std::uint8_t material_anime = 0x01;
inline constexpr std::uint8_t record_flag = 0x04;
inline constexpr std::uint8_t unlit = 0x08;
}  // namespace actor_flag2

// The record of the actor id, or null; loads the table on first use.
const actorinf_t* find_actorinf(std::int32_t id);

// An aura asked for at creation: its kind (0 none) and two parameters.
struct aura_spec_t {
  std::int32_t kind = 0;
  float a = 1.0f;
  float b = 1.0f;
};

// A unit's shown form as the rules report it: the btActor kind of its
// figure, the large-form and small-form scale factors, whether the
// large form's aura shows (switched by its own aura command) and the marker
// kind (0: the actor's initial one).
struct emotion_mark_t {
  std::int32_t shape = 0;
  float large_scale = 1.0f;
  float small_scale = 1.0f;
  bool large_aura = false;
  std::int32_t marker = 0;
};

struct actor_init_t {
  virtual ~actor_init_t() = default;
};

struct unit_actor_init_t : actor_init_t {
  std::int32_t unit = 0;
  std::uint8_t reserved = 0;
  std::uint8_t raised_priority = 0;
  std::int32_t actor_id = 0;
  std::int32_t marker_kind = 0;
  std::int32_t size = 1;
  double shadow_value = 100.0;
  float scale = 1.0f;
  float alpha = 1.0f;
  std::uint8_t may_hide = 1;
  std::uint8_t flag_b = 0;
  aura_spec_t aura;
  horizontal_t<int> cell{INT_MIN, INT_MIN};
  std::int32_t direction = 4;
  std::uint8_t puppet_flag = 0;
  std::uint8_t effect_flag = 1;
};

}  // namespace tobiro::Interface
