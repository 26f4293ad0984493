/*
 * Orders and searches the floor generation records and turns field paths into lookup keys. Room
 * and field lookups are binary searches, so a span must first go through its own ordering step,
 * sort_roominf or normalize_fieldinf. Room lookups return pointers into the caller's span, while
 * find_fieldinf returns a copy and falls back to the default record.
 */
#include "dungeon/room_records.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "dungeon/floor_random.h"
#include "foundation/data_name.h"

namespace tobiro::stratum {
namespace {

constexpr std::uint32_t variant_limit = 1000;
constexpr std::uint32_t colon_terrain = 0x2DFFFFFFu;

// A name that fills all sixteen bytes has no terminator, so the field size bounds the length.
std::string_view name_of(const fieldinf_t& r) { return {r.name, strnlen(r.name, sizeof r.name)}; }

}  // namespace

void sort_roominf(std::span<roominf_t> records)
{
  // Stability matters because pick_roominf draws a position within a run of equal ids, so their
  // order decides which variant a draw yields.
  std::stable_sort(records.begin(), records.end(), [](const roominf_t& a, const roominf_t& b) { return a.id < b.id; });
}

// With ids 1, 3, 3, 7, asking for 3 draws between the two 3s, 5 gives 7 as the next higher id, and
// 9 gives 7 as the last below the limit. The engine is used only when there are at least two
// variants.
const roominf_t* pick_roominf(std::span<const roominf_t> records, std::uint32_t id, xorshift128_state_t& engine)
{
  const auto by_id = [](const roominf_t& r, std::uint32_t v) { return r.id < v; };
  const auto first = records.begin();
  const auto variants_end = std::lower_bound(first, records.end(), variant_limit, by_id);
  if (id >= variant_limit) {
    const auto it = std::lower_bound(variants_end, records.end(), id, by_id);
    return (it != records.end() && it->id == id) ? &*it : nullptr;
  }
  if (first == variants_end) return nullptr;
  const auto low = std::lower_bound(first, variants_end, id, by_id);
  auto high = low;
  while (high != variants_end && high->id == id) ++high;
  const auto count = static_cast<int>(high - low);
  if (count >= 2) return &low[random_between(engine, 0, count - 1)];
  if (count == 1) return &*low;
  return low != variants_end ? &*low : &variants_end[-1];
}

void normalize_fieldinf(std::span<fieldinf_t> records)
{
  for (fieldinf_t& r : records) {
    if (r.terrain == colon_terrain) {
      std::memset(r.name, 0, sizeof r.name);
      r.name[0] = ':';
      continue;
    }
    // A name whose upper case would not fit keeps its case; comparisons
    // upper-case it again.
    const std::string upper = upper_ansi_data_name(name_of(r));
    if (upper.size() <= sizeof r.name) {
      std::memcpy(r.name, upper.data(), upper.size());
      if (upper.size() < sizeof r.name) r.name[upper.size()] = '\0';
    }
  }
  std::stable_sort(records.begin(), records.end(), [](const fieldinf_t& a, const fieldinf_t& b) {
    return upper_ansi_data_name(name_of(a)) < upper_ansi_data_name(name_of(b));
  });
}

namespace {

// The key must already be upper-cased, since only the record side is converted here. Among equal
// names the first one wins.
const fieldinf_t* find_exact(std::span<const fieldinf_t> records, std::string_view key)
{
  const auto it = std::lower_bound(records.begin(), records.end(), key, [](const fieldinf_t& r, std::string_view k) {
    return upper_ansi_data_name(name_of(r)) < k;
  });
  return (it != records.end() && upper_ansi_data_name(name_of(*it)) == key) ? &*it : nullptr;
}

}  // namespace

const fieldinf_t* find_default_fieldinf(std::span<const fieldinf_t> records) { return find_exact(records, {}); }

fieldinf_t default_fieldinf(std::span<const fieldinf_t> records)
{
  const fieldinf_t* found = find_default_fieldinf(records);
  return found ? *found : fieldinf_t{};
}

fieldinf_t find_fieldinf(std::span<const fieldinf_t> records, std::string_view name)
{
  // A key holds at most fifteen characters and its terminator.
  if (name.empty() || name.size() >= sizeof(fieldinf_t::name)) return default_fieldinf(records);
  const fieldinf_t* found = find_exact(records, upper_ansi_data_name(name));
  if (!found) return default_fieldinf(records);
  fieldinf_t result = *found;
  // A NaN parameter is taken from the default record; the other members stay the found record's
  // own.
  if (std::isnan(result.parameter)) result.parameter = default_fieldinf(records).parameter;
  return result;
}

// The path a\b\c gives the folder a\b, the name c and the key a\b\c; a bare c gives the key c\c.
field_path_parts split_field_path(std::string_view path)
{
  field_path_parts parts;
  const auto slash = path.rfind('\\');
  parts.name = std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
  parts.folder = slash == std::string_view::npos ? parts.name : std::string(path.substr(0, slash));
  parts.key = parts.folder + '\\' + parts.name;
  return parts;
}

// Without the empty check, an empty path would yield a key of one backslash.
std::string field_key(std::string_view path) { return path.empty() ? std::string() : split_field_path(path).key; }

}  // namespace tobiro::stratum
