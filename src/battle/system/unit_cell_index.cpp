#include "battle/system/unit_cell_index.h"

#include <algorithm>

#include "battle/system/unit_seam.h"

namespace tobiro::battle {

namespace {

// Footprints of more cells than this are tested one by one.
constexpr std::int64_t most_filed_cells = 64;
// Queries over more cells than this test every unit.
constexpr std::int64_t most_looked_up_cells = 256;

std::int64_t cell_count(const h_rect_t<int>& r)
{
  if (r.right <= r.left || r.bottom <= r.top) return 0;
  return (std::int64_t(r.right) - r.left) * (std::int64_t(r.bottom) - r.top);
}

std::uint64_t cell_key(int x, int y) { return (std::uint64_t(std::uint32_t(x)) << 32) | std::uint32_t(y); }

bool overlap(const h_rect_t<int>& a, const h_rect_t<int>& b)
{
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

}  // namespace

void unit_cell_index_t::clear()
{
  entries_.clear();
  loose_.clear();
  cells_.clear();
}

void unit_cell_index_t::add(const std::shared_ptr<unit_t>& slot, bool tracked)
{
  const auto entry = std::uint32_t(entries_.size());
  entries_.push_back({&slot, slot->footprint(), tracked, false});
  file(entry);
}

void unit_cell_index_t::file(std::uint32_t entry)
{
  entry_t& e = entries_[entry];
  const std::int64_t count = cell_count(e.area);
  e.filed = e.tracked && count > 0 && count <= most_filed_cells;
  if (!e.filed) {
    loose_.insert(std::lower_bound(loose_.begin(), loose_.end(), entry), entry);
    return;
  }
  for (int y = e.area.top; y < e.area.bottom; ++y)
    for (int x = e.area.left; x < e.area.right; ++x) cells_[cell_key(x, y)].push_back(entry);
}

void unit_cell_index_t::unfile(std::uint32_t entry)
{
  const entry_t& e = entries_[entry];
  if (!e.filed) {
    std::erase(loose_, entry);
    return;
  }
  for (int y = e.area.top; y < e.area.bottom; ++y)
    for (int x = e.area.left; x < e.area.right; ++x) {
      const auto it = cells_.find(cell_key(x, y));
      if (it == cells_.end()) continue;
      std::erase(it->second, entry);
      if (it->second.empty()) cells_.erase(it);
    }
}

void unit_cell_index_t::moved(const unit_t& unit)
{
  for (std::uint32_t i = 0; i < entries_.size(); ++i) {
    entry_t& e = entries_[i];
    if (!e.tracked || e.slot->get() != &unit) continue;
    const h_rect_t<int> now = unit.footprint();
    if (now == e.area) continue;
    unfile(i);
    e.area = now;
    file(i);
  }
}

h_rect_t<int> unit_cell_index_t::area_of(const entry_t& entry) const
{
  return entry.tracked ? entry.area : (*entry.slot)->footprint();
}

void unit_cell_index_t::collect(const h_rect_t<int>& rect, const unit_t* except,
                                std::vector<std::shared_ptr<unit_t>>& out)
{
  found_.clear();
  const std::int64_t count = cell_count(rect);
  if (count == 0 || count > most_looked_up_cells) {
    for (std::uint32_t i = 0; i < entries_.size(); ++i) found_.push_back(i);
  } else {
    for (int y = rect.top; y < rect.bottom; ++y)
      for (int x = rect.left; x < rect.right; ++x)
        if (const auto it = cells_.find(cell_key(x, y)); it != cells_.end())
          found_.insert(found_.end(), it->second.begin(), it->second.end());
    found_.insert(found_.end(), loose_.begin(), loose_.end());
    std::sort(found_.begin(), found_.end());
    found_.erase(std::unique(found_.begin(), found_.end()), found_.end());
  }
  // At most every unit found: one allocation however many stand there.
  out.reserve(out.size() + found_.size());
  for (const std::uint32_t i : found_) {
    const entry_t& e = entries_[i];
    if (e.slot->get() == except || !overlap(area_of(e), rect)) continue;
    out.push_back(*e.slot);
  }
}

}  // namespace tobiro::battle
