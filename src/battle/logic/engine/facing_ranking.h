// Narrows the facings in which an AI unit's candidate skill would land to
// the ones worth using, prefers those whose targets matter most to the
// user's side, picks the unit to aim at in each and answers the facing of
// the first option left (-1 when none is).
#pragma once

#include <cstdint>
#include <vector>

#include "battle/logic/engine/ai_verdicts.h"
#include "battle/logic/engine/facing_options.h"
#include "battle/unit/unit_base.h"

namespace tobiro::battle::logic {

struct warpable_t;

struct ranking_inputs_t {
  unit::unit_t& user;
  const unit::unit_t& foe;
  const info::skillinf_t& record;
  const warpable_t& relocation;
  ai_verdict_cache_t& verdicts;
  bool passive_26 = false;
  bool nearest_only = false;
  unit::sight_t sight;
  // The facing search found a result that does not depend on the facing.
  bool facing_free = false;
};

class facing_ranking_t {
 public:
  explicit facing_ranking_t(const ranking_inputs_t& inputs);

  std::int32_t rank(facing_options_t& options, aim_map_t& aim);

  // The options holding `unit` while it passes the verdict gate; the aim
  // map is cleared and aims at `unit` in every kept facing.
  facing_options_t keep_options_holding(const facing_options_t& options, const std::shared_ptr<unit::unit_t>& unit,
                                        aim_map_t& aim);
  // True while nothing was judged; else every verdict on the unit is 3,
  // or some is 0 and none is 1.
  bool passes_verdicts(unit::unit_t& unit);
  // Prefers units of another family than the user's when the user sees
  // only so far; none without units.
  std::shared_ptr<unit::unit_t> pick_target(std::int32_t facing, const ai_units_t& units);
  // The best unit by the gate, the facing and the distance when `nearest`
  // applies and it is not the user; else a pick on the target-pick stream.
  std::shared_ptr<unit::unit_t> pick_unit(std::int32_t facing, const ai_units_t& units, bool nearest);

 private:
  void score(facing_options_t& options);
  bool cascade(facing_options_t& options, aim_map_t& aim);
  bool apply_filter(facing_options_t& options, facing_options_t kept);

  facing_options_t linked(const facing_options_t& options, aim_map_t& aim);
  facing_options_t player(const facing_options_t& options, aim_map_t& aim);
  facing_options_t party(const facing_options_t& options, aim_map_t& aim);
  facing_options_t bosses(const facing_options_t& options, aim_map_t& aim);
  facing_options_t hostile(const facing_options_t& options, aim_map_t& aim);
  facing_options_t others(const facing_options_t& options, aim_map_t& aim);

  ranking_inputs_t in_;
  std::vector<const info::skillinf_t*> judged_records_;
  bool judged_ = false;
};

// The unit the user's own hold leads to, and the one holding the user.
std::shared_ptr<unit::unit_t> first_link_target(const unit::unit_t& unit);
std::shared_ptr<unit::unit_t> second_link_target(const unit::unit_t& unit);

}  // namespace tobiro::battle::logic
