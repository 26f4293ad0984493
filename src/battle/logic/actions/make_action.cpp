/*
 * Builds the action object that carries out a skill record. make_action picks the class through a
 * table indexed by the record's effect kind, while the other makers name their class directly and
 * pair it with a record generated by the program. Those generated records come from
 * synthetic_skill_record, which keeps one per kind for the rest of the run, because the actions
 * hold on to a pointer to their record.
 */
#include "battle/logic/actions/make_action.h"

#include <array>
#include <map>

#include "battle/logic/actions/appraise_action.h"
#include "battle/logic/actions/attack_action.h"
#include "battle/logic/actions/bomb_actions.h"
#include "battle/logic/actions/call_actions.h"
#include "battle/logic/actions/capture_action.h"
#include "battle/logic/actions/combine_action.h"
#include "battle/logic/actions/condition_actions.h"
#include "battle/logic/actions/cremation_actions.h"
#include "battle/logic/actions/curse_actions.h"
#include "battle/logic/actions/detection_actions.h"
#include "battle/logic/actions/field_state_actions.h"
#include "battle/logic/actions/follow_up_actions.h"
#include "battle/logic/actions/item_actions.h"
#include "battle/logic/actions/knockback_action.h"
#include "battle/logic/actions/level_action.h"
#include "battle/logic/actions/memory_actions.h"
#include "battle/logic/actions/message_action.h"
#include "battle/logic/actions/movement_actions.h"
#include "battle/logic/actions/oust_action.h"
#include "battle/logic/actions/refine_actions.h"
#include "battle/logic/actions/repair_action.h"
#include "battle/logic/actions/small_actions.h"
#include "battle/logic/actions/status_actions.h"
#include "battle/logic/actions/steal_action.h"
#include "battle/logic/actions/summon_actions.h"
#include "battle/logic/actions/swap_action.h"
#include "battle/logic/actions/take_action.h"
#include "battle/logic/actions/tp_actions.h"
#include "battle/logic/actions/trap_actions.h"
#include "battle/logic/actions/valet_formation.h"
#include "battle/logic/actions/vital_bonus_action.h"
#include "battle/logic/actions/warp_action.h"
#include "game_data/records/skill_records.h"

namespace tobiro::battle::logic {

namespace {

// The table of makers is read by position, with row 0 standing for this kind. A row added or
// removed in the middle shifts all kinds behind it, so a kind that falls out of use needs a
// nullptr in its place.
constexpr std::int32_t first_kind = 2;
// Fixes the table at 91 - 2 + 1 = 90 rows. Raising it without adding rows still compiles: the new
// rows at the end are then null, and make_action answers null for their kinds.
constexpr std::int32_t last_kind = 91;

// A kind whose class does what the base does: nothing.
class mutant_t final : public action_t {
 public:
  using action_t::action_t;
};

using maker_t = std::unique_ptr<action_t> (*)(act::action_t*, combatant_t*, std::set<std::int32_t>*, skill_use_t*,
                                              const info::skillinf_t*, const info::skillinf_t*);

// Gives each class a plain function of one common signature, so that its address fits into the
// table. A class can only be listed if it can be built from exactly these six arguments and
// converts to action_t; one that needs more, as auto_capture_t does with its flag, has to have a
// maker of its own.
template <class Action>
std::unique_ptr<action_t> make(act::action_t* order, combatant_t* user, std::set<std::int32_t>* appraised_items,
                               skill_use_t* use, const info::skillinf_t* record, const info::skillinf_t* item)
{
  return std::make_unique<Action>(order, user, appraised_items, use, record, item);
}

// One row per kind from first_kind on; nullptr for free numbers, the
// alternative-skill records and the kinds of the engine's static records.
constexpr std::array<maker_t, last_kind - first_kind + 1> makers = {
    /*  2 */ make<attack_t>,
    /*  3 */ make<repair_t>,
    /*  4 */ make<condition_t>,
    /*  5 */ make<refresh_t>,
    /*  6 */ make<balloon_t>,
    /*  7 */ make<warp_t>,
    /*  8 */ make<level_t>,
    /*  9 */ make<curse_t>,
    /* 10 */ nullptr,
    /* 11 */ make<capture_t>,
    /* 12 */ make<summon_t>,
    /* 13 */ make<call_t>,
    /* 14 */ make<refine_t>,
    /* 15 */ make<append_t>,
    /* 16 */ make<detector_t>,
    /* 17 */ make<retreat_t>,
    /* 18 */ make<cremation_t>,
    /* 19 */ make<remove_t>,
    /* 20 */ make<dash_t>,
    /* 21 */ make<knockback_t>,
    /* 22 */ make<combine_t>,
    /* 23 */ make<oust_t>,
    /* 24 */ make<mutant_t>,
    /* 25 */ make<rev_log_t>,
    /* 26 */ make<down_mtg_t>,
    /* 27 */ make<forget_map_t>,
    /* 28 */ make<inflict_t>,
    /* 29 */ make<forget_item_t>,
    /* 30 */ make<sure_hit_t>,
    /* 31 */ make<alert_t>,
    /* 32 */ make<drop_items_t>,
    /* 33 */ nullptr,
    /* 34 */ make<sacrifice_t>,
    /* 35 */ make<add_zone_t>,
    /* 36 */ make<appraise_t>,
    /* 37 */ make<steal_t>,
    /* 38 */ make<req_step_t>,
    /* 39 */ nullptr,
    /* 40 */ nullptr,
    /* 41 */ make<e_summon_t>,
    /* 42 */ make<absorb_t>,
    /* 43 */ nullptr,
    /* 44 */ nullptr,
    /* 45 */ make<take_bomb_t>,
    /* 46 */ nullptr,
    /* 47 */ make<greed_t>,
    /* 48 */ nullptr,
    /* 49 */ make<swap_t>,
    /* 50 */ nullptr,
    /* 51 */ make<walk_t>,
    /* 52 */ make<dealert_t>,
    /* 53 */ nullptr,
    /* 54 */ nullptr,
    /* 55 */ make<repos_valet_t>,
    /* 56 */ make<loss_t>,
    /* 57 */ nullptr,
    /* 58 */ make<add_tp_t>,
    /* 59 */ make<add_trap_t>,
    /* 60 */ nullptr,
    /* 61 */ make<copy_conditions_t>,
    /* 62 */ make<take_t>,
    /* 63 */ make<add_trap_fr_t>,
    /* 64 */ nullptr,
    /* 65 */ make<usage_rate_t>,
    /* 66 */ make<add_trap_ex_t>,
    /* 67 */ make<jamming_t>,
    /* 68 */ make<drop_equip_t>,
    /* 69 */ make<message_t>,
    /* 70 */ make<unequip_t>,
    /* 71 */ make<r_summon_t>,
    /* 72 */ make<dark_kfh_t>,
    /* 73 */ make<y_summon_t>,
    /* 74 */ nullptr,
    /* 75 */ make<s_summon_t>,
    /* 76 */ make<the_world_t>,
    /* 77 */ make<z_summon_t>,
    /* 78 */ make<sweets_t>,
    /* 79 */ make<decurse_t>,
    /* 80 */ make<append_vital_t>,
    /* 81 */ make<anacoustic_t>,
    /* 82 */ make<deanacoustic_t>,
    /* 83 */ make<reset_hunger_t>,
    /* 84 */ make<handover_t>,
    /* 85 */ nullptr,
    /* 86 */ make<ensuite_t>,
    /* 87 */ make<reserve_t<1>>,
    /* 88 */ make<reserve_t<2>>,
    /* 89 */ make<reserve_t<3>>,
    /* 90 */ make<add_trap_eff_t>,
    /* 91 */ make<nothing_t>,
};

}  // namespace

// The caller owns the result. Null means that there is nothing to build: no record, a kind outside
// the table, or a kind whose row is empty. Callers have to test for it before using the action.
std::unique_ptr<action_t> make_action(act::action_t* order, combatant_t* user, std::set<std::int32_t>* appraised_items,
                                      skill_use_t* use, const info::skillinf_t* record, const info::skillinf_t* item)
{
  if (!record) return nullptr;
  // Subtracting as unsigned turns kinds below the first into very large numbers, so a single
  // comparison covers both ends. Kind 8 gives 6, the row of level_t; kind 1 wraps to 4294967295
  // and kind 92 gives 90, and both are refused. Negative kinds wrap in the same way, without
  // signed overflow.
  const auto index = static_cast<std::uint32_t>(record->effect_kind) - static_cast<std::uint32_t>(first_kind);
  // The range test has to come first, as the row may only be read for a valid index. Kind 10
  // passes it with index 8 and is then turned away by its null row.
  if (index >= makers.size() || !makers[index]) return nullptr;
  return makers[index](order, user, appraised_items, use, record, item);
}

// Returns the same object for the same kind on each call, so its address can be kept and compared.
// The record is shared by all actions built on it, which therefore must not write to it.
const info::skillinf_t& synthetic_skill_record(std::int32_t effect_kind)
{
  // Lives until the program ends and nothing is erased from it. Lookup and insertion take no lock,
  // so calls must not overlap between threads.
  static std::map<std::int32_t, std::unique_ptr<info::skillinf_t>> records;
  // For a new kind this inserts an empty pointer, which the next line fills; for a known kind it
  // finds the record made earlier. The records sit on the heap, so adding further kinds does not
  // move them.
  auto& slot = records[effect_kind];
  if (!slot) slot = std::make_unique<info::skillinf_t>(info::make_program_skill_record(effect_kind));
  return *slot;
}

// Builds the same class as row 28 of the table, but on the generated record instead of one given
// by the caller. Like the makers below it skips the table lookup, so it does not answer null.
std::unique_ptr<action_t> make_inflict_action(act::action_t* order, combatant_t* user,
                                              std::set<std::int32_t>* appraised_items, skill_use_t* use,
                                              const info::skillinf_t* item)
{
  return std::make_unique<inflict_t>(order, user, appraised_items, use, &synthetic_skill_record(effect_kind_inflict),
                                     item);
}

// bad_condition_t has no row in the table, so a record's effect kind cannot lead make_action to
// it; it is built here by name.
std::unique_ptr<action_t> make_bad_condition_action(act::action_t* order, combatant_t* user,
                                                    std::set<std::int32_t>* appraised_items, skill_use_t* use,
                                                    const info::skillinf_t* item)
{
  return std::make_unique<bad_condition_t>(order, user, appraised_items, use,
                                           &synthetic_skill_record(effect_kind_bad_condition), item);
}

// hug_condition_t is likewise absent from the table and always works on the generated record of
// its kind. The item record is passed through as given.
std::unique_ptr<action_t> make_hug_condition_action(act::action_t* order, combatant_t* user,
                                                    std::set<std::int32_t>* appraised_items, skill_use_t* use,
                                                    const info::skillinf_t* item)
{
  return std::make_unique<hug_condition_t>(order, user, appraised_items, use,
                                           &synthetic_skill_record(effect_kind_hug_condition), item);
}

// The flag goes to the constructor as a seventh argument, which the common signature of the table
// has no room for.
std::unique_ptr<action_t> make_auto_capture_action(act::action_t* order, combatant_t* user,
                                                   std::set<std::int32_t>* appraised_items, skill_use_t* use,
                                                   const info::skillinf_t* item, std::uint8_t flag)
{
  return std::make_unique<auto_capture_t>(order, user, appraised_items, use,
                                          &synthetic_skill_record(effect_kind_auto_capture), item, flag);
}

}  // namespace tobiro::battle::logic
