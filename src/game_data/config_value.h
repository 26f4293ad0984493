// A typed value of the battle configuration and its readers. Every read names
// its own default; an empty value gives that default.
#pragma once

#include <cstdint>
#include <exception>

#include "game_data/saturate.h"

namespace tobiro::config {

// Raised when an empty configuration value is read as a number where no
// default applies (the document check's unsigned read).
class monostate_exception : public std::exception {
 public:
  const char* what() const noexcept override { return "btConfig irregular value"; }
};

}  // namespace tobiro::config

namespace tobiro::data {

struct config_value_t {
  enum class kind_t : std::uint8_t { empty, signed_int, unsigned_int, float32, float64, boolean };

  union payload_t {
    std::int32_t i;
    std::uint32_t u;
    float f;
    double d;
    std::uint8_t b;
  } payload{.d = 0.0};
  kind_t kind = kind_t::empty;

  static config_value_t make_signed(std::int32_t v)
  {
    config_value_t c;
    c.payload.i = v;
    c.kind = kind_t::signed_int;
    return c;
  }
  static config_value_t make_unsigned(std::uint32_t v)
  {
    config_value_t c;
    c.payload.u = v;
    c.kind = kind_t::unsigned_int;
    return c;
  }
  static config_value_t make_float(float v)
  {
    config_value_t c;
    c.payload.f = v;
    c.kind = kind_t::float32;
    return c;
  }
  static config_value_t make_double(double v)
  {
    config_value_t c;
    c.payload.d = v;
    c.kind = kind_t::float64;
    return c;
  }
  static config_value_t make_bool(bool v)
  {
    config_value_t c;
    c.payload.b = v ? 1 : 0;
    c.kind = kind_t::boolean;
    return c;
  }

  // Signed as is, unsigned reinterpreted, reals truncated toward zero
  // (saturating; NaN gives the default), booleans 0 or 1.
  std::int32_t as_int(std::int32_t def) const
  {
    switch (kind) {
      case kind_t::signed_int:
        return payload.i;
      case kind_t::unsigned_int:
        return static_cast<std::int32_t>(payload.u);
      case kind_t::float32:
        return saturate_trunc<std::int32_t>(payload.f, def);
      case kind_t::float64:
        return saturate_trunc<std::int32_t>(payload.d, def);
      case kind_t::boolean:
        return payload.b ? 1 : 0;
      case kind_t::empty:
        break;
    }
    return def;
  }
  float as_float(float def) const
  {
    switch (kind) {
      case kind_t::signed_int:
        return static_cast<float>(payload.i);
      case kind_t::unsigned_int:
        return static_cast<float>(static_cast<double>(payload.u));
      case kind_t::float32:
        return payload.f;
      case kind_t::float64:
        return narrow_to_float(payload.d);
      case kind_t::boolean:
        return payload.b ? 1.0f : 0.0f;
      case kind_t::empty:
        break;
    }
    return def;
  }
  double as_double(double def) const
  {
    switch (kind) {
      case kind_t::signed_int:
        return payload.i;
      case kind_t::unsigned_int:
        return payload.u;
      case kind_t::float32:
        return payload.f;
      case kind_t::float64:
        return payload.d;
      case kind_t::boolean:
        return payload.b ? 1.0 : 0.0;
      case kind_t::empty:
        break;
    }
    return def;
  }
  // Used by the document check only: an empty value raises monostate_exception.
  std::uint32_t as_unsigned() const;
};
static_assert(sizeof(config_value_t::payload_t) == 8);

}  // namespace tobiro::data
