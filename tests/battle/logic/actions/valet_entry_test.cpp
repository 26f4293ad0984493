/*
 * Tests how valets enter a battle and leave it: picks from a pending list, direct spawns, joins
 * that queue display orders, dismissals during a skill use, and departures between turns. The
 * results end up in two places. A dismissal during a use writes participants and suborders into an
 * action_t, while joins and departures between turns append to an order list, where both the
 * sequence and the links to a related order matter. Successful spawns are also entered in the
 * shared moved_units() list.
 */
#include "battle/logic/actions/valet_entry.h"

#include "battle/act/actor_suborders.h"
#include "battle/act/death_orders.h"
#include "battle/act/hud_orders.h"
#include "battle/act/screen_orders.h"
#include "battle/logic/actions/summon_world.h"
#include "battle/kit/recording_orders.h"
#include "battle/kit/turn_services.h"
#include "battle/logic/actions/moved_units.h"
#include "battle/turn/procedure/party_departures.h"
#include "battle/turn/end/valet_orders.h"
#include "battle/turn/views/visibility_orders.h"
#include "battle/unit/condition_edits.h"
#include "battle/unit/hug.h"
#include "battle/unit/valet_unit.h"

namespace {

using namespace tobiro::battle::logic;
using namespace battle_kit;
namespace act = tobiro::battle::act;
namespace unit = tobiro::battle::unit;
using fixture::tv_object;

// Matches the "900" section that the first test installs; the pending join looks its candidates up
// there.
constexpr int join_key = 900;
constexpr int condition_hold_id = 0x24000007;
constexpr int condition_free_id = 0x24000004;

// Keeps the text of the log orders in queue order and skips the other kinds, so a test can compare
// the lines without listing the effects and panels between them.
std::vector<std::string> order_logs(const act::order_list_t& orders)
{
  std::vector<std::string> lines;
  for (const auto& order : orders)
    if (const auto* line = dynamic_cast<const act::log_t*>(order.get())) lines.push_back(u16_to_utf8(*line->text));
  return lines;
}

class ValetEntry : public SummonFixture {
 protected:
  void SetUp() override
  {
    SummonFixture::SetUp();
    // The list is reached through a free function and is not part of the fixture. Joins left over
    // from an earlier test would shift the indexes and the size checked below.
    moved_units().clear();
  }
};

TEST_F(ValetEntry, APendingJoinPicksFromItsListWithoutTheRelatedRace)
{
  // The imp is the only candidate. With the imp as the related race the list has nothing left to
  // pick and the join fails; with 0 nothing is excluded and the imp joins.
  params(tv_object{{"900", tv_object{{"10", race_imp}}}});
  struct case_t {
    int related;
    bool joins;
  };
  for (const case_t c : {case_t{race_imp, false}, case_t{0, true}}) {
    auto& system = room();
    place_player(system, {3, 3});
    const std::uint32_t before = stream_state(23);
    act::order_list_t orders;
    unit::unit_t* valet = act::join_pending_valet(system, orders, {{6, 6}, {4, 4, 40}, c.related, join_key}, nullptr);
    EXPECT_EQ(valet != nullptr, c.joins) << c.related;
    EXPECT_EQ(stream_state(23) != before, c.joins) << "the pick stream moves only for a pick";
    if (!c.joins) {
      EXPECT_TRUE(orders.empty());
      // The remaining checks dereference the valet, which is null when nobody joined.
      continue;
    }
    EXPECT_EQ(valet->cell, (tobiro::horizontal_t<int>{6, 6}));
    EXPECT_EQ(tobiro::data::find_valet(race_imp)->level_state.level, 4);
    EXPECT_TRUE(valet->has_condition(condition_joined_id));
    // Related race 0 has no name to insert, so the sentence closes right after "for ".
    EXPECT_EQ(order_logs(orders), std::vector<std::string>{"[80ffff]Imp[] joins for ."});
  }
}

TEST_F(ValetEntry, ARaceOnTheFieldJoinsOnceAndEachJoinIsAMovedUnit)
{
  auto& system = room();
  place_player(system, {3, 3});
  tobiro::data::add_valet(race_elf, 1);
  tobiro::data::add_valet(race_gnome, 1);
  const spawned_valet_t elf = spawn_valet(system, race_elf, 0, std::nullopt, std::nullopt, 0);
  const spawned_valet_t gnome = spawn_valet(system, race_gnome, 0, std::nullopt, std::nullopt, 0);
  ASSERT_TRUE(elf.unit);
  ASSERT_TRUE(gnome.unit);
  // The elf is already on the field, so the second spawn returns no unit. It must not add an entry
  // either: the size below stays at 2.
  EXPECT_FALSE(spawn_valet(system, race_elf, 0, std::nullopt, std::nullopt, 0).unit);
  ASSERT_EQ(moved_units().size(), 2u);
  // The list holds weak references, so an entry has to be locked before it can be compared with
  // the spawned unit.
  EXPECT_EQ(moved_units()[0].lock(), elf.unit);
  EXPECT_EQ(moved_units()[1].lock(), gnome.unit);
  auto* npc = dynamic_cast<tobiro::battle::unit::npc_unit_t*>(elf.unit.get());
  EXPECT_TRUE(npc->ai_memory().busy && npc->ai_memory().ai_flag7);
}

TEST_F(ValetEntry, AJoinBetweenTurnsWaitsBehindItsRelatedOrderAndFlagsItsPlaceForRaceOne)
{
  struct case_t {
    bool with_related;
    int related_race;
  };
  for (const case_t c : {case_t{true, 1}, case_t{false, 0}}) {
    auto& system = room();
    place_player(system, {3, 3});
    tobiro::data::add_valet(race_elf, 1);
    // The order the join has to wait behind. Its unit number 77 shows up again in the join's own
    // orders when they are attached to it.
    const auto related = std::make_shared<act::log_t>(77);
    act::order_list_t orders;
    unit::unit_t* valet =
        act::bring_valet_into_battle(system, orders, race_elf, join_key, tobiro::horizontal_t<int>{6, 6},
                                     c.related_race, c.with_related ? related.get() : nullptr);
    ASSERT_TRUE(valet);
    // Only related race 1 sets the flag. It must appear both on the unit's key and on the panel
    // order, which are checked separately.
    const bool flagged = c.related_race == 1;
    EXPECT_EQ(valet->key.flag, flagged);
    // The join queues four orders in a fixed sequence: discard, effect 35 without delay, cockpit
    // panel, log line. The casts below depend on these positions.
    ASSERT_EQ(orders.size(), 4u);
    EXPECT_TRUE(dynamic_cast<act::discard_t*>(orders[0].get()));
    const auto* effect = dynamic_cast<act::singly_od*>(orders[1].get());
    ASSERT_TRUE(effect);
    EXPECT_EQ(effect->effect, 35);
    EXPECT_EQ(effect->delay, 0.0);
    const auto* panel = dynamic_cast<act::add_valet_cockpit_t*>(orders[2].get());
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->valet_id, valet->id);
    EXPECT_EQ(panel->entry_flag, flagged);
    EXPECT_TRUE(dynamic_cast<act::log_t*>(orders[3].get()));
    for (const auto& order : orders) {
      // The cast to a reference throws if an order is not a toppable_t, so an order that could not
      // be linked fails the test.
      const auto& top = dynamic_cast<const act::toppable_t&>(*order);
      // With a related order, all four take its unit 77 and are chained. Without one they carry
      // the valet's own id, are not chained, and after_all() holds for them.
      EXPECT_EQ(top.unit, c.with_related ? 77 : valet->id);
      EXPECT_EQ(top.chained, c.with_related);
      EXPECT_EQ(act::after_all(top), !c.with_related);
    }
  }
}

TEST_F(ValetEntry, TheJoinTextNamesTheRaceItReplaces)
{
  auto& system = room();
  const auto unit = put(system, {2, 2}, tobiro::battle::type_word_valet, race_imp);
  struct case_t {
    int kind;
    int related;
    const char* text;
  };
  // The other race is named only for kinds 1 and 2 with a real race. Kind 1 with 0 or 1 falls back
  // to the plain party line, and kind 0 uses that line even when the elf is given.
  for (const case_t c : {case_t{1, 1, "[80ffff]Imp[] joins the party."},
                         {1, 0, "[80ffff]Imp[] joins the party."},
                         {0, race_elf, "[80ffff]Imp[] joins the party."},
                         {1, race_elf, "[80ffff]Imp[] takes over from Elf."},
                         {2, race_elf, "[80ffff]Imp[] joins for Elf."}})
    EXPECT_EQ(u16_to_utf8(valet_join_text(c.kind, *unit, c.related)), c.text) << c.kind << " " << c.related;
}

TEST_F(ValetEntry, ATurnedAwayUnitIsNotDismissed)
{
  auto& system = room();
  const auto kept = put(system, {2, 2}, tobiro::battle::type_word_valet, race_imp);
  const auto sent = put(system, {4, 2}, tobiro::battle::type_word_valet, race_elf);
  const auto holder = put(system, {5, 2}, 0x100, race_hornet);
  unit::make_hug(*sent, *holder);
  // The holder's condition belongs to the hug. It has to end when the dismissed valet goes, or the
  // holder would go on holding a unit that is no longer in the registry.
  unit::add_condition(*holder, condition_hold_id, 30);
  act::action_t order;
  // State 1 is what makes this valet a turned-away one. The other valet gets no subject here and
  // is dismissed.
  subject_in(order, *kept).state = 1;
  std::vector<std::shared_ptr<unit::unit_t>> units{kept, sent};
  dismiss_units_in_use(system, order, units, false);
  EXPECT_FALSE(holder->has_condition(condition_hold_id)) << "the unit holding a dismissed one lets go";
  EXPECT_TRUE(system.registry.units().count(kept->id));
  EXPECT_GE(kept->hp(), 1.0);
  // count() asks without creating an entry; indexing, as done for the dismissed unit below, could
  // add one.
  EXPECT_FALSE(order.participants.count(kept->id));
  EXPECT_FALSE(system.registry.units().count(sent->id));
  EXPECT_EQ(order.participants[sent->id].display_mode, 3);
  EXPECT_EQ(log_texts(order, 3), std::vector<std::string>{"[80ffff]Elf[] was let go."});
}

TEST_F(ValetEntry, AHiddenValetDismissedInAUseShowsItselfAtTheHit)
{
  const turn_services_t services;
  auto& system = room();
  place_player(system, {3, 3});
  tobiro::data::add_valet(race_elf, 1);
  const spawned_valet_t elf = spawn_valet(system, race_elf, 0, std::nullopt, std::nullopt, 0);
  ASSERT_TRUE(elf.unit);
  auto& valet = dynamic_cast<unit::npc_unit_t&>(*elf.unit);
  valet.lurking = true;
  // The hiding is recorded in a list of its own, so the suborders examined later come from the
  // dismissal alone.
  act::order_list_t earlier;
  tobiro::battle::turn::visibility_list_t hiding(earlier);
  valet.hide(hiding);
  // The valet must really be hidden at this point, or the opposite check after the dismissal would
  // pass without anything having happened.
  ASSERT_TRUE(valet.is_hidden());
  act::action_t order;
  std::vector<std::shared_ptr<unit::unit_t>> units{elf.unit};
  dismiss_units_in_use(system, order, units, true);
  EXPECT_FALSE(valet.is_hidden());
  // Exactly one show suborder with one entry is expected: a second one would show the valet twice,
  // and none would end the hiding in the unit's state but not on the stage.
  std::vector<const act::shows_so*> shows;
  for (const auto& s : order.suborders)
    if (const auto* shown = dynamic_cast<const act::shows_so*>(s.get())) shows.push_back(shown);
  ASSERT_EQ(shows.size(), 1u) << "the hiding ends on the stage too";
  ASSERT_EQ(shows[0]->entries.size(), 1u);
  EXPECT_EQ(shows[0]->entries[0].first, elf.unit->id);
  EXPECT_TRUE(shows[0]->flag_a) << "shown at once, as a unit that leaves";
}

TEST_F(ValetEntry, OnlyPassive134TakesTheJoinConditionAway)
{
  auto& system = room();
  const tobiro::info::passiveinf_t drops = passive_entry(134);
  for (const bool with_passive : {false, true}) {
    const auto valet = put(system, {2, 2}, tobiro::battle::type_word_valet, race_imp);
    if (with_passive) give_passive_entry(*valet, drops);
    unit::add_condition(*valet, condition_joined_id, 30);
    act::order_list_t orders;
    EXPECT_TRUE(act::valet_leaves_battle(orders, *valet, nullptr));
    // The valet has already left the registry here. The local shared pointer keeps the unit alive,
    // so its conditions can still be read.
    EXPECT_EQ(valet->has_condition(condition_joined_id), !with_passive);
    EXPECT_FALSE(system.registry.units().count(valet->id));
  }
}

TEST_F(ValetEntry, ALeavingValetIsGoneEvenWhereTheFloorKeepsHp)
{
  auto& system = room();
  place_player(system, {3, 3});
  // With this floor bit set, set_hp(0.0) leaves a party unit with at least 1 HP, as the first
  // check confirms. Leaving the battle must still bring the valet below 1, so it cannot rely on
  // that call behaving as it does elsewhere.
  system.strata.floor_state_for_change().word |= 0x04;
  tobiro::data::add_valet(race_elf, 1);
  const spawned_valet_t elf = spawn_valet(system, race_elf, 0, std::nullopt, std::nullopt, 0);
  ASSERT_TRUE(elf.unit);
  elf.unit->set_hp(0.0, false);
  EXPECT_GE(elf.unit->hp(), 1.0) << "the floor keeps the party's HP";
  act::order_list_t orders;
  act::valet_leaves_battle(orders, *elf.unit, nullptr);
  EXPECT_LT(elf.unit->hp(), 1.0);
  EXPECT_FALSE(system.registry.units().count(elf.unit->id));
  EXPECT_EQ(order_logs(orders), std::vector<std::string>{"[80ffff]Elf[] was let go."});
}

TEST_F(ValetEntry, ALeavingValetLetsGoOfItsHolderAndIsHiddenAsDead)
{
  auto& system = room();
  const auto holder = put(system, {2, 2}, 0x100, race_hornet);
  const auto valet = put(system, {3, 2}, tobiro::battle::type_word_valet, race_elf);
  unit::make_hug(*valet, *holder);
  unit::add_condition(*holder, condition_hold_id, 30);
  // Both sides carry the hold condition, so both lose it and both get an icon update in the list
  // below.
  unit::add_condition(*valet, condition_hold_id, 30);
  const tobiro::info::passiveinf_t darkens = passive_entry(131);
  give_passive_entry(*valet, darkens);
  // The valet's passive 131 is what keeps this value set. Once its bearer leaves, the value is
  // cleared and the dark orders are queued.
  system.conditions().dkfh = std::pair<float, float>{2.0f, 0.0f};
  const auto related = std::make_shared<act::log_t>(77);
  act::order_list_t orders;
  act::valet_leaves_battle(orders, *valet, related.get());
  EXPECT_FALSE(system.conditions().dkfh) << "no unit is left to keep the darkness";
  EXPECT_FALSE(holder->has_condition(condition_hold_id));
  EXPECT_FALSE(valet->has_condition(condition_hold_id));
  std::vector<std::string> shown;
  for (const auto& order : orders) {
    const auto& top = dynamic_cast<const act::toppable_t&>(*order);
    // The first cast that succeeds names the order. An unexpected kind becomes "other" and so
    // shows up in the comparison instead of being dropped.
    std::string kind = dynamic_cast<act::actor_condition_t*>(order.get()) ? "icons"
                       : dynamic_cast<act::log_t*>(order.get())           ? "log"
                       : dynamic_cast<act::singly_od*>(order.get())       ? "effect"
                       : dynamic_cast<act::dead_to_hide_t*>(order.get())  ? "hide"
                       : dynamic_cast<act::show_dark_t*>(order.get())     ? "dark"
                                                                          : "other";
    shown.push_back(kind + " " + std::to_string(top.unit) + (top.chained ? " chained" : ""));
  }
  const std::string h = std::to_string(holder->id);
  const std::string v = std::to_string(valet->id);
  // The release comes first, with icon updates under the units' own ids. The log line is chained
  // to the related order's 77, while the hide is chained under the valet's id, behind the effect
  // with that same id. The darkness ends last, with one order for unit 0 and one for 77.
  EXPECT_EQ(shown, (std::vector<std::string>{"icons " + h, "icons " + v, "log 77 chained", "effect " + v,
                                             "hide " + v + " chained", "dark 0", "dark 77"}));
}

TEST_F(ValetEntry, AHeldValetSentAwayBetweenTurnsLogsTheEndOfWhatItsReleaseTookFirst)
{
  auto& system = room();
  const auto holder = put(system, {2, 2}, 0x100, race_hornet);
  const auto valet = put(system, {3, 2}, tobiro::battle::type_word_valet, race_elf);
  // Nobody holds the gnome, so it shows what a plain departure logs in the same call.
  const auto free = put(system, {5, 2}, tobiro::battle::type_word_valet, race_gnome);
  unit::make_hug(*valet, *holder);
  unit::add_condition(*valet, condition_hold_id, 30);
  // An entry whose record is gone ends with the hold; its condition has a
  // line of its own.
  valet->conditions_for_update().insert(0, {condition_free_id, 0, nullptr, nullptr, 30.0});
  act::order_list_t orders;
  act::units_leave_battle(orders, {valet, free}, nullptr);
  EXPECT_FALSE(valet->has_condition(condition_hold_id));
  // "is free" comes from the entry inserted above and stands before the elf's departure line
  // because the release runs first. The gnome has only its departure line, and the units follow in
  // the order they were passed.
  EXPECT_EQ(order_logs(orders), (std::vector<std::string>{"[80ffff]Elf[] is free.", "[80ffff]Elf[] was let go.",
                                                          "[80ffff]Gnome[] was let go."}));
}

TEST_F(ValetEntry, EachSideLeavesWithItsOwnLine)
{
  auto& system = room();
  const auto enemy = put(system, {2, 2}, 0x100, race_hornet);
  const auto valet = put(system, {4, 2}, tobiro::battle::type_word_valet, race_elf);
  act::order_list_t orders;
  recording_orders_t defeats;
  act::enemy_leaves_battle(orders, *enemy, nullptr, defeats);
  act::units_leave_battle(orders, {valet}, nullptr);
  EXPECT_EQ(order_logs(orders), (std::vector<std::string>{"[ff8000]Hornet[] leaves.", "[80ffff]Elf[] was let go."}));
  EXPECT_TRUE(system.registry.units().empty());
  // back() on an empty container is undefined, so this has to stop the test before the next check.
  ASSERT_FALSE(defeats.lines.empty());
  // rfind() with position 0 can match only at the very start, so this tests that the last recorded
  // line begins with the enemy's hide entry.
  EXPECT_EQ(defeats.lines.back().rfind("hide " + std::to_string(enemy->id), 0), 0u) << defeats.lines.back();
}

}  // namespace
