#include "battle/logic/range_table.h"

#include <algorithm>
#include <climits>
#include <functional>
#include <optional>
#include <set>
#include <tuple>

#include "foundation/decimal_text.h"
#include "foundation/file_layer.h"
#include "foundation/log.h"
#include "game_data/records/skill_records.h"
#include "game_data/store/game_data_store.h"
#include "tlib/data_path.h"
#include "tlib/tdx_value.h"

namespace tobiro::battle::logic {

namespace {

struct holder_t {
  range_table_t table;
  std::set<std::int32_t, std::greater<>> levels;  // every stored level from 1 up, largest first
};

std::unique_ptr<holder_t>& holder()
{
  static std::unique_ptr<holder_t> h;
  return h;
}

std::int32_t read_int(const tdx_value_t* v, std::int32_t def) { return v ? tdx_get_int(*v, def) : def; }

std::uint32_t read_uint(const tdx_value_t* v)
{
  if (!v || !v->is_slice()) return 0;
  const auto r = tdx_read_uint32(v->tag(), v->buffer_end(), v->string_table());
  return r.valid ? r.value : 0;
}

// Pairs in file order; an odd trailing number is dropped and a coordinate
// that is not a number reads as INT_MIN, which the layout later drops.
offset_list_t read_offsets(const tdx_value_t& v)
{
  offset_list_t out;
  const auto* elements = v.array();
  if (!elements) return out;
  const auto coordinate = [](const tdx_value_t& e) {
    if (!e.is_slice()) return INT_MIN;
    const auto r = tdx_read_int32(e.tag(), e.buffer_end(), e.string_table());
    return r.valid ? r.value : INT_MIN;
  };
  out.reserve(elements->size() / 2);
  for (std::size_t i = 0; i + 1 < elements->size(); i += 2)
    out.push_back({coordinate((*elements)[i]), coordinate((*elements)[i + 1])});
  return out;
}

rangeinf_t plain_entry(std::int32_t id, std::int32_t level, const tdx_value_t::array_t& elements)
{
  rangeinf_t entry;
  entry.id = id;
  entry.level = level;
  entry.offsets = std::make_shared<rangeinf_t::offsets_t>();
  if (elements.empty()) return entry;
  entry.option = read_uint(&elements[0]);
  if (elements.size() >= 3) {
    entry.offsets->per_facing = std::make_unique<std::array<offset_list_t, 8>>();
    (*entry.offsets->per_facing)[0] = read_offsets(elements[1]);
    (*entry.offsets->per_facing)[1] = read_offsets(elements[2]);
  } else if (elements.size() == 2) {
    entry.offsets->plain[0] = read_offsets(elements[1]);
    entry.offsets->plain[1] = entry.offsets->plain[0];
  }
  return entry;
}

struct composite_t {
  std::int32_t id;
  std::int32_t level;
  std::uint32_t option;
};

struct resolved_t {
  std::shared_ptr<rangeinf_t::offsets_t> offsets;
  std::uint32_t option = 0;
};

// Each pass takes every composite whose target is in the table by now, so
// that a composite of a composite resolves a pass later; what is left when a
// pass takes nothing has no target or is part of a cycle.
std::size_t resolve_composites(range_table_t& table, std::map<std::uint64_t, composite_t>& composites)
{
  // Keyed by target, option low byte and the composite's own level: the
  // per-facing lists derived inside an offsets object depend on the level
  // of the entry that asks, so entries of different levels never share.
  std::map<std::tuple<std::uint64_t, std::uint8_t, std::int32_t>, resolved_t> cache;
  for (bool progress = true; progress && !composites.empty();) {
    progress = false;
    for (auto it = composites.begin(); it != composites.end();) {
      const composite_t& c = it->second;
      const std::int32_t level = static_cast<std::int32_t>(it->first >> 32);
      const auto low = static_cast<std::uint8_t>(c.option);
      resolved_t& r = cache[{range_key(c.id, c.level), low, level}];
      if (!r.offsets) {
        const auto target = table.find(range_key(c.id, c.level));
        if (target != table.end() && target->second.offsets) {
          const rangeinf_t& t = target->second;
          r.offsets = low == 0 && t.level == level ? t.offsets : offsets_filtered_copy(*t.offsets, c.option, t.level);
          r.option = t.option | (c.option & range_aim_at_unit);
        }
      }
      if (!r.offsets) {
        ++it;
        continue;
      }
      rangeinf_t& entry = table[it->first];
      entry.id = static_cast<std::int32_t>(it->first & 0xFFFFFFFFu);
      entry.level = level;
      entry.offsets = r.offsets;
      entry.line_offsets.reset();
      entry.option = (r.option & 0xFFFFFF02u) | (entry.option & 0xFDu);
      it = composites.erase(it);
      progress = true;
    }
  }
  return composites.size();
}

std::unique_ptr<holder_t> build_holder(const std::vector<std::uint8_t>& bytes)
{
  auto h = std::make_unique<holder_t>();
  tdx_cursor cursor = bytes.data();
  const tdx_value_t root = tdx_parse(cursor, bytes.data() + bytes.size(), false);
  const tdx_object_t* ranges = root.object();
  if (!ranges) return h;
  std::map<std::uint64_t, composite_t> composites;
  std::size_t skipped = 0;
  for (const tdx_member_t& range : *ranges) {
    const tdx_object_t* levels = range.value.object();
    if (!levels) {
      ++skipped;
      continue;
    }
    const auto id = decimal_text_to<std::int32_t>(range.key);
    for (const tdx_member_t& lv : *levels) {
      const auto level = decimal_text_to<std::int32_t>(lv.key);
      if (const auto* elements = lv.value.array()) {
        h->table[range_key(id, level)] = plain_entry(id, level, *elements);
      } else if (const tdx_object_t* c = lv.value.object()) {
        composites.insert_or_assign(
            range_key(id, level),
            composite_t{read_int(c->find("id"), 0), read_int(c->find("volume"), 1), read_uint(c->find("option"))});
      } else {
        ++skipped;
      }
    }
  }
  const std::size_t unresolved = resolve_composites(h->table, composites);
  for (const auto& [key, entry] : h->table)
    if (entry.level >= 1) h->levels.insert(entry.level);
  if (skipped != 0 || unresolved != 0)
    debug_log("btRange: %zu entries, %zu members skipped, %zu composites without a target", h->table.size(), skipped,
              unresolved);
  return h;
}

std::vector<std::uint8_t> read_document()
{
  std::size_t size = 0;
  const loaded_block block = read_data_file(tlib_data_path(u"btRange").c_str(), &size);
  if (!block) return {};
  return std::vector<std::uint8_t>(block.data(), block.data() + size);
}

// The entry of the id at the level or the nearest level below it.
rangeinf_t* stored_entry(holder_t& h, std::int32_t id, std::int32_t level)
{
  for (auto lv = h.levels.lower_bound(level); lv != h.levels.end(); ++lv) {
    const auto it = h.table.find(range_key(id, *lv));
    if (it != h.table.end()) return &it->second;
  }
  return nullptr;
}

// A bit-16 entry stands for its party size: id + (valets - 1), two valets
// taken for none. Each step to a larger id may meet another bit-16 entry.
rangeinf_t* scaled_by_valets(holder_t& h, rangeinf_t* entry, std::int32_t id, std::int32_t level)
{
  const std::size_t valets = data::int_set_section_get(data::game_data_store().avalet).size();
  if (valets == 1) return entry;
  const std::int64_t step = valets == 0 ? 1 : static_cast<std::int64_t>(valets) - 1;
  for (std::int64_t current = id; entry->option & range_valet_scaled;) {
    current += step;
    if (current > INT32_MAX) break;
    rangeinf_t* next = stored_entry(h, static_cast<std::int32_t>(current), level);
    if (!next) break;
    entry = next;
  }
  return entry;
}

// The largest id in [lo, hi] stored at some level from 1 to `level`.
std::optional<std::int32_t> largest_stored_id(const holder_t& h, std::int32_t lo, std::int32_t hi, std::int32_t level)
{
  std::optional<std::int32_t> best;
  // Keys order ids as unsigned, so a span across zero is two runs.
  std::vector<std::pair<std::int32_t, std::int32_t>> runs;
  if (lo < 0 && hi >= 0)
    runs = {{0, hi}, {lo, -1}};
  else
    runs = {{lo, hi}};
  for (auto lv = h.levels.lower_bound(level); lv != h.levels.end(); ++lv) {
    for (const auto& [a, b] : runs) {
      auto it = h.table.upper_bound(range_key(b, *lv));
      if (it == h.table.begin()) continue;
      --it;
      if (it->first < range_key(a, *lv)) continue;
      const auto id = static_cast<std::int32_t>(it->first & 0xFFFFFFFFu);
      if (!best || id > *best) best = id;
      break;
    }
  }
  return best;
}

// The holder, read on the first call.
holder_t& loaded_holder()
{
  std::unique_ptr<holder_t>& h = holder();
  if (!h) h = build_holder(read_document());
  return *h;
}

}  // namespace

range_table_t& load_bt_range() { return loaded_holder().table; }

void install_bt_range(const std::vector<std::uint8_t>& document) { holder() = build_holder(document); }

void release_bt_range() { holder().reset(); }

rangeinf_t* find_range(const range_query_t& query, std::int32_t level)
{
  holder_t& h = loaded_holder();
  rangeinf_t* entry = stored_entry(h, query.id, level);
  if (!entry) return nullptr;
  if (entry->option & range_valet_scaled) entry = scaled_by_valets(h, entry, query.id, level);
  if (!(entry->option & range_volume_scaled) || query.volume.empty()) return entry;
  std::int64_t sum = 0;
  for (const auto& [record, count] : query.volume) sum += std::int64_t{record->target1} * count;
  if (sum < 1 || query.id == INT32_MAX) return entry;
  const auto hi = static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{query.id} + sum, INT32_MAX));
  const std::optional<std::int32_t> wider = largest_stored_id(h, query.id + 1, hi, level);
  if (!wider) return entry;
  rangeinf_t* found = stored_entry(h, *wider, level);
  return scaled_by_valets(h, found, *wider, level);
}

std::shared_ptr<rangeinf_t::offsets_t> offsets_filtered_copy(const rangeinf_t::offsets_t& offsets, std::uint32_t option,
                                                             std::int32_t level)
{
  auto copy = std::make_shared<rangeinf_t::offsets_t>();
  const auto filtered = [&](const offset_list_t& list) {
    if (!(option & range_exclude_own_area)) return list;
    offset_list_t out;
    for (const range_offset_t& o : list)
      if (!(o.x >= 0 && o.x < level && o.y >= 0 && o.y < level)) out.push_back(o);
    return out;
  };
  if (offsets.per_facing) {
    copy->per_facing = std::make_unique<std::array<offset_list_t, 8>>();
    for (std::size_t f = 0; f < 8; ++f) (*copy->per_facing)[f] = filtered((*offsets.per_facing)[f]);
  }
  for (std::size_t v = 0; v < 2; ++v) copy->plain[v] = filtered(offsets.plain[v]);
  return copy;
}

}  // namespace tobiro::battle::logic
