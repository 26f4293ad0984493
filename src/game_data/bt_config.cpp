/*
 * Turns the configuration document into a vector of typed values in which an element's position is
 * its id, and publishes that vector to the inline look-up. The first lookup loads, checks and
 * installs the table; later ones read it through detail::config_view. The view points into the
 * vector owned by table(), so the two must change together. A failed conversion or a wrong checker
 * is logged, and an empty table still counts as installed.
 */
#include "game_data/bt_config.h"

#include <algorithm>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

#include "game_data/saturate.h"
#include "foundation/logstream.h"
#include "tlib/tdx_document.h"
#include "tlib/tdx_print.h"
#include "tlib/tdx_value.h"

namespace tobiro::data {

namespace {

constexpr char16_t kSource[] = u"battle\\btConfig";

std::unique_ptr<std::vector<config_value_t>>& table()
{
  static std::unique_ptr<std::vector<config_value_t>> t;
  return t;
}

// One compiler-style error line of this table.
void log_error(int line, const std::u16string& message)
{
  auto& log = LOG::logstream_instance();
  log << kSource << u"(" << line << u"): error: " << message << LOG::endl;
}

std::u16string ascii(std::string_view s) { return {s.begin(), s.end()}; }

// Picks the stored type from the tag byte, which is read only after the bounds test. A known
// numeric type whose read fails becomes 0, not an empty value.
config_value_t convert_element(const tdx_value_t& e, std::uint32_t index)
{
  if (e.is_slice() && e.tag() < e.buffer_end()) {
    const tdx_string_table_t* strings = e.string_table();
    switch (tdx_tag_type(*e.tag())) {
      case tdx_type_uint: {
        const auto r = tdx_read_uint32(e.tag(), e.buffer_end(), strings);
        return config_value_t::make_unsigned(r.valid ? r.value : 0u);
      }
      case tdx_type_int: {
        const auto r = tdx_read_int32(e.tag(), e.buffer_end(), strings);
        return config_value_t::make_signed(r.valid ? r.value : 0);
      }
      case tdx_type_real: {
        const auto r = tdx_read_double(e.tag(), e.buffer_end(), strings);
        const double d = r.valid ? r.value : 0.0;
        const float f = narrow_to_float(d);
        // Float is kept only when the round trip loses nothing: 0.5 becomes float32, while 0.1
        // stays float64.
        return static_cast<double>(f) == d ? config_value_t::make_float(f) : config_value_t::make_double(d);
      }
      case tdx_type_false:
        return config_value_t::make_bool(false);
      case tdx_type_true:
        return config_value_t::make_bool(true);
      default:
        break;
    }
  }
  log_error(212, u"unknown config type. " + ascii(std::to_string(index)) + u":" + tdx_print_string(e));
  // The empty value holds the element's place, so later ids do not shift.
  return {};
}

// The printed form of a value in the check's lines.
std::u16string printed(const config_value_t& v)
{
  switch (v.kind) {
    case config_value_t::kind_t::signed_int:
      return ascii(std::to_string(v.payload.i));
    case config_value_t::kind_t::unsigned_int:
      return ascii(std::to_string(v.payload.u));
    case config_value_t::kind_t::float32:
    case config_value_t::kind_t::float64: {
      std::ostringstream s;
      // The classic locale keeps the decimal point a dot whatever the global locale is.
      s.imbue(std::locale::classic());
      if (v.kind == config_value_t::kind_t::float32)
        s << v.payload.f;
      else
        s << v.payload.d;
      return ascii(s.str());
    }
    case config_value_t::kind_t::boolean:
      return v.payload.b ? u"1" : u"0";
    case config_value_t::kind_t::empty:
      break;
  }
  return u"(empty)";
}

void load_table()
{
  auto loaded = std::make_unique<std::vector<config_value_t>>();
  tdx_document_t doc = tdx_load({u"btConfig", false, false});
  try {
    *loaded = bt_config_convert(doc.root);
  } catch (const std::exception& e) {
    tdx_log_error(u"btConfig", e);
    // With no values every id is absent, so readers give their defaults and the check logs all
    // checker ids.
    loaded->clear();
  }
  table() = std::move(loaded);
}

}  // namespace

std::vector<config_value_t> bt_config_convert(const tdx_value_t& root)
{
  const tdx_value_t::array_t* elements = root.array();
  if (!elements) throw std::runtime_error("not array");
  std::vector<config_value_t> out;
  out.reserve(elements->size());
  std::uint32_t index = 0;
  for (const tdx_value_t& e : *elements) out.push_back(convert_element(e, index++));
  return out;
}

void bt_config_check(const std::vector<config_value_t>& t)
{
  for (std::uint32_t k = 0; k < std::size(bt_config_checker_ids); ++k) {
    const auto id = static_cast<std::uint32_t>(bt_config_checker_ids[k]);
    const std::u16string head =
        u"mismatch config id. #" + ascii(std::to_string(id)) + u" checker" + ascii(std::to_string(k));
    if (id >= t.size()) {
      log_error(241, head);
      continue;
    }
    const config_value_t& v = t[id];
    bool matches = false;
    // as_unsigned throws on an empty value; catching it here lets the loop reach the remaining
    // checkers.
    try {
      matches = v.as_unsigned() == bt_config_checker_value;
    } catch (const config::monostate_exception&) {
      // An empty checker simply does not match.
    }
    if (!matches) log_error(239, head + u" is " + printed(v));
  }
}

namespace detail {

config_view_t config_view;

const config_value_t* bt_config_load_and_get(std::int32_t id)
{
  load_table();
  bt_config_check(*table());
  // installed must be set before the call below, even for an empty table: bt_config_get would
  // otherwise come straight back here without end.
  config_view = {table()->data(), static_cast<std::uint32_t>(table()->size()), true};
  return bt_config_get(id);
}

}  // namespace detail

std::int32_t bt_config_int_clamped(std::int32_t id, std::int32_t def, std::int32_t lo, std::int32_t hi)
{
  // The default is clamped too: def 200 with hi 100 gives 100. lo must not exceed hi, as
  // std::clamp requires.
  return std::clamp(bt_config_int_or(id, def), lo, hi);
}

void bt_config_reset()
{
  // The view goes first so that it never points into freed values. Pointers obtained from
  // bt_config_get dangle after this.
  detail::config_view = {};
  table().reset();
}

}  // namespace tobiro::data
