/*
 * Fills the battle's replaceable slots with the objects the game plays with. Each step fetches one
 * slot through its accessor and hands it one object, so battle code that asks a slot later reaches
 * the rules chosen here. The objects come from accessors of the battle modules, except the
 * reservation settling object, which is defined here. InstallGame calls the function once, ahead
 * of the battle's cockpit, stage and controller slots.
 */
#include "app/battle_rules_wiring.h"

#include "battle/logic/actions/actor_exit.h"
#include "battle/logic/actions/condition_presentation.h"
#include "battle/logic/assumed_form.h"
#include "battle/logic/battle_rule_hooks.h"
#include "battle/logic/engine/action_kind_verdicts.h"
#include "battle/logic/engine/choice_services.h"
#include "battle/logic/engine/use_refocus.h"
#include "battle/logic/memory_backup.h"
#include "battle/logic/placement_rule.h"
#include "battle/stage/stage_actor_exit.h"
#include "battle/system/assumed_form_rule.h"
#include "battle/system/battle_system.h"
#include "battle/system/placement_test.h"
#include "battle/turn/callbacks/order_sinks.h"
#include "battle/turn/callbacks/turn_use_services.h"
#include "battle/turn/procedure/use_refocus_service.h"
#include "battle/turn/conditions/action_conditions.h"
#include "battle/turn/procedure/rules_turn_end_services.h"
#include "battle/turn/end/turn_end_services.h"
#include "battle/turn/helpers/player_skill_engine.h"
#include "battle/turn/helpers/reservation_settling.h"
#include "battle/turn/views/detection_rule.h"
#include "battle/turn/procedure/detection_state.h"
#include "battle/turn/procedure/engine_player_skill.h"
#include "battle/turn/procedure/engine_turn_skill_uses.h"
#include "battle/turn/procedure/npc_turn.h"
#include "battle/turn/procedure/rules_unit_turns.h"
#include "battle/turn/procedure/turn_opening.h"
#include "battle/turn/ai/turn_skill_uses.h"
#include "battle/turn/ai/unit_turns.h"
#include "battle/turn/views/view_scope.h"
#include "battle/turn/procedure/world_services.h"
#include "battle/turn/views/view_updates.h"
#include "battle/turn/views/visibility_decisions.h"
#include "battle/unit/unit_save.h"
#include "battle/unit/unit_stream.h"
#include "battle/unit/visibility_rule.h"

namespace {

// Bookings of units that leave the battle during a use end with it.
tobiro::battle::turn::turn_reservations_t reservation_settling;

}  // namespace

// There is no branch and no result: a slot that isn't listed keeps whatever it held before the
// call. A new slot therefore needs its own line here before a battle relies on it.
void InstallBattleRules()
{
  namespace battle = tobiro::battle;
  battle::unit_maker().install(battle::unit::unit_classes_maker());
  // Slot and object come from different namespaces: the unit code owns the slot and the logic code
  // supplies the backup. The visibility rule further down crosses over in the same way, from unit
  // to turn.
  battle::unit::memory_backup().install(battle::logic::rules_memory_backup());
  battle::logic::memory_clock().install(battle::logic::precise_memory_clock());
  battle::unit::reseed_clock().install(battle::unit::steady_reseed_clock());
  // This object has static storage, so it still exists after the function returns and battles
  // begin. A local object would be gone by then.
  battle::logic::reservations().install(reservation_settling);
  battle::placement_rule().install(battle::logic::rules_placement());
  battle::assumed_form_rule().install(battle::logic::rules_assumed_form());
  battle::turn::npc_turn_procedure().install(battle::turn::turn_step_procedure());
  battle::turn::world_services().install(battle::turn::floor_world_services());
  battle::turn::unit_turns().install(battle::turn::rules_unit_turns());
  battle::turn::turn_skill_uses().install(battle::turn::engine_turn_skill_uses());
  battle::turn::player_skill_engine().install(battle::turn::engine_player_skill());
  battle::turn::turn_end_services().install(battle::turn::rules_turn_end_services());
  battle::turn::player_turn_end().install(battle::turn::rules_player_turn_end());
  battle::turn::detection_rule().install(battle::turn::rules_detection());
  // Several logic slots from here on take objects of the turn code: the presentation of
  // conditions, the use services, the refocus and the order sinks.
  battle::logic::condition_presentation().install(battle::turn::action_condition_presentation());
  battle::turn::view_recorder().install(battle::turn::floor_view_recorder());
  battle::unit::visibility_rule().install(battle::turn::rules_visibility());
  battle::logic::use_services().install(battle::turn::turn_use_services());
  battle::logic::use_refocus().install(battle::turn::moved_units_refocus());
  battle::logic::choice_services().install(battle::logic::rules_choice_services());
  battle::logic::order_sinks().install(battle::turn::turn_order_sinks());
  battle::logic::rule_hooks().install(battle::logic::battle_rule_hooks());
  battle::logic::kind_verdict_source().install(battle::logic::action_kind_verdicts());
  // The exit of an actor is answered by the stage.
  battle::logic::actor_exit().install(battle::stage_actor_exit());
}
