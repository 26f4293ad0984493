/*
 * Turns a parsed document of numbered groups into per-group maps of plain texts and text lists,
 * and answers lookups by number. Loading walks the root object, then each group's members: a
 * string goes to the plain map, while an array puts its first element there and, from two elements
 * up, the whole row in the list map. That double storage lets index 0 be answered from the plain
 * map for strings and arrays alike.
 */
#include "game_data/text/bt_text_table.h"

#include <string>
#include <string_view>
#include <unordered_map>

#include "foundation/decimal_text.h"
#include "foundation/logstream.h"
#include "tlib/tdx_value.h"

namespace tobiro::battle {
namespace {

void warn(int line, std::string_view message, std::string_view key = {})
{
  auto& log = LOG::logstream_instance();
  log << u"battle\\btText(" << line << u"): warning: " << std::string(message) << std::string(key) << LOG::endl;
}

// Identical texts of one load share one string.
class interner {
 public:
  basic_string_t<char8_t> intern(const std::string& text)
  {
    // Empty text gives a default string and never enters the map.
    if (text.empty()) return {};
    const auto it = seen_.find(text);
    if (it != seen_.end()) return it->second;
    basic_string_t<char8_t> made(reinterpret_cast<const char8_t*>(text.data()),
                                 static_cast<std::ptrdiff_t>(text.size()));
    seen_.emplace(text, made);
    return made;
  }

 private:
  std::unordered_map<std::string, basic_string_t<char8_t>> seen_;
};

bool is_null(const tdx_value_t& v)
{
  // The bounds test comes first, so a tag at the buffer's end is not dereferenced.
  return v.is_slice() && v.tag() < v.buffer_end() && tdx_tag_type(*v.tag()) == tdx_type_null;
}

// An element's text; anything but a string reads as empty.
// Keys are numbers as atoi reads them; ids are their 32 bits.
std::uint32_t key_number(std::string_view key)
{
  // The cast keeps negative keys usable: "-1" becomes 4294967295.
  return static_cast<std::uint32_t>(decimal_text_to<std::int32_t>(key));
}

std::string element_text(const tdx_value_t& v) { return v.is_string() ? v.as_text().text : std::string(); }

}  // namespace

void bt_text_table_t::load(const std::uint8_t* bytes, std::size_t size)
{
  if (!bytes) {
    warn(165, "btText load error.");
    return;
  }
  tdx_cursor cursor = bytes;
  const tdx_value_t root = tdx_parse(cursor, bytes + size, false);
  const tdx_object_t* groups = root.object();
  if (!groups) {
    warn(162, "btText unknown root type.");
    return;
  }
  interner texts;
  for (const tdx_member_t& g : *groups) {
    const tdx_object_t* members = g.value.object();
    if (!members) {
      warn(158, "btText unknown group type.");
      continue;
    }
    // A group key met again, in this document or a later load, adds to the same group.
    bt_text_group_t& group = groups_[key_number(g.key)];
    for (const tdx_member_t& m : *members) {
      const std::uint32_t id = key_number(m.key);
      if (m.value.is_string()) {
        bt_text_assign(group.plain[id], texts.intern(m.value.as_text().text));
        continue;
      }
      if (const tdx_value_t::array_t* elements = m.value.array()) {
        // An empty array stores nothing, so find returns null for its id unless another member
        // filled it.
        if (elements->empty()) continue;
        bt_text_assign(group.plain[id], texts.intern(element_text(elements->front())));
        if (elements->size() >= 2) {
          std::vector<bt_text_entry_t>& list = group.arrays[id];
          // An id met again appends: 2 texts followed by 3 more make 5, the new ones at indexes 2
          // to 4.
          list.reserve(list.size() + elements->size());
          for (const tdx_value_t& e : *elements) {
            // A null element still takes a slot, left as a default entry, so the texts after it
            // keep their indexes.
            list.emplace_back();
            if (!is_null(e)) bt_text_assign(list.back(), texts.intern(element_text(e)));
          }
        }
        continue;
      }
      warn(154, "btText unknown value type. ", m.key);
    }
  }
}

const bt_text_entry_t* bt_text_table_t::find(std::uint32_t group, std::uint32_t id) const
{
  const auto g = groups_.find(group);
  if (g == groups_.end()) return nullptr;
  const auto e = g->second.plain.find(id);
  return e == g->second.plain.end() ? nullptr : &e->second;
}

// The result points into the table. A later load that grows the same list may move its entries, so
// don't keep the pointer across loads.
const bt_text_entry_t* bt_text_table_t::find_at(std::uint32_t group, std::uint32_t id, std::uint32_t index) const
{
  if (index == 0) return find(group, id);
  const auto g = groups_.find(group);
  if (g == groups_.end()) return nullptr;
  const auto a = g->second.arrays.find(id);
  if (a == g->second.arrays.end() || index >= a->second.size()) return nullptr;
  return &a->second[index];
}

}  // namespace tobiro::battle
