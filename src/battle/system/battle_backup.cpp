#include <algorithm>
#include <cmath>
#include <optional>

#include "battle/system/battle_system.h"
#include "battle/system/lower_objects.h"
#include "battle/system/player_panels.h"
#include "battle/system/saved_values.h"
#include "foundation/logstream.h"
#include "game_data/record_queries.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/value_tables.h"
#include "tlib/tdx_value.h"
#include "tlib/tdx_writer.h"

namespace tobiro::battle {

namespace {

// A player with this passive walks with the bogey of the other player.
constexpr std::int32_t passive_bogey_partner = 156;

// A real without a fraction is written as an int.
void put_real(tdx_writer_t& w, float value)
{
  if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 2147483648.0f)
    tdx_writer_put_int(w, std::int32_t(value));
  else
    tdx_writer_put_float(w, value);
}

template <class Fill>
void put_array(tdx_writer_t& root, const char* key, Fill&& fill)
{
  root.key(key);
  tdx_writer_t a = tdx_writer_child_array(root);
  fill(a);
  tdx_writer_end(a);
}

void put_record(tdx_writer_t& root, const char* key, const condition_record_t& r)
{
  put_array(root, key, [&](tdx_writer_t& a) {
    tdx_writer_put_int(a, r.a);
    put_real(a, r.b);
    tdx_writer_put_int(a, r.c);
  });
}

void put_u64(tdx_writer_t& root, const char* key, std::uint64_t value)
{
  root.key(key);
  tdx_writer_put_u64(root, value);
}

void put_bytes(tdx_writer_t& root, const char* key, const std::uint8_t* data, std::size_t size)
{
  root.key(key);
  root.binary(data, data + size);
}

const tdx_value_t::array_t* array_of(const tdx_value_t& root, std::string_view key)
{
  const tdx_value_t* node = root.find(key);
  return node ? node->array() : nullptr;
}

// Element i of a saved array, or the fallback.
std::int32_t element_or(const tdx_value_t::array_t* a, std::size_t i, std::int32_t fallback)
{
  return a && i < a->size() ? saved_value_or((*a)[i], fallback) : fallback;
}

// A saved flag (written as a bool) of element i, or the fallback.
bool flag_or(const tdx_value_t::array_t* a, std::size_t i, bool fallback)
{
  return a && i < a->size() ? saved_flag_or((*a)[i], fallback) : fallback;
}

float real_or(const tdx_value_t::array_t* a, std::size_t i, float fallback)
{
  return a && i < a->size() ? saved_float_or(&(*a)[i], fallback) : fallback;
}

std::optional<condition_record_t> read_record(const tdx_value_t& root, std::string_view key)
{
  const tdx_value_t::array_t* a = array_of(root, key);
  if (!a) return std::nullopt;
  return condition_record_t{element_or(a, 0, 1), real_or(a, 1, 1.0f), element_or(a, 2, 0)};
}

void read_ints(const tdx_value_t& root, std::string_view key, const std::function<void(std::int32_t)>& take)
{
  if (const tdx_value_t::array_t* a = array_of(root, key))
    for (const tdx_value_t& v : *a)
      if (const std::int32_t n = saved_value_or(v, 0); n != 0) take(n);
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

}  // namespace

bool system_t::write_backup(tdx_writer_t& root)
{
  put_array(root, "turn", [&](tdx_writer_t& a) {
    tdx_writer_put_uint(a, turn.e0);
    tdx_writer_put_uint(a, turn.e1);
    tdx_writer_put_bool(a, turn.e2);
    tdx_writer_put_bool(a, turn.e3);
    for (std::uint32_t e : {turn.e4, turn.e5, turn.e6, turn.e7}) tdx_writer_put_uint(a, e);
  });
  put_array(root, "general", [&](tdx_writer_t& a) {
    tdx_writer_put_uint(a, std::uint32_t(entry_cell));
    tdx_writer_put_int(a, win_event);
    tdx_writer_put_int(a, general_c);
    tdx_writer_put_int(a, mutant_reservation);
    tdx_writer_put_uint(a, std::uint32_t(conditions.word2));
    tdx_writer_put_bool(a, zako_reserved);
    tdx_writer_put_bool(a, general_flag_b);
    tdx_writer_put_int(a, conditions.level);
    tdx_writer_put_bool(a, conditions.flag);
    tdx_writer_put_uint(a, std::uint32_t(conditions.word3));
    tdx_writer_put_int(a, conditions.value);
    tdx_writer_put_uint(a, floor_condition);
  });
  if (!conditions.extra.empty()) {
    put_array(root, "gacnd", [&](tdx_writer_t& a) {
      tdx_writer_t keys = tdx_writer_child_array(a);
      for (const auto& e : conditions.extra) tdx_writer_put_int(keys, e.first);
      tdx_writer_end(keys);
      tdx_writer_t values = tdx_writer_child_array(a);
      for (const auto& e : conditions.extra) tdx_writer_put_uint(values, e.second);
      tdx_writer_end(values);
    });
  }
  if (conditions.alert) put_record(root, "alert", *conditions.alert);
  if (conditions.anacoustic) put_record(root, "anacoustic", *conditions.anacoustic);
  if (conditions.loss) put_array(root, "loss", [&](tdx_writer_t& a) { tdx_writer_put_int(a, *conditions.loss); });
  if (hi_list)
    put_array(root, "hi", [&](tdx_writer_t& a) {
      for (std::int32_t id : *hi_list) tdx_writer_put_int(a, id);
    });
  static const std::vector<std::uint8_t> no_floor;
  const std::vector<std::uint8_t>& chunk = floor_holder.floor ? floor_holder.floor->backup_chunk() : no_floor;
  put_bytes(root, "radar", chunk.data(), chunk.size());
  const data::section_bytes_t& result = data::result_section_bytes();
  put_bytes(root, "result", result.data(), result.size());
  for (const auto& [key, set] : {std::pair{"lyki", &lyki}, std::pair{"lyriki", &lyriki}})
    if (!set->empty())
      put_array(root, key, [set = set](tdx_writer_t& a) {
        for (std::int32_t id : *set) tdx_writer_put_int(a, id);
      });
  if (conditions.dkfh)
    put_array(root, "dkfh", [&](tdx_writer_t& a) {
      put_real(a, conditions.dkfh->first);
      put_real(a, conditions.dkfh->second);
    });
  if (conditions.stw) put_array(root, "stw", [&](tdx_writer_t& a) { tdx_writer_put_int(a, *conditions.stw); });
  std::uint8_t seed_bytes[16];
  for (std::size_t i = 0; i < 16; ++i) seed_bytes[i] = std::uint8_t(seeds[i / 4] >> (8 * (i % 4)));
  put_bytes(root, "seeds", seed_bytes, sizeof seed_bytes);
  put_u64(root, "reloc", reloc.value());
  put_u64(root, "rlocate", rlocate.value());
  put_u64(root, "ritem", ritem.value());
  put_u64(root, "rtrap", rtrap.value());
  put_u64(root, "rbomb", rbomb.value());
  if (enemy_races)
    put_array(root, "renemy", [&](tdx_writer_t& a) {
      tdx_writer_put_u64(a, enemy_races->stream.value());
      tdx_writer_put_u64(a, enemy_races->second_stream.value());
    });
  put_array(root, "racqs", [&](tdx_writer_t& a) {
    for (std::uint64_t v : racqs_values(*this)) tdx_writer_put_u64(a, v);
  });
  if (stratum) {
    root.key("stratum");
    tdx_writer_t g = tdx_writer_child_object(root);
    g.key("type");
    tdx_writer_put_int(g, stratum->type);
    g.key("ver");
    tdx_writer_put_int(g, stratum->ver);
    g.key("name");
    g.put_string(stratum->name.c_str(), std::int64_t(stratum->name.size()));
    if (stratum->type == 1) {
      g.key("rank");
      tdx_writer_put_int(g, stratum->rank);
    } else if (stratum->type == 2) {
      write_member_u16(g, "x", std::uint16_t(stratum->x));
      write_member_u16(g, "z", std::uint16_t(stratum->z));
    }
    tdx_writer_end(g);
  }
  tdx_writer_t markers = tdx_writer_begin_array();
  for (std::int32_t id : parts.stage->markers) tdx_writer_put_int(markers, id);
  std::vector<std::uint8_t> marker_bytes;
  markers.finish(marker_bytes);
  put_bytes(root, "marker", marker_bytes.data(), marker_bytes.size());
  put_array(root, "units", [&](tdx_writer_t& a) {
    for (const auto& [id, unit] : units) {
      tdx_writer_t g = tdx_writer_child_object(a);
      unit->save(g);
      tdx_writer_end(g);
    }
  });
  put_array(root, "lowers", [&](tdx_writer_t& a) {
    for (const auto& entry : lowers) {
      tdx_writer_t g = tdx_writer_child_object(a);
      entry.second->save(g);
      tdx_writer_end(g);
    }
  });
  return true;
}

void system_t::restore_backup(const tdx_value_t& root)
{
  stratum.reset();
  id_map_t saved_to_new, new_to_saved;

  const tdx_value_t::array_t* t = array_of(root, "turn");
  turn = {std::uint32_t(element_or(t, 0, 1)), std::uint32_t(element_or(t, 1, 1)), flag_or(t, 2, true),
          flag_or(t, 3, true),               std::uint32_t(element_or(t, 4, 0)), std::uint32_t(element_or(t, 5, 0)),
          std::uint32_t(element_or(t, 6, 0)), std::uint32_t(element_or(t, 7, 0))};
  first_turn = turn.e1 == 1;
  const tdx_value_t::array_t* g = array_of(root, "general");
  entry_cell = element_or(g, 0, -1);
  win_event = element_or(g, 1, 0);
  general_c = element_or(g, 2, 0);
  mutant_reservation = element_or(g, 3, 0);
  conditions.word2 = element_or(g, 4, 0);
  zako_reserved = element_or(g, 5, 0) != 0;
  general_flag_b = element_or(g, 6, 0) != 0;
  conditions.level = element_or(g, 7, 0);
  conditions.flag = element_or(g, 8, 0) != 0;
  conditions.word3 = element_or(g, 9, 0);
  conditions.value = element_or(g, 10, 0);
  floor_condition = std::uint32_t(element_or(g, 11, 0));
  data::set_integer_value(25, conditions.level != 0 ? 1 : 0);
  if (const tdx_value_t::array_t* gacnd = array_of(root, "gacnd"); gacnd && gacnd->size() >= 2) {
    const tdx_value_t::array_t* keys = (*gacnd)[0].array();
    const tdx_value_t::array_t* values = (*gacnd)[1].array();
    if (keys && values)
      for (std::size_t i = 0; i < std::min(keys->size(), values->size()); ++i)
        conditions.extra.emplace_back(saved_value_or((*keys)[i], 0), std::uint32_t(saved_value_or((*values)[i], 0)));
  }
  conditions.alert = read_record(root, "alert");
  conditions.anacoustic = read_record(root, "anacoustic");
  if (const tdx_value_t::array_t* loss = array_of(root, "loss")) conditions.loss = element_or(loss, 0, 1);
  if (const tdx_value_t::array_t* stw = array_of(root, "stw")) conditions.stw = element_or(stw, 0, 1);
  conditions.update_mask();
  if (array_of(root, "hi")) {
    auto list = std::make_unique<std::deque<std::int32_t>>();
    read_ints(root, "hi", [&](std::int32_t id) { list->push_back(id); });
    hi_list = list->empty() ? nullptr : std::move(list);
  }
  if (const tdx_value_t* result = root.find("result"); result && result->is_slice()) {
    const auto [begin, end] = result->binary_range();
    if (begin) data::assign_section_bytes(data::game_data_store().result, begin, end);
  }
  read_ints(root, "lyki", [&](std::int32_t id) { lyki.insert(id); });
  read_ints(root, "lyriki", [&](std::int32_t id) { lyriki.insert(id); });
  if (const tdx_value_t::array_t* d = array_of(root, "dkfh")) conditions.dkfh = {real_or(d, 0, 0.0f), real_or(d, 1, 0.0f)};
  if (const tdx_value_t* s = root.find("seeds"); s && s->is_slice()) {
    const auto [begin, end] = s->binary_range();
    if (begin && end - begin == 16 && std::any_of(begin, end, [](std::uint8_t b) { return b != 0; })) {
      for (std::size_t i = 0; i < 4; ++i)
        seeds[i] = std::uint32_t(begin[4 * i]) | std::uint32_t(begin[4 * i + 1]) << 8 |
                   std::uint32_t(begin[4 * i + 2]) << 16 | std::uint32_t(begin[4 * i + 3]) << 24;
    }
  }
  for (const auto& [key, stream] : {std::pair{"reloc", &reloc}, std::pair{"rlocate", &rlocate},
                                    std::pair{"ritem", &ritem}, std::pair{"rtrap", &rtrap}, std::pair{"rbomb", &rbomb}}) {
    std::uint64_t v = stream->value();
    if (saved_u64(root.find(key), v)) stream->set(v);
  }
  if (const tdx_value_t::array_t* r = array_of(root, "renemy")) {
    race_distributer_t& races = enemy_races ? *enemy_races : race_distributer();
    std::uint64_t v = 0;
    if (r->size() > 0 && saved_u64(&(*r)[0], v)) races.stream.set(v);
    if (r->size() > 1 && saved_u64(&(*r)[1], v)) races.second_stream.set(v);
  }
  if (const tdx_value_t::array_t* r = array_of(root, "racqs"))
    for (std::size_t i = 0; i < std::min<std::size_t>(r->size(), 4); ++i) {
      std::uint64_t v = 0;
      if (saved_u64(&(*r)[i], v)) set_racqs_value(*this, i, v);
    }

  refill_floor_state();
  initial_population_pending = (floor_state.word & 0x20000000u) == 0;
  reset_floor_optionals();

  if (const tdx_value_t* s = root.find("stratum"); s && s->is_object()) {
    const std::int32_t type = saved_member_or(*s, "type", 0);
    const std::int32_t ver = saved_member_or(*s, "ver", 0);
    const std::string name = saved_string_or(s->find("name"), {});
    if (type == 1) {
      static constexpr std::int32_t mode_of_kind[6] = {0, 2, 0, 1, 2, 0};
      const std::uint32_t kind = floor_state.kind();
      load_raw_stratum(kind < 6 ? mode_of_kind[kind] : 0, saved_member_or(*s, "rank", 0), name, ver, true);
    } else if (type == 2) {
      load_fixed_stratum(std::int16_t(saved_member_u16_or(*s, "x", 0)), std::int16_t(saved_member_u16_or(*s, "z", 0)),
                         name, ver, true);
    }
  }

  std::vector<std::int32_t> saved_markers;
  if (const tdx_value_t* m = root.find("marker"); m && m->is_slice()) {
    const auto [begin, end] = m->binary_range();
    if (begin) {
      tdx_cursor cursor = begin;
      const tdx_value_t doc = tdx_parse(cursor, end, false);
      if (const tdx_value_t::array_t* ids = doc.array())
        for (const tdx_value_t& v : *ids) saved_markers.push_back(saved_value_or(v, 0));
    }
  }
  if (const tdx_value_t* r = root.find("radar"); r && r->is_slice() && floor_holder.floor) {
    const auto [begin, end] = r->binary_range();
    if (begin) floor_holder.floor->read_chunk(begin, std::size_t(end - begin));
  }

  std::vector<std::shared_ptr<unit_t>> valets;
  // A floor holds no more units than it has cells; the rest would only
  // stall every turn.
  const std::int64_t cells = std::int64_t{stratum::current_floor_width()} * stratum::current_floor_height();
  std::int64_t beyond = 0;
  restore_each_object(root.find("units"), [&](const tdx_value_t& group) {
    if (std::int64_t(units.size()) >= cells) return void(++beyond);
    const info::unitinf_t* record = data::find_unitinf(saved_member_or(group, "race", 0));
    if (!record) return;
    std::shared_ptr<unit_t> unit = restore_unit_from_group(group, id_counter, *record);
    if (!unit) return;
    const std::int32_t saved_id = saved_member_or(group, "unit", 0);
    if (!on_floor(unit->cell)) return log_skipped("unit", saved_id);
    saved_to_new[saved_id] = unit->id;
    new_to_saved[unit->id] = saved_id;
    if (unit->is_player()) player = unit;
    if (unit->is_bogey()) bogey = unit;
    if (unit->is_valet()) valets.push_back(unit);
    units[unit->id] = unit;
  });
  if (beyond > 0)
    LOG::logstream_instance() << u"battle backup: " << beyond << u" units beyond the floor's " << cells
                              << u" cells are left out" << LOG::endl;
  std::stable_sort(valets.begin(), valets.end(), [](const auto& a, const auto& b) { return a->key < b->key; });
  {
    // Only a key already taken moves a valet: on an empty chain the first
    // valet keeps its saved key, so that a saved party comes back as it was.
    unit_chain_t::guard_t guard(chain);
    std::optional<chain_key_t> previous;
    if (!chain.chain.empty()) previous = chain.chain.rbegin()->first;
    for (const std::shared_ptr<unit_t>& valet : valets) {
      if (previous && !(*previous < valet->key)) valet->key = {previous->order + 1, previous->flag};
      register_unit(valet);
      previous = valet->key;
    }
  }
  restore_each_object(root.find("lowers"), [&](const tdx_value_t& group) {
    const info::unitinf_t* record = data::find_unitinf(saved_member_or(group, "race", 0));
    if (!record) return;
    std::shared_ptr<lower_t> lower = restore_lower(this, id_counter, *record, group);
    const std::int32_t saved_id = saved_member_or(group, "unit", 0);
    if (!on_floor(lower->cell)) return log_skipped("floor object", saved_id);
    saved_to_new[saved_id] = lower->id;
    new_to_saved[lower->id] = saved_id;
    append_lower(std::int32_t(grid_no_of(lower->cell)), lower);
  });
  for (const auto& [id, unit] : units) unit->relink(saved_to_new, new_to_saved);
  for (const auto& entry : lowers) entry.second->relink(saved_to_new, new_to_saved);

  for (std::int32_t saved : saved_markers)
    if (const auto it = saved_to_new.find(saved); it != saved_to_new.end()) parts.stage->markers.insert(it->second);
  if (hi_list)
    for (std::int32_t& id : *hi_list) {
      const auto it = saved_to_new.find(id);
      id = it == saved_to_new.end() ? 0 : it->second;
    }
  // The races of a saved list are filled again for the floor (only its
  // streams are saved). A battle saved without the list gets none here: the
  // first enemy placed makes it from the seeds, as it would have before the
  // save, and the population stays pending until then.
  if (initial_population_pending && enemy_races) {
    initial_population_pending = false;
    preload_race_puppets(race_distributer());
  }
  for (const auto& [id, unit] : units) {
    show_unit(*unit);
    // A hidden npc's actor fades in over half a second; one marked in its
    // second flag byte (boss, mutant and the like) is shown at once.
    if (!unit->is_player() && !unit->is_visible()) parts.stage->fade_in(id, unit->flags[1] != 0 ? 0.0 : 0.5);
    if (unit->leader()) parts.stage->camera_on(unit->cell.x, unit->cell.y);
    if (unit->boss_mark()) flagged_units.push_back(unit);
  }
  parts.stage->rejoin_holds();
  if (const std::shared_ptr<unit_t> leader = player_unit(); leader && leader->has_passive(passive_bogey_partner)) {
    const std::int32_t race = leader->record ? leader->record->id : 0;
    if (race == 10 || race == 20) make_bogey(race == 10 ? 20 : 10);
  }
  for (const auto& entry : lowers) show_lower(*entry.second);
  if (const tdx_value_t::array_t* stw = array_of(root, "stw"); stw && !stw->empty()) parts.stage->stop_the_world();
  const std::shared_ptr<unit_t> player_now = player_unit();
  if (player_now) {
    player_panels()->set_up(*this, *player_now);
    parts.cockpit->status_values(data::status_section_get().mp);
  }
  if (show_party_status_flag) {
    show_party_status_flag = false;
    mp_raised = false;
    if (player_now) show_party_status(*player_now);
    if (conditions.loss) parts.cockpit->loss_banner(1, 1);
    if (conditions.dkfh) parts.cockpit->dark(1, std::max(conditions.dkfh->first, conditions.dkfh->second));
  }
  stage_turn = std::int32_t(turn.e4);
  stage.last_elapsed = 0;
  advance_floor_stage(true);
  on_initialized_floor();
}

}  // namespace tobiro::battle
