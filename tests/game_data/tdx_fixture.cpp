/*
 * Turns a tree of tv values into the bytes of a tdx document. document() opens a writer for the
 * root and put() writes each value below it, calling itself for nested arrays and objects.
 */
#include "game_data/tdx_fixture.h"

namespace fixture {

tv::tv() : v(null_t{}) {}
tv::tv(bool b) : v(b) {}
tv::tv(int i) : v(static_cast<std::int32_t>(i)) {}
tv::tv(std::uint32_t u) : v(u) {}
tv::tv(float f) : v(f) {}
tv::tv(double d) : v(d) {}
// Without this overload a string literal would become a bool, since a pointer converts to bool by
// a standard conversion.
tv::tv(const char* s) : v(std::string(s)) {}
tv::tv(tv_array a) : v(std::move(a)) {}
tv::tv(tv_object o) : v(std::move(o)) {}
tv::tv(tv_bytes b) : v(std::move(b)) {}
tv::tv(const tv&) = default;
tv::tv(tv&&) noexcept = default;
tv& tv::operator=(const tv&) = default;
tv& tv::operator=(tv&&) noexcept = default;
tv::~tv() = default;

// The branch is chosen at compile time from the type held in the variant. The last else takes what
// no test above names, at present only tv_object, so a new alternative needs its own branch before
// it.
void put(tdx_writer_t& w, const tv& value)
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
          // The elements go to the child writer c, not to w, and c is ended before w is used
          // again.
          tdx_writer_t c = tdx_writer_child_array(w);
          for (const tv& e : x) put(c, e);
          tdx_writer_end(c);
        } else {
          tdx_writer_t c = tdx_writer_child_object(w);
          for (const auto& [k, e] : x) {
            // The key goes directly before its value. Pairs keep their order, and duplicate keys
            // are written as given.
            c.key(k.c_str(), static_cast<std::int64_t>(k.size()));
            put(c, e);
          }
          tdx_writer_end(c);
        }
      },
      value.v);
}

std::vector<std::uint8_t> document(const tv& root)
{
  // Stays empty when the root is neither an array nor an object.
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

void set_config_checks(tv_array& config)
{
  // The table must already have at least 81 entries, since the index is not checked; what stood at
  // these ids is overwritten.
  for (int id : {1, 5, 17, 18, 19, 20, 41, 44, 45, 46, 47, 48, 49, 50, 51, 78, 79, 80})
    config[static_cast<std::size_t>(id)] = tv(std::uint32_t{0x20261214u});
}

}  // namespace fixture
