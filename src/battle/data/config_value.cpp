/*
 * Reads a tagged configuration value as whichever number type the caller wants, with the tag
 * deciding which payload member is valid to read. An empty value yields the caller's default,
 * except in as_unsigned, which takes no default and throws.
 */
#include "battle/data/config_value.h"

#include "battle/data/saturate.h"


namespace tobiro::data {


std::int32_t config_value_t::as_int(std::int32_t def) const {
  switch (kind) {
    case kind_t::signed_int: return payload.i;
    // Values above the signed range wrap: 4294967295 reads as -1.
    case kind_t::unsigned_int: return static_cast<std::int32_t>(payload.u);
    // A plain cast of a float outside the integer's range would be undefined behaviour, hence the
    // helper.
    case kind_t::float32: return saturate_trunc<std::int32_t>(payload.f, def);
    case kind_t::float64: return saturate_trunc<std::int32_t>(payload.d, def);
    case kind_t::boolean: return payload.b ? 1 : 0;
    case kind_t::empty: break;
  }
  return def;
}

float config_value_t::as_float(float def) const {
  switch (kind) {
    case kind_t::signed_int: return static_cast<float>(payload.i);
    // A double holds every 32-bit value exactly, so only the narrowing to float rounds: 16777217
    // becomes 16777216.
    case kind_t::unsigned_int: return static_cast<float>(static_cast<double>(payload.u));
    case kind_t::float32: return payload.f;
    case kind_t::float64: return narrow_to_float(payload.d);
    case kind_t::boolean: return payload.b ? 1.0f : 0.0f;
    case kind_t::empty: break;
  }
  return def;
}

double config_value_t::as_double(double def) const {
  switch (kind) {
    case kind_t::signed_int: return payload.i;
    case kind_t::unsigned_int: return payload.u;
    case kind_t::float32: return payload.f;
    case kind_t::float64: return payload.d;
    case kind_t::boolean: return payload.b ? 1.0 : 0.0;
    case kind_t::empty: break;
  }
  return def;
}

std::uint32_t config_value_t::as_unsigned() const {
  switch (kind) {
    // Negative numbers wrap instead of clamping, so -1 reads as 4294967295.
    case kind_t::signed_int: return static_cast<std::uint32_t>(payload.i);
    case kind_t::unsigned_int: return payload.u;
    case kind_t::float32: return saturate_trunc<std::uint32_t>(payload.f, 0u);
    case kind_t::float64: return saturate_trunc<std::uint32_t>(payload.d, 0u);
    case kind_t::boolean: return payload.b ? 1u : 0u;
    case kind_t::empty: break;
  }
  // Reached only by breaking out of the switch, as the empty kind does.
  throw config::monostate_exception();
}

}  // namespace tobiro::data
