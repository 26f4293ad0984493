// An item as the store keeps it in its item lists, and its stored element.
#pragma once

#include <cstdint>
#include <vector>

#include "tlib/tdx_value.h"
#include "tlib/tdx_writer.h"

namespace tobiro::info {
struct unitinf_t;
}

namespace tobiro::data {

struct item_t {
  std::int32_t id = 0;                            // 0 = no item
  const info::unitinf_t* record = nullptr;        // the kind's btUnit record
  std::uint32_t flags = 0;                        // bit 0: individual item
  std::int32_t owner_or_count = 0;                // owner id, or stack count
  union {
    std::int32_t level;                           // individual items
    float rot;                                    // other items
  } level_or_rot{0};
  std::int32_t appends[2] = {0, 0};

  bool individual() const { return (flags & 0x01u) != 0; }

  // The stored element: a child array written into w / read from a parsed
  // array.
  void write(tdx_writer_t& w) const;
  void read(const tdx_value_t::array_t& elements);
};

struct item_list_t {
  std::vector<item_t> items;
  std::uint32_t capacity = 0;  // 0xFFFFFFFF = unlimited
};

}  // namespace tobiro::data
