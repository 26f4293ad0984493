// Records of the battle stage's tables. Their fields belong to the stage
// actors; the game data only loads them and finds them by id.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tobiro::Interface {

// How one kind of unit looks on the battle stage: its puppet (an effect, a
// model or a sprite), its scale, shadow, offsets, size factors and flags.
struct actorinf_t {
  std::int32_t id;
  std::int32_t kind;    // 'E' effect, 'M' model, 'S' sprite, else a unit character
  std::int32_t number;  // effect id, or the character number (-1 with 'S': the item sprite)
  char model[32];
  char passive[12];  // an animation requested for the actor's whole life; empty for none
  float param1;      // 'E': first effect parameter; 'M': negative takes the model from "OBJ"
  float param2;
  float size_factor;
  float shadow;
  float lift;
  float depth;
  float body;
  float radius;
  float height;
  std::uint8_t unread[20];
  float figure_x;
  float figure_y;
  float figure_size;
  float pop_scale;
  std::uint8_t flags;
  std::uint8_t flags2;
  std::uint8_t unread_tail[2];
  std::int32_t key() const { return id; }
};
static_assert(sizeof(actorinf_t) == 132);
static_assert(offsetof(actorinf_t, passive) == 44 && offsetof(actorinf_t, param1) == 56);
static_assert(offsetof(actorinf_t, figure_x) == 112 && offsetof(actorinf_t, flags) == 128);

struct singlyinf_t {
  std::int32_t id;
  std::uint8_t body[28];
  std::int32_t key() const { return id; }
};
static_assert(sizeof(singlyinf_t) == 32);

struct effectinf_t {
  std::int32_t id;
  std::uint8_t body[88];
  std::int32_t key() const { return id; }
};
static_assert(sizeof(effectinf_t) == 92);

}  // namespace tobiro::Interface
