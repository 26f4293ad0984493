/*
 * Serves offset queries from the lists inside a range entry and fills in the missing ones on first
 * use. A query can therefore change the entry, and entries sharing one offsets object see the
 * lists derived in it. The facing query does the selecting and deriving; the sorted variants build
 * on it.
 */
#include "battle/logic/range_offsets.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

namespace tobiro::battle::logic {

namespace {

bool before(const range_offset_t& a, const range_offset_t& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; }

void sort_unique(offset_list_t& list)
{
  std::sort(list.begin(), list.end(), before);
  list.erase(std::unique(list.begin(), list.end()), list.end());
}

// Keeps (3, -3) and drops (2, 1). The 64-bit widening matters because abs() of an unreadable
// coordinate, INT_MIN, would overflow in 32 bits.
bool on_a_line(const range_offset_t& o)
{
  return o.x == 0 || o.y == 0 || std::abs(std::int64_t{o.x}) == std::abs(std::int64_t{o.y});
}

offset_list_t lines_only(const offset_list_t& list)
{
  offset_list_t out;
  std::copy_if(list.begin(), list.end(), std::back_inserter(out), on_a_line);
  return out;
}

// Built from the file's lists only: the lists derived for other facings are
// derived again from the restricted ones, so that the restricted variant
// does not depend on which facings were asked for first.
std::shared_ptr<rangeinf_t::offsets_t> line_copy(const rangeinf_t::offsets_t& full)
{
  auto copy = std::make_shared<rangeinf_t::offsets_t>();
  if (full.per_facing) {
    copy->per_facing = std::make_unique<std::array<offset_list_t, 8>>();
    (*copy->per_facing)[0] = lines_only((*full.per_facing)[0]);
    (*copy->per_facing)[1] = lines_only((*full.per_facing)[1]);
    return copy;
  }
  copy->plain[0] = full.plain[0];
  copy->plain[1] = lines_only(full.plain[1]);
  if (copy->plain[1].empty()) copy->plain[1].push_back(invalid_offset);
  return copy;
}

// Coordinates wrap rather than overflow; the layout drops what lands far
// off the floor.
std::int32_t wrap(std::int64_t v) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(v)); }

offset_list_t derived_for(const offset_list_t& base, std::uint32_t option, std::int32_t n, int facing)
{
  offset_list_t out = base;
  const std::int64_t last = std::int64_t{n} - 1;
  // Mirroring keeps the long axis where a turn would swap it: with n = 1, (2, -1) becomes (2, 1)
  // for facing 3, while a quarter turn would give (1, 2).
  if ((option & range_mirrored_diagonals) && (facing & 1)) {
    for (range_offset_t& o : out) {
      if (facing == 3 || facing == 5) o.y = wrap(last - o.y);
      if (facing == 7 || facing == 5) o.x = wrap(last - o.x);
    }
    return out;
  }
  const int q = facing / 2;
  const std::int64_t shift = n > 1 ? last : 0;
  // Turns clockwise about the n by n square, not its top-left cell; the shift keeps results
  // outside the unit. With n = 2, (0, -1) above the square becomes (2, 0) for facing 2, just right
  // of columns 0 and 1.
  for (range_offset_t& o : out) {
    const std::int64_t x = o.x, y = o.y;
    switch (q) {
      case 1:
        o = {wrap(-y + shift), wrap(x)};
        break;
      case 2:
        o = {wrap(-x + shift), wrap(-y + shift)};
        break;
      case 3:
        o = {wrap(y), wrap(-x + shift)};
        break;
      default:
        break;
    }
  }
  return out;
}

void append(offset_list_t& out, const offset_list_t& list)
{
  for (const range_offset_t& o : list)
    if (!(o == invalid_offset)) out.push_back(o);
}

}  // namespace

void range_offsets_for_facing(rangeinf_t* entry, offset_list_t& out, int variant, int facing)
{
  // The cast turns negative facings into large numbers, so they are refused too; 8 passes here for
  // ranges with a single list.
  if (!entry || !entry->offsets || static_cast<unsigned>(facing) > 8) return;
  const int v = variant == 1 ? 1 : 0;
  if (v == 1 && !entry->line_offsets) entry->line_offsets = line_copy(*entry->offsets);
  rangeinf_t::offsets_t& o = v == 1 ? *entry->line_offsets : *entry->offsets;
  if (!o.per_facing) {
    append(out, o.plain[static_cast<std::size_t>(v)]);
    return;
  }
  // Only eight facings exist.
  if (facing > 7) return;
  auto& lists = *o.per_facing;
  offset_list_t& d = lists[static_cast<std::size_t>(facing)];
  // An empty list means not yet derived. Facings 0 and 1 are the bases, so even facings come from
  // 0 and odd ones from 1.
  if (d.empty() && facing > 1) {
    const offset_list_t& base = lists[static_cast<std::size_t>(facing & 1)];
    if (!base.empty()) d = derived_for(base, entry->option, entry->level, facing);
  }
  append(out, d);
}

offset_list_t range_offsets_sorted(rangeinf_t* entry, int variant, int facing)
{
  offset_list_t out;
  range_offsets_for_facing(entry, out, variant, facing);
  sort_unique(out);
  return out;
}

offset_list_t range_offsets_by_id(std::int32_t id, int variant, int facing)
{
  return range_offsets_sorted(find_range({id, {}}, 1), variant, facing);
}

offset_list_t range_offsets_all(rangeinf_t* entry, int variant)
{
  if (!entry || !entry->offsets) return {};
  offset_list_t& p = entry->offsets->plain[variant == 1 ? 1 : 0];
  // For a facing-dependent range this plain list caches the union of all facings. The marker
  // records an empty result, so that the next call does not derive it again.
  if (p.empty()) {
    for (int facing = 0; facing < 8; ++facing) range_offsets_for_facing(entry, p, variant, facing);
    if (p.empty())
      p.push_back(invalid_offset);
    else
      sort_unique(p);
  }
  // The caller gets a copy without the marker; sorting is repeated because a list taken from the
  // file is still in file order.
  offset_list_t out;
  append(out, p);
  sort_unique(out);
  return out;
}

}  // namespace tobiro::battle::logic
