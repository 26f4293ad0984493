/*
 * Looks up records in the loaded static tables and derives game facts from them, such as capture
 * results, item categories, difficulty, boss floors, shop goods, skill lists and display names.
 * Where a function has a form taking spans, that form holds the rule and the shorter one supplies
 * the loaded table. Many results are pointers or references into the tables, so they last only as
 * long as the records. A miss gives null, 0, an empty result, a default record or a hexadecimal
 * text, depending on the function.
 */
#include "game_data/record_queries.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game_data/static_tables.h"
#include "game_data/text/bt_text.h"

namespace tobiro::data {

namespace {

template <class Table, class Key>
auto* find_in(Table& table, Key key)
{
  using record = typename Table::record_type;
  return static_cast<const record*>(find_by_key(table.records(), key));
}

// id / 10 * 10 + 3: the member ending in 3 of an id's group (0 stays 0).
std::int32_t group_leader_of(std::int32_t id) { return id == 0 ? 0 : id / 10 * 10 + 3; }

}  // namespace

const info::unitinf_t* find_unitinf(std::int32_t id) { return find_in(unit_table(), id); }
const info::captureinf_t* find_captureinf(std::int32_t id) { return find_in(capture_table(), id); }
const info::growinf_t* find_growinf(std::int32_t id) { return find_in(grow_table(), id); }
const info::conditioninf_t* find_conditioninf(std::int32_t id) { return find_in(condition_table(), id); }
const info::floorinf_t* find_floorinf(std::int32_t id) { return find_in(floor_table(), id); }
const info::masterinf_t* find_masterinf(std::int32_t id) { return find_in(master_table(), id); }
const info::skillinf_t* find_skillinf(std::int32_t id) { return find_in(skill_table(), id); }
const info::deviltryinf_t* find_deviltryinf(std::int32_t id) { return find_in(deviltry_table(), id); }

std::span<const info::skillinf_t> skill_records_of(std::int32_t id)
{
  return equal_range_by_key(skill_table().records(), id);
}
std::span<const info::passiveinf_t> passive_records_of(std::int32_t id)
{
  return equal_range_by_key(passive_table().records(), id);
}
std::span<const info::removerinf_t> remover_records_of(std::int32_t id)
{
  return equal_range_by_key(remover_table().records(), id);
}

std::int32_t race_number_of(std::int32_t id)
{
  // The table is keyed by the id combined with a roster tag, so the plain id would not find the
  // record.
  const auto key = info::racenoinf_t::make_key(static_cast<std::uint32_t>(id), info::raceno_roster_tag);
  const info::racenoinf_t* r = find_by_key(raceno_table().records(), key);
  return r ? r->number : 0;
}

// Returns a copy, because a spoofer's capture record may need another result id and the table
// itself must stay as loaded. An id without a unit record is still tried directly in the capture
// table.
std::optional<info::captureinf_t> capture_for_unit(std::span<const info::unitinf_t> units,
                                                   std::span<const info::captureinf_t> captures, std::int32_t id)
{
  const auto copy = [](const info::captureinf_t* c) {
    return c ? std::optional<info::captureinf_t>(*c) : std::nullopt;
  };
  const info::unitinf_t* u = find_by_key(units, id);
  if (!u) return copy(find_by_key(captures, id));
  const info::captureinf_t* c = find_by_key(captures, u->id);
  if (!c || !info::is_spoofer(*u)) return copy(c);
  const std::int32_t g = group_leader_of(u->id);
  // Only a spoofer that leads its group goes on: 1203 maps to itself and passes, while 1204 maps
  // to 1203 and gets its record as stored.
  if (u->id != 0 && g != u->id) return copy(c);
  // The result is moved to its own group's leader, so 1217 becomes 1213, but only if that leader
  // exists and is a spoofer too.
  const info::unitinf_t* u2 = find_by_key(units, group_leader_of(c->result_id));
  if (!u2 || !info::is_spoofer(*u2)) return copy(c);
  info::captureinf_t regrouped = *c;
  regrouped.id = g;
  regrouped.result_id = u2->id;
  return regrouped;
}

std::optional<info::captureinf_t> capture_for_unit(std::int32_t id)
{
  std::span<const info::unitinf_t> units = unit_table().records();
  std::span<const info::captureinf_t> captures = capture_table().records();
  return capture_for_unit(units, captures, id);
}

const info::unitinf_t* mutant_form_of(std::int32_t race)
{
  const info::unitinf_t* record = find_unitinf(race);
  if (!record || !(record->flags73 & 2)) return nullptr;
  // The first split passive whose target is a known unit wins; one naming a missing unit is passed
  // over.
  for (const info::passiveinf_t& p : passive_records_of(race))
    if (p.kind == info::passive_split)
      if (const info::unitinf_t* form = find_unitinf(p.target1)) return form;
  return nullptr;
}

std::int32_t item_category(const info::unitinf_t& unit)
{
  // The type is tested before the race, so a unit of type 6 is category 6 whatever its race.
  switch (unit.type) {
    case 6:
      return 6;
    case 8:
      return 7;
    case 9:
      return 8;
    case 7:
      // The lowest of the five set bits decides: 0x0C has bits 2 and 3 and gives category 3. With
      // none set the race decides below.
      for (std::int32_t bit = 0; bit < 5; ++bit)
        if (static_cast<std::uint8_t>(unit.kind_bits) & (1u << bit)) return bit + 1;
      break;
    default:
      break;
  }
  const std::int32_t race = unit.race_id;
  if (race >= info::kRaceFirstBasic && race <= info::kRaceLastBasic) return race - info::kRaceFirstBasic + 1;
  if (race == info::kRace30) return 7;
  if (race == info::kRace40 || race == info::kRace80 || race == info::kRace81) return 8;
  if (race == info::kRace50) return 6;
  if (race >= info::kRace60 && race <= info::kRace63) return race - info::kRace60 + 9;
  return 13;
}

const info::difficultyinf_t& default_difficultyinf()
{
  // Built once and kept for the life of the process, so references to it stay valid.
  static const info::difficultyinf_t record = [] {
    info::difficultyinf_t r{};
    for (float& f : r.factors) f = 1.0f;
    return r;
  }();
  return record;
}

const info::difficultyinf_t& find_difficultyinf(std::span<const info::difficultyinf_t> records, std::int32_t level)
{
  // An empty table gives the built-in record whatever the level: callers keep
  // and read the record for a whole battle.
  if (records.empty()) return default_difficultyinf();
  // Records must ascend by level. Between two records both signs step toward zero: with -10, -5,
  // 0, 5 and 10, level -7 takes -5 and level 7 takes 5.
  const auto by_id = [](const info::difficultyinf_t& r, std::int32_t k) { return r.level < k; };
  if (level < 0) {
    auto it = std::lower_bound(records.begin(), records.end(), level, by_id);
    return it != records.end() ? *it : records.front();
  }
  // Level 0 takes an exact match only; without one it gets the neutral built-in record, not a
  // neighbour.
  if (level == 0) {
    const info::difficultyinf_t* r = find_by_key(records, 0);
    return r ? *r : default_difficultyinf();
  }
  auto it = std::upper_bound(records.begin(), records.end(), level,
                             [](std::int32_t k, const info::difficultyinf_t& r) { return k < r.level; });
  return it == records.begin() ? records.back() : *(it - 1);
}

const info::difficultyinf_t& find_difficultyinf(std::int32_t level)
{
  return find_difficultyinf(difficulty_table().records(), level);
}

std::int16_t difficulty_step_value(const info::difficultyinf_t& record, std::int32_t table, std::int32_t key,
                                   std::int16_t def)
{
  const info::difficulty_step_t* steps = table == 2 ? record.steps2 : record.steps1;
  // Steps are upper bounds, and the first one that reaches the key wins. With thresholds 10 and
  // 20, key 10 takes the first value, 11 the second and 21 the default. A threshold of 0 ends the
  // list before six.
  for (std::size_t i = 0; i < 6; ++i) {
    if (steps[i].threshold == 0) break;
    if (steps[i].threshold >= key) return steps[i].value;
  }
  return def;
}

const info::floorinf_t* find_floorinf_by_id_or_serial(std::span<const info::floorinf_t> floors, std::int32_t id)
{
  // Ids in the serial range are compared with the floors' serials and give the first floor of that
  // serial. They never fall back to the key lookup.
  if (id >= info::floor_serial_first && id <= info::floor_serial_last) {
    for (const auto& f : floors)
      if (f.serial == id) return &f;
    return nullptr;
  }
  return find_by_key(floors, id);
}

const info::floorinf_t* find_floorinf_by_id_or_serial(std::int32_t id)
{
  return find_floorinf_by_id_or_serial(floor_table().records(), id);
}

std::int32_t find_boss_floor(std::span<const info::floorinf_t> floors, std::int32_t id)
{
  const info::floorinf_t* start = find_floorinf_by_id_or_serial(floors, id);
  if (!start) return 0;
  // The walk only goes forward and stops at the first other serial, so floors of one serial must
  // stand together. Starting from a floor id, a boss earlier in the run is not found; starting
  // from a serial, the whole run is seen.
  for (auto it = floors.begin() + (start - floors.data()); it != floors.end(); ++it) {
    if (it->serial != start->serial) break;
    if (it->role == info::floor_role_boss) return it->id;
  }
  return 0;
}

std::int32_t find_boss_floor(std::int32_t id) { return find_boss_floor(floor_table().records(), id); }

std::vector<const info::unitinf_t*> shop_goods_list(std::span<const std::int32_t> ids, std::int32_t variant)
{
  std::vector<const info::unitinf_t*> out;
  const auto add = [&](std::int32_t id) {
    if (const info::unitinf_t* u = find_unitinf(id)) out.push_back(u);
  };
  for (const std::int32_t id : ids) {
    // Must come before the top-byte test, which a negative id would pass as a unit id.
    if (id < 0) continue;
    // A non-zero top byte marks a unit id, so 0x01000005 is added as it is. A smaller id such as 5
    // names a shop or exchange list, whose goods are added instead.
    if ((static_cast<std::uint32_t>(id) >> 24) != 0) {
      add(id);
      continue;
    }
    auto& table = variant == 0 ? shop_table() : exchange_table();
    const std::span<const info::shopinf_t> records = equal_range_by_key(table.records(), id);
    for (const info::shopinf_t& r : records)
      for (const std::int32_t g : r.goods)
        if (g != 0) add(g);
  }
  // Goods of equal order keep the sequence in which the ids brought them in, and repeated goods
  // stay repeated.
  std::stable_sort(out.begin(), out.end(),
                   [](const info::unitinf_t* a, const info::unitinf_t* b) { return a->order < b->order; });
  return out;
}

std::vector<skill_reference_t> masterinf_skills_in_range(const info::masterinf_t* master, std::int32_t level,
                                                         std::int32_t rank)
{
  std::vector<skill_reference_t> out;
  if (!master) return out;
  for (const auto& e : master->entries) {
    if (e.skill_id == 0) continue;
    // The upper level is excluded: an entry from 5 to 10 holds for levels 5 to 9.
    const bool in_window = e.low_level <= level && level < e.high_level;
    // When the low level is the open mark, the high level serves as a rank threshold: with 3
    // there, the skill is listed from rank 3 up.
    const std::int32_t bound = e.low_level == info::skill_level_open ? e.high_level : info::skill_level_open;
    if (in_window || bound <= rank) out.push_back({&e, 0, 1});
  }
  return out;
}

std::vector<skill_reference_t> masterinf_skills_in_range(std::int32_t master_id, std::int32_t level, std::int32_t rank)
{
  if (master_id == 0) return {};
  return masterinf_skills_in_range(find_masterinf(master_id), level, rank);
}

bool skill_entry_order_less(const skill_reference_t& a, const skill_reference_t& b)
{
  const auto key = [](const skill_reference_t& r) {
    // A reference without an entry or with an unknown skill gets the largest key and so sorts
    // last.
    const info::skillinf_t* s = r.entry ? find_skillinf(r.entry->skill_id) : nullptr;
    return s ? s->order : std::numeric_limits<std::int32_t>::max();
  };
  return key(a) < key(b);
}

namespace {

// (rank step) / (position step) in double with unsigned positions, as a
// float nudged up to the next representable value.
float rank_slope(std::int32_t rank, std::int32_t prev_rank, std::uint32_t pos, std::uint32_t prev_pos)
{
  const double num = static_cast<double>(rank) - static_cast<double>(prev_rank);
  const double den = static_cast<double>(static_cast<std::uint32_t>(pos - prev_pos));
  double q;
  if (den != 0.0) {
    q = num / den;
  } else {
    // Equal positions would divide by zero, so the signed infinity or NaN is chosen by hand.
    q = num > 0   ? std::numeric_limits<double>::infinity()
        : num < 0 ? -std::numeric_limits<double>::infinity()
                  : std::numeric_limits<double>::quiet_NaN();
  }
  const float f = static_cast<float>(q);
  // Infinities must leave before the nudge, which would turn minus infinity into the lowest finite
  // float.
  if (std::isnan(f) || std::isinf(f)) return f;
  // Rounding to float can fall below the quotient; one step up puts the result above it, so 3 / 4
  // gives the float just over 0.75.
  return std::nextafter(f, std::numeric_limits<float>::infinity());
}

}  // namespace

// Lists the skills open at a level and how steeply their ranks climb with list position. One walk
// collects references and the last position of each rank; the slopes, the sort and the special
// skills follow from that.
deviltry_list_t deviltry_skill_list(std::int32_t level)
{
  deviltry_list_t out;
  std::vector<skill_reference_t> special;
  std::map<std::int32_t, std::uint32_t> rank_positions;
  std::uint32_t position = 0;
  std::span<info::deviltryinf_t> records = deviltry_table().records();
  for (info::deviltryinf_t& d : records) {
    if (d.required_level > level) continue;
    const info::skillinf_t* skill = find_skillinf(d.skill_id);
    if (!skill) continue;
    // A non-zero marker means the record's entry is not filled yet. It is built inside the table,
    // once, because the returned references point at it and outlive this call.
    if (d.marker != 0) {
      d.entry = {d.skill_id, 0, info::skill_level_open, 1.0f};
      d.marker = 0;
    }
    const skill_reference_t ref{&d.entry, 0, 1};
    // Flagged skills take no position and do not count toward the top rank or the slopes.
    if (skill->flags80 & 0x20) {
      special.push_back(ref);
      continue;
    }
    out.skills.push_back(ref);
    out.max_rank = std::max<std::int32_t>(out.max_rank, skill->rank);
    // Positions rise by at least one but jump to the record's minimum: least positions 0, 5 and 0
    // give 1, 5 and 6.
    position = std::max<std::uint32_t>(d.least_position, position + 1);
    auto [it, added] = rank_positions.try_emplace(skill->rank, position);
    if (!added) it->second = std::max(it->second, position);
  }
  std::int32_t prev_rank = 0;
  std::uint32_t prev_pos = 0;
  // The map runs by ascending rank, so each slope spans from the rank before it, the first from
  // rank 0 at position 0. Rank 1 at position 4 and rank 3 at 8 give about 0.25 and 0.5.
  for (const auto& [rank, pos] : rank_positions) {
    out.rank_slopes[rank] = rank_slope(rank, prev_rank, pos, prev_pos);
    prev_rank = rank;
    prev_pos = pos;
  }
  // Equal file positions keep the walk order.
  std::stable_sort(out.skills.begin(), out.skills.end(), skill_entry_order_less);
  // Appended after the sort, so the special skills stay at the end in table order.
  out.skills.insert(out.skills.end(), special.begin(), special.end());
  return out;
}

void drop_superseded_skills(std::span<const info::removerinf_t> removers, std::vector<skill_reference_t>& skills)
{
  // Searches the full list, not the kept part. If B replaces A and C replaces B, a list with all
  // three keeps only C, whatever their order. That is why skills is replaced only after the loop.
  const auto holds = [&](std::int32_t id) {
    return std::any_of(skills.begin(), skills.end(),
                       [id](const skill_reference_t& r) { return r.entry && r.entry->skill_id == id; });
  };
  std::vector<skill_reference_t> kept;
  kept.reserve(skills.size());
  for (const skill_reference_t& r : skills) {
    bool superseded = false;
    if (r.entry) {
      for (const info::removerinf_t& rm : equal_range_by_key(removers, r.entry->skill_id))
        superseded = superseded || holds(rm.superseding_id);
    }
    if (!superseded) kept.push_back(r);
  }
  skills = std::move(kept);
}

void drop_superseded_skills(std::vector<skill_reference_t>& skills)
{
  drop_superseded_skills(remover_table().records(), skills);
}

bool effect_is_hostile(const info::skillinf_t& skill)
{
  switch (skill.effect_kind) {
    case 2:
    case 9:
    case 11:
    case 18:
    case 34:
      return true;
    // This kind depends on the condition it names; an unknown condition counts as not hostile.
    case 4: {
      const info::conditioninf_t* c = find_conditioninf(skill.first_param);
      return c && (c->flags2 & 0x01);
    }
    case 8:
      // One negative value among the three is enough.
      return skill.first_param < 0 || skill.int_params[0] < 0 || skill.int_params[1] < 0;
    default:
      return false;
  }
}

bool skill_target_filter(std::int32_t filter, std::uint8_t a, std::uint8_t b)
{
  const std::uint32_t m = static_cast<std::uint32_t>(filter) & 0xFFu;
  // With no bit selected everything passes; filter 0x01 alone would otherwise find no match and
  // refuse everything.
  if ((m & 0x7Eu) == 0) return true;
  bool any = false;
  if (m & 0x02u) any |= (a & 0x01) != 0;
  if (m & 0x04u) any |= (a & 0x02) != 0;
  if (m & 0x08u) any |= (b & 0x01) != 0;
  if (m & 0x10u) any |= (b & 0x02) != 0;
  if (m & 0x20u) any |= (b & 0x04) != 0 || (a & 0x04) != 0 || (a & 0x08) != 0;
  // Bit 0x01 sets the sense of the test. Filter 0x03 passes when a has bit 0x01, and filter 0x02
  // passes when it has not.
  return (m & 0x01u) ? any : !any;
}

std::int32_t state_byte_class(std::uint8_t, std::uint8_t b)
{
  // Bit 0x02 outranks the others: 0x03 gives 2, 0x01 gives 1.
  if (b & 0x02) return 2;
  return b != 0 ? 1 : 0;
}

std::u16string hex_id_text(std::int32_t id)
{
  static constexpr char16_t digits[] = u"0123456789abcdef";
  std::u16string text = u"0x";
  const auto v = static_cast<std::uint32_t>(id);
  // Runs from the top four bits down and keeps leading zeros, so 26 becomes 0x0000001a and -1
  // becomes 0xffffffff.
  for (int shift = 28; shift >= 0; shift -= 4) text.push_back(digits[(v >> shift) & 0xFu]);
  return text;
}

std::u16string id_display_name(std::int32_t id)
{
  const std::uint32_t cls = static_cast<std::uint32_t>(id) >> 24;
  // For these three classes the text key is the id without its top byte: 0x26000012 looks up 0x12.
  // Other ids are looked up whole.
  const std::uint32_t key = (cls == 0x26 || cls == 0x29 || cls == 0x2A) ? static_cast<std::uint32_t>(id) & 0xFFFFFFu
                                                                        : static_cast<std::uint32_t>(id);
  if (const battle::bt_text_entry_t* e = battle::bt_text_find(1, key))
    return std::u16string(battle::bt_text_entry_t::wide(e).view());
  return hex_id_text(id);
}

std::u16string slot_state_display_name(std::int32_t value)
{
  struct text_ref {
    std::uint32_t id, element;
  };
  text_ref ref{};
  // Values 20 apart share a text entry and differ in the element read: 3 and 23 both use entry
  // 267, with elements 5 and 10. Four values have fixed labels and need no text table.
  switch (value) {
    case -1:
      return u"seal";
    case 0:
      return u"none";
    case 2:
      return u"weapon_not_use";
    case 22:
      return u"protect_not_use";
    case 1:
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
      ref = {static_cast<std::uint32_t>(264 + value), 5};
      break;
    case 19:
      ref = {266, 5};
      break;
    case 21:
      ref = {265, 10};
      break;
    case 23:
    case 24:
    case 25:
    case 26:
    case 27:
    case 28:
    case 29:
      ref = {static_cast<std::uint32_t>(244 + value), 10};
      break;
    case 39:
      ref = {266, 10};
      break;
    case 41:
      ref = {277, 0};
      break;
    default:
      return hex_id_text(value);
  }
  // A text that is not loaded shows as the value in hexadecimal, like an unknown value.
  if (const battle::bt_text_entry_t* e = battle::bt_text_find_at(0, ref.id, ref.element))
    return std::u16string(battle::bt_text_entry_t::wide(e).view());
  return hex_id_text(value);
}

}  // namespace tobiro::data
