// The action factory: one action per effect record, the class chosen by
// the record's effect kind, and the engine's own actions on its static
// records.
#pragma once

#include <cstdint>
#include <memory>
#include <set>

#include "battle/logic/actions/action.h"

namespace tobiro::battle::logic {

// None for a kind outside 2..91 or a kind that makes no action. A kind
// whose class is not built yet gets an action that changes nothing and
// logs so once.
std::unique_ptr<action_t> make_action(act::action_t* order, combatant_t* user, std::set<std::int32_t>* appraised_items,
                                      skill_use_t* use, const info::skillinf_t* record, const info::skillinf_t* item);

// The engine's actions, each on its static record.
std::unique_ptr<action_t> make_inflict_action(act::action_t* order, combatant_t* user,
                                              std::set<std::int32_t>* appraised_items, skill_use_t* use,
                                              const info::skillinf_t* item);
std::unique_ptr<action_t> make_bad_condition_action(act::action_t* order, combatant_t* user,
                                                    std::set<std::int32_t>* appraised_items, skill_use_t* use,
                                                    const info::skillinf_t* item);
std::unique_ptr<action_t> make_hug_condition_action(act::action_t* order, combatant_t* user,
                                                    std::set<std::int32_t>* appraised_items, skill_use_t* use,
                                                    const info::skillinf_t* item);
std::unique_ptr<action_t> make_auto_capture_action(act::action_t* order, combatant_t* user,
                                                   std::set<std::int32_t>* appraised_items, skill_use_t* use,
                                                   const info::skillinf_t* item, std::uint8_t flag);

// The static record of an engine action: everything zero but the kind,
// the parameters unset and the built-by-program flag. Built once.
const info::skillinf_t& synthetic_skill_record(std::int32_t effect_kind);
inline constexpr std::int32_t effect_kind_inflict = 28;
inline constexpr std::int32_t effect_kind_bad_condition = 60;
inline constexpr std::int32_t effect_kind_hug_condition = 64;
inline constexpr std::int32_t effect_kind_auto_capture = 74;

}  // namespace tobiro::battle::logic
