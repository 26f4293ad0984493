#include "battle/system/unit_seam.h"

#include "battle/system/saved_values.h"
#include "foundation/format.h"
#include "game_data/records/unit_records.h"
#include "game_data/text/bt_text.h"
#include "tlib/tdx_format.h"
#include "tlib/tdx_value.h"
#include "tlib/tdx_writer.h"

namespace tobiro::battle {

namespace {

void write_int(tdx_writer_t& w, const char* key, std::int32_t value)
{
  w.key(key);
  tdx_writer_put_int(w, value);
}

// The members of stand-ins and floor objects after "unit" and "race".
void write_common(tdx_writer_t& w, const object_t& o, std::int32_t type)
{
  write_int(w, "type", type);
  write_int(w, "x", o.cell.x);
  write_int(w, "z", o.cell.y);
  write_int(w, "dir", o.dir);
  write_int(w, "second", o.second_id);
  write_int(w, "flags", o.flags[0] | o.flags[1] << 8);
}

std::shared_ptr<unit_t> restore_stand_in(const tdx_value_t& group, std::int32_t& id_counter,
                                         const info::unitinf_t& record)
{
  auto unit = std::make_shared<stand_in_unit_t>();
  unit->id = id_counter++;
  unit->record = unit->current_record = &record;
  unit->type = unit_class_of_type_word(std::uint32_t(saved_member_or(group, "type", 0)));
  read_common_members(group, *unit);
  if (const tdx_value_t* no = group.find("no"); no && no->array()) {
    const auto& elements = *no->array();
    if (!elements.empty()) unit->key.order = std::uint32_t(saved_value_or(elements[0], 0));
    if (elements.size() > 1) unit->key.flag = saved_flag_or(elements[1], false);
  }
  return unit;
}

unit_maker_t stand_in_maker;

}  // namespace

std::int32_t unit_class_of_type_word(std::uint32_t type_word)
{
  if (type_word & type_word_player) return unit_type_player;
  return (type_word & 0xFF) != 0 ? unit_type_valet : unit_type_enemy;
}

void read_common_members(const tdx_value_t& group, object_t& o)
{
  o.cell = {saved_member_or(group, "x", INT_MIN), saved_member_or(group, "z", INT_MIN)};
  o.dir = saved_member_or(group, "dir", 4);
  o.second_id = saved_member_or(group, "second", 0);
  const std::int32_t flags = saved_member_or(group, "flags", 0);
  o.flags[0] = std::uint8_t(flags);
  o.flags[1] = std::uint8_t(flags >> 8);
}

void object_t::save(tdx_writer_t& group) const
{
  write_int(group, "unit", id);
  write_int(group, "race", record ? record->id : 0);
}

void object_t::relink(const id_map_t&, const id_map_t&) {}


std::u16string object_t::name() const
{
  if (!current_record) return {};
  const bt_text_entry_t* e = bt_text_find(1, std::uint32_t(current_record->id));
  return e ? std::u16string(bt_text_entry_t::wide(e).view()) : std::u16string{};
}

std::u16string object_t::debug_name() const
{
  std::u16string shown = name();
  return shown.empty() ? format_wide(u"R(%d)", record ? record->id : 0) : shown;
}

std::vector<action_entry_t> object_t::action_entries(std::int32_t kind) const
{
  std::vector<action_entry_t> out;
  add_action_entries(out, kind);
  return out;
}

void object_t::add_action_entries(std::vector<action_entry_t>& out, std::int32_t kind) const
{
  if (current_record && (current_record->flags70 & 0x20) && can_act(kind)) out.push_back({current_record->id, 0, kind});
}

void unit_t::save(tdx_writer_t& group) const
{
  object_t::save(group);
  write_common(group, *this, std::int32_t(type_word()));
  group.key("no");
  tdx_writer_t no = tdx_writer_child_array(group);
  tdx_writer_put_uint(no, key.order);
  tdx_writer_put_bool(no, key.flag);
  tdx_writer_end(no);
}

std::uint32_t stand_in_unit_t::type_word() const
{
  if (type == unit_type_player) return type_word_player;
  return type == unit_type_valet ? type_word_valet : type_word_enemy;
}

void lower_t::save(tdx_writer_t& group) const
{
  object_t::save(group);
  write_common(group, *this, type);
  if (type != lower_type_trap) return;
  write_int(group, "uses", uses);
  group.key("hidden");
  tdx_writer_put_bool(group, hidden);
  write_int(group, "param", parameter);
  write_int(group, "code", target_code);
}

std::shared_ptr<unit_t> unit_maker_t::restore_unit(const tdx_value_t& group, std::int32_t& id_counter,
                                                   const info::unitinf_t& record)
{
  return restore_stand_in(group, id_counter, record);
}

service_slot<unit_maker_t>& unit_maker()
{
  static service_slot<unit_maker_t> slot(stand_in_maker);
  return slot;
}

std::shared_ptr<unit_t> restore_unit_from_group(const tdx_value_t& group, std::int32_t& id_counter,
                                                const info::unitinf_t& record)
{
  return unit_maker()->restore_unit(group, id_counter, record);
}

std::shared_ptr<lower_t> restore_lower_from_group(const tdx_value_t& group, std::int32_t& id_counter,
                                                  const info::unitinf_t& record)
{
  const std::int32_t type = saved_member_or(group, "type", lower_type_plain);
  if (type != lower_type_plain && type != lower_type_trap && type != lower_type_item) return nullptr;
  auto lower = std::make_shared<lower_t>();
  lower->id = next_lower_id(id_counter);
  lower->record = lower->current_record = &record;
  lower->type = type;
  read_common_members(group, *lower);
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
