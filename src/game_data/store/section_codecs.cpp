/*
 * Translates sections of the store to and from arrays in which position tells the fields apart, so
 * each decode has to follow the order its encode writes. A root that is no array leaves the value
 * as it was, apart from the capacity of the delivery list. The table and item decoders append, and
 * so expect a value without old entries.
 */
#include "game_data/store/section_codecs.h"

#include <algorithm>

#include "game_data/bt_config.h"
#include "game_data/store/storage_settings.h"
#include "game_data/store/store_tdx.h"

namespace tobiro::data {

void integer_table_codec::decode(const tdx_value_t& root, value_type& v)
{
  const tdx_value_t::array_t* a = root.array();
  if (a == nullptr) return;
  v.reserve(a->size());
  for (const tdx_value_t& e : *a) v.push_back(tdx_get_int_or(&e, 0));
}

section_bytes_t integer_table_codec::encode(const value_type& v)
{
  tdx_writer_t w = tdx_writer_begin_array();
  // Zeros are written as null, which decode turns back into 0: the values 5, 0, 7 are stored as 5,
  // null, 7.
  for (std::int32_t x : v) x == 0 ? tdx_writer_put_null(w) : tdx_writer_put_int(w, x);
  return finish(w);
}

void real_table_codec::decode(const tdx_value_t& root, value_type& v)
{
  const tdx_value_t::array_t* a = root.array();
  if (a == nullptr) return;
  v.reserve(a->size());
  for (const tdx_value_t& e : *a) v.push_back(tdx_get_double_or(&e, 0.0));
}

section_bytes_t real_table_codec::encode(const value_type& v)
{
  tdx_writer_t w = tdx_writer_begin_array();
  // Negative zero also equals 0.0, so it is stored as null and comes back as plain 0.0.
  for (double x : v) x == 0.0 ? tdx_writer_put_null(w) : tdx_writer_put_double(w, x);
  return finish(w);
}

void string_table_codec::decode(const tdx_value_t& root, value_type& v)
{
  const tdx_value_t::array_t* a = root.array();
  if (a == nullptr) return;
  v.reserve(a->size());
  for (const tdx_value_t& e : *a) {
    const tdx_text_t t = e.as_text();
    v.emplace_back(reinterpret_cast<const char8_t*>(t.text.data()), static_cast<std::ptrdiff_t>(t.text.size()));
  }
}

section_bytes_t string_table_codec::encode(const value_type& v)
{
  tdx_writer_t w = tdx_writer_begin_array();
  for (const u8string_t& s : v)
    w.put_string(reinterpret_cast<const char*>(s.c_str()), static_cast<std::int64_t>(s.length()));
  return finish(w);
}

void pc_codec::decode(const tdx_value_t& root, value_type& v)
{
  const tdx_value_t::array_t* a = root.array();
  if (a == nullptr) return;
  // Fields missing from a shorter array keep the values they had, unlike in result_codec.
  v.level = tdx_get_int_or(tdx_element(*a, 0), v.level);
  v.best_level = tdx_get_int_or(tdx_element(*a, 1), v.best_level);
  v.experience = tdx_get_int_or(tdx_element(*a, 2), v.experience);
}

section_bytes_t pc_codec::encode(const value_type& v)
{
  tdx_writer_t w = tdx_writer_begin_array();
  tdx_writer_put_int(w, v.level);
  tdx_writer_put_int(w, v.best_level);
  tdx_writer_put_int(w, v.experience);
  // A fourth element, fixed at 0, which decode does not read.
  tdx_writer_put_int(w, 0);
  return finish(w);
}

void item_list_codec::reset(value_type& v) const
{
  v.items.clear();
  switch (kind) {
    case list_kind::inventory:
      v.capacity = static_cast<std::uint32_t>(bt_config_int_or(config_inventory_capacity, 15));
      break;
    case list_kind::storage:
      // A negative base capacity is raised to 0 before the cast; -1 converted directly would
      // become 4294967295.
      v.capacity = static_cast<std::uint32_t>(std::max(storage_settings().base_capacity, 0));
      break;
    case list_kind::delivery:
      v.capacity = 0xFFFFFFFFu;
      break;
  }
}

void item_list_codec::decode(const tdx_value_t& root, value_type& v) const
{
  const tdx_value_t::array_t* a = root.array();
  if (a != nullptr) {
    // Finds the first item, which is the first element that is itself an array. With 15 followed
    // by two items it is at index 1 and the capacity is 15; an array that starts with an item has
    // no capacity element and gets 0.
    std::size_t first = 0;
    while (first < a->size() && !(*a)[first].is_array()) ++first;
    v.capacity = first == 0 ? 0 : tdx_get_uint_or(&(*a)[0], 0);
    v.items.reserve(a->size() - first);
    for (std::size_t i = first; i < a->size(); ++i) {
      const tdx_value_t::array_t* element = (*a)[i].array();
      // Elements after the first item that are not arrays are passed over instead of becoming
      // empty items.
      if (element == nullptr) continue;
      v.items.emplace_back().read(*element);
    }
  }
  // Stands outside the block so that the delivery list stays unlimited whatever the save holds,
  // even when the root is no array.
  if (kind == list_kind::delivery) v.capacity = 0xFFFFFFFFu;
}

section_bytes_t item_list_codec::encode(const value_type& v)
{
  tdx_writer_t w = tdx_writer_begin_array();
  // The capacity goes first, where decode looks for it. Items with id 0 are left out below, so the
  // items after them move up when loaded.
  tdx_writer_put_uint(w, v.capacity);
  for (const item_t& item : v.items)
    if (item.id != 0) item.write(w);
  return finish(w);
}

void result_codec::decode(const tdx_value_t& root, value_type& v)
{
  const tdx_value_t::array_t* a = root.array();
  if (a == nullptr) return;
  // A missing element zeroes its field and every one after it.
  v = {0, 0, 0, false};
  // Fields are read in order until the array ends: the elements 3, 8 give result 3, value 8, flags
  // 0 and flag false.
  if (a->size() < 1) return;
  v.latest_result = tdx_get_int_or(&(*a)[0], 0);
  if (a->size() < 2) return;
  v.latest_value = tdx_get_int_or(&(*a)[1], 0);
  if (a->size() < 3) return;
  v.latest_flags = tdx_get_uint_or(&(*a)[2], 0);
  if (a->size() < 4) return;
  v.flag = tdx_get_bool_or(&(*a)[3], false);
}

section_bytes_t result_codec::encode(const value_type& v)
{
  tdx_writer_t w = tdx_writer_begin_array();
  tdx_writer_put_int(w, v.latest_result);
  tdx_writer_put_int(w, v.latest_value);
  tdx_writer_put_uint(w, v.latest_flags);
  tdx_writer_put_bool(w, v.flag);
  return finish(w);
}

}  // namespace tobiro::data
