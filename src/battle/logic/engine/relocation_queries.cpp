/*
 * Decides whether a unit may relocate to a linked target and hands out the relocation record for
 * it. warpable_valid_for chains the checks: the right mover, a link that still exists, a use not
 * seen yet, the distance and the conditions. The mover, link and relocation are locked on use, and
 * an expired one counts as absent.
 */
#include "battle/logic/engine/relocation_queries.h"

#include <algorithm>
#include <cstdlib>

#include "battle/logic/actions/unit_terms.h"
#include "battle/logic/actions/skill_bytes.h"
#include "battle/system/battle_system.h"
#include "battle/unit/unit_base.h"
#include "game_data/records/skill_records.h"
#include "game_data/records/unit_records.h"
#include "game_data/store/dung2.h"

namespace tobiro::battle::logic {

namespace {

// Conditions under which a unit cannot be relocated.
constexpr std::int32_t pinning_conditions[] = {0x24000003, info::condition_sight, info::condition_hold};

bool offensive_and_moving(const info::skillinf_t& record)
{
  return skill_bit(record, 84, 5) && !skill_bit(record, 81, 1);
}

bool target_not_yet_relocated_to(const warpable_t& candidate, const unit::unit_t& target, const unit::unit_t& unit)
{
  const data::dung2_t* store = candidate.dung2;
  if (!store) return false;
  const ai_t* ai = unit.ai.get();
  // A target with party bit 0x01 is checked against one flag and counter, other targets by record
  // id against another pair. A use is fresh when the counter differs from what the unit's AI has
  // seen: 4 against 4 refuses, 5 against 4 passes. Without an AI the seen count is 0.
  if (party_flags(target) & 0x01u) {
    const std::int32_t seen = ai ? ai->uses_a : 0;
    return store->per_use_flag && store->fresh_use_counter != seen;
  }
  const info::unitinf_t* record = target.current_record ? target.current_record : target.record;
  if (!record || !store->per_use_results.contains(record->id)) return false;
  const std::int32_t seen = ai ? ai->uses_b : 0;
  return store->fresh_use_counter2 != seen;
}

}  // namespace

std::shared_ptr<unit::unit_t> warpable_mover_is(const warpable_t& candidate, const unit::unit_t& unit)
{
  std::shared_ptr<unit::unit_t> mover = candidate.mover.lock();
  return mover.get() == &unit ? mover : nullptr;
}

bool warpable_allows(const warpable_t& candidate, const info::skillinf_t& record)
{
  return candidate.unrestricted || offensive_and_moving(record);
}

bool warpable_valid_for(const warpable_t& candidate, const unit::unit_t& unit)
{
  if (!warpable_mover_is(candidate, unit)) return false;
  const std::shared_ptr<unit::unit_t> target = candidate.link.lock();
  if (!target) return false;
  if (!target_not_yet_relocated_to(candidate, *target, unit)) return false;
  const std::size_t living = unit.system ? unit.system->registry.chain().count_living() : 0;
  const auto& a = target->area();
  const auto& b = unit.area();
  // The longer axis distance between the top left corners: (2, 3) and (7, 5) are 5 apart and need
  // at least 5 living units. Without a system the count is 0 and only equal corners pass.
  const std::size_t corner_distance =
      std::size_t(std::max(std::abs(std::int64_t(a.left) - b.left), std::abs(std::int64_t(a.top) - b.top)));
  if (corner_distance > living) return false;
  return std::none_of(std::begin(pinning_conditions), std::end(pinning_conditions),
                      [&](std::int32_t id) { return unit.has_condition(id); });
}

std::shared_ptr<warping_t> make_warping(warpable_t& candidate)
{
  if (std::shared_ptr<warping_t> held = candidate.relocation.lock()) return held;
  auto record = std::make_shared<warping_t>(candidate);
  record->place(record->destination);
  // Held weakly here and in the mover's warp_list, so the caller must keep the returned pointer;
  // while the record lives, further calls get the same one.
  candidate.relocation = record;
  if (const std::shared_ptr<unit::unit_t> mover = candidate.mover.lock()) {
    auto& list = mover->warp_list;
    while (!list.empty() && list.back().expired()) list.pop_back();
    list.push_back(record);
  }
  return record;
}

std::shared_ptr<warping_t> warping_of(warpable_t& candidate)
{
  return candidate.fixed ? make_warping(candidate) : nullptr;
}

void keep_relocation_skills(std::vector<data::skill_reference_t>& candidates)
{
  // References without an entry or with an unknown skill are dropped as well.
  std::erase_if(candidates, [](const data::skill_reference_t& c) {
    const info::skillinf_t* record = c.entry ? data::find_skillinf(c.entry->skill_id) : nullptr;
    return !record || !offensive_and_moving(*record);
  });
}

}  // namespace tobiro::battle::logic
