// Any bytes parse to a tree (possibly empty or partial) whose every node can
// be read, printed and copied without reading outside the input.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "foundation/log.h"
#include "tlib/tdx_print.h"
#include "tlib/tdx_value.h"

namespace {

void visit(const tdx_value_t& v)
{
  if (const auto* a = v.array()) {
    for (const auto& e : *a) visit(e);
    return;
  }
  if (const auto* o = v.object()) {
    for (const auto& m : *o) {
      visit(m.value);
      (void)o->find(m.key);
    }
    return;
  }
  (void)v.as_int64();
  (void)v.as_uint64();
  (void)v.as_double();
  (void)v.as_text();
  (void)v.binary_range();
  (void)tdx_get_int(v, 0);
  (void)tdx_get_bool(v, false);
  (void)tdx_read_uint32(v.tag(), v.buffer_end(), v.string_table(), true);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  logging_enabled.store(0);
  // A copy of exactly the input, so that any read past it is caught.
  const std::vector<std::uint8_t> bytes(data, data + size);
  for (bool upper : {false, true}) {
    const std::uint8_t* p = bytes.data();
    const tdx_value_t root = tdx_parse(p, bytes.data() + bytes.size(), upper);
    visit(root);
    (void)tdx_print_string(root.copy());
  }
  return 0;
}
