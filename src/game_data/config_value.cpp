/*
 * Reads a typed value as unsigned for the checker comparison, throwing on an empty value instead
 * of returning a default.
 */
#include "game_data/config_value.h"

#include "game_data/saturate.h"

namespace tobiro::data {

std::uint32_t config_value_t::as_unsigned() const
{
  switch (kind) {
    case kind_t::signed_int:
      // Negative values wrap modulo 2^32: -1 reads as 0xFFFFFFFF.
      return static_cast<std::uint32_t>(payload.i);
    case kind_t::unsigned_int:
      return payload.u;
    case kind_t::float32:
      return saturate_trunc<std::uint32_t>(payload.f, 0u);
    case kind_t::float64:
      return saturate_trunc<std::uint32_t>(payload.d, 0u);
    case kind_t::boolean:
      return payload.b ? 1u : 0u;
    case kind_t::empty:
      break;
  }
  throw config::monostate_exception();
}

}  // namespace tobiro::data
