#include "battle/system/unit_seam.h"

#include "battle/system/saved_values.h"
#include "game_data/records/unit_records.h"
#include "tlib/tdx_value.h"
#include "tlib/tdx_writer.h"

namespace tobiro::battle {

namespace {

void write_int(tdx_writer_t& w, const char* key, std::int32_t value)
{
  w.key(key);
  tdx_writer_put_int(w, value);
}

void read_common(const tdx_value_t& group, object_t& o)
{
  o.cell = {saved_member_or(group, "x", INT_MIN), saved_member_or(group, "z", INT_MIN)};
  o.dir = saved_member_or(group, "dir", 4);
  o.second_id = saved_member_or(group, "second", 0);
  const std::int32_t flags = saved_member_or(group, "flags", 0);
  o.flags[0] = std::uint8_t(flags);
  o.flags[1] = std::uint8_t(flags >> 8);
}

}  // namespace

void object_t::save(tdx_writer_t& group) const
{
  write_int(group, "unit", id);
  write_int(group, "race", record ? record->id : 0);
  write_int(group, "type", type);
  write_int(group, "x", cell.x);
  write_int(group, "z", cell.y);
  write_int(group, "dir", dir);
  write_int(group, "second", second_id);
  write_int(group, "flags", flags[0] | flags[1] << 8);
}

void object_t::relink(const id_map_t&, const id_map_t&) {}

void unit_t::save(tdx_writer_t& group) const
{
  object_t::save(group);
  group.key("no");
  tdx_writer_t no = tdx_writer_child_array(group);
  tdx_writer_put_uint(no, key.order);
  tdx_writer_put_bool(no, key.flag);
  tdx_writer_end(no);
}

void lower_t::save(tdx_writer_t& group) const
{
  object_t::save(group);
  if (type != lower_type_trap) return;
  write_int(group, "uses", uses);
  group.key("hidden");
  tdx_writer_put_bool(group, hidden);
  write_int(group, "param", parameter);
  write_int(group, "code", target_code);
}

std::shared_ptr<unit_t> restore_unit_from_group(const tdx_value_t& group, std::int32_t& id_counter,
                                                const info::unitinf_t& record)
{
  const std::int32_t type = saved_member_or(group, "type", 0);
  if (type != unit_type_player && type != unit_type_valet && type != unit_type_enemy) return nullptr;
  auto unit = std::make_shared<unit_t>();
  unit->id = id_counter++;
  unit->record = &record;
  unit->type = type;
  read_common(group, *unit);
  if (const tdx_value_t* no = group.find("no"); no && no->array()) {
    const auto& elements = *no->array();
    if (!elements.empty()) unit->key.order = std::uint32_t(saved_value_or(elements[0], 0));
    if (elements.size() > 1) unit->key.flag = saved_value_or(elements[1], 0) != 0;
  }
  return unit;
}

std::shared_ptr<lower_t> restore_lower_from_group(const tdx_value_t& group, std::int32_t& id_counter,
                                                  const info::unitinf_t& record)
{
  const std::int32_t type = saved_member_or(group, "type", lower_type_plain);
  if (type != lower_type_plain && type != lower_type_trap && type != lower_type_item) return nullptr;
  auto lower = std::make_shared<lower_t>();
  lower->id = next_lower_id(id_counter);
  lower->record = &record;
  lower->type = type;
  read_common(group, *lower);
  if (type == lower_type_trap) {
    lower->uses = saved_member_or(group, "uses", INT_MAX);
    lower->hidden = saved_member_or(group, "hidden", 0) != 0;
    lower->parameter = saved_member_or(group, "param", 0);
    lower->target_code = saved_member_or(group, "code", 0);
  }
  return lower;
}

std::int32_t next_lower_id(std::int32_t& id_counter)
{
  const std::int32_t id = std::int32_t(0x20000000u | (std::uint32_t(id_counter) & 0x00FFFFFFu));
  id_counter = std::int32_t(std::uint32_t(id_counter) + 1);
  return id;
}

}  // namespace tobiro::battle
