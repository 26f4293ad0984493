/*
 * Compiles JSON text into tdx bytes in two stages. picojson parses the text and drives a custom
 * context, which builds a tree that keeps member order and repeated keys; then a recursive walk
 * feeds that tree to a tdx writer, turning one-member "$" objects into typed values. Errors in the
 * second stage are thrown and caught at the entry point, which reports them as text in the result.
 */
#include "tdx_json.h"

#include <charconv>
#include <cstring>
#include <picojson.h>
#include <stdexcept>
#include <utility>

#include "tlib/tdx_format.h"
#include "tlib/tdx_writer.h"

namespace {

// Declared ahead because the two types contain each other: a vector may be named with an
// incomplete element type, a plain member may not.
struct jmember;

// A JSON value that keeps the order of object members.
struct jvalue {
  // Tells which of the fields below holds the value; the others keep their defaults.
  enum kind_t { null, boolean, integer, real, string, array, object } kind = null;
  bool b = false;
  std::int64_t i = 0;
  double d = 0;
  std::string s;
  std::vector<jvalue> items;
  std::vector<jmember> members;
};

// A named member of an object; a pair would need the value type complete.
struct jmember {
  std::string key;
  jvalue value;
};

// Receives picojson's parse events and stores them in the one value it points to; each nested item
// gets its own context. The depth counts the container levels still allowed, so with the default
// of 100 the hundredth nested container is accepted and the next one ends the parse, which bounds
// the recursion.
class ordered_context {
 public:
  explicit ordered_context(jvalue* out, std::size_t depth = 100) : out_(out), depth_(depth) {}
  // The comma operator makes these setters return true after the assignments; false would stop the
  // parse.
  bool set_null() { return out_->kind = jvalue::null, true; }
  bool set_bool(bool b) { return out_->kind = jvalue::boolean, out_->b = b, true; }
  bool set_int64(std::int64_t i) { return out_->kind = jvalue::integer, out_->i = i, true; }
  bool set_number(double d) { return out_->kind = jvalue::real, out_->d = d, true; }
  template <class Iter>
  bool parse_string(picojson::input<Iter>& in)
  {
    out_->kind = jvalue::string;
    return picojson::_parse_string(out_->s, in);
  }
  bool parse_array_start()
  {
    if (depth_ == 0) return false;
    out_->kind = jvalue::array;
    return true;
  }
  template <class Iter>
  bool parse_array_item(picojson::input<Iter>& in, std::size_t)
  {
    out_->items.emplace_back();
    // The pointer into the vector holds only until the next append may move the elements, which is
    // enough because the child is parsed to its end first. Subtracting cannot wrap, as a container
    // at depth 0 was already refused.
    ordered_context child(&out_->items.back(), depth_ - 1);
    return picojson::_parse(child, in);
  }
  bool parse_array_stop(std::size_t) { return true; }
  bool parse_object_start()
  {
    if (depth_ == 0) return false;
    out_->kind = jvalue::object;
    return true;
  }
  template <class Iter>
  bool parse_object_item(picojson::input<Iter>& in, const std::string& key)
  {
    out_->members.push_back({key, jvalue{}});
    ordered_context child(&out_->members.back().value, depth_ - 1);
    return picojson::_parse(child, in);
  }
  bool parse_object_stop() { return true; }

 private:
  jvalue* out_;
  std::size_t depth_;
};

[[noreturn]] void fail(const std::string& what) { throw std::runtime_error(what); }

double number_of(const jvalue& v, const char* hint)
{
  if (v.kind == jvalue::integer) return static_cast<double>(v.i);
  if (v.kind == jvalue::real) return v.d;
  fail(std::string(hint) + " needs a number");
}

std::uint64_t unsigned_of(const jvalue& v)
{
  if (v.kind == jvalue::integer && v.i >= 0) return static_cast<std::uint64_t>(v.i);
  if (v.kind == jvalue::string) {
    std::uint64_t u = 0;
    const auto r = std::from_chars(v.s.data(), v.s.data() + v.s.size(), u);
    // The end pointer must reach the end of the text, so "12x" fails instead of passing as 12;
    // "-1" and values beyond 18446744073709551615 fail too.
    if (r.ec == std::errc() && r.ptr == v.s.data() + v.s.size() && !v.s.empty()) return u;
  }
  fail("$uint needs a non-negative integer or its decimal text");
}

std::vector<std::uint8_t> hex_of(const jvalue& v)
{
  if (v.kind != jvalue::string || v.s.size() % 2 != 0) fail("$binary needs an even number of hex digits");
  std::vector<std::uint8_t> out(v.s.size() / 2);
  for (std::size_t i = 0; i < out.size(); ++i) {
    // Each pair of digits gives one byte: "0a1bff" becomes 0x0a, 0x1b, 0xff. The pointer test
    // refuses a pair such as "1g", where parsing stops after one digit. Empty text gives an empty
    // byte string.
    const auto r = std::from_chars(v.s.data() + 2 * i, v.s.data() + 2 * i + 2, out[i], 16);
    if (r.ec != std::errc() || r.ptr != v.s.data() + 2 * i + 2) fail("$binary needs hex digits");
  }
  return out;
}

void write_real(tdx_writer_t& w, double value, bool as_float)
{
  // The size code must be the same in the tag and in the field after it: 3 goes with the 4-byte
  // pattern, 4 with the 8-byte one.
  w.put_tag(tdx_type_real, as_float ? 3 : 4);
  if (as_float) {
    const float f = static_cast<float>(value);
    std::uint32_t bits;
    std::memcpy(&bits, &f, 4);
    w.put_field(bits, 3);
  } else {
    std::uint64_t bits;
    std::memcpy(&bits, &value, 8);
    w.put_field(bits, 4);
  }
}

void write_value(tdx_writer_t& w, const jvalue& v);

bool write_hint(tdx_writer_t& w, const jvalue& v)
{
  // False means nothing was written and the caller must write a plain object. A second member
  // turns the hint off: {"$uint": 1, "x": 2} stays an ordinary object, while a lone unknown "$"
  // key is an error.
  if (v.members.size() != 1 || v.members[0].key.empty() || v.members[0].key[0] != '$') return false;
  const std::string& hint = v.members[0].key;
  const jvalue& arg = v.members[0].value;
  if (hint == "$uint") {
    tdx_writer_put_u64(w, unsigned_of(arg));
  } else if (hint == "$float") {
    write_real(w, number_of(arg, "$float"), true);
  } else if (hint == "$double") {
    write_real(w, number_of(arg, "$double"), false);
  } else if (hint == "$binary") {
    const auto data = hex_of(arg);
    w.binary(data.data(), data.data() + data.size());
  } else {
    fail("unknown type hint " + hint);
  }
  return true;
}

void write_value(tdx_writer_t& w, const jvalue& v)
{
  switch (v.kind) {
    case jvalue::null:
      tdx_writer_put_null(w);
      break;
    case jvalue::boolean:
      tdx_writer_put_bool(w, v.b);
      break;
    case jvalue::integer:
      tdx_writer_put_i64(w, v.i);
      break;
    case jvalue::real:
      tdx_writer_put_double(w, v.d);
      break;
    case jvalue::string:
      w.put_string(v.s.data(), static_cast<std::int64_t>(v.s.size()));
      break;
    case jvalue::array: {
      tdx_writer_t child = tdx_writer_child_array(w);
      for (const jvalue& item : v.items) write_value(child, item);
      break;
    }
    case jvalue::object: {
      // Tried before the child object is opened, because a hint stands for a single value in place
      // of the object.
      if (write_hint(w, v)) break;
      tdx_writer_t child = tdx_writer_child_object(w);
      for (const auto& [key, value] : v.members) {
        child.put_string(key.data(), static_cast<std::int64_t>(key.size()));
        write_value(child, value);
      }
      break;
    }
  }
}

}  // namespace

tdx_json_result_t tdx_from_json(std::string_view json)
{
  tdx_json_result_t result;
  jvalue root;
  ordered_context ctx(&root);
  std::string error;
  const char* end = picojson::_parse(ctx, json.data(), json.data() + json.size(), &error);
  if (!error.empty()) {
    result.error = "JSON: " + error;
    return result;
  }
  while (end != json.data() + json.size() && std::strchr(" \t\r\n", *end) != nullptr) ++end;
  if (end != json.data() + json.size()) {
    result.error = "JSON: text after the root value";
    return result;
  }
  const bool is_object = root.kind == jvalue::object;
  if (root.kind != jvalue::array && !is_object) {
    result.error = "the root must be an array or an object";
    return result;
  }
  try {
    tdx_writer_t w = is_object ? tdx_writer_begin_object() : tdx_writer_begin_array();
    if (is_object) {
      // The root's members are written here and not through write_value, so a root of {"$uint": 5}
      // stays an object with the key "$uint"; hints count only below the root.
      for (const auto& [key, value] : root.members) {
        w.put_string(key.data(), static_cast<std::int64_t>(key.size()));
        write_value(w, value);
      }
    } else {
      for (const jvalue& item : root.items) write_value(w, item);
    }
    w.finish(result.bytes);
    // Set only after finish has returned, so an exception on the way leaves ok false beside the
    // error text.
    result.ok = true;
  } catch (const std::exception& e) {
    result.error = e.what();
  }
  return result;
}
