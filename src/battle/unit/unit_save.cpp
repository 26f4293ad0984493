/*
 * Writes a unit into its keyed group of a saved battle, builds units back from such groups, and
 * makes fresh ones for a running battle. A restored group first passes the maker's checks, then
 * the free restore_unit picks the class from the type word and make_unit_init_from_save fills the
 * creation record. Holds need two steps: they are read with their saved ids, and relink_hold turns
 * them into live links once the id map is known. The keys and array layouts written by save have
 * to match those the reading side looks up.
 */
#include "battle/unit/unit_save.h"

#include <algorithm>

#include "battle/system/battle_system.h"
#include "battle/system/saved_values.h"
#include "battle/unit/battle_memory.h"
#include "battle/unit/bogey_unit.h"
#include "battle/unit/hug.h"
#include "battle/unit/memory_backup_seam.h"
#include "battle/unit/enemy_unit.h"
#include "battle/unit/player_unit.h"
#include "battle/unit/valet_unit.h"
#include "dungeon/stratum.h"
#include "foundation/logstream.h"
#include "game_data/records/unit_records.h"
#include "tlib/tdx_value.h"
#include "tlib/tdx_writer.h"

namespace tobiro::battle::unit {

namespace {

void write_int(tdx_writer_t& w, const char* key, std::int32_t value)
{
  w.key(key);
  tdx_writer_put_int(w, value);
}

void log_left_out(std::int32_t saved_id, const char16_t* why)
{
  LOG::logstream_instance() << u"saved unit " << saved_id << u" is left out: " << why << LOG::endl;
}

// The sums are made in 64 bits so that a saved coordinate near the 32-bit limit cannot wrap into
// range. On a floor 40 wide, a unit of size 2 fits at x 38 (38 + 2 = 40) but not at 39. Unlike
// size_fits_floor, a floor of width or height 0 is no pass here: a unit of size 1 or more is
// refused.
bool fits_floor(horizontal_t<int> p, std::int32_t size)
{
  const std::int64_t w = stratum::current_floor_width();
  const std::int64_t h = stratum::current_floor_height();
  return p.x >= 0 && p.y >= 0 && std::int64_t{p.x} + size <= w && std::int64_t{p.y} + size <= h;
}

// Every cell the unit would cover, its own cell at least, is one a unit may
// stand on (a wall or the rock around the rooms is not). Without a floor
// there is nothing to ask.
bool stands_on_open_cells(const system_t* system, horizontal_t<int> p, std::int32_t size)
{
  const stratum::implement_t* floor = system ? system->floor() : nullptr;
  if (!floor) return true;
  // restore_unit asks fits_floor first, so for a size of 1 or more each cell looked up below lies
  // on the floor.
  const int side = std::max(size, 1);
  for (int y = p.y; y < p.y + side; ++y)
    for (int x = p.x; x < p.x + side; ++x)
      if (!floor->tile_at({x, y}).open) return false;
  return true;
}

// A unit wider or deeper than the floor can stand nowhere on it, and every
// rule that walks its cells would walk them all: such a record makes no
// unit. Without a floor there is nothing to measure against yet.
bool size_fits_floor(const info::unitinf_t& record)
{
  // class_code is the side of the unit's square, so it must fit both ways: a size of 3 is refused
  // on a floor of 40 x 2.
  const std::int64_t w = stratum::current_floor_width();
  const std::int64_t h = stratum::current_floor_height();
  if (w == 0 || h == 0 || (record.class_code <= w && record.class_code <= h)) return true;
  LOG::logstream_instance() << u"unit record " << record.id << u": its size " << record.class_code
                            << u" is beyond the floor of " << w << u" x " << h << u" cells; no unit is made of it"
                            << LOG::endl;
  return false;
}

// A damaged save must not send a unit's route off the grid: remembered
// cells outside the running floor are dropped (the unset -1 stays).
void drop_cells_off_floor(std::deque<std::int32_t>& cells, const char16_t* what)
{
  // Cells are numbered from 0 up to width times height, multiplied in 64 bits. A floor of 40 x 30
  // has 1200 cells, so -1 to 1199 stay while -2 and 1200 go.
  const std::int64_t count = std::int64_t{stratum::current_floor_width()} * stratum::current_floor_height();
  // With no floor to measure against, the list is kept just as it was saved.
  if (count <= 0) return;
  const auto before = cells.size();
  std::erase_if(cells, [count](std::int32_t cell) { return cell < -1 || cell >= count; });
  if (cells.size() != before)
    LOG::logstream_instance() << u"saved " << what << u" had " << std::int32_t(before - cells.size())
                              << u" cells off the floor; they are dropped" << LOG::endl;
}

// The same for a single remembered cell: one off the floor becomes unset.
void forget_cell_off_floor(std::int32_t& cell, const char16_t* what)
{
  const std::int64_t count = std::int64_t{stratum::current_floor_width()} * stratum::current_floor_height();
  if (count <= 0 || (cell >= -1 && cell < count)) return;
  LOG::logstream_instance() << u"saved " << what << u" " << cell << u" is off the floor; it is forgotten" << LOG::endl;
  cell = -1;
}

// Implements the battle's maker interface without any state of its own. restore_unit works from
// saved data and checks its contents, while the make functions get their cell from the caller and
// check only that the record's size fits the floor. Each of them returns null when no unit is
// made, so callers must test the result.
class classes_maker_t : public battle::unit_maker_t {
 public:
  // The id counter is touched only in the last step, so a group that is refused uses up no object
  // id. Without a running system the checks for a second player, a second bogey and open cells are
  // passed over, but the unit must still fit the floor.
  std::shared_ptr<battle::unit_t> restore_unit(const tdx_value_t& group, std::int32_t& id_counter,
                                               const info::unitinf_t& record) override
  {
    system_t* system = running_system();
    const std::int32_t saved_id = saved_unit_member(group, 0);
    // The comma operator writes the log line first and then yields the null pointer as the return
    // value.
    if (!group.find("type")) return log_left_out(saved_id, u"it has no type"), nullptr;
    const auto type_word = std::uint32_t(saved_member_or(group, "type", 0));
    if ((type_word & type_word_player) && system && system->registry.has_kept_player())
      return log_left_out(saved_id, u"the battle has its player already"), nullptr;
    if (unit_class_of_type_word(type_word) == unit_type_bogey && system && system->party.bogey())
      return log_left_out(saved_id, u"the battle has its bogey already"), nullptr;
    // A missing coordinate reads as 0, so a group without a position is tested at cell (0, 0) like
    // any other.
    const horizontal_t<int> position = read_saved_position(group);
    if (!fits_floor(position, record.class_code))
      return log_left_out(saved_id, u"it does not fit on the floor"), nullptr;
    if (!stands_on_open_cells(system, position, record.class_code))
      return log_left_out(saved_id, u"it stands on a cell no unit may stand on"), nullptr;
    // The qualifier is needed: the plain name would find this member function instead of the free
    // one.
    return unit::restore_unit(system, id_counter, record, group);
  }
  std::shared_ptr<battle::unit_t> make_player(system_t& system, const info::unitinf_t& record, horizontal_t<int> cell,
                                              std::int32_t dir, const battle::unit_t* previous) override
  {
    if (!size_fits_floor(record)) return nullptr;
    // The cast gives null when previous is null or not of this unit class; the player then starts
    // with nothing taken over.
    return std::make_shared<player_unit_t>(make_unit_init(&system, system.registry.id_counter(), system.streams.seeds,
                                                          record, cell, dir, type_word_player,
                                                          dynamic_cast<const unit_t*>(previous)));
  }
  std::shared_ptr<battle::unit_t> make_valet(system_t& system, const info::unitinf_t& record, horizontal_t<int> cell,
                                             std::int32_t dir, std::int32_t value, std::uint32_t order) override
  {
    if (!size_fits_floor(record)) return nullptr;
    // The order becomes the valet's place in the chain key, with the key's flag off; a restored
    // valet may have it on.
    return std::make_shared<valet_unit_t>(
        make_unit_init(&system, system.registry.id_counter(), system.streams.seeds, record, cell, dir, type_word_valet),
        value, chain_key_t{order, false});
  }
  std::shared_ptr<battle::unit_t> make_bogey(system_t& system, const info::unitinf_t& record, horizontal_t<int> cell,
                                             std::int32_t dir) override
  {
    if (!size_fits_floor(record)) return nullptr;
    return std::make_shared<bogey_unit_t>(make_unit_init(&system, system.registry.id_counter(), system.streams.seeds,
                                                         record, cell, dir, type_word_bogey));
  }
  std::shared_ptr<battle::unit_t> make_enemy(system_t& system, const info::unitinf_t& record, horizontal_t<int> cell,
                                             std::int32_t dir, std::int32_t level, std::uint32_t type_word,
                                             const std::array<std::uint32_t, 4>& seeds) override
  {
    if (!size_fits_floor(record)) return nullptr;
    // Unlike the other makers, this one takes both the seeds and the type word from the caller.
    return std::make_shared<enemy_unit_t>(
        make_unit_init(&system, system.registry.id_counter(), seeds, record, cell, dir, type_word), level);
  }
};

}  // namespace

// The base class writes its members first. The area's top edge goes out as "z", which
// read_saved_position reads back into y.
void unit_t::save(tdx_writer_t& group) const
{
  object_t::save(group);
  write_int(group, "x", area_.left);
  write_int(group, "z", area_.top);
  write_int(group, "dir", dir);
  group.key("seeds");
  tdx_writer_put_u64(group, stream.value());
  group.key("type");
  tdx_writer_put_uint(group, type_word());
  // An absent key stands for a null pointer, and the reader then leaves the member null. The same
  // holds for "ai" and "hug2".
  if (pc) {
    group.key("pc");
    tdx_writer_t a = tdx_writer_child_array(group);
    memory_backup()->write_pc(a, *pc);
    tdx_writer_end(a);
  }
  if (ai) {
    group.key("ai");
    tdx_writer_t a = tdx_writer_child_array(group);
    memory_backup()->write_ai(a, *ai);
    tdx_writer_end(a);
  }
  // The accumulator is written as an array of one number, even when it is 0, and the reader takes
  // the array's first element.
  group.key("general");
  tdx_writer_t g = tdx_writer_child_array(group);
  tdx_writer_put_int(g, general);
  tdx_writer_end(g);
  // The hold's partner pointer is not saved; relink_hold finds the partner again from the ids
  // inside the hold.
  if (hug) {
    group.key("hug2");
    tdx_writer_t h = tdx_writer_child_array(group);
    write_hug(h, *hug);
    tdx_writer_end(h);
  }
}

void unit_t::relink(const id_map_t& saved_to_new, const id_map_t&) { relink_hold(saved_to_new); }

// Works only on a hold whose partner link is not live, so calling it again after a rebuild changes
// nothing. It returns false for that case and for a unit without a hold, as well as when the hold
// is dropped. Example: a hold saved with holder 5 and held 9, and a map of 5 to 21 and 9 to 22,
// makes unit 21 look up unit 22 and rebuild the hold with it.
bool unit_t::relink_hold(const id_map_t& saved_to_new)
{
  if (!hug || !hug_partner.expired()) return false;
  // An id the map does not know passes through unchanged; if the registry has no unit under it,
  // the hold is cleared below.
  const auto translate = [&](std::int32_t saved) {
    const auto it = saved_to_new.find(saved);
    return it == saved_to_new.end() ? saved : it->second;
  };
  std::shared_ptr<unit_t> held;
  // Only the holder's side looks for a partner. Any other unit reaching this point, or one without
  // a system, keeps held null and has its slot cleared.
  if (translate(hug->holder.id) == id && system)
    if (const auto it = system->registry.units().find(translate(hug->held.id)); it != system->registry.units().end())
      held = std::dynamic_pointer_cast<unit_t>(it->second);
  if (!held) {
    clear_hug_slot(*this);
    return false;
  }
  rebuild_hug(*held, *this);
  return true;
}

horizontal_t<int> read_saved_position(const tdx_value_t& saved)
{
  return {saved_member_or(saved, "x", 0), saved_member_or(saved, "z", 0)};
}

unit_init_t make_unit_init_from_save(system_t* system, std::int32_t& serial, const info::unitinf_t& record,
                                     const tdx_value_t& saved, std::uint32_t type_word)
{
  unit_init_t init;
  init.system = system;
  // The saved id is not reused, which is why links between units must go through the id map
  // afterwards.
  init.id = take_object_id(serial);
  // Only the address is kept, so the record has to outlive the creation record built here.
  init.record = &record;
  const horizontal_t<int> p = read_saved_position(saved);
  init.x = p.x;
  init.z = p.y;
  init.dir = saved_member_or(saved, "dir", 4);
  std::uint64_t seeds = 0;
  // The default stream stays in place unless "seeds" can be read as a 64-bit value.
  init.stream = default_stream();
  if (saved_u64(saved.find("seeds"), seeds)) init.stream.set(seeds);
  init.type_word = type_word;
  if (const tdx_value_t* pc = saved.find("pc")) init.pc = memory_backup()->read_pc(*pc);
  if (const tdx_value_t* ai = saved.find("ai")) init.ai = memory_backup()->read_ai(*ai);
  // The cells are checked against the running floor, so the floor must be set up before units are
  // restored; with none, they go in unchecked.
  if (init.pc) drop_cells_off_floor(init.pc->queue, u"route");
  if (init.ai) {
    drop_cells_off_floor(init.ai->queue, u"route");
    drop_cells_off_floor(init.ai->ai_queue, u"recent cells");
    forget_cell_off_floor(init.ai->mark, u"goal cell");
  }
  // A missing, ill-typed or empty array leaves the accumulator at its default of 0.
  if (const tdx_value_t* general = saved.find("general"); general && general->array() && !general->array()->empty())
    init.general = saved_value_or(general->array()->front(), 0);
  if (const tdx_value_t* hug = saved.find("hug2")) init.hug = read_hug(*hug);
  return init;
}

// Makes no checks on position or duplicates; those are done in the maker before it calls this.
std::shared_ptr<battle::unit_t> restore_unit(system_t* system, std::int32_t& serial, const info::unitinf_t& record,
                                             const tdx_value_t& saved)
{
  const auto type_word = std::uint32_t(saved_member_or(saved, "type", 0));
  switch (unit_class_of_type_word(type_word)) {
    case unit_type_player:
      return std::make_shared<player_unit_t>(make_unit_init_from_save(system, serial, record, saved, type_word));
    case unit_type_bogey:
      return std::make_shared<bogey_unit_t>(make_unit_init_from_save(system, serial, record, saved, type_word));
    default:
      break;
  }
  // Player and bogey have returned already, so a bit left in the low byte means a valet: 0x02
  // gives a valet, while 0x200 has an empty low byte and gives an enemy.
  if (type_word & 0xFF) {
    chain_key_t key;
    std::int32_t entry_value = 0;
    // The array holds order, flag and entry value, in that sequence. A shorter one leaves the rest
    // at their defaults: with two elements, the entry value stays 0.
    if (const tdx_value_t* valet = saved.find("valet"); valet && valet->array()) {
      const auto& values = *valet->array();
      if (!values.empty()) key.order = std::uint32_t(saved_value_or(values[0], 0));
      if (values.size() > 1) key.flag = saved_flag_or(values[1], false);
      if (values.size() > 2) entry_value = saved_value_or(values[2], 0);
    }
    return std::make_shared<valet_unit_t>(make_unit_init_from_save(system, serial, record, saved, type_word),
                                          entry_value, key);
  }
  // Stays empty when the group has no "npc" member or the member yields no binary data; the enemy
  // is built either way.
  std::vector<std::uint8_t> status;
  if (const tdx_value_t* npc = saved.find("npc")) {
    const auto [begin, end] = npc->binary_range();
    if (begin) status.assign(begin, end);
  }
  return std::make_shared<enemy_unit_t>(make_unit_init_from_save(system, serial, record, saved, type_word),
                                        std::move(status));
}

std::int32_t saved_race_member(const tdx_value_t& saved, std::int32_t fallback)
{
  return saved_member_or(saved, "race", fallback);
}

std::int32_t saved_unit_member(const tdx_value_t& saved, std::int32_t fallback)
{
  return saved_member_or(saved, "unit", fallback);
}

battle::unit_maker_t& unit_classes_maker()
{
  // Built on the first call and kept until the program ends. The caller gets a reference and never
  // owns it.
  static classes_maker_t maker;
  return maker;
}

}  // namespace tobiro::battle::unit
