// Builds small tdx documents for tests through the project's tdx writer.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "tlib/tdx_writer.h"

namespace fixture {

struct tv;
using tv_array = std::vector<tv>;
using tv_object = std::vector<std::pair<std::string, tv>>;

struct null_t {};
// A byte string (a nested document, for example).
struct tv_bytes {
  std::vector<std::uint8_t> bytes;
};
struct tv {
  std::variant<null_t, bool, std::int32_t, std::uint32_t, float, double, std::string, tv_array, tv_object, tv_bytes> v;
  tv() : v(null_t{}) {}
  tv(bool b) : v(b) {}
  tv(int i) : v(static_cast<std::int32_t>(i)) {}
  tv(std::uint32_t u) : v(u) {}
  tv(float f) : v(f) {}
  tv(double d) : v(d) {}
  tv(const char* s) : v(std::string(s)) {}
  tv(tv_array a) : v(std::move(a)) {}
  tv(tv_object o) : v(std::move(o)) {}
  tv(tv_bytes b) : v(std::move(b)) {}
};

inline void put(tdx_writer_t& w, const tv& value)
{
  std::visit(
      [&](const auto& x) {
        using T = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<T, null_t>)
          tdx_writer_put_null(w);
        else if constexpr (std::is_same_v<T, bool>)
          tdx_writer_put_bool(w, x);
        else if constexpr (std::is_same_v<T, std::int32_t>)
          tdx_writer_put_int(w, x);
        else if constexpr (std::is_same_v<T, std::uint32_t>)
          tdx_writer_put_uint(w, x);
        else if constexpr (std::is_same_v<T, float>)
          tdx_writer_put_float(w, x);
        else if constexpr (std::is_same_v<T, double>)
          tdx_writer_put_double(w, x);
        else if constexpr (std::is_same_v<T, std::string>)
          w.put_string(x.c_str(), static_cast<std::int64_t>(x.size()));
        else if constexpr (std::is_same_v<T, tv_bytes>)
          w.binary(x.bytes.data(), x.bytes.data() + x.bytes.size());
        else if constexpr (std::is_same_v<T, tv_array>) {
          tdx_writer_t c = tdx_writer_child_array(w);
          for (const tv& e : x) put(c, e);
          tdx_writer_end(c);
        } else {
          tdx_writer_t c = tdx_writer_child_object(w);
          for (const auto& [k, e] : x) {
            c.key(k.c_str(), static_cast<std::int64_t>(k.size()));
            put(c, e);
          }
          tdx_writer_end(c);
        }
      },
      value.v);
}

// A document whose root is the given array or object.
inline std::vector<std::uint8_t> document(const tv& root)
{
  std::vector<std::uint8_t> out;
  if (const auto* a = std::get_if<tv_array>(&root.v)) {
    tdx_writer_t w = tdx_writer_begin_array();
    for (const tv& e : *a) put(w, e);
    w.finish(out);
  } else if (const auto* o = std::get_if<tv_object>(&root.v)) {
    tdx_writer_t w = tdx_writer_begin_object();
    for (const auto& [k, e] : *o) {
      w.key(k.c_str(), static_cast<std::int64_t>(k.size()));
      put(w, e);
    }
    w.finish(out);
  }
  return out;
}

// The check words a valid configuration table carries at its fixed ids.
inline void set_config_checks(tv_array& config)
{
  for (int id : {1, 5, 17, 18, 19, 20, 41, 44, 45, 46, 47, 48, 49, 50, 51, 78, 79, 80})
    config[static_cast<std::size_t>(id)] = tv(std::uint32_t{0x20261214u});
}

}  // namespace fixture
