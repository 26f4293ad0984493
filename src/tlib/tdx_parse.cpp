#include <memory>
#include <memory_resource>
#include <string>
#include <vector>

#include "foundation/log.h"
#include "tlib/tdx_arena.h"
#include "tlib/tdx_keys.h"
#include "tlib/tdx_value.h"

namespace {

// The number of values in each container, in the order the parse opens
// them, walked with the same steps as the parse; each container then gets
// its storage once, which keeps large trees cheap to build.
// Gives false, with no counts, for a document nested deeper than the limit.
bool count_members(tdx_cursor p, tdx_cursor end, std::vector<std::uint32_t>& counts)
{
  struct open_t {
    std::size_t ordinal;
    bool object;
  };
  std::vector<open_t> stack;
  while (p < end) {
    const std::uint8_t tag = *p;
    if (tdx_tag_closes(tag)) {
      if (stack.empty()) break;
      stack.pop_back();
      if (stack.empty()) break;
      if (tdx_tag_type(tag) == tdx_type_none) {
        ++p;
        continue;
      }
    }
    if (!stack.empty() && stack.back().object) {
      p = tdx_skip(p, end);
      if (p >= end) break;
    }
    const unsigned type = tdx_tag_type(*p);
    const bool container = type == tdx_type_array || type == tdx_type_object;
    if (!stack.empty())
      ++counts[stack.back().ordinal];
    else if (!container)
      break;
    if (container) {
      if (stack.size() == tdx_max_depth) {
        counts.clear();
        return false;
      }
      stack.push_back({counts.size(), type == tdx_type_object});
      counts.push_back(0);
    }
    p = tdx_skip(p, end);
  }
  return true;
}

}  // namespace

tdx_value_t tdx_parse(tdx_cursor& cursor, tdx_cursor end, bool upper_case_keys, bool* too_deep)
{
  tdx_value_t result;
  if (too_deep != nullptr) *too_deep = false;
  if (cursor == nullptr) return result;
  tdx_string_table_ptr table = tdx_read_string_table(cursor, end);
  if (cursor >= end) table.reset();

  std::vector<std::uint32_t> counts;
  if (!count_members(cursor, end, counts)) {
    debug_log("tdx: containers nested deeper than %u levels; the document is refused.",
              static_cast<unsigned>(tdx_max_depth));
    if (too_deep != nullptr) *too_deep = true;
    return result;
  }
  auto pool = std::make_unique<tdx_arena_t>();
  const tdx_string_table_t* strings = table.get();
  pool->keep(std::move(table));
  std::size_t ordinal = 0;
  std::vector<tdx_value_t*> stack;
  tdx_value_t* current = nullptr;
  // The pending key: a view of the document bytes, or of one of the two
  // strings until the member is inserted, which copies it into the pool.
  std::string_view key;
  std::string key_storage;
  std::string key_text;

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
      std::string_view text;
      if (tdx_read_string_view(cursor, end, strings, text)) {
        key = tdx_key_view(text, upper_case_keys, key_storage);
        if (key.data() != text.data()) key = pool->copy_text(key);
      } else {
        key_text = tdx_read_value(cursor, end, strings).text;
        key = pool->copy_text(tdx_key_view(key_text, upper_case_keys, key_storage));
      }
      cursor = tdx_skip(cursor, end);
      if (cursor >= end) break;
    }

    const std::uint8_t value_tag = *cursor;
    const unsigned type = tdx_tag_type(value_tag);
    if (type == tdx_type_array || type == tdx_type_object) {
      tdx_value_t node = type == tdx_type_array ? tdx_value_t::make_array(strings, pool.get())
                                                : tdx_value_t::make_object(strings, pool.get());
      const std::uint32_t count = ordinal < counts.size() ? counts[ordinal] : 0;
      ++ordinal;
      if (node.array() != nullptr) node.array()->reserve(count);
      if (node.object() != nullptr) node.object()->reserve(count);
      tdx_value_t* opened = nullptr;
      if (current == nullptr) {
        result = std::move(node);
        opened = &result;
      } else if (array != nullptr) {
        array->push_back(std::move(node));
        opened = &array->back();
      } else {
        opened = object->insert(key, std::move(node)).first;
      }
      stack.push_back(opened);
      current = opened;
    } else {
      if (current == nullptr) break;
      tdx_value_t node = tdx_value_t::make_slice(cursor, end, strings);
      if (array != nullptr) {
        array->push_back(std::move(node));
      } else
        object->insert(key, std::move(node));
    }
    cursor = tdx_skip(cursor, end);
  }
  if (!result.is_empty()) result.pool_ = pool.release();
  return result;
}
