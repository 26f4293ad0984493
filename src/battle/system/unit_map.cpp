/*
 * Answers area and side queries from two caches that are compared with the map's revision on use
 * and made again when it has moved on. The map's changing members raise that revision, while a
 * mere move is passed straight to a cell index that is still current. Units that do not report to
 * this map's owner are tested at every area query and put on both side lists.
 */
#include "battle/system/unit_map.h"

#include "battle/system/unit_cell_index.h"
#include "battle/system/unit_seam.h"

namespace tobiro::battle {

indexed_unit_map_t::indexed_unit_map_t() = default;

indexed_unit_map_t::indexed_unit_map_t(const system_t* owner) : owner_(owner) {}

// Neither the owner nor the index is copied: the index points at the other map's elements.
indexed_unit_map_t::indexed_unit_map_t(const indexed_unit_map_t& other) : base_t(other) {}

indexed_unit_map_t::indexed_unit_map_t(indexed_unit_map_t&& other) noexcept : base_t(std::move(other))
{
  // The elements have left the other map, so its caches must not be used again.
  other.changed();
}

indexed_unit_map_t& indexed_unit_map_t::operator=(const indexed_unit_map_t& other)
{
  changed();
  base_t::operator=(other);
  return *this;
}

indexed_unit_map_t& indexed_unit_map_t::operator=(indexed_unit_map_t&& other) noexcept
{
  changed();
  other.changed();
  base_t::operator=(std::move(other));
  return *this;
}

indexed_unit_map_t::~indexed_unit_map_t() = default;

void indexed_unit_map_t::swap(indexed_unit_map_t& other) noexcept
{
  changed();
  other.changed();
  base_t::swap(other);
}

void indexed_unit_map_t::unit_moved(const unit_t& unit)
{
  // A stale index needs no notice, since the next query rebuilds it from the footprints of that
  // time.
  if (cells_ && cells_->built && cells_->revision == revision_) cells_->moved(unit);
}

bool indexed_unit_map_t::reports_here(const unit_t& unit) const
{
  return owner_ && unit.system == owner_ && unit.reports_moves();
}

unit_cell_index_t& indexed_unit_map_t::current_cells()
{
  if (!cells_) cells_ = std::make_unique<unit_cell_index_t>();
  // The built flag is needed because both revisions start at 0 and would match before the first
  // build.
  if (!cells_->built || cells_->revision != revision_) {
    // Only a unit whose moves come to this very map may be filed by cell.
    cells_->rebuild(*this, [this](const unit_t& unit) { return reports_here(unit); });
    cells_->revision = revision_;
    cells_->built = true;
  }
  return *cells_;
}

void indexed_unit_map_t::units_in_rect(const h_rect_t<int>& rect, const unit_t* except,
                                       std::vector<std::shared_ptr<unit_t>>& out)
{
  current_cells().collect(rect, except, out);
}

void indexed_unit_map_t::unit_areas_in_rect(const h_rect_t<int>& rect, const unit_t* except,
                                            std::vector<unit_area_t>& out)
{
  current_cells().collect_areas(rect, except, out);
}

const std::vector<const std::shared_ptr<unit_t>*>& indexed_unit_map_t::slots_of_side(bool party)
{
  // Retypings have their own counter so that a new type word remakes these lists without costing a
  // rebuild of the cell index.
  if (!sides_taken_ || sides_revision_ != revision_ || sides_retypings_ != retypings_) {
    party_slots_.clear();
    other_slots_.clear();
    for (const auto& slot : *this) {
      if (!slot.second) continue;
      const unit_t& unit = *slot.second;
      const bool known = reports_here(unit);
      // Only the low byte decides: 0x0102 is of the party, 0x0100 is not.
      const bool of_party = (unit.type_word() & 0xFF) != 0;
      if (!known || of_party) party_slots_.push_back(&slot.second);
      if (!known || !of_party) other_slots_.push_back(&slot.second);
    }
    sides_revision_ = revision_;
    sides_retypings_ = retypings_;
    sides_taken_ = true;
  }
  return party ? party_slots_ : other_slots_;
}

}  // namespace tobiro::battle
