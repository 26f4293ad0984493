/*
 * Translates a dungeon run between its fields and a flat array, and its appraisal map between
 * codes and id/code pairs. for_each_position fixes the order once; position_writer_t emits an
 * element for each position and position_reader_t consumes one, with overloads chosen by the
 * field's type or by a small wrapper. The appraisal map travels as a nested block of bytes with
 * its own codec. Decoding an array finishes by moving two random streams on by an amount taken
 * from the load clock.
 */
#include "game_data/store/dungeon_section.h"

#include <cstdlib>

#include "game_data/saturate.h"
#include "game_data/store/section_shapes.h"
#include "game_data/store/store_hooks.h"
#include "game_data/store/store_tdx.h"
#include "tlib/tdx_format.h"

namespace tobiro::data {

namespace {

// Saved positions whose rule differs from their field's type.
struct head_field_t {
  std::uint32_t& value;  // written unsigned, read back as a signed integer
};
struct appraisal_field_t {
  lazy_section_t<appraisal_codec>& holder;
};
// Holds a position that no field uses: null when written, skipped when read.
struct placeholder_t {};
// Writes dungeon_marker; the reader steps over it without comparing the value.
struct marker_t {};

inline constexpr std::uint32_t dungeon_marker = 0xBEEFBEEFu;

// The 53 saved positions in order. Writing and reading both walk this list.
template <class Visit>
void for_each_position(dungeon_t& d, Visit&& visit)
{
  // The order is the saved layout. A position inserted or moved here would shift the elements of
  // existing saves onto other fields, so a new one belongs at the end, where a shorter save runs
  // out and the field keeps its value.
  visit(head_field_t{d.head_value});
  visit(appraisal_field_t{d.appraisal});
  // Stream numbers follow the layout, not numeric order: 3 comes after 6, and 14 after 20 further
  // down.
  for (std::size_t n : {1, 2, 4, 5, 6, 3, 7, 8, 9, 10, 11, 12}) visit(d.stream(n));
  visit(d.first_flag);
  visit(d.stream(13));
  for (std::size_t n : {15, 16, 17}) visit(d.stream(n));
  visit(d.value_a);
  visit(d.value_b);
  visit(d.value_c);
  visit(d.value_d);
  visit(d.stream(18));
  visit(d.stream(19));
  visit(d.mark_a);
  visit(d.mark_b);
  visit(d.stream(20));
  visit(d.stream(14));
  visit(d.pair_map);
  visit(d.stream(21));
  visit(placeholder_t{});
  for (std::size_t n : {22, 23, 24}) visit(d.stream(n));
  visit(d.counter_e);
  visit(d.pair_flag);
  visit(d.stream(25));
  visit(d.counter_f);
  visit(d.floor_counter);
  visit(d.floor_flag);
  visit(d.music_number);
  visit(d.stream(26));
  visit(d.extra_record);
  visit(marker_t{});
  visit(d.stream(27));
  visit(d.stream(28));
  visit(d.real_value);
  visit(d.value_g);
  visit(d.floor_flags);
  visit(d.stream(29));
  visit(d.value_h);
  visit(d.stream(30));
}

struct position_writer_t {
  tdx_writer_t& w;

  void operator()(head_field_t f) const { tdx_writer_put_uint(w, f.value); }
  void operator()(appraisal_field_t f) const
  {
    const section_bytes_t& bytes = f.holder.bytes();
    w.binary(bytes.data(), bytes.data() + bytes.size());
  }
  void operator()(const dungeon_stream_t& s) const { tdx_writer_put_uint(w, s.state); }
  void operator()(bool b) const { tdx_writer_put_bool(w, b); }
  void operator()(const std::int32_t& v) const { tdx_writer_put_int(w, v); }
  void operator()(const std::uint32_t& v) const { tdx_writer_put_uint(w, v); }
  void operator()(const double& v) const { tdx_writer_put_double(w, v); }
  void operator()(const std::map<std::int32_t, dungeon_pair_t>& pairs) const
  {
    if (pairs.empty()) return tdx_writer_put_null(w);
    tdx_writer_t a = tdx_writer_child_array(w);
    for (const auto& [key, p] : pairs) {
      tdx_writer_put_int(a, key);
      // Its width is chosen for the signed value, so the reader's sign
      // extension gives back -1 and other small negatives as written.
      tdx_writer_put_int_as_uint(a, static_cast<std::int32_t>(p.first));
      tdx_writer_put_int(a, p.second);
    }
    tdx_writer_end(a);
  }
  void operator()(placeholder_t) const { tdx_writer_put_null(w); }
  void operator()(const std::optional<std::array<std::int32_t, 8>>& record) const
  {
    if (!record) return tdx_writer_put_null(w);
    tdx_writer_t a = tdx_writer_child_array(w);
    for (std::int32_t v : *record) tdx_writer_put_int(a, v);
    tdx_writer_end(a);
  }
  void operator()(marker_t) const { tdx_writer_put_uint(w, dungeon_marker); }
};

bool is_null(const tdx_value_t& node)
{
  return node.is_slice() && node.tag() < node.buffer_end() && tdx_tag_type(*node.tag()) == tdx_type_null;
}

// Each field takes the next element while any is left; an unreadable one
// leaves the field as it is.
struct position_reader_t {
  const tdx_value_t::array_t& elements;
  std::size_t position = 0;

  // Advances whether or not the element proves readable, so one bad element does not shift the
  // fields after it. Past the end it gives null and the remaining fields stay as they are.
  const tdx_value_t* next() { return position < elements.size() ? &elements[position++] : nullptr; }

  void operator()(head_field_t f)
  {
    // Unlike the other numbers, a value that is present but unreadable becomes 0 here.
    if (const tdx_value_t* e = next()) f.value = static_cast<std::uint32_t>(tdx_get_int_or(e, 0));
  }
  void operator()(appraisal_field_t f)
  {
    const tdx_value_t* e = next();
    if (e == nullptr) return;
    const auto [begin, end] = e->binary_range();
    f.holder.assign_bytes(begin, end);
  }
  void operator()(dungeon_stream_t& s)
  {
    if (const tdx_value_t* e = next()) s.state = tdx_get_uint_or(e, s.state);
  }
  void operator()(bool& b)
  {
    if (const tdx_value_t* e = next()) b = tdx_get_bool_or(e, b);
  }
  void operator()(std::int32_t& v)
  {
    if (const tdx_value_t* e = next()) v = tdx_get_int_or(e, v);
  }
  void operator()(std::uint32_t& v)
  {
    if (const tdx_value_t* e = next()) v = tdx_get_uint_or(e, v);
  }
  void operator()(double& v)
  {
    if (const tdx_value_t* e = next()) v = tdx_get_double_or(e, v);
  }
  void operator()(std::map<std::int32_t, dungeon_pair_t>& pairs)
  {
    const tdx_value_t* e = next();
    const tdx_value_t::array_t* a = e != nullptr ? e->array() : nullptr;
    if (a == nullptr) return;
    // Triples of key, first and second; a partial last triple fills what
    // it can.
    for (std::size_t i = 0; i < a->size(); i += 3) {
      // A new key starts from dungeon_pair_t's defaults, so the elements 5, 8, 3, 9 give {8, 3}
      // under 5 and {4294967295, -1} under 9.
      dungeon_pair_t& p = pairs[tdx_get_int_or(&(*a)[i], 0)];
      tdx_get_int_as_uint(tdx_element(*a, i + 1), p.first);
      p.second = tdx_get_int_or(tdx_element(*a, i + 2), p.second);
    }
    // Key 0 collects the triples whose key was unreadable, so it is removed at the end.
    pairs.erase(0);
  }
  void operator()(placeholder_t) { next(); }
  void operator()(std::optional<std::array<std::int32_t, 8>>& record)
  {
    const tdx_value_t* e = next();
    if (e == nullptr) return;
    if (is_null(*e)) {
      record.reset();
      return;
    }
    // A present record starts from the fixed values, so an array of two elements replaces the
    // first two and leaves -1, 1, 1, 0, 0, 0.
    record = extra_record_start;
    if (const tdx_value_t::array_t* a = e->array())
      for (std::size_t i = 0; i < record->size(); ++i) (*record)[i] = tdx_get_int_or(tdx_element(*a, i), (*record)[i]);
  }
  void operator()(marker_t) { next(); }
};

}  // namespace

void appraisal_codec::decode(const tdx_value_t& root, value_type& v)
{
  const tdx_value_t::array_t* a = root.array();
  if (a == nullptr) return;
  // Ids and codes alternate; a last id without a code is ignored.
  for (std::size_t i = 0; i + 1 < a->size(); i += 2) {
    std::int32_t id = 0;
    if (!tdx_read_scalar_int32(&(*a)[i], id) || id == 0) continue;
    const tdx_value_t& code = (*a)[i + 1];
    if (!code.is_slice() || code.tag() >= code.buffer_end()) continue;
    switch (tdx_tag_type(*code.tag())) {
      case tdx_type_int:
      case tdx_type_uint: {
        std::int32_t n = 0;
        if (!tdx_read_scalar_int32(&code, n)) continue;
        // Negating in unsigned arithmetic avoids overflow for -2147483648. A code of -3 is kept as
        // {3, 1}, and only the low eight bits of the magnitude survive.
        const std::uint32_t magnitude = n < 0 ? 0u - static_cast<std::uint32_t>(n) : static_cast<std::uint32_t>(n);
        v[id] = {static_cast<std::uint8_t>(magnitude & 0xFFu), static_cast<std::uint8_t>(n < 0 ? 1 : 0)};
        break;
      }
      // A form the encoder never writes.
      case tdx_type_true:
        // value() gives -2 for this one and -1 for false.
        v[id] = {2, 1};
        break;
      case tdx_type_false:
        v[id] = {1, 1};
        break;
      default:
        break;
    }
  }
}

section_bytes_t appraisal_codec::encode(const value_type& v)
{
  id_map_t codes;
  for (const auto& [id, code] : v) codes.emplace(id, code.value());
  return encode_pair_array(codes);
}

void dungeon_codec::decode(const tdx_value_t& root, value_type& v)
{
  v.appraisal.reset();
  const tdx_value_t::array_t* a = root.array();
  if (a == nullptr) return;
  for_each_position(v, position_reader_t{*a});
  // Tenths of a second, limited to the 32-bit range. A clock of 12.34 gives 123, so stream 4 moves
  // on by 4 and stream 5 by 6. This comes after the fields are read, since reading overwrites the
  // stream states.
  const std::int32_t t = saturate_trunc<std::int32_t>(load_clock_seconds() * 10.0, 0);
  v.stream(4).discard(static_cast<std::uint64_t>(std::abs(t % 7)));
  v.stream(5).discard(static_cast<std::uint64_t>(std::abs(t % 13)));
}

section_bytes_t dungeon_codec::encode(value_type& v)
{
  tdx_writer_t w = tdx_writer_begin_array();
  for_each_position(v, position_writer_t{w});
  return finish(w);
}

}  // namespace tobiro::data
