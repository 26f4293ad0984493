// The computer players' steps over their list of candidate skills: filters
// by the flags of each skill's first btSkill record, in place and keeping
// the order of the survivors, and finds of the first match (null for
// none).
#pragma once

#include <cstdint>
#include <vector>

namespace tobiro::info {
struct skill_entry_t;
}
namespace tobiro::battle::unit {
class unit_t;
}

namespace tobiro::battle::turn {

struct ai_candidate_t {
  const info::skill_entry_t* entry = nullptr;  // null: an empty candidate
  std::int32_t value = 0;
  bool valid = false;
};
using ai_candidates_t = std::vector<ai_candidate_t>;

// Skills the AI may use at all: in the table and marked for it.
void keep_ai_usable(ai_candidates_t& candidates);
ai_candidate_t* find_candidate_by_id(ai_candidates_t& candidates, std::int32_t id);
// Drops the skills with an attack among their effect records.
void drop_attack_skills(ai_candidates_t& candidates);
// The first skill whose range is not the basic attack's, the unit's own
// attack standing for its attack's range.
ai_candidate_t* find_non_basic_attack(ai_candidates_t& candidates, const unit::unit_t& unit);
void keep_known_skills(ai_candidates_t& candidates);
void reverse_candidates(ai_candidates_t& candidates);
// Skills weighted 100 or more that need no marking come first; the order
// within each group is not kept.
void certain_first(ai_candidates_t& candidates);
void drop_skill(ai_candidates_t& candidates, std::int32_t id);
ai_candidate_t* find_flag78(ai_candidates_t& candidates);
ai_candidate_t* find_kind2_flag5(ai_candidates_t& candidates);
ai_candidate_t* find_flag4(ai_candidates_t& candidates);
ai_candidate_t* find_flag5(ai_candidates_t& candidates);
ai_candidate_t* find_flag5_locked(ai_candidates_t& candidates);

}  // namespace tobiro::battle::turn
