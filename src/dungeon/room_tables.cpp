/*
 * Holds the two floor tables and a cached default field record as function-local statics, and runs
 * the record lookups on the tables' contents. The cache is a copy of table data, so both must be
 * dropped together, which unload_floor_tables does.
 */
#include "dungeon/room_tables.h"

#include <optional>

#include "tlib/fld_file.h"

namespace tobiro::stratum {
namespace {

std::optional<fieldinf_t>& default_field_cache()
{
  static std::optional<fieldinf_t> cached;
  return cached;
}

}  // namespace

void fieldinf_prepare::operator()(fieldinf_t* first, fieldinf_t* last) const { normalize_fieldinf({first, last}); }

room_table_t& room_table()
{
  static room_table_t table(u"btRoom");
  return table;
}

field_table_t& field_table()
{
  static field_table_t table(u"btField");
  return table;
}

// The result points into the table's own records, so it must not be kept across
// unload_floor_tables.
const roominf_t* pick_roominf(std::uint32_t id, xorshift128_state_t& engine)
{
  const std::span<roominf_t> records = room_table().records();
  return pick_roominf(std::span<const roominf_t>(records), id, engine);
}

fieldinf_t default_fieldinf()
{
  std::optional<fieldinf_t>& cached = default_field_cache();
  if (cached) return *cached;
  const std::span<fieldinf_t> records = field_table().records();
  const fieldinf_t found = default_fieldinf(std::span<const fieldinf_t>(records));
  // Only a record really found is cached; after the all-zero fallback a later call searches again.
  if (find_default_fieldinf(std::span<const fieldinf_t>(records))) cached = found;
  return found;
}

void unload_floor_tables()
{
  fld_unload(room_table());
  fld_unload(field_table());
  default_field_cache().reset();
}

fieldinf_t find_fieldinf(std::string_view name)
{
  const std::span<fieldinf_t> records = field_table().records();
  return find_fieldinf(std::span<const fieldinf_t>(records), name);
}

}  // namespace tobiro::stratum
