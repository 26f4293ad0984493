#include "battle/system/backup_fields.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "battle/system/battle_system.h"
#include "battle/system/lower_objects.h"
#include "battle/system/saved_unit_cells.h"
#include "battle/system/saved_values.h"
#include "foundation/logstream.h"
#include "game_data/record_queries.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/value_tables.h"
#include "tlib/tdx_value.h"
#include "tlib/tdx_writer.h"

namespace tobiro::battle {

namespace {

using array_t = tdx_value_t::array_t;

// A real without a fraction is written as an int.
void put_real(tdx_writer_t& w, float value)
{
  if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 2147483648.0f)
    tdx_writer_put_int(w, std::int32_t(value));
  else
    tdx_writer_put_float(w, value);
}

template <class Fill>
void put_array(tdx_writer_t& root, Fill&& fill)
{
  tdx_writer_t a = tdx_writer_child_array(root);
  fill(a);
  tdx_writer_end(a);
}

void put_record(tdx_writer_t& root, const condition_record_t& r)
{
  put_array(root, [&](tdx_writer_t& a) {
    tdx_writer_put_int(a, r.a);
    put_real(a, r.b);
    tdx_writer_put_int(a, r.c);
  });
}

void put_bytes(tdx_writer_t& root, const std::uint8_t* data, std::size_t size) { root.binary(data, data + size); }

const array_t* array_of(const tdx_value_t* node) { return node ? node->array() : nullptr; }

// Element i of a saved array, or the fallback.
std::int32_t element_or(const array_t* a, std::size_t i, std::int32_t fallback)
{
  return a && i < a->size() ? saved_value_or((*a)[i], fallback) : fallback;
}

// A saved flag (written as a bool) of element i, or the fallback.
bool flag_or(const array_t* a, std::size_t i, bool fallback)
{
  return a && i < a->size() ? saved_flag_or((*a)[i], fallback) : fallback;
}

float real_or(const array_t* a, std::size_t i, float fallback)
{
  return a && i < a->size() ? saved_float_or(&(*a)[i], fallback) : fallback;
}

std::optional<condition_record_t> read_record(const tdx_value_t* node)
{
  const array_t* a = array_of(node);
  if (!a) return std::nullopt;
  return condition_record_t{element_or(a, 0, 1), real_or(a, 1, 1.0f), element_or(a, 2, 0)};
}

template <class Take>
void read_ints(const tdx_value_t* node, Take&& take)
{
  if (const array_t* a = array_of(node))
    for (const tdx_value_t& v : *a)
      if (const std::int32_t n = saved_value_or(v, 0); n != 0) take(n);
}

// The bytes of a binary member; none for a missing or other member.
std::pair<const std::uint8_t*, const std::uint8_t*> bytes_of(const tdx_value_t* node)
{
  if (!node || !node->is_slice()) return {nullptr, nullptr};
  return node->binary_range();
}

void log_skipped(const char* what, std::int32_t saved_id)
{
  LOG::logstream_instance() << u"battle backup: the " << what << u" " << saved_id
                            << u" stands outside the rebuilt floor and is left out" << LOG::endl;
}

bool on_floor(horizontal_t<int> cell)
{
  return cell.x >= 0 && cell.y >= 0 && std::uint32_t(cell.x) < stratum::current_floor_width() &&
         std::uint32_t(cell.y) < stratum::current_floor_height();
}

// The turn block: e0 and e1 as unsigned, e2 and e3 as bools, then e4 to e7.
void write_turn(const system_t& s, tdx_writer_t& root)
{
  put_array(root, [&](tdx_writer_t& a) {
    tdx_writer_put_uint(a, s.turns.block().npc_turn_count);
    tdx_writer_put_uint(a, s.turns.block().turn_count);
    tdx_writer_put_bool(a, s.turns.block().valet_turn_start_pending);
    tdx_writer_put_bool(a, s.turns.block().enemy_turn_start_pending);
    for (std::uint32_t e : {s.turns.block().e4, s.turns.block().e5, s.turns.block().e6, s.turns.block().e7})
      tdx_writer_put_uint(a, e);
  });
}

void read_turn(system_t& s, const tdx_value_t* node, backup_reading_t&)
{
  const array_t* t = array_of(node);
  s.turns.block() = {std::uint32_t(element_or(t, 0, 1)),
                     std::uint32_t(element_or(t, 1, 1)),
                     flag_or(t, 2, true),
                     flag_or(t, 3, true),
                     std::uint32_t(element_or(t, 4, 0)),
                     std::uint32_t(element_or(t, 5, 0)),
                     std::uint32_t(element_or(t, 6, 0)),
                     std::uint32_t(element_or(t, 7, 0))};
  s.lifecycle.set_first_turn(s.turns.block().turn_count == 1);
}

void write_general(const system_t& s, tdx_writer_t& root)
{
  put_array(root, [&](tdx_writer_t& a) {
    tdx_writer_put_uint(a, std::uint32_t(s.party.entry_cell()));
    tdx_writer_put_int(a, s.lifecycle.win_event());
    tdx_writer_put_int(a, s.backup.general_c());
    tdx_writer_put_int(a, s.population.mutant_reservation());
    tdx_writer_put_uint(a, std::uint32_t(s.conditions().word2));
    tdx_writer_put_bool(a, s.population.zako_reserved());
    tdx_writer_put_bool(a, s.backup.general_flag_b());
    tdx_writer_put_int(a, s.conditions().level);
    tdx_writer_put_bool(a, s.conditions().flag);
    tdx_writer_put_uint(a, std::uint32_t(s.conditions().word3));
    tdx_writer_put_int(a, s.conditions().value);
    tdx_writer_put_uint(a, s.strata.floor_condition());
  });
}

// Its three flags are written as bools; a number read as a flag too.
void read_general(system_t& s, const tdx_value_t* node, backup_reading_t&)
{
  const array_t* g = array_of(node);
  s.party.set_entry_cell(element_or(g, 0, -1));
  s.lifecycle.set_win_event(element_or(g, 1, 0));
  s.backup.set_general_c(element_or(g, 2, 0));
  s.population.set_mutant_reservation(element_or(g, 3, 0));
  s.conditions().word2 = element_or(g, 4, 0);
  s.population.set_zako_reserved(flag_or(g, 5, false));
  s.backup.set_general_flag_b(flag_or(g, 6, false));
  s.conditions().level = element_or(g, 7, 0);
  s.conditions().flag = flag_or(g, 8, false);
  s.conditions().word3 = element_or(g, 9, 0);
  s.conditions().value = element_or(g, 10, 0);
  s.strata.set_floor_condition(std::uint32_t(element_or(g, 11, 0)));
  data::set_integer_value(data::condition_level_entry, s.conditions().level != 0 ? 1 : 0);
}

// The extra conditions: their keys, then their words.
void write_gacnd(const system_t& s, tdx_writer_t& root)
{
  put_array(root, [&](tdx_writer_t& a) {
    tdx_writer_t keys = tdx_writer_child_array(a);
    for (const auto& e : s.conditions().extra) tdx_writer_put_int(keys, e.first);
    tdx_writer_end(keys);
    tdx_writer_t values = tdx_writer_child_array(a);
    for (const auto& e : s.conditions().extra) tdx_writer_put_uint(values, e.second);
    tdx_writer_end(values);
  });
}

void read_gacnd(system_t& s, const tdx_value_t* node, backup_reading_t&)
{
  const array_t* gacnd = array_of(node);
  if (!gacnd || gacnd->size() < 2) return;
  const array_t* keys = (*gacnd)[0].array();
  const array_t* values = (*gacnd)[1].array();
  if (keys && values)
    for (std::size_t i = 0; i < std::min(keys->size(), values->size()); ++i)
      s.conditions().extra.emplace_back(saved_value_or((*keys)[i], 0), std::uint32_t(saved_value_or((*values)[i], 0)));
}

template <std::optional<condition_record_t> conditions_t::*record>
bool has_record(const system_t& s)
{
  return (s.conditions().*record).has_value();
}

template <std::optional<condition_record_t> conditions_t::*record>
void write_record(const system_t& s, tdx_writer_t& root)
{
  put_record(root, *(s.conditions().*record));
}

template <std::optional<condition_record_t> conditions_t::*record>
void read_condition_record(system_t& s, const tdx_value_t* node, backup_reading_t&)
{
  s.conditions().*record = read_record(node);
}

template <std::optional<std::int32_t> conditions_t::*value>
bool has_number(const system_t& s)
{
  return (s.conditions().*value).has_value();
}

template <std::optional<std::int32_t> conditions_t::*value>
void write_number(const system_t& s, tdx_writer_t& root)
{
  put_array(root, [&](tdx_writer_t& a) { tdx_writer_put_int(a, *(s.conditions().*value)); });
}

void read_loss(system_t& s, const tdx_value_t* node, backup_reading_t&)
{
  if (const array_t* loss = array_of(node)) s.conditions().loss = element_or(loss, 0, 1);
}

void read_stw(system_t& s, const tdx_value_t* node, backup_reading_t& reading)
{
  if (const array_t* stw = array_of(node)) {
    s.conditions().stw = element_or(stw, 0, 1);
    reading.stop_the_world = !stw->empty();
  }
}

bool has_hi(const system_t& s) { return s.turns.has_immediate_steps(); }

void write_hi(const system_t& s, tdx_writer_t& root)
{
  put_array(root, [&](tdx_writer_t& a) {
    for (std::int32_t id : *s.turns.immediate_steps()) tdx_writer_put_int(a, id);
  });
}

void read_hi(system_t& s, const tdx_value_t* node, backup_reading_t&)
{
  if (!array_of(node)) return;
  std::deque<std::int32_t> list;
  read_ints(node, [&](std::int32_t id) { list.push_back(id); });
  s.turns.set_immediate_steps(std::move(list));
}

// What the map has shown of the floor.
void write_radar(const system_t& s, tdx_writer_t& root)
{
  static const std::vector<std::uint8_t> no_floor;
  const std::vector<std::uint8_t>& chunk = s.strata.floor() ? s.strata.floor()->backup_chunk() : no_floor;
  put_bytes(root, chunk.data(), chunk.size());
}

void read_radar(system_t& s, const tdx_value_t* node, backup_reading_t&)
{
  const auto [begin, end] = bytes_of(node);
  if (begin && s.strata.floor()) s.strata.floor()->read_chunk(begin, std::size_t(end - begin));
}

// The game data's result section.
void write_result(const system_t&, tdx_writer_t& root)
{
  const data::section_bytes_t& result = data::result_section_bytes();
  put_bytes(root, result.data(), result.size());
}

void read_result(system_t&, const tdx_value_t* node, backup_reading_t&)
{
  const auto [begin, end] = bytes_of(node);
  if (begin) data::assign_section_bytes(data::game_data_store().result, begin, end);
}

using id_set_t = const std::set<std::int32_t>& (rewards_t::*)() const;

template <id_set_t set>
bool has_ids(const system_t& s)
{
  return !(s.rewards.*set)().empty();
}

template <id_set_t set>
void write_ids(const system_t& s, tdx_writer_t& root)
{
  put_array(root, [&](tdx_writer_t& a) {
    for (std::int32_t id : (s.rewards.*set)()) tdx_writer_put_int(a, id);
  });
}

template <void (rewards_t::*note)(std::int32_t)>
void read_ids(system_t& s, const tdx_value_t* node, backup_reading_t&)
{
  read_ints(node, [&](std::int32_t id) { (s.rewards.*note)(id); });
}

bool has_dkfh(const system_t& s) { return s.conditions().dkfh.has_value(); }

void write_dkfh(const system_t& s, tdx_writer_t& root)
{
  put_array(root, [&](tdx_writer_t& a) {
    put_real(a, s.conditions().dkfh->first);
    put_real(a, s.conditions().dkfh->second);
  });
}

void read_dkfh(system_t& s, const tdx_value_t* node, backup_reading_t&)
{
  if (const array_t* d = array_of(node)) s.conditions().dkfh = {real_or(d, 0, 0.0f), real_or(d, 1, 0.0f)};
}

// The four seed words, little-endian; all zero counts as absent.
void write_seeds(const system_t& s, tdx_writer_t& root)
{
  std::uint8_t seed_bytes[16];
  for (std::size_t i = 0; i < 16; ++i) seed_bytes[i] = std::uint8_t(s.streams.seeds[i / 4] >> (8 * (i % 4)));
  put_bytes(root, seed_bytes, sizeof seed_bytes);
}

void read_seeds(system_t& s, const tdx_value_t* node, backup_reading_t&)
{
  const auto [begin, end] = bytes_of(node);
  if (!begin || end - begin != 16 || std::none_of(begin, end, [](std::uint8_t b) { return b != 0; })) return;
  for (std::size_t i = 0; i < 4; ++i)
    s.streams.seeds[i] = std::uint32_t(begin[4 * i]) | std::uint32_t(begin[4 * i + 1]) << 8 |
                         std::uint32_t(begin[4 * i + 2]) << 16 | std::uint32_t(begin[4 * i + 3]) << 24;
}

template <Xorshift::xorshift_t<64> battle_streams_t::*stream>
void write_stream(const system_t& s, tdx_writer_t& root)
{
  tdx_writer_put_u64(root, (s.streams.*stream).value());
}

template <Xorshift::xorshift_t<64> battle_streams_t::*stream>
void read_stream(system_t& s, const tdx_value_t* node, backup_reading_t&)
{
  std::uint64_t v = (s.streams.*stream).value();
  if (saved_u64(node, v)) (s.streams.*stream).set(v);
}

// The enemy race list's two streams; its races are filled again for the
// floor.
bool has_renemy(const system_t& s) { return s.population.enemy_races() != nullptr; }

void write_renemy(const system_t& s, tdx_writer_t& root)
{
  put_array(root, [&](tdx_writer_t& a) {
    tdx_writer_put_u64(a, s.population.enemy_races()->stream.value());
    tdx_writer_put_u64(a, s.population.enemy_races()->second_stream.value());
  });
}

void read_renemy(system_t& s, const tdx_value_t* node, backup_reading_t&)
{
  const array_t* r = array_of(node);
  if (!r) return;
  std::uint64_t first = 0;
  std::uint64_t second = 0;
  const bool has_first = r->size() > 0 && saved_u64(&(*r)[0], first);
  const bool has_second = r->size() > 1 && saved_u64(&(*r)[1], second);
  s.population.restore_race_streams(has_first ? std::optional(first) : std::nullopt,
                                    has_second ? std::optional(second) : std::nullopt);
}

void write_racqs(const system_t& s, tdx_writer_t& root)
{
  put_array(root, [&](tdx_writer_t& a) {
    for (std::uint64_t v : s.streams.racqs_values()) tdx_writer_put_u64(a, v);
  });
}

void read_racqs(system_t& s, const tdx_value_t* node, backup_reading_t&)
{
  if (const array_t* r = array_of(node))
    for (std::size_t i = 0; i < std::min<std::size_t>(r->size(), 4); ++i) {
      std::uint64_t v = 0;
      if (saved_u64(&(*r)[i], v)) s.streams.set_racqs_value(i, v);
    }
}

// Where the floor came from; reading it builds the floor again.
bool has_stratum(const system_t& s) { return s.strata.stratum().has_value(); }

void write_stratum(const system_t& s, tdx_writer_t& root)
{
  const stratum_source_t& source = *s.strata.stratum();
  tdx_writer_t g = tdx_writer_child_object(root);
  g.key("type");
  tdx_writer_put_int(g, source.type);
  g.key("ver");
  tdx_writer_put_int(g, source.ver);
  g.key("name");
  g.put_string(source.name.c_str(), std::int64_t(source.name.size()));
  if (source.type == 1) {
    g.key("rank");
    tdx_writer_put_int(g, source.rank);
  } else if (source.type == 2) {
    write_member_u16(g, "x", std::uint16_t(source.x));
    write_member_u16(g, "z", std::uint16_t(source.z));
  }
  tdx_writer_end(g);
}

void read_stratum(system_t& s, const tdx_value_t* node, backup_reading_t&)
{
  if (!node || !node->is_object()) return;
  const std::int32_t type = saved_member_or(*node, "type", 0);
  const std::int32_t ver = saved_member_or(*node, "ver", 0);
  const std::string name = saved_string_or(node->find("name"), {});
  if (type == 1) {
    static constexpr std::int32_t mode_of_kind[6] = {0, 2, 0, 1, 2, 0};
    const std::uint32_t kind = s.strata.floor_state().kind();
    s.strata.load_raw_stratum(kind < 6 ? mode_of_kind[kind] : 0, saved_member_or(*node, "rank", 0), name, ver, true);
  } else if (type == 2) {
    s.strata.load_fixed_stratum(std::int16_t(saved_member_u16_or(*node, "x", 0)),
                                std::int16_t(saved_member_u16_or(*node, "z", 0)), name, ver, true);
  }
}

// The marks the stage keeps, as the bytes of an array document of their
// ids.
void write_marker(const system_t& s, tdx_writer_t& root)
{
  tdx_writer_t markers = tdx_writer_begin_array();
  for (std::int32_t id : s.parts.stage->recorded_markers()) tdx_writer_put_int(markers, id);
  std::vector<std::uint8_t> marker_bytes;
  markers.finish(marker_bytes);
  put_bytes(root, marker_bytes.data(), marker_bytes.size());
}

void read_marker(system_t&, const tdx_value_t* node, backup_reading_t& reading)
{
  const auto [begin, end] = bytes_of(node);
  if (!begin) return;
  tdx_cursor cursor = begin;
  const tdx_value_t doc = tdx_parse(cursor, end, false);
  if (const array_t* ids = doc.array())
    for (const tdx_value_t& v : *ids) reading.saved_markers.push_back(saved_value_or(v, 0));
}

void write_units(const system_t& s, tdx_writer_t& root)
{
  put_array(root, [&](tdx_writer_t& a) {
    for (const auto& [id, unit] : s.registry.units()) {
      tdx_writer_t g = tdx_writer_child_object(a);
      unit->save(g);
      tdx_writer_end(g);
    }
  });
}

void read_units(system_t& s, const tdx_value_t* node, backup_reading_t& reading)
{
  std::vector<std::shared_ptr<unit_t>> valets;
  // A floor holds no more units than it has cells, and no more on a cell
  // than a turn can put there; the rest would only stall every turn.
  const std::int64_t cells = std::int64_t{stratum::current_floor_width()} * stratum::current_floor_height();
  std::int64_t beyond = 0;
  std::int64_t stacked = 0;
  saved_unit_cells_t taken;
  restore_each_object(node, u"units", [&](const tdx_value_t& group) {
    if (std::int64_t(s.registry.units().size()) >= cells) return void(++beyond);
    const info::unitinf_t* record = data::find_unitinf(saved_member_or(group, "race", 0));
    if (!record) return;
    if (!taken.free_for(group, *record)) return void(++stacked);
    std::shared_ptr<unit_t> unit = restore_unit_from_group(group, s.registry.id_counter(), *record);
    if (!unit) return;
    const std::int32_t saved_id = saved_member_or(group, "unit", 0);
    if (!on_floor(unit->cell)) return log_skipped("unit", saved_id);
    taken.take(group, *record);
    reading.saved_to_new[saved_id] = unit->id;
    reading.new_to_saved[unit->id] = saved_id;
    if (unit->is_player()) s.registry.keep_player(unit);
    if (unit->is_bogey()) s.party.set_bogey(unit);
    if (unit->is_valet()) valets.push_back(unit);
    s.registry.units()[unit->id] = unit;
  });
  if (beyond > 0)
    LOG::logstream_instance() << u"battle backup: " << beyond << u" units beyond the floor's " << cells
                              << u" cells are left out" << LOG::endl;
  if (stacked > 0)
    LOG::logstream_instance() << u"battle backup: " << stacked << u" units on cells already taken are left out"
                              << LOG::endl;
  std::stable_sort(valets.begin(), valets.end(), [](const auto& a, const auto& b) { return a->key < b->key; });
  // Only a key already taken moves a valet: on an empty chain the first
  // valet keeps its saved key, so that a saved party comes back as it was.
  unit_chain_t::guard_t guard(s.registry.chain());
  std::optional<chain_key_t> previous;
  if (!s.registry.chain().chain.empty()) previous = s.registry.chain().chain.rbegin()->first;
  for (const std::shared_ptr<unit_t>& valet : valets) {
    if (previous && !(*previous < valet->key)) valet->key = {previous->order + 1, previous->flag};
    s.register_unit(valet);
    previous = valet->key;
  }
}

void write_lowers(const system_t& s, tdx_writer_t& root)
{
  put_array(root, [&](tdx_writer_t& a) {
    for (const auto& entry : s.registry.lowers()) {
      tdx_writer_t g = tdx_writer_child_object(a);
      entry.second->save(g);
      tdx_writer_end(g);
    }
  });
}

void read_lowers(system_t& s, const tdx_value_t* node, backup_reading_t& reading)
{
  restore_each_object(node, u"floor objects", [&](const tdx_value_t& group) {
    const info::unitinf_t* record = data::find_unitinf(saved_member_or(group, "race", 0));
    if (!record) return;
    std::shared_ptr<lower_t> lower = restore_lower(&s, s.registry.id_counter(), *record, group);
    const std::int32_t saved_id = saved_member_or(group, "unit", 0);
    if (!on_floor(lower->cell)) return log_skipped("floor object", saved_id);
    reading.saved_to_new[saved_id] = lower->id;
    reading.new_to_saved[lower->id] = saved_id;
    s.population.append_lower(std::int32_t(grid_no_of(lower->cell)), lower);
  });
}

using enum backup_step_t;

constexpr backup_field_t fields[] = {
    {"turn", values, nullptr, write_turn, read_turn},
    {"general", values, nullptr, write_general, read_general},
    {"gacnd", values, [](const system_t& s) { return !s.conditions().extra.empty(); }, write_gacnd, read_gacnd},
    {"alert", values, has_record<&conditions_t::alert>, write_record<&conditions_t::alert>,
     read_condition_record<&conditions_t::alert>},
    {"anacoustic", values, has_record<&conditions_t::anacoustic>, write_record<&conditions_t::anacoustic>,
     read_condition_record<&conditions_t::anacoustic>},
    {"loss", values, has_number<&conditions_t::loss>, write_number<&conditions_t::loss>, read_loss},
    {"hi", values, has_hi, write_hi, read_hi},
    {"radar", floor, nullptr, write_radar, read_radar},
    {"result", values, nullptr, write_result, read_result},
    {"lyki", values, has_ids<&rewards_t::lyki>, write_ids<&rewards_t::lyki>, read_ids<&rewards_t::note_lyki>},
    {"lyriki", values, has_ids<&rewards_t::lyriki>, write_ids<&rewards_t::lyriki>, read_ids<&rewards_t::note_lyriki>},
    {"dkfh", values, has_dkfh, write_dkfh, read_dkfh},
    {"stw", values, has_number<&conditions_t::stw>, write_number<&conditions_t::stw>, read_stw},
    {"seeds", values, nullptr, write_seeds, read_seeds},
    {"reloc", values, nullptr, write_stream<&battle_streams_t::reloc>, read_stream<&battle_streams_t::reloc>},
    {"rlocate", values, nullptr, write_stream<&battle_streams_t::rlocate>, read_stream<&battle_streams_t::rlocate>},
    {"ritem", values, nullptr, write_stream<&battle_streams_t::ritem>, read_stream<&battle_streams_t::ritem>},
    {"rtrap", values, nullptr, write_stream<&battle_streams_t::rtrap>, read_stream<&battle_streams_t::rtrap>},
    {"rbomb", values, nullptr, write_stream<&battle_streams_t::rbomb>, read_stream<&battle_streams_t::rbomb>},
    {"renemy", values, has_renemy, write_renemy, read_renemy},
    {"racqs", values, nullptr, write_racqs, read_racqs},
    {"stratum", source, has_stratum, write_stratum, read_stratum},
    {"marker", floor, nullptr, write_marker, read_marker},
    {"units", objects, nullptr, write_units, read_units},
    {"lowers", objects, nullptr, write_lowers, read_lowers},
};

}  // namespace

std::span<const backup_field_t> backup_fields() { return fields; }

void write_backup_field(const system_t& system, tdx_writer_t& root, const backup_field_t& field)
{
  if (field.present && !field.present(system)) return;
  root.key(field.key);
  field.write(system, root);
}

}  // namespace tobiro::battle
