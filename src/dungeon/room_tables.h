// The room table "btRoom" and the field table "btField", loaded on first use.
#pragma once

#include <string_view>

#include "tlib/fld_table.h"
#include "dungeon/room_records.h"

namespace tobiro::stratum {

struct roominf_order {
  bool operator()(const roominf_t& a, const roominf_t& b) const { return a.id < b.id; }
};
struct fieldinf_prepare {
  void operator()(fieldinf_t* first, fieldinf_t* last) const;
};

using room_table_t = fld_t<roominf_t, roominf_order>;
// The field records are sorted by name by their load operation.
using field_table_t = fld_t<fieldinf_t, fld_detail::no_operate, fieldinf_prepare>;

room_table_t& room_table();
field_table_t& field_table();

// The record of a floor's room-table id (see pick_roominf), or none.
const roominf_t* pick_roominf(std::uint32_t id, xorshift128_state_t& engine);
fieldinf_t find_fieldinf(std::string_view name);
// The cached default field record; the game-data reset clears the cache.
fieldinf_t default_fieldinf();

// Unloads both tables and forgets the cached default field record, for the
// game-data reset; the next use reads the files again.
void unload_floor_tables();

}  // namespace tobiro::stratum
