/*
 * Gives units and floor objects their common saving, naming and action entries, and sorts them
 * into classes by type word or record type. Names and actions follow the record in effect, while a
 * save writes the record the object was made from. Restored units are requested through the slot
 * of unit_maker(), whose null maker logs a line and returns null, so callers have to handle an
 * empty pointer.
 */
#include "battle/system/unit_seam.h"

#include "foundation/format.h"
#include "foundation/logstream.h"
#include "game_data/records/unit_records.h"
#include "game_data/text/bt_text.h"
#include "tlib/tdx_format.h"
#include "tlib/tdx_writer.h"
#include "foundation/null_object_slot.h"
#include "foundation/slot_listing.h"

namespace tobiro::battle {

namespace {

void write_int(tdx_writer_t& w, const char* key, std::int32_t value)
{
  w.key(key);
  tdx_writer_put_int(w, value);
}

// Returning nullptr_t lets every maker method pass the result straight on as its empty shared_ptr.
std::nullptr_t not_made(const char16_t* what)
{
  LOG::logstream_instance() << u"battle: no unit classes are installed; " << what << u" is not made" << LOG::endl;
  return nullptr;
}

}  // namespace

// The order of the tests decides when several bits are set: 0x81 is a player and 0x82 a bogey,
// though each has another low bit. 0x02 falls through to valet, and 0x100 has an empty low byte
// and so is an enemy.
std::int32_t unit_class_of_type_word(std::uint32_t type_word)
{
  if (type_word & type_word_player) return unit_type_player;
  if (type_word & type_word_bogey) return unit_type_bogey;
  return (type_word & 0xFF) != 0 ? unit_type_valet : unit_type_enemy;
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
  // The fallback uses the record the object was made from, not the one in effect that name()
  // reads, and shows 0 without a record.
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
  // An object without a record in effect adds nothing; the null test has to come before the flag
  // is read.
  if (current_record && (current_record->flags70 & 0x20) && can_act(kind)) out.push_back({current_record->id, 0, kind});
}

std::int32_t lower_class_of_record(const info::unitinf_t& record)
{
  const std::int32_t t = record.type;
  // Type 12 is a trap although it lies just past the item range: 5 gives trap, 6 and 11 item, 12
  // trap, 13 plain.
  if (t == 3 || t == 4 || t == 5 || t == 12) return lower_type_trap;
  return t >= 6 && t <= 11 ? lower_type_item : lower_type_plain;
}

lower_t::lower_t(const lower_init_t& init)
{
  // These members belong to object_t, so they are assigned here and cannot stand in this
  // constructor's initializer list.
  system = init.system;
  id = init.id;
  record = current_record = init.record;
  cell = init.cell;
  type = record ? lower_class_of_record(*record) : lower_type_plain;
}

void lower_t::save(tdx_writer_t& group) const
{
  object_t::save(group);
  write_int(group, "x", cell.x);
  write_int(group, "z", cell.y);
}

std::shared_ptr<unit_t> null_unit_maker_t::restore_unit(const tdx_value_t&, std::int32_t&, const info::unitinf_t&)
{
  return not_made(u"a saved unit");
}

std::shared_ptr<unit_t> null_unit_maker_t::make_player(system_t&, const info::unitinf_t&, horizontal_t<int>,
                                                       std::int32_t, const unit_t*)
{
  return not_made(u"the player unit");
}

std::shared_ptr<unit_t> null_unit_maker_t::make_valet(system_t&, const info::unitinf_t&, horizontal_t<int>,
                                                      std::int32_t, std::int32_t, std::uint32_t)
{
  return not_made(u"a valet");
}

std::shared_ptr<unit_t> null_unit_maker_t::make_bogey(system_t&, const info::unitinf_t&, horizontal_t<int>,
                                                      std::int32_t)
{
  return not_made(u"the bogey");
}

std::shared_ptr<unit_t> null_unit_maker_t::make_enemy(system_t&, const info::unitinf_t&, horizontal_t<int>,
                                                      std::int32_t, std::int32_t, std::uint32_t,
                                                      const std::array<std::uint32_t, 4>&)
{
  return not_made(u"an enemy");
}

service_slot<unit_maker_t>& unit_maker() { return null_object_slot<unit_maker_t, null_unit_maker_t>(); }
const slot_listing listed_unit_maker{unit_maker};

std::shared_ptr<unit_t> restore_unit_from_group(const tdx_value_t& group, std::int32_t& id_counter,
                                                const info::unitinf_t& record)
{
  return unit_maker()->restore_unit(group, id_counter, record);
}

std::int32_t next_lower_id(std::int32_t& id_counter)
{
  // A counter of 0x01000005 gives 0x20000005, the same id as a counter of 5, so ids repeat after
  // 0x1000000 draws. The step below is done unsigned because signed overflow would be undefined.
  const std::int32_t id = std::int32_t(0x20000000u | (std::uint32_t(id_counter) & 0x00FFFFFFu));
  id_counter = std::int32_t(std::uint32_t(id_counter) + 1);
  return id;
}

}  // namespace tobiro::battle
