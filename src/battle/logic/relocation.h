// A unit moved by relocation: it is placed at its destination at once and
// lands for good when the skill engine reaches its relocation step, or at
// the latest when the record goes. Landing respects holds: a held unit
// lands on its holder's cell, a holder stays where its hold keeps it.
#pragma once

#include <climits>
#include <cstdint>
#include <memory>
#include <vector>

namespace tobiro::data {
struct dung2_t;
}

namespace tobiro::battle::unit {
class unit_t;
}

namespace tobiro::battle::logic {

struct edge_point_t {
  std::int32_t x = INT_MIN;
  std::int32_t y = INT_MIN;
  std::int32_t value = 0;  // the direction at the destination
};

// The two ends of a move and the unit being moved.
class both_edge_t {
 public:
  virtual ~both_edge_t() = default;
  // Puts the unit, while it lives, with its corner on the point, facing the
  // point's direction.
  void place(const edge_point_t& position);

  edge_point_t destination;
  edge_point_t second_edge;
  std::weak_ptr<unit::unit_t> mover;
};

class warping_t;

// The relocation candidate the turn AI chose; built unset, unrestricted
// and not fixed.
struct warpable_t {
  warpable_t();
  virtual ~warpable_t() = default;

  // A fixed candidate that moves the mover to where the reference unit's
  // record was put by the current use, else to where the reference stands.
  static warpable_t follow(const unit::unit_t& reference, const unit::unit_t& mover);
  // A fixed candidate that moves the mover to the cell the use record keeps.
  static warpable_t to_stored(const unit::unit_t& reference, const unit::unit_t& mover);

  // Where the mover goes; its value is the facing there.
  edge_point_t destination{INT_MIN, INT_MIN, -1};
  // The other end of the move: where the mover stands and faces now.
  edge_point_t second_edge{INT_MIN, INT_MIN, -1};
  const data::dung2_t* dung2 = nullptr;
  std::weak_ptr<unit::unit_t> mover;
  // The target unit.
  std::weak_ptr<unit::unit_t> link;
  std::weak_ptr<warping_t> relocation;
  std::uint8_t unrestricted = 1;
  std::uint8_t fixed = 0;
};

class warping_t : public both_edge_t {
 public:
  explicit warping_t(const warpable_t& candidate);
  ~warping_t() override;
  warping_t(const warping_t&) = delete;
  warping_t& operator=(const warping_t&) = delete;

  // Lands the unit once; later calls do nothing.
  void land();
  std::shared_ptr<unit::unit_t> lock_link() const { return link.lock(); }

  std::weak_ptr<unit::unit_t> link;
};

// Makes the record, places the unit at the destination and enters the
// record in the owner's list of relocations in progress.
std::shared_ptr<warping_t> start_warping(const warpable_t& candidate,
                                         std::vector<std::weak_ptr<warping_t>>& in_progress);

}  // namespace tobiro::battle::logic
