/*
 * Turns groups of text rows into the bytes of a tdx document. Each group becomes a key in the root
 * object, its members go through a child writer, and the root is finished last, once all groups
 * are in.
 */
#include "game_data/bt_text_fixture.h"

namespace bt_text_fixture {

std::vector<std::uint8_t> document(const std::vector<group>& groups)
{
  tdx_writer_t root = tdx_writer_begin_object();
  for (const group& g : groups) {
    root.key(g.key.c_str());
    if (g.as_number) {
      // A bare number stands where an object is expected; the group's members are not written.
      tdx_writer_put_int(root, 1);
      continue;
    }
    tdx_writer_t object = tdx_writer_child_object(root);
    for (const member& m : g.members) {
      object.key(m.key.c_str());
      if (const auto* s = std::get_if<std::string>(&m.v)) {
        object.put_string(s->c_str(), static_cast<std::int64_t>(s->size()));
      } else if (const auto* a = std::get_if<array>(&m.v)) {
        tdx_writer_t list = tdx_writer_child_array(object);
        for (const auto& e : *a) {
          if (e)
            list.put_string(e->c_str(), static_cast<std::int64_t>(e->size()));
          else
            tdx_writer_put_null(list);
        }
      } else {
        // Strings and arrays are handled above, so the variant can only hold an int here and
        // std::get cannot throw.
        tdx_writer_put_int(object, std::get<int>(m.v));
      }
    }
  }
  std::vector<std::uint8_t> out;
  root.finish(out);
  return out;
}

std::vector<member> numbered(const std::vector<std::pair<int, value>>& rows)
{
  std::vector<member> out;
  for (const auto& [id, v] : rows) out.push_back({std::to_string(id), v});
  return out;
}

}  // namespace bt_text_fixture
