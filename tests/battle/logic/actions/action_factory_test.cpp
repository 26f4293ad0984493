/*
 * Checks make_action against a table of effect kinds: whether a kind yields an action, its exact
 * class, and which phase interfaces that class carries. The fixture builds a program-made record
 * for each request and keeps it, since the action only points at it, and the table loop compares
 * that pointer with the newest record kept. Two shorter tests cover the counter behind the
 * actions' serials, which is shared state and so is set before it is read, and the records that
 * synthetic_skill_record hands out.
 */
#include "battle/logic/actions/make_action.h"

#include <climits>
#include <cmath>
#include <cstring>
#include <string>
#include <typeinfo>

#include "battle/logic/actions/action_world.h"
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
#include "battle/logic/skill_use.h"
#include "game_data/records/skill_records.h"

namespace {

using namespace tobiro::battle::logic;
using tobiro::info::skillinf_t;

enum class made_t { none, made };
constexpr made_t none = made_t::none;
constexpr made_t made = made_t::made;

// One expected outcome. mix_ins must list its letters in the order H, B, A, as mix_ins_of appends
// them: BA matches, AB would not. In a none row the last two fields are not looked at.
struct factory_row_t {
  std::int32_t kind;
  made_t made;
  const std::type_info* type;  // nullptr: the class is private to the factory
  const char* mix_ins;         // H hit test, B before phase, A after phase
};

class ActionFactoryTest : public battle_kit::ActionFixture {
 protected:
  void SetUp() override
  {
    battle_kit::ActionFixture::SetUp();
    user_unit = make_unit(battle_kit::race_enemy, {0, 0});
    user = std::make_unique<combatant_t>(user_unit);
  }

  // Asks the factory for one kind with an order and a user but no skill use (the fourth argument).
  // The caller owns the action, or gets null for a kind that makes none.
  std::unique_ptr<action_t> make(std::int32_t kind)
  {
    // Each record has its own allocation: when the vector grows only the owning pointers move, so
    // the record pointer in an earlier action stays good.
    records.push_back(std::make_unique<skillinf_t>(tobiro::info::make_program_skill_record(kind)));
    return make_action(&order, user.get(), nullptr, nullptr, records.back().get(), nullptr);
  }

  std::shared_ptr<battle_kit::test_unit_t> user_unit;
  std::unique_ptr<combatant_t> user;
  tobiro::battle::act::action_t order;
  std::vector<std::unique_ptr<skillinf_t>> records;
};

// Finds the mix-ins by casting across from action_t to each interface at run time, so an inherited
// mix-in counts too. An attack_t gives HB, an action with none gives an empty string.
std::string mix_ins_of(action_t& action)
{
  std::string found;
  if (dynamic_cast<has_is_hit_t*>(&action)) found += 'H';
  if (dynamic_cast<has_global_before_compute_t*>(&action)) found += 'B';
  if (dynamic_cast<has_global_after_compute_t*>(&action)) found += 'A';
  return found;
}

TEST_F(ActionFactoryTest, EachKindMakesItsClassWithItsMixIns)
{
  // Kinds run without a gap from -1 to 92, and a none row closes the table at both ends. Kinds 87
  // to 89 share one template and differ only in its argument, which the exact type comparison
  // tells apart.
  const factory_row_t rows[] = {
      {-1, none, nullptr, ""},
      {0, none, nullptr, ""},
      {1, none, nullptr, ""},
      {2, made, &typeid(attack_t), "HB"},
      {3, made, &typeid(repair_t), ""},
      {4, made, &typeid(condition_t), "H"},
      {5, made, &typeid(refresh_t), "A"},
      {6, made, &typeid(balloon_t), ""},
      {7, made, &typeid(warp_t), "HB"},
      {8, made, &typeid(level_t), "H"},
      {9, made, &typeid(curse_t), "H"},
      {10, none, nullptr, ""},
      {11, made, &typeid(capture_t), "H"},
      {12, made, &typeid(summon_t), "B"},
      {13, made, &typeid(call_t), ""},
      {14, made, &typeid(refine_t), "B"},
      {15, made, &typeid(append_t), "B"},
      {16, made, &typeid(detector_t), "B"},
      {17, made, &typeid(retreat_t), "B"},
      {18, made, &typeid(cremation_t), "B"},
      {19, made, &typeid(remove_t), "B"},
      {20, made, &typeid(dash_t), "B"},
      {21, made, &typeid(knockback_t), "A"},
      {22, made, &typeid(combine_t), ""},
      {23, made, &typeid(oust_t), "H"},
      {24, made, nullptr, ""},
      {25, made, &typeid(rev_log_t), ""},
      {26, made, &typeid(down_mtg_t), ""},
      {27, made, &typeid(forget_map_t), "B"},
      {28, made, &typeid(inflict_t), "B"},
      {29, made, &typeid(forget_item_t), ""},
      {30, made, &typeid(sure_hit_t), "H"},
      {31, made, &typeid(alert_t), "B"},
      {32, made, &typeid(drop_items_t), ""},
      {33, none, nullptr, ""},
      {34, made, &typeid(sacrifice_t), ""},
      {35, made, &typeid(add_zone_t), "H"},
      {36, made, &typeid(appraise_t), "H"},
      {37, made, &typeid(steal_t), "H"},
      {38, made, &typeid(req_step_t), ""},
      {39, none, nullptr, ""},
      {40, none, nullptr, ""},
      {41, made, &typeid(e_summon_t), ""},
      {42, made, &typeid(absorb_t), "A"},
      {43, none, nullptr, ""},
      {44, none, nullptr, ""},
      {45, made, &typeid(take_bomb_t), "B"},
      {46, none, nullptr, ""},
      {47, made, &typeid(greed_t), ""},
      {48, none, nullptr, ""},
      {49, made, &typeid(swap_t), ""},
      {50, none, nullptr, ""},
      {51, made, &typeid(walk_t), "B"},
      {52, made, &typeid(dealert_t), "B"},
      {53, none, nullptr, ""},
      {54, none, nullptr, ""},
      {55, made, &typeid(repos_valet_t), "BA"},
      {56, made, &typeid(loss_t), "B"},
      {57, none, nullptr, ""},
      {58, made, &typeid(add_tp_t), "A"},
      {59, made, &typeid(add_trap_t), "B"},
      {60, none, nullptr, ""},
      {61, made, &typeid(copy_conditions_t), ""},
      {62, made, &typeid(take_t), "H"},
      {63, made, &typeid(add_trap_fr_t), "B"},
      {64, none, nullptr, ""},
      {65, made, &typeid(usage_rate_t), ""},
      {66, made, &typeid(add_trap_ex_t), "B"},
      {67, made, &typeid(jamming_t), "B"},
      {68, made, &typeid(drop_equip_t), "HB"},
      {69, made, &typeid(message_t), "B"},
      {70, made, &typeid(unequip_t), "H"},
      {71, made, &typeid(r_summon_t), "B"},
      {72, made, &typeid(dark_kfh_t), "B"},
      {73, made, &typeid(y_summon_t), ""},
      {74, none, nullptr, ""},
      {75, made, &typeid(s_summon_t), "B"},
      {76, made, &typeid(the_world_t), "B"},
      {77, made, &typeid(z_summon_t), ""},
      {78, made, &typeid(sweets_t), "B"},
      {79, made, &typeid(decurse_t), "B"},
      {80, made, &typeid(append_vital_t), "H"},
      {81, made, &typeid(anacoustic_t), "B"},
      {82, made, &typeid(deanacoustic_t), "B"},
      {83, made, &typeid(reset_hunger_t), "B"},
      {84, made, &typeid(handover_t), "A"},
      {85, none, nullptr, ""},
      {86, made, &typeid(ensuite_t), "A"},
      {87, made, &typeid(reserve_t<1>), "B"},
      {88, made, &typeid(reserve_t<2>), "B"},
      {89, made, &typeid(reserve_t<3>), "B"},
      {90, made, &typeid(add_trap_eff_t), "B"},
      {91, made, &typeid(nothing_t), ""},
      {92, none, nullptr, ""},
  };
  for (const factory_row_t& row : rows) {
    const auto action = make(row.kind);
    if (row.made == none) {
      EXPECT_EQ(action, nullptr) << row.kind;
      continue;
    }
    // Stops the test on a null action, because the checks below dereference it.
    ASSERT_NE(action, nullptr) << row.kind;
    EXPECT_EQ(action->record, records.back().get()) << row.kind;
    if (row.type) {
      // typeid on a reference to a polymorphic object gives its run-time class, so a subclass of
      // the expected type fails. This local hides the made constant for the rest of the block.
      const auto& made = *action;
      EXPECT_EQ(typeid(made), *row.type) << row.kind;
    }
    EXPECT_EQ(mix_ins_of(*action), row.mix_ins) << row.kind;
  }
  EXPECT_EQ(make(INT_MIN), nullptr);
  auto zone = make(35);
  // The reference cast throws std::bad_cast if kind 35 makes another class, instead of yielding
  // null.
  EXPECT_EQ(dynamic_cast<add_zone_t&>(*zone).first_colour, u"[40ff40]");
  EXPECT_EQ(dynamic_cast<add_zone_t&>(*zone).second_colour, u"[40ff40]");
  EXPECT_EQ(dynamic_cast<absorb_t&>(*make(42)).accumulated, 0.0);
  EXPECT_EQ(make(INT_MAX), nullptr);
}

TEST_F(ActionFactoryTest, ActionsTakeConsecutiveSerialsThatSkipZero)
{
  // The counter holds the serial given last: from 41 the next action gets 42. Each action here is
  // destroyed at the end of its own statement, yet the following one gets 43, so a serial is not
  // handed back.
  effect_serial = 41;
  EXPECT_EQ(make(3)->serial, 42u);
  EXPECT_EQ(make(3)->serial, 43u);
  // One step short of the largest value: the first action gets that value, the second would get 0
  // and gets 1 instead.
  effect_serial = UINT32_MAX - 1;
  EXPECT_EQ(make(3)->serial, UINT32_MAX);
  EXPECT_EQ(make(3)->serial, 1u);
}

TEST(EngineRecords, ReadZeroParametersUnsetAndTheBuiltByProgramFlag)
{
  for (const std::int32_t kind :
       {effect_kind_inflict, effect_kind_bad_condition, effect_kind_hug_condition, effect_kind_auto_capture}) {
    const skillinf_t& r = synthetic_skill_record(kind);
    EXPECT_EQ(&r, &synthetic_skill_record(kind)) << "one record per kind for the whole run";
    EXPECT_EQ(r.effect_kind, kind);
    EXPECT_EQ(r.skill_id, 0);
    EXPECT_EQ(r.first_param, 0);
    // INT_MIN marks an unset integer parameter, which keeps it apart from a real 0. NaN marks an
    // unset real one and needs isnan, because NaN compares unequal even to itself.
    for (const std::int32_t p : r.int_params) EXPECT_EQ(p, INT_MIN) << kind;
    for (const float p : r.real_params) EXPECT_TRUE(std::isnan(p)) << kind;
    // Copies the record out to read it by byte offset. The offsets below depend on the layout of
    // skillinf_t, so moving or resizing a field before byte 85 changes what they check.
    unsigned char bytes[sizeof(skillinf_t)];
    std::memcpy(bytes, &r, sizeof bytes);
    // The whole byte is compared, so 0x20 must be the only bit set in it.
    EXPECT_EQ(bytes[84], 0x20) << kind;
    for (int i = 68; i < 84; ++i) EXPECT_EQ(bytes[i], 0) << kind << " byte " << i;
  }
}

}  // namespace
