// Records of the battle stage's tables. Their fields belong to the stage
// actors; the game data only loads them and finds them by id.
#pragma once

#include <cstdint>

namespace tobiro::Interface {

struct actorinf_t {
  std::int32_t id;
  std::uint8_t body[128];
  std::int32_t key() const { return id; }
};
static_assert(sizeof(actorinf_t) == 132);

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
