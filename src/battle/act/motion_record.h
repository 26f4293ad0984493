// One btMotion record: timed parts placed at time points of an action plus
// offsets, and the declare and play passes that turn the record into
// commands on the action's two tracks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/act/context.h"
#include "battle/logic/presentation_model.h"
#include "runtime/noncopyable.h"

namespace tobiro::battle::act {

class action_t;
struct motion_t;

// Where a part's commands start: after the main track's wait for its time
// and after the sub track's.
struct start_nodes_t {
  tail_t main;
  tail_t sub;
};

// One timed part. Parts are shared by every action that plays their
// record, so they never change while applied.
class part_t : public noncopyable {
 public:
  virtual ~part_t() = default;
  virtual bool is_damage() const { return false; }
  virtual bool is_flash() const { return false; }
  virtual bool wants_declare() const { return false; }
  virtual void declare(context_t&, action_t&, double, timing_record_t&) const {}
  virtual void apply(const start_nodes_t& starts, context_t& ctx, action_t& action, double t, timing_record_t& timing,
                     const motion_t& record, bool follow_up) const = 0;
};

// Anchor bits → offset → parts in document order.
using part_map_t = std::map<std::uint32_t, std::map<double, std::vector<std::shared_ptr<const part_t>>>>;

// The flags of a part entry that choose its part map.
inline constexpr std::uint32_t kIfGraded = 0x10000;
inline constexpr std::uint32_t kIfUnlisted = 0x20000;
inline constexpr std::uint32_t kIfMoved = 0x80000;
inline constexpr std::uint32_t kIfStill = 0x100000;
inline constexpr std::uint32_t kIfListed = 0x4000000;

struct motion_t {
  // Upper-cased; empty when the record names none.
  std::string motion;
  // -1: the action presentation chooses.
  std::int32_t mode = -1;
  std::uint32_t end_flags = 0;
  double end_offset = 0.0;
  // 0: the running end of the action.
  std::uint32_t end_anchor = 0;
  part_map_t parts;
  part_map_t parts_if_graded;
  part_map_t parts_if_listed;
  part_map_t parts_if_unlisted;
  part_map_t parts_if_moved;
  part_map_t parts_if_still;
  bool declares = false;
  bool has_damage = false;
  bool has_flash = false;
  std::int32_t number = 0;

  // Declares the parts that want it, then moves the action's end (and with
  // it t2 and last) out to the record's end entry.
  void declare(context_t& ctx, action_t& action, timing_record_t& timing) const;
  // Applies the parts always played, those the action's grade picks and
  // those its user's move picks, each at its time on the two tracks.
  void play(action_waits_t& tracks, context_t& ctx, action_t& action, timing_record_t& timing, bool follow_up) const;
};

// Seconds of an (anchor bits, offset) pair against the timing record.
double anchor_time(const timing_record_t& timing, std::uint32_t anchor, double offset);
// The first set anchor bit after `excluded`, or 0.
std::uint32_t next_anchor(std::uint32_t bits, std::uint32_t excluded);

}  // namespace tobiro::battle::act
