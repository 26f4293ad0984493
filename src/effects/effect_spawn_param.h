// The spawn request handed to the effect spawner: an effect id, where and how
// big, and a few per-id words. The layout is the one requesters fill in
// memory; the accessors give the words the names the recipes use.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

namespace tobiro::effects {

struct float3 {
  float x = 0, y = 0, z = 0;
  friend bool operator==(const float3&, const float3&) = default;
};

struct EffectSpawnParam {
  std::int32_t id = 0;
  double start_time = 0.0;  // a negative time delays the start
  float3 position;
  float3 target;             // zero when the request has none
  float mirror = 0.0f;       // a horizontal angle or a signed factor
  float direction_y = 0.0f;  // with mirror, a direction vector for the few ids that read one
  float direction_z = 0.0f;
  float scale = 1.0f;
  std::uint32_t unused[2] = {0, 0};
  std::int32_t variant = 0;
  std::uint32_t extra1 = 0;  // per-id words; the recipes read them as floats
  std::uint32_t extra2 = 0;

  double time() const { return start_time; }
  float angle() const { return mirror; }
  std::int32_t kind() const { return variant; }
  float value() const { return std::bit_cast<float>(extra1); }
  float value2() const { return std::bit_cast<float>(extra2); }
  void set_value(float v) { extra1 = std::bit_cast<std::uint32_t>(v); }
  void set_value2(float v) { extra2 = std::bit_cast<std::uint32_t>(v); }
};

static_assert(sizeof(EffectSpawnParam) == 80);
static_assert(offsetof(EffectSpawnParam, position) == 16);
static_assert(offsetof(EffectSpawnParam, scale) == 52);
static_assert(offsetof(EffectSpawnParam, variant) == 64);
static_assert(offsetof(EffectSpawnParam, extra2) == 72);

}  // namespace tobiro::effects
