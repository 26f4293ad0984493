// Whether a unit may act with skills and items at all, whether its use
// restrictions forbid one skill record, and whether the party can pay for
// it; also where a skill's targets are searched for a user.
#pragma once

#include <cstdint>
#include <vector>

#include "battle/logic/target_search.h"

namespace tobiro::info {
struct skillinf_t;
}
namespace tobiro::stratum {
class implement_t;
}

namespace tobiro::battle::logic {

// Use-restriction bits of passive 25.
inline constexpr std::uint32_t restrict_all_use = 0x002;
inline constexpr std::uint32_t restrict_category_a = 0x008;
inline constexpr std::uint32_t restrict_category_b = 0x010;
inline constexpr std::uint32_t restrict_category_c = 0x020;
inline constexpr std::uint32_t restrict_hostile = 0x080;
inline constexpr std::uint32_t restrict_kind_1 = 0x100;
inline constexpr std::uint32_t restrict_items_60 = 0x200;
inline constexpr std::uint32_t restrict_items_61 = 0x400;
inline constexpr std::uint32_t restrict_items_63 = 0x800;
// Every kind of record passive 25 can forbid one by one.
inline constexpr std::uint32_t restrict_every_kind = 0x0F38;

// A plain object (the object flag without byte 69 bit 6).
bool is_plain_object(const unit::unit_t& unit);

// 0 the unit may act; 1 a plain object; 6 a computer-controlled unit while
// they are stopped; 2 to 5 with passive 54, by conditions 4 and 2.
std::int32_t use_block_reason(const unit::unit_t& unit);
bool can_use_skills(const unit::unit_t& unit);
// Some kind of record is still usable under the unit's passive-25 entries.
bool passive25_allows(const unit::unit_t& unit);
bool passive25_allows_kind1(const unit::unit_t& unit);
// The record passes the restriction mask (every record passes mask 0).
bool record_passes_mask(const info::skillinf_t& record, std::uint32_t mask);

bool unit_may_use(const unit::unit_t& unit, const info::skillinf_t& record);
// The unit may use it and the party can pay its MP and TP costs.
bool player_may_use(const unit::unit_t& unit, const info::skillinf_t& record);

// The sum of the first values of the unit's entries of the passive kind
// whose condition gates let them count.
double conditional_passive_sum(const unit::unit_t& unit, std::int32_t kind);

// The aims of the record for the user facing the direction. The random
// single-target areas and the sphere search the whole floor here. A query
// with a range id searches that range in place of the record's.
target_list_t collect_target_list(const info::skillinf_t& record, const unit::unit_t& user, int facing,
                                  const search_query_t& query = {});
std::vector<aim_t> collect_skill_targets(const info::skillinf_t& record, const unit::unit_t& user, int facing);

}  // namespace tobiro::battle::logic
