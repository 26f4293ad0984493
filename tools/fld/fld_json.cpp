/*
 * Turns JSON records into the bytes of a binary table. The layout is parsed first into a list of
 * fields with offsets and a record size; these fix the size of one zeroed buffer, into which the
 * header and then each record's values are written in place. Helpers report bad input by throwing
 * through fail, and fld_from_json turns the exception into an error text, so a caller gets either
 * a complete table or a message.
 */
#include "fld_json.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <picojson.h>
#include <stdexcept>

#include "platform/json_parse.h"
#include "platform/utf.h"

namespace {

enum class base_t { i8, u8, i16, u16, i32, u32, i64, u64, f32, f64, text, wtext };

// The place and shape of one field within a record. For "wchar[8]" unit is 2 and count 8, so
// size() is 16 bytes; a plain "i32" keeps count 1 and has unit 4.
struct field_t {
  std::string name;
  base_t base;
  std::size_t count = 1;  // array length, or text capacity in units
  bool is_array = false;
  std::size_t offset = 0;
  std::size_t unit = 1;
  std::size_t size() const { return unit * count; }
};

[[noreturn]] void fail(const std::string& what) { throw std::runtime_error(what); }

// Splits a type at its bracket and looks the base name up in the table. "i16[4]" gives base "i16"
// and count 4, so 8 bytes. The offset is left at 0 for parse_layout to set.
field_t parse_type(const std::string& name, const std::string& type)
{
  static const std::map<std::string, std::pair<base_t, std::size_t>> bases = {
      {"i8", {base_t::i8, 1}},   {"u8", {base_t::u8, 1}},   {"i16", {base_t::i16, 2}},   {"u16", {base_t::u16, 2}},
      {"i32", {base_t::i32, 4}}, {"u32", {base_t::u32, 4}}, {"i64", {base_t::i64, 8}},   {"u64", {base_t::u64, 8}},
      {"f32", {base_t::f32, 4}}, {"f64", {base_t::f64, 8}}, {"char", {base_t::text, 1}}, {"wchar", {base_t::wtext, 2}}};
  field_t f;
  f.name = name;
  std::string base = type;
  const auto bracket = type.find('[');
  if (bracket != std::string::npos) {
    if (type.back() != ']') fail("field " + name + ": bad type " + type);
    base = type.substr(0, bracket);
    const std::string n = type.substr(bracket + 1, type.size() - bracket - 2);
    // Only digits pass, since stoul would also take a sign or leading blanks. Six digits at most
    // keep the count to 999999, so stoul cannot overflow.
    if (n.empty() || n.find_first_not_of("0123456789") != std::string::npos || n.size() > 6)
      fail("field " + name + ": bad count in " + type);
    f.count = std::stoul(n);
    if (f.count == 0) fail("field " + name + ": zero count in " + type);
    // Set even for a count of 1: "i32[1]" takes a JSON array, while "i32" takes a bare number.
    f.is_array = true;
  }
  const auto found = bases.find(base);
  if (found == bases.end()) fail("field " + name + ": unknown type " + type);
  f.base = found->second.first;
  f.unit = found->second.second;
  if ((f.base == base_t::text || f.base == base_t::wtext) && !f.is_array)
    fail("field " + name + ": " + base + " needs a length");
  return f;
}

// T decides how many bytes are written, so callers cast to the field's exact type first. Copying
// with memcpy also allows odd addresses, which explicit offsets can produce.
template <class T>
void put(std::uint8_t* at, T v)
{
  std::memcpy(at, &v, sizeof v);  // the host is little-endian, as the files are
}

// Integers pass as well, because picojson lets a value held as a 64-bit integer be read as a
// double.
double real_of(const picojson::value& v, const std::string& name)
{
  if (v.is<std::string>() && v.get<std::string>() == "nan") return std::numeric_limits<double>::quiet_NaN();
  if (!v.is<double>()) fail("field " + name + ": needs a number");
  return v.get<double>();
}

// The value must be held as a 64-bit integer; one held as a double is refused. The range is
// checked before the cast, which would otherwise wrap: 300 for a u8 field fails instead of
// becoming 44.
void put_integer(std::uint8_t* at, const field_t& f, const picojson::value& v)
{
  if (!v.is<std::int64_t>()) fail("field " + f.name + ": needs an integer");
  const std::int64_t x = v.get<std::int64_t>();
  auto check = [&](std::int64_t lo, std::int64_t hi) {
    if (x < lo || x > hi) fail("field " + f.name + ": " + std::to_string(x) + " does not fit");
  };
  switch (f.base) {
    case base_t::i8:
      check(INT8_MIN, INT8_MAX);
      put(at, static_cast<std::int8_t>(x));
      break;
    case base_t::u8:
      check(0, UINT8_MAX);
      put(at, static_cast<std::uint8_t>(x));
      break;
    case base_t::i16:
      check(INT16_MIN, INT16_MAX);
      put(at, static_cast<std::int16_t>(x));
      break;
    case base_t::u16:
      check(0, UINT16_MAX);
      put(at, static_cast<std::uint16_t>(x));
      break;
    case base_t::i32:
      check(INT32_MIN, INT32_MAX);
      put(at, static_cast<std::int32_t>(x));
      break;
    case base_t::u32:
      check(0, UINT32_MAX);
      put(at, static_cast<std::uint32_t>(x));
      break;
    case base_t::i64:
      put(at, x);
      break;
    case base_t::u64:
      // The source value is signed 64-bit, so this turns away negative numbers, and INT64_MAX is
      // the largest value a u64 field can be given.
      check(0, INT64_MAX);
      put(at, static_cast<std::uint64_t>(x));
      break;
    default:
      break;
  }
}

void put_scalar(std::uint8_t* at, const field_t& f, const picojson::value& v)
{
  if (f.base == base_t::f32) {
    const double d = real_of(v, f.name);
    // A finite value beyond the float range, such as 1e39, is refused before the cast, whose
    // result would be undefined. NaN is not finite, so it skips the test and is stored.
    if (std::isfinite(d) && std::fabs(d) > std::numeric_limits<float>::max())
      fail("field " + f.name + ": does not fit a 32-bit real");
    put(at, static_cast<float>(d));
  } else if (f.base == base_t::f64) {
    put(at, real_of(v, f.name));
  } else {
    put_integer(at, f, v);
  }
}

// Writes one value at its field's offset. Each length is checked before anything is copied, which
// keeps writes inside the field. Shorter texts and arrays leave the rest untouched, so the record
// must already be zeroed.
void put_field(std::uint8_t* record, const field_t& f, const picojson::value& v)
{
  std::uint8_t* at = record + f.offset;
  if (f.base == base_t::text) {
    if (!v.is<std::string>()) fail("field " + f.name + ": needs a text");
    const std::string& s = v.get<std::string>();
    // The limit counts bytes, not characters. A text of exactly that length is accepted and then
    // has no NUL after it: "abcd" fills char[4].
    if (s.size() > f.count) fail("field " + f.name + ": text longer than " + std::to_string(f.count));
    std::memcpy(at, s.data(), s.size());
  } else if (f.base == base_t::wtext) {
    if (!v.is<std::string>()) fail("field " + f.name + ": needs a text");
    const std::string& s = v.get<std::string>();
    // The first call has no buffer and gives the length in UTF-16 units; the second fills the
    // string. The limit below counts those units, so a character that needs a surrogate pair takes
    // two.
    std::u16string w(utf8_to_utf16(s.data(), s.size(), nullptr, 0), u'\0');
    utf8_to_utf16(s.data(), s.size(), w.data(), w.size());
    if (w.size() > f.count) fail("field " + f.name + ": text longer than " + std::to_string(f.count));
    for (std::size_t i = 0; i < w.size(); ++i) put(at + 2 * i, static_cast<std::uint16_t>(w[i]));
  } else if (f.is_array) {
    if (!v.is<picojson::array>()) fail("field " + f.name + ": needs an array");
    const auto& items = v.get<picojson::array>();
    if (items.size() > f.count) fail("field " + f.name + ": more than " + std::to_string(f.count) + " items");
    for (std::size_t i = 0; i < items.size(); ++i) put_scalar(at + i * f.unit, f, items[i]);
  } else {
    put_scalar(at, f, v);
  }
}

struct layout_t {
  std::string magic = "FLD1";
  std::size_t size = 0;
  std::vector<field_t> fields;
};

// A table's size field is 32 bits wide; offsets, record sizes and the
// whole table stay below it, so their sums cannot wrap.
constexpr std::int64_t max_table_bytes = 0xFFFFFFFF;

// Checks the layout and gives each field its offset. On return the record size is above zero and
// covers all fields, and field names are unique; fld_from_json relies on this.
layout_t parse_layout(const picojson::value& v)
{
  if (!v.is<picojson::object>()) fail("layout: needs an object");
  const auto& o = v.get<picojson::object>();
  layout_t layout;
  for (const auto& [key, value] : o)
    if (key != "magic" && key != "size" && key != "fields") fail("layout: unknown member " + key);
  if (o.count("magic")) {
    if (!o.at("magic").is<std::string>()) fail("layout: magic needs a text");
    layout.magic = o.at("magic").get<std::string>();
    if (layout.magic != "FLD1" && layout.magic != "FLD0" && layout.magic != "none")
      fail("layout: magic must be FLD1, FLD0 or none");
  }
  if (!o.count("fields") || !o.at("fields").is<picojson::array>()) fail("layout: needs a fields array");
  // next is where a field without an offset goes; end is the furthest byte used so far. They
  // differ when an offset steps back: after a field ending at 20, a u8 at offset 0 sets next to 1
  // while end stays 20.
  std::size_t next = 0, end = 0;
  for (const auto& fv : o.at("fields").get<picojson::array>()) {
    if (!fv.is<picojson::object>()) fail("layout: each field is an object");
    const auto& fo = fv.get<picojson::object>();
    if (!fo.count("name") || !fo.at("name").is<std::string>() || !fo.count("type") || !fo.at("type").is<std::string>())
      fail("layout: each field needs a name and a type");
    field_t f = parse_type(fo.at("name").get<std::string>(), fo.at("type").get<std::string>());
    f.offset = next;
    if (fo.count("offset")) {
      if (!fo.at("offset").is<std::int64_t>() || fo.at("offset").get<std::int64_t>() < 0 ||
          fo.at("offset").get<std::int64_t>() > max_table_bytes)
        fail("field " + f.name + ": bad offset");
      f.offset = static_cast<std::size_t>(fo.at("offset").get<std::int64_t>());
    }
    // Records refer to fields by name, so a repeated name would be ambiguous.
    for (const field_t& other : layout.fields)
      if (other.name == f.name) fail("layout: field " + f.name + " twice");
    next = f.offset + f.size();
    end = std::max(end, next);
    layout.fields.push_back(f);
  }
  layout.size = end;
  // A size above the end of the fields is allowed and leaves zero bytes at the end of each record.
  if (o.count("size")) {
    if (!o.at("size").is<std::int64_t>() || o.at("size").get<std::int64_t>() < static_cast<std::int64_t>(end))
      fail("layout: size smaller than the fields");
    if (o.at("size").get<std::int64_t>() > max_table_bytes) fail("layout: record too large");
    layout.size = static_cast<std::size_t>(o.at("size").get<std::int64_t>());
  }
  // Happens when there are neither fields nor a size. A size of zero must not get through, as
  // fld_from_json divides by it.
  if (layout.size == 0) fail("layout: empty record");
  return layout;
}

picojson::value parse_json(std::string_view text, const char* what)
{
  picojson::value v;
  const std::string error = ParseJson(text.data(), text.data() + text.size(), v);
  if (!error.empty()) fail(std::string(what) + ": " + error);
  return v;
}

}  // namespace

// The table is built in a local buffer and moved into the result only after the last record, so on
// failure bytes stays empty and ok stays false.
fld_json_result_t fld_from_json(std::string_view records_json, std::string_view layout_json)
{
  fld_json_result_t result;
  try {
    const layout_t layout = parse_layout(parse_json(layout_json, "layout"));
    const picojson::value records = parse_json(records_json, "records");
    if (!records.is<picojson::array>()) fail("records: needs an array");
    const auto& list = records.get<picojson::array>();
    const std::size_t header = layout.magic == "FLD1" ? 16 : layout.magic == "FLD0" ? 8 : 0;
    const std::size_t room = static_cast<std::size_t>(max_table_bytes) - header;
    // Dividing avoids a product that could overflow. With a 16-byte header and 12-byte records,
    // room is 4294967279 and up to 357913939 records fit.
    if (layout.size > room || list.size() > room / layout.size) fail("records: table too large");
    const std::size_t total = header + list.size() * layout.size;
    std::vector<std::uint8_t> out(total, 0);
    if (header != 0) {
      // With a header, the magic is FLD1 or FLD0, so four bytes are there to copy. The size after
      // it counts the header too: three 20-byte records under FLD1 give 16 + 60 = 76.
      std::memcpy(out.data(), layout.magic.data(), 4);
      put(out.data() + 4, static_cast<std::uint32_t>(total));
      if (header == 16) {
        put(out.data() + 8, static_cast<std::uint32_t>(layout.size));
        put(out.data() + 12, static_cast<std::uint32_t>(list.size()));
      }
    }
    for (std::size_t r = 0; r < list.size(); ++r) {
      if (!list[r].is<picojson::object>()) fail("record " + std::to_string(r) + ": needs an object");
      std::uint8_t* record = out.data() + header + r * layout.size;
      for (const auto& [key, value] : list[r].get<picojson::object>()) {
        const field_t* field = nullptr;
        for (const field_t& f : layout.fields)
          if (f.name == key) field = &f;
        if (field == nullptr) fail("record " + std::to_string(r) + ": unknown field " + key);
        // Caught and thrown again to put the record's index in front, as in "record 3: field id:
        // 300 does not fit".
        try {
          put_field(record, *field, value);
        } catch (const std::runtime_error& e) {
          fail("record " + std::to_string(r) + ": " + e.what());
        }
      }
    }
    result.bytes = std::move(out);
    result.ok = true;
  } catch (const std::exception& e) {
    result.error = e.what();
  }
  return result;
}
