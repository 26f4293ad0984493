// The battle configuration table: typed tuning values addressed by small
// configuration ids, loaded from the "btConfig" document on the first lookup
// and kept until the game data is reset.
#pragma once

#include <cstdint>
#include <vector>

#include "game_data/config_value.h"

class tdx_value_t;

namespace tobiro::data {

namespace detail {
// The installed table, kept where the inline look-up reaches it.
struct config_view_t {
  const config_value_t* values = nullptr;
  std::uint32_t size = 0;
  bool installed = false;
};
extern config_view_t config_view;
const config_value_t* bt_config_load_and_get(std::int32_t id);
}  // namespace detail

// The value of an id, or null when the id is absent (negative, or past the
// end of the table). The first call loads and checks the document.
inline const config_value_t* bt_config_get(std::int32_t id)
{
  const detail::config_view_t& v = detail::config_view;
  if (!v.installed) return detail::bt_config_load_and_get(id);
  return static_cast<std::uint32_t>(id) < v.size ? v.values + id : nullptr;
}

// The usual read: the value through a typed reader, or the default when the
// id is absent or empty.
inline std::int32_t bt_config_int_or(std::int32_t id, std::int32_t def)
{
  const config_value_t* v = bt_config_get(id);
  return v ? v->as_int(def) : def;
}
inline float bt_config_float_or(std::int32_t id, float def)
{
  const config_value_t* v = bt_config_get(id);
  return v ? v->as_float(def) : def;
}
inline double bt_config_double_or(std::int32_t id, double def)
{
  const config_value_t* v = bt_config_get(id);
  return v ? v->as_double(def) : def;
}

// For values that size a loop or a table: the integer read, clamped into
// [lo, hi] so that a bad document cannot ask for absurd sizes.
std::int32_t bt_config_int_clamped(std::int32_t id, std::int32_t def, std::int32_t lo, std::int32_t hi);

// Converts a document root into the table; elements of other kinds stay
// empty and are logged. Throws when the root is not an array.
std::vector<config_value_t> bt_config_convert(const tdx_value_t& root);

// Logs every checker id that is absent or does not hold the checker value.
void bt_config_check(const std::vector<config_value_t>& table);

// Frees the table; the next lookup reads the document again.
void bt_config_reset();

// The reserved checker ids and the value each must hold.
inline constexpr std::int32_t bt_config_checker_ids[18] = {1,  5,  17, 18, 19, 20, 41, 44, 45,
                                                           46, 47, 48, 49, 50, 51, 78, 79, 80};
inline constexpr std::uint32_t bt_config_checker_value = 0x20261214u;

}  // namespace tobiro::data
