/*
 * Converts the skill-use record to and from an array of ten elements and keeps its cell results in
 * between. Writing goes through the elements in a fixed order, with a helper for each container,
 * and reading picks them up by index, so both sides must change together. An empty container is
 * written as null to hold its position. The read helpers skip entries they cannot use instead of
 * failing, and add to what the containers already hold.
 */
#include "game_data/store/dung2.h"

#include "foundation/log.h"
#include "game_data/store/store_tdx.h"
#include "tlib/tdx_format.h"

namespace tobiro::data {

namespace {

void write_pairs(tdx_writer_t& w, const std::vector<std::pair<std::int32_t, std::uint32_t>>& pairs)
{
  if (pairs.empty()) return tdx_writer_put_null(w);
  tdx_writer_t a = tdx_writer_child_array(w);
  // The leading 2 tells the reader how many elements make up one pair: a single pair (5, 9)
  // becomes 2, 5, 9.
  tdx_writer_put_uint(a, 2);
  for (const auto& [first, second] : pairs) {
    tdx_writer_put_int(a, first);
    tdx_writer_put_uint(a, second);
  }
  tdx_writer_end(a);
}

void read_pairs(const tdx_value_t* node, std::vector<std::pair<std::int32_t, std::uint32_t>>& pairs)
{
  const tdx_value_t::array_t* a = node == nullptr ? nullptr : node->array();
  if (a == nullptr || a->empty()) return;
  const std::int32_t width = tdx_get_int_or(&(*a)[0], 0);
  if (width < 2) return;
  const std::size_t n = static_cast<std::size_t>(width);
  const std::size_t count = a->size();
  pairs.reserve(pairs.size() + count / n);
  // Runs over whole groups only. With width 2 and 6 elements, i takes 1 and 3, and the lone last
  // element is ignored. The count >= n test keeps the unsigned subtraction from wrapping.
  for (std::size_t i = 1; count >= n && i < count - n + 1; i += n) {
    const std::int32_t first = tdx_get_int_or(&(*a)[i], 0);
    // The default doubles as the mark of an unreadable second, which the test below drops along
    // with a zero first.
    const std::uint32_t second = tdx_get_uint_or(&(*a)[i + 1], 4294967295u);
    if (first != 0 && second != 4294967295u) pairs.emplace_back(first, second);
  }
}

void write_queue(tdx_writer_t& w, const std::deque<std::int32_t>& queue)
{
  if (queue.empty()) return tdx_writer_put_null(w);
  tdx_writer_t a = tdx_writer_child_array(w);
  for (std::int32_t v : queue) tdx_writer_put_int_as_uint(a, v);
  tdx_writer_end(a);
}

// Each entry reads back as the value written; only unreadable elements are
// dropped.
void read_queue(const tdx_value_t* node, std::deque<std::int32_t>& queue)
{
  const tdx_value_t::array_t* a = node == nullptr ? nullptr : node->array();
  if (a == nullptr) return;
  for (const tdx_value_t& e : *a) {
    std::uint32_t v = 0;
    if (tdx_get_int_as_uint(&e, v)) queue.push_back(static_cast<std::int32_t>(v));
  }
}

void write_results(tdx_writer_t& w, const std::map<std::int32_t, dung2_t::use_result_t>& results)
{
  if (results.empty()) return tdx_writer_put_null(w);
  tdx_writer_t a = tdx_writer_child_array(w);
  for (const auto& [key, r] : results) {
    tdx_writer_t row = tdx_writer_child_array(a);
    tdx_writer_put_int(row, key);
    tdx_writer_put_uint(row, r.first);
    tdx_writer_put_int(row, r.second);
    tdx_writer_end(row);
  }
  tdx_writer_end(a);
}

void read_results(const tdx_value_t* node, std::map<std::int32_t, dung2_t::use_result_t>& results)
{
  const tdx_value_t::array_t* a = node == nullptr ? nullptr : node->array();
  if (a == nullptr) return;
  for (const tdx_value_t& child : *a) {
    const tdx_value_t::array_t* row = child.array();
    if (row == nullptr || row->empty()) continue;
    const std::int32_t key = tdx_get_int_or(&(*row)[0], 0);
    // Tested before the map is indexed, so a row without a usable key adds no entry.
    if (key == 0) continue;
    dung2_t::use_result_t& r = results[key];
    // Fields missing from the row keep the entry's values: for a new key, a row holding just 7
    // gives {0, 0} under 7.
    r.first = tdx_get_uint_or(tdx_element(*row, 1), r.first);
    r.second = tdx_get_int_or(tdx_element(*row, 2), r.second);
  }
}

void write_reserved(tdx_writer_t& w, const reserve_map_t& reserved)
{
  if (reserved.empty()) return tdx_writer_put_null(w);
  tdx_writer_t a = tdx_writer_child_array(w);
  bool first = true;
  std::int32_t kind = 0;
  for (const auto& [k, record] : reserved) {
    // A kind is written once ahead of its run of records: kinds 1, 1, 3 give 1, row, row, 3, row.
    // The first flag forces it out for the opening record even if its kind equals the starting 0.
    if (first || k != kind) tdx_writer_put_int(a, k);
    first = false;
    kind = k;
    tdx_writer_t row = tdx_writer_child_array(a);
    record->serialise(row);
    tdx_writer_end(row);
  }
  tdx_writer_end(a);
}

bool is_integer(const tdx_value_t& node)
{
  // The tag position is checked against the buffer end before the tag byte is read.
  if (!node.is_slice() || node.tag() >= node.buffer_end()) return false;
  const unsigned type = tdx_tag_type(*node.tag());
  return type == tdx_type_int || type == tdx_type_uint;
}

void read_reserved(const tdx_value_t* node, reserve_map_t& reserved)
{
  const tdx_value_t::array_t* a = node == nullptr ? nullptr : node->array();
  if (a == nullptr) return;
  std::int32_t factory = 0;
  for (const tdx_value_t& e : *a) {
    if (is_integer(e)) {
      const std::int32_t k = tdx_get_int_or(&e, 0);
      if (k >= 1 && k <= 3) factory = k;
      continue;
    }
    const tdx_value_t::array_t* fields = e.array();
    // Rows are read with the last valid kind seen, so those ahead of the first one are skipped.
    if (fields == nullptr || factory == 0) continue;
    auto cursor = fields->cbegin();
    auto record = reserve_entry_make(factory, cursor, fields->cend());
    if (!record) continue;
    // A negative owner names no unit and a negative duration would never
    // run out: such a record is dropped rather than kept for ever.
    if (record->values[0] < 0 || record->values[2] < 0) {
      debug_log("dung2: dropped reservation of kind %d (owner %d, duration %d)", int(factory), int(record->values[0]),
                int(record->values[2]));
      continue;
    }
    reserved.emplace(factory, std::move(record));
  }
}

}  // namespace

void dung2_t::record_cell(std::int32_t cell, std::int32_t value)
{
  value_u = static_cast<std::uint32_t>(cell);
  value_s = value;
  per_use_flag = true;
  // Stops at the largest value, as one more step would overflow the signed counter.
  if (value3 < 2147483647) ++value3;
}

void dung2_t::set_cell(std::int32_t key, std::int32_t cell, std::int32_t value)
{
  per_use_results[key] = {static_cast<std::uint32_t>(cell), value};
}

std::optional<dung2_t::use_result_t> dung2_t::find_cell(std::int32_t key) const
{
  const auto it = per_use_results.find(key);
  if (it == per_use_results.end()) return std::nullopt;
  // Returns a copy, so the result stays valid after the cell map is cleared.
  return it->second;
}

void dung2_t::write(tdx_writer_t& w) const
{
  tdx_writer_t a = tdx_writer_child_array(w);
  tdx_writer_put_int(a, fresh_use_counter);
  write_pairs(a, pairs);
  tdx_writer_put_bool(a, per_use_flag);
  tdx_writer_put_int(a, value3);
  tdx_writer_put_int_as_uint(a, static_cast<std::int32_t>(value_u));
  tdx_writer_put_int(a, value_s);
  write_queue(a, queue);
  tdx_writer_put_int(a, fresh_use_counter2);
  write_results(a, per_use_results);
  write_reserved(a, reserved);
  tdx_writer_end(a);
}

void dung2_t::read(const tdx_value_t::array_t& e)
{
  // The indexes count the puts in write from 0; queue, for example, is element 6.
  fresh_use_counter = tdx_get_int_or(tdx_element(e, 0), fresh_use_counter);
  read_pairs(tdx_element(e, 1), pairs);
  per_use_flag = tdx_get_bool_or(tdx_element(e, 2), per_use_flag);
  value3 = tdx_get_int_or(tdx_element(e, 3), value3);
  tdx_get_int_as_uint(tdx_element(e, 4), value_u);
  value_s = tdx_get_int_or(tdx_element(e, 5), value_s);
  read_queue(tdx_element(e, 6), queue);
  fresh_use_counter2 = tdx_get_int_or(tdx_element(e, 7), fresh_use_counter2);
  read_results(tdx_element(e, 8), per_use_results);
  read_reserved(tdx_element(e, 9), reserved);
}

}  // namespace tobiro::data
