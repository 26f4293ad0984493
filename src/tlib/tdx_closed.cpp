#include "tlib/tdx_closed.h"

#include <vector>

#include "tlib/tdx_format.h"
#include "tlib/tdx_value.h"

// The walk of the parse, keeping only which containers are open.
bool tdx_root_closed(const std::uint8_t* p, const std::uint8_t* end)
{
  if (p == nullptr || p >= end) return false;
  tdx_read_string_table(p, end);
  // Per open container, whether it is an object (its values follow keys).
  std::vector<bool> objects;
  while (p < end) {
    const std::uint8_t tag = *p;
    if (tdx_tag_closes(tag)) {
      if (objects.empty()) return false;
      objects.pop_back();
      if (objects.empty()) return true;
      if (tdx_tag_type(tag) == tdx_type_none) {
        ++p;
        continue;
      }
    }
    if (!objects.empty() && objects.back()) {
      p = tdx_skip(p, end);
      if (p >= end) return false;
    }
    const unsigned type = tdx_tag_type(*p);
    const bool container = type == tdx_type_array || type == tdx_type_object;
    if (objects.empty() && !container) return false;
    if (container) {
      if (objects.size() == tdx_max_depth) return false;
      objects.push_back(type == tdx_type_object);
    }
    p = tdx_skip(p, end);
  }
  return false;
}
