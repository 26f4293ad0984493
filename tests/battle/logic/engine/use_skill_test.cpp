/*
 * Runs skill uses against a small world and checks what they leave behind: the answer code, the
 * orders appended, the points spent and the changes to units, items and bookings. Some tests go
 * through use_skill, which runs the passes of a use and looks at the user's place afterwards;
 * others call execute_skill to set a given target or the forced flag by hand. Both append to the
 * fixture's order list, which the helpers search by dynamic type. Party points, game data and the
 * watch list live outside the fixture, so tests that depend on them set them first.
 */
#include "battle/logic/engine/use_skill.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "battle/logic/actions/theft_world.h"
#include "battle/kit/demo_inventory.h"
#include "battle/kit/tuned_config.h"
#include "battle/kit/turn_services.h"
#include "battle/act/stage_orders.h"
#include "battle/logic/actions/reservations.h"
#include "battle/logic/actions/use_order.h"
#include "battle/logic/engine/consumption_suborder.h"
#include "battle/logic/skill_use.h"
#include "battle/turn/helpers/reservation_settling.h"
#include "battle/turn/helpers/reservation_bookings.h"
#include "battle/unit/enemy_unit.h"
#include "battle/unit/npc_unit.h"
#include "battle/unit/player_unit.h"
#include "game_data/record_queries.h"
#include "game_data/records/skill_records.h"
#include "foundation/service_slot.h"
#include "game_data/store/dung2.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/passive_map.h"
#include "game_data/store/value_tables.h"
#include "use_world.h"

namespace {

using namespace tobiro;
using namespace tobiro::battle::logic;

class UseSkill : public use_world::UseWorld {
 protected:
  void SetUp() override
  {
    UseWorld::SetUp();
    // A known start of 50 lets later checks read the cost as a difference: 47 means that 3 were
    // spent.
    battle::unit::set_party_mp(50);
    battle::unit::set_party_tp(50);
  }

  std::int32_t use(int skill_id)
  {
    // The use object and the stray byte are made anew for each call, so nothing kept in them
    // carries over into the next use.
    skill_use_t use(data::find_skillinf(skill_id), 0, {}, true);
    std::uint8_t stray = 0;
    return use_skill(orders, player, use, nullptr, stray);
  }
  // The pointers are borrowed from orders and may dangle once it is cleared, so callers fetch them
  // again after each use.
  std::vector<battle::act::action_t*> actions() const
  {
    std::vector<battle::act::action_t*> found;
    for (const auto& o : orders)
      if (auto* a = dynamic_cast<battle::act::action_t*>(o.get())) found.push_back(a);
    return found;
  }
  static int lines_of(const battle::act::action_t& order, int variant)
  {
    int n = 0;
    // A suborder of another type casts to null, and the && keeps variant from being read through
    // it.
    for (const auto& s : order.suborders)
      if (auto* log = dynamic_cast<const battle::act::show_log_t*>(s.get()); log && log->variant == variant) ++n;
    return n;
  }
  static int consumptions(const battle::act::action_t& order)
  {
    int n = 0;
    for (const auto& s : order.suborders) n += dynamic_cast<const battle::act::consumption_so*>(s.get()) != nullptr;
    return n;
  }

  // Uses append here and leave earlier entries in place, so a test that runs several uses must
  // clear the list before it counts.
  order_list_t orders;
};

TEST_F(UseSkill, ADoubleUseAnnouncesOnTheFirstPassAndPaysOnTheSecond)
{
  EXPECT_EQ(use(battle_kit::skill_twin_cut), 1);
  const auto passes = actions();
  ASSERT_EQ(passes.size(), 2u);
  EXPECT_EQ(lines_of(*passes[0], 0), 1);
  EXPECT_EQ(lines_of(*passes[1], 0), 0);
  EXPECT_EQ(consumptions(*passes[0]), 0);
  EXPECT_EQ(consumptions(*passes[1]), 1);
  // The cost is taken once for the pair, 50 to 47 and 50 to 48; paying on both passes would give
  // 44 and 46.
  EXPECT_EQ(battle::unit::party_mp(), 47);
  EXPECT_EQ(battle::unit::party_tp(), 48);
  EXPECT_EQ(passes[0]->motion_id, motion_double_other_first);
  EXPECT_EQ(passes[1]->motion_id, motion_double_other_second);
}

TEST_F(UseSkill, AFallenUserGetsNoSecondPassAndASingleUseKeepsItsMotion)
{
  // Half a point is above zero yet already counts as fallen, so the engine stops after the first
  // pass, and the payment tied to the second never happens.
  player->hp_value = 0.5;
  EXPECT_EQ(use(battle_kit::skill_twin_cut), 1);
  ASSERT_EQ(actions().size(), 1u);
  EXPECT_EQ(battle::unit::party_mp(), 50) << "only the second pass pays";

  // Without this the earlier action would still be counted, and actions()[0] would be that one.
  orders.clear();
  player->hp_value = 100.0;
  EXPECT_EQ(use(battle_kit::skill_lone_cut), 1);
  ASSERT_EQ(actions().size(), 1u);
  EXPECT_EQ(actions()[0]->motion_id, motion_plain_use);
  // A single use has one pass that does both jobs: it speaks the line and pays, 50 to 47.
  EXPECT_EQ(lines_of(*actions()[0], 0), 1);
  EXPECT_EQ(battle::unit::party_mp(), 47);
}

TEST_F(UseSkill, MotionPassivesSwapTheSkillsMotionAndTheSecondKeysOnTheFirstsChoice)
{
  constexpr std::int32_t swapped = 0x23000101;
  constexpr std::int32_t reswapped = 0x23000102;
  // target1 is what the passive matches and target2 the motion it puts in place. Kind 112 matches
  // a skill id, kind 169 the motion chosen so far.
  const auto passive = [](std::int32_t kind, std::int32_t arg, std::int32_t motion) {
    info::passiveinf_t e{};
    e.kind = kind;
    e.target1 = arg;
    e.target2 = motion;
    return e;
  };
  const info::passiveinf_t by_skill = passive(112, battle_kit::skill_lone_cut, swapped);
  const info::passiveinf_t other_skill = passive(112, battle_kit::skill_twin_cut, swapped);
  const info::passiveinf_t after_swap = passive(169, swapped, reswapped);
  const info::passiveinf_t after_plain = passive(169, motion_plain_use, reswapped);
  struct case_t {
    const char* what;
    std::vector<const info::passiveinf_t*> held;
    std::int32_t motion;
  };
  // In the fourth row the skill matches by_skill, so the plain motion becomes swapped; after_swap
  // then matches swapped and gives reswapped. With after_swap alone the motion is still plain,
  // nothing matches and it stays. Swapping the order in which the two kinds apply would break the
  // fourth row.
  const case_t cases[] = {
      {"no passive", {}, motion_plain_use},
      {"the skill's swap", {&by_skill}, swapped},
      {"another skill's swap", {&other_skill}, motion_plain_use},
      {"the second swap on the chosen motion", {&by_skill, &after_swap}, reswapped},
      {"the second swap on the skill's own motion", {&after_plain}, reswapped},
      {"a second swap of a motion not chosen", {&after_swap}, motion_plain_use},
  };
  for (const case_t& c : cases) {
    player->passives->clear();
    for (const info::passiveinf_t* e : c.held)
      player->passives->emplace(e->kind, std::make_pair(data::passive_t{e->id, 0, e}, 1u));
    // The passives were edited directly, so the unit's caches are dropped before the use reads
    // them; otherwise a row could be judged by the passives of the row before.
    player->drop_caches();
    orders.clear();
    EXPECT_EQ(use(battle_kit::skill_lone_cut), 1) << c.what;
    ASSERT_EQ(actions().size(), 1u) << c.what;
    EXPECT_EQ(actions()[0]->motion_id, c.motion) << c.what;
  }
}

TEST_F(UseSkill, OnlyAPassThatAppendedOnePlainUseOfItsUserIsRetagged)
{
  const info::skillinf_t& record = *data::find_skillinf(battle_kit::skill_lone_cut);
  info::skillinf_t paired = record;
  // Both bits are set together on a copy. A record carrying them takes motion_double_first and
  // motion_double_second in place of the motion_double_other pair.
  paired.reserved85[0] |= 0x01;
  paired.reserved85[1] |= 0x08;
  const auto plain_order = [&](const info::skillinf_t& skill, std::int32_t user_id, std::int32_t motion) {
    auto order = std::make_shared<battle::act::action_t>();
    order->skill = skill;
    order->user_id = user_id;
    order->motion_id = motion;
    return order;
  };
  struct case_t {
    std::vector<std::shared_ptr<battle::act::action_t>> appended;
    bool first;
    bool retagged;
    std::int32_t motion;  // of the last order
  };
  // The last three rows each break one condition: a motion that is not the plain one, the id of
  // another unit, and two orders where one is required. There the answer is false and the motion
  // stays as built.
  const std::vector<case_t> cases = {
      {{plain_order(record, player->id, motion_plain_use)}, true, true, motion_double_other_first},
      {{plain_order(paired, player->id, motion_plain_use)}, false, true, motion_double_second},
      {{plain_order(paired, player->id, motion_plain_use)}, true, true, motion_double_first},
      {{plain_order(record, player->id, 7)}, true, false, 7},
      {{plain_order(record, player->id + 1, motion_plain_use)}, true, false, motion_plain_use},
      {{plain_order(record, player->id, motion_plain_use), plain_order(record, player->id, motion_plain_use)},
       true,
       false,
       motion_plain_use}};
  for (const case_t& c : cases) {
    orders.clear();
    for (const auto& o : c.appended) orders.push_back(o);
    EXPECT_EQ(retag_double_motion(orders, *player, 0, c.first), c.retagged) << c.motion;
    // The list and the row share the same order objects, so a motion written through the list
    // shows up here.
    EXPECT_EQ(c.appended.back()->motion_id, c.motion);
  }
}

TEST_F(UseSkill, AnUnforcedUseWithoutTargetsDoesNothingAndASilentSkillSpeaksOnlyOfRealTargets)
{
  const info::skillinf_t& lone = *data::find_skillinf(battle_kit::skill_lone_cut);
  skill_use_t plain(&lone, 0, {}, true);
  std::shared_ptr<battle::act::action_t> order;
  std::uint8_t stray = 0;
  use_inputs_t inputs;
  inputs.announcement = announce_single;
  // With neither a target nor the forced flag the use ends with 0 and leaves no order and no cost
  // behind.
  EXPECT_EQ(execute_skill(orders, order, player, stray, plain, inputs), 0);
  EXPECT_TRUE(orders.empty());
  EXPECT_EQ(battle::unit::party_mp(), 50);

  info::skillinf_t silent = lone;
  reinterpret_cast<unsigned char*>(&silent)[87] |= 0x80;
  struct case_t {
    int race;
    int lines;
  };
  // The silent bit does not settle the matter alone: with a fighter as target the line is still
  // spoken, with an object it is not.
  for (const case_t c : {case_t{battle_kit::race_object, 0}, {battle_kit::race_fighter, 1}}) {
    orders.clear();
    skill_use_t use(&silent, 0, {}, true);
    inputs.given_target = put(*system, {6, 5}, 0, c.race);
    EXPECT_EQ(execute_skill(orders, order, player, stray, use, inputs), 1) << c.race;
    ASSERT_EQ(actions().size(), 1u);
    EXPECT_EQ(lines_of(*actions()[0], 0), c.lines) << c.race;
    // The target leaves the registry so that the next round's unit does not share cell (6, 5) with
    // it.
    system->registry.units().erase(inputs.given_target->id);
  }
}

// A forced use goes ahead though it strikes nobody, and pays its cost like
// any use that went ahead, unless its record frees a use that hit nothing.
TEST_F(UseSkill, AForcedUseThatStrikesNobodyPaysUnlessItsRecordFreesAUseThatHitNothing)
{
  for (const bool free_when_nothing_hit : {false, true}) {
    SCOPED_TRACE(free_when_nothing_hit ? "free when nothing was hit" : "plain");
    // The plain round spends 3 points, so the party is refilled here; otherwise the second round
    // would start from 47 and miss its expected 50.
    battle::unit::set_party_mp(50);
    orders.clear();
    info::skillinf_t record = *data::find_skillinf(battle_kit::skill_lone_cut);
    // Bit 0x40 of byte 86 waives the cost when nothing was hit. As it is set on a copy, the other
    // round still sees the unchanged record.
    if (free_when_nothing_hit) reinterpret_cast<unsigned char*>(&record)[86] |= 0x40;
    skill_use_t forced(&record, 0, {}, true);
    std::shared_ptr<battle::act::action_t> order;
    std::uint8_t stray = 0;
    use_inputs_t inputs;
    inputs.announcement = announce_single;
    inputs.forced = true;
    EXPECT_EQ(execute_skill(orders, order, player, stray, forced, inputs), 1);
    ASSERT_EQ(actions().size(), 1u);
    // The action exists although its subject list is empty, so an answer of 1 means that the use
    // went ahead, not that it struck something.
    EXPECT_TRUE(actions()[0]->subjects.empty());
    EXPECT_EQ(battle::unit::party_mp(), free_when_nothing_hit ? 50 : 47);
  }
}

// A record of the sphere-centre range goes ahead without targets, and its
// order comes after every order the list held before.
TEST_F(UseSkill, TheSphereCentreRangeForcesTheUseAndItsOrderComesLast)
{
  info::skillinf_t sphere = *data::find_skillinf(battle_kit::skill_lone_cut);
  // This range value does the work of inputs.forced, which is left unset here although no target
  // is given.
  sphere.reserved16 = 0x220000FD;
  auto earlier = std::make_shared<battle::act::action_t>();
  orders.push_back(earlier);
  skill_use_t use(&sphere, 0, {}, true);
  std::shared_ptr<battle::act::action_t> order;
  std::uint8_t stray = 0;
  use_inputs_t inputs;
  inputs.announcement = announce_single;
  EXPECT_EQ(execute_skill(orders, order, player, stray, use, inputs), 1);
  ASSERT_EQ(orders.size(), 2u);
  EXPECT_EQ(orders.front(), earlier);
  // order is an output as well: after the call it refers to the very action that was appended to
  // the list.
  EXPECT_EQ(orders.back(), order);
}

// A use after which its user stands elsewhere answers -1 whatever the
// engine answered.
TEST_F(UseSkill, AUseWhoseUserMovedAnswersMinusOne)
{
  for (const bool moves : {false, true}) {
    SCOPED_TRACE(moves ? "moved" : "stayed");
    player->set_position({5, 5});
    skill_use_t use(data::find_skillinf(battle_kit::skill_lone_cut), 0, {}, true);
    // The hook moves the user in the middle of the use, after use_skill was entered and before it
    // answers, which is what turns the 1 into -1.
    if (moves) use.suborder_hook = [&](auto&) { player->set_position({7, 7}); };
    std::uint8_t stray = 0;
    EXPECT_EQ(use_skill(orders, player, use, nullptr, stray), moves ? -1 : 1);
  }
}

// A lurker that wants to hide whenever it is asked.
class lurker_t final : public battle_kit::test_unit_on_t<battle::unit::npc_unit_t> {
 public:
  using test_unit_on_t::test_unit_on_t;
  // The answer ignores the argument, so whether a hide order appears depends on the engine asking,
  // not on the lurker's own judgement.
  std::int32_t visibility_step(bool) override { return 1; }
};

// After a use the watched lurkers decide again whether they are seen, once
// the party's unit stands elsewhere or the skill asks for it; their orders
// follow the use's action.
TEST_F(UseSkill, APartyUseThatMovedItsUserLetsTheLurkersHideAfterItsAction)
{
  const battle_kit::turn_services_t services;
  struct row_t {
    const char* name;
    bool moves;
    bool skill_asks;
    bool refreshed;
  };
  for (const row_t& row : {row_t{"stayed", false, false, false}, row_t{"moved", true, false, true},
                           row_t{"the skill asks", false, true, true}}) {
    SCOPED_TRACE(row.name);
    battle::unit::visibility_watch_list().clear();
    orders.clear();
    player->set_position({5, 5});
    auto lurker = std::make_shared<lurker_t>(battle::unit::make_unit_init(
        system, serial, seeds, *data::find_unitinf(battle_kit::race_fighter), {9, 2}, 4, battle::type_word_enemy));
    lurker->lurking = true;
    battle::unit::visibility_watch_list().push_back(lurker);
    info::skillinf_t record = *data::find_skillinf(battle_kit::skill_lone_cut);
    // Bit 5 of byte 82 makes the skill itself ask for the refresh, so this row expects a hide
    // order although the user stays at (5, 5).
    if (row.skill_asks) reinterpret_cast<unsigned char*>(&record)[82] |= 1u << 5;
    skill_use_t use(&record, 0, {}, true);
    if (row.moves) use.suborder_hook = [&](auto&) { player->set_position({6, 5}); };
    std::uint8_t stray = 0;
    use_skill(orders, player, use, nullptr, stray);
    ASSERT_FALSE(orders.empty());
    const auto hidden = std::find_if(orders.begin(), orders.end(), [](const auto& o) {
      return dynamic_cast<battle::act::hide_t*>(o.get()) != nullptr;
    });
    EXPECT_EQ(hidden != orders.end(), row.refreshed);
    if (hidden != orders.end()) {
      EXPECT_EQ(dynamic_cast<battle::act::hide_t&>(**hidden).unit, lurker->id);
      // The search covers just the orders before the hide order, so an action placed after it
      // would not satisfy the check.
      EXPECT_TRUE(std::any_of(orders.begin(), hidden, [](const auto& o) {
        return dynamic_cast<battle::act::action_t*>(o.get()) != nullptr;
      })) << "the hiding comes after the use's action";
    }
  }
  // The list is global and would otherwise hand this test's lurker on to later tests.
  battle::unit::visibility_watch_list().clear();
}

// The kind of the item behind a use becomes known once the use touched
// something; a use that found nothing teaches nothing.
TEST_F(UseSkill, AnItemsKindBecomesKnownOnlyWhenItsUseTouchedSomething)
{
  const info::skillinf_t& lone = *data::find_skillinf(battle_kit::skill_lone_cut);
  // True needs both blades identified, so the aimed round shows that the whole kind is learnt and
  // not a single item.
  const auto blades_known = [] {
    const data::item_list_t& items = data::item_section_get(data::game_data_store().items);
    return items.items[battle_kit::loose_cursed_blade].is_identified() &&
           items.items[battle_kit::loose_blade].is_identified();
  };
  std::shared_ptr<battle::act::action_t> order;
  std::uint8_t stray = 0;
  for (const bool aimed : {false, true}) {
    SCOPED_TRACE(aimed ? "touched a unit" : "found nothing");
    // The stock is laid out again in each round, so what one round identified cannot show in the
    // next.
    battle_kit::stock_demo_inventory();
    skill_use_t use(&lone, 0, {}, true);
    use.item_id = battle_kit::item_blade;
    use_inputs_t inputs;
    // Without a given target the unforced use finds nothing and answers 0, which is the case that
    // must leave both blades unknown.
    if (aimed) inputs.given_target = put(*system, {6, 5}, 0, battle_kit::race_fighter);
    EXPECT_EQ(execute_skill(orders, order, player, stray, use, inputs), aimed ? 1 : 0);
    EXPECT_EQ(blades_known(), aimed);
  }
}

TEST_F(UseSkill, AFreshUseCountsInTheGameDataAndEmptiesItsRecords)
{
  data::dung2_t& records = data::dung2_object();
  records.per_use_flag = true;
  records.set_cell(1, 2, 3);
  // The counter starts at the top of its range to pin the wrap to INT32_MIN. A plain signed
  // increment is undefined there in C++, so the wrap has to be kept on purpose.
  records.fresh_use_counter = INT32_MAX;
  records.fresh_use_counter2 = 4;
  start_fresh_use_records();
  EXPECT_FALSE(records.per_use_flag);
  EXPECT_FALSE(records.find_cell(1).has_value());
  EXPECT_EQ(records.fresh_use_counter, INT32_MIN) << "the counter runs round";
  EXPECT_EQ(records.fresh_use_counter2, 5);
}

// A theft followed by a step request asks the engine for one more step of
// the thief when something changed hands and no unit is left to act: the
// engine answers 2 for that use and 1 when there was nothing to take.
TEST_F(UseSkill, AStepRequestAfterATheftMakesTheEngineAnswerTwo)
{
  auto thief = std::make_shared<battle::unit::enemy_unit_t>(
      battle::unit::make_unit_init(system, serial, seeds, *data::find_unitinf(battle_kit::race_magpie), {6, 5}, 4,
                                   battle::type_word_enemy),
      1);
  // The thief is built by hand as an enemy_unit_t, so it is also entered in the registry under its
  // own id, where lookups by id can find it.
  system->registry.units()[thief->id] = thief;
  info::skillinf_t steal = info::make_program_skill_record(37);
  // One record joins two effects: the theft comes from the program record, and the step request
  // comes with the id set here.
  steal.skill_id = battle_kit::skill_then_step;
  for (const bool loaded : {true, false}) {
    SCOPED_TRACE(loaded ? "something to take" : "nothing to take");
    battle_kit::fill_inventory(loaded ? std::vector{battle_kit::make_item(battle_kit::item_leaf, 2, 5)}
                                      : std::vector<data::item_t>{});
    skill_use_t theft(&steal, 0, {}, false);
    use_inputs_t inputs;
    inputs.given_target = player;
    std::shared_ptr<battle::act::action_t> order;
    std::uint8_t stray = 0;
    // Both rounds go ahead, so an empty inventory gives 1 and not 0; the 2 needs an item to have
    // changed hands.
    EXPECT_EQ(execute_skill(orders, order, thief, stray, theft, inputs), loaded ? 2 : 1);
  }
}

}  // namespace

namespace {

// A use that books a place aside takes its user off the field for the
// game's bookings, and a use of the calling-back skill brings it back.
TEST_F(UseSkill, AReservationUseSetsItsUserAsideAndTheCancellingUseBringsItBack)
{
  battle::turn::turn_reservations_t bookings;
  // Declared after bookings and therefore destroyed before it, so the installed object is alive
  // for as long as the install lasts.
  scoped_install<reservations_t> installed{reservations(), bookings};
  data::reserve_map_t& booked = data::dung2_object().reserved;
  booked.clear();

  std::uint8_t stray = 0;
  skill_use_t aside(data::find_skillinf(battle_kit::skill_step_aside), 0, {}, true);
  EXPECT_EQ(use_skill(orders, player, aside, nullptr, stray), -1) << "the user's area moved";
  ASSERT_EQ(booked.size(), 1u);
  // This refers into the booked entry and must not be read after the calling-back use, which
  // empties the map.
  const data::reserve_t<0>& booking = *booked.begin()->second;
  EXPECT_EQ(booking.kind, 3);
  EXPECT_EQ(booking.values[battle::turn::reserve_owner], player->id);
  EXPECT_EQ(booking.values[battle::turn::reserve_id], 0x5252);
  EXPECT_EQ(booking.values[battle::turn::reserve_duration], 5);
  // The booking keeps the corner where the user stood, (5, 5), while the unit's own area has
  // already gone to -100.
  EXPECT_EQ(booking.values[battle::turn::reserve_left], 5);
  EXPECT_EQ(booking.values[battle::turn::reserve_top], 5);
  EXPECT_EQ(player->area().left, -100);
  ASSERT_FALSE(actions().empty());
  EXPECT_EQ(actions().back()->new_area.left, -100);

  orders.clear();
  // The player is off the field at this point, so another unit carries out the calling use.
  const auto caller = put(*system, {8, 5}, battle::type_word_valet, battle_kit::race_fighter);
  skill_use_t call_back(data::find_skillinf(battle_kit::skill_call_back), 0, {}, true);
  use_skill(orders, caller, call_back, nullptr, stray);
  EXPECT_TRUE(booked.empty());
  // The checks ask for a place on the field, not for the booked (5, 5) exactly.
  EXPECT_GE(player->area().left, 0) << "back on the field";
  EXPECT_GE(player->area().top, 0);
  ASSERT_FALSE(actions().empty());
  // The last action carries the area of the unit brought back, not that of the caller at (8, 5).
  EXPECT_TRUE(actions().back()->new_area == player->area()) << "the use shows where it stands";
}

}  // namespace
