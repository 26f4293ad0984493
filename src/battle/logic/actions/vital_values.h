// The values the actions compute amounts from and the vital values they
// change: reading a value by its selector, the maxima, setting HP, MP, TP
// and DP, the guard that keeps a unit alive at 1 HP, and noting a change
// for the presentation.
#pragma once

#include <cstdint>

#include "battle/logic/actions/use_order.h"

namespace tobiro::battle::logic {

class action_t;
class combatant_t;

// Vital kinds of effect records.
inline constexpr std::int32_t vital_hp = 23;
inline constexpr std::int32_t vital_mp = 24;
inline constexpr std::int32_t vital_tp = 25;
inline constexpr std::int32_t vital_dp = 26;
// In a mode field: the maximum of the vital kind.
inline constexpr std::int32_t vital_maximum = 27;

// The value selector names for p, q being the other participant: 1..4 the
// stats (1-based), 5..13 maxima and party values, 14..26 a selector 1..13
// read with p and q exchanged, 28 the level. Anything else gives the
// default.
double stat_value(const combatant_t& p, const combatant_t& q, std::int32_t selector, double fallback);
// With mode 27 the maximum of the vital kind for the target, else the
// user's value of the mode's selector.
double vital_or_stat(const action_t& action, const combatant_t& target, std::int32_t mode, std::int32_t kind,
                     double fallback);
double stat_of_user(const action_t& action, const combatant_t& target, std::int32_t selector, double fallback);

// Sets the vital value of the participant. True only for HP; MP and DP
// belong to the player unit, TP to the player unit and valets.
bool set_vital(combatant_t& participant, std::int32_t kind, double value);

// When HP would fall from 1 or more to below 1: passive 155 keeps the unit
// at 1 and shows the marker (false); passive 150, looked up once per
// participant and use, does the same and answers true.
bool survival_guard(combatant_t& participant, double& new_value, double old_value, bool& shown);

// Records the change of the vital kind in the subject for the
// presentation; HP goes through the survival guard on a copy.
void note_vital_change(act::subject_t& subject, combatant_t& participant, std::int32_t kind, double new_value,
                       double old_value, double delta, bool shown);
void note_hp_change(act::subject_t& subject, combatant_t& participant, double old_value, double new_value,
                    double delta);

}  // namespace tobiro::battle::logic
