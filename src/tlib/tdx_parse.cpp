#include <string>
#include <vector>

#include "tlib/tdx_keys.h"
#include "tlib/tdx_value.h"

tdx_value_t tdx_parse(tdx_cursor& cursor, tdx_cursor end, bool upper_case_keys) {
  tdx_value_t result;
  if (cursor == nullptr) return result;
  tdx_string_table_ptr table = tdx_read_string_table(cursor, end);
  if (cursor >= end) table.reset();

  std::vector<tdx_value_t*> stack;
  tdx_value_t* current = nullptr;
  std::string key;

  while (cursor < end) {
    const std::uint8_t tag = *cursor;
    if (tdx_tag_closes(tag)) {
      if (stack.empty()) break;
      stack.pop_back();
      if (stack.empty()) {
        cursor = tdx_skip(cursor, end);
        break;
      }
      current = stack.back();
      if (tdx_tag_type(tag) == tdx_type_none) {
        ++cursor;
        continue;
      }
    }

    tdx_object_t* object = current != nullptr ? current->object() : nullptr;
    tdx_value_t::array_t* array = current != nullptr ? current->array() : nullptr;
    // Inside a node that is not a container (a duplicate key reopened a
    // scalar member), nothing more can be placed.
    if (current != nullptr && object == nullptr && array == nullptr) break;

    if (object != nullptr) {
      key = tdx_key_from_utf8(tdx_read_value(cursor, end, table.get()).text, upper_case_keys);
      cursor = tdx_skip(cursor, end);
      if (cursor >= end) break;
    }

    const std::uint8_t value_tag = *cursor;
    const unsigned type = tdx_tag_type(value_tag);
    if (type == tdx_type_array || type == tdx_type_object) {
      tdx_value_t node =
          type == tdx_type_array ? tdx_value_t::make_array(table) : tdx_value_t::make_object(table);
      tdx_value_t* opened = nullptr;
      if (current == nullptr) {
        result = std::move(node);
        opened = &result;
      } else if (array != nullptr) {
        array->push_back(std::move(node));
        opened = &array->back();
      } else {
        opened = object->insert(std::move(key), std::move(node)).first;
      }
      stack.push_back(opened);
      current = opened;
    } else {
      if (current == nullptr) break;
      tdx_value_t node = tdx_value_t::make_slice(cursor, end, table);
      if (array != nullptr)
        array->push_back(std::move(node));
      else
        object->insert(std::move(key), std::move(node));
    }
    cursor = tdx_skip(cursor, end);
  }
  return result;
}
