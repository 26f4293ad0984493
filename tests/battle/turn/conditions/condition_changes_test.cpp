// What a change of a unit's conditions shows: the reports of the core, the
// sub-orders of an action and the orders of a list.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "battle/act/actor_entry_suborders.h"
#include "battle/act/actor_suborders.h"
#include "battle/act/gauge_suborders.h"
#include "battle/act/hud_orders.h"
#include "battle/act/screen_orders.h"
#include "battle/act/stage_orders.h"
#include "battle/logic/actions/floor_suborders.h"
#include "battle/logic/actions/action_serial.h"
#include "battle/logic/actions/use_order.h"
#include "battle/system/battle_system.h"
#include "battle/turn/conditions/action_conditions.h"
#include "battle/turn/conditions/condition_changes.h"
#include "battle/turn/procedure/condition_orders.h"
#include "battle/turn/conditions/icon_emitters.h"
#include "battle/unit/bogey_unit.h"
#include "battle/unit/enemy_unit.h"
#include "game_data/record_queries.h"
#include "game_data/records/skill_records.h"
#include "battle/kit/nearest_cell_turn_code.h"
#include "battle/logic/actions/moved_units.h"
#include "battle/unit/hug.h"
#include "battle/turn/turn_board.h"

namespace {

namespace battle = tobiro::battle;
namespace turn = tobiro::battle::turn;
namespace act = tobiro::battle::act;
namespace unit = tobiro::battle::unit;
namespace info = tobiro::info;

using ids_t = std::vector<std::int32_t>;

// Copies each UTF-16 unit into one char, so ASCII text comes through whole and a wider character
// would be cut. The expected lines of these tests therefore stay in ASCII.
std::string narrow(const std::u16string& text) { return std::string(text.begin(), text.end()); }

// A unit whose maximum HP moves to `max_after` when its form changes; it
// notes its large-form flag as the unit classes do.
class form_unit_t : public battle_kit::test_unit_on_t<unit::npc_unit_t> {
 public:
  using test_unit_on_t::test_unit_on_t;
  std::int32_t visibility_step(bool) override { return 0; }
  double max_hp() const override { return max_value; }
  // Stands in for a change of record: besides the base's answer, a flip of the large flag alone
  // counts as a change, because such a flip can leave the record the same.
  bool switch_record(const tobiro::info::unitinf_t& to, bool large, bool small) override
  {
    // The base call stands on the left of the || so that it runs on each call, and large_flag is
    // compared here before the next line overwrites it. Swapping either order would lose the
    // base's work or hide the flip.
    const bool changed = unit::unit_t::switch_record(to, large, small) || large != large_flag;
    large_flag = large;
    // The maximum moves only on a real change, so a test can set max_value and max_after apart and
    // see whether the code under test switched the form at all.
    if (changed) max_value = max_after;
    return changed;
  }

  double max_value = 10.0;
  double max_after = 10.0;
  bool large_flag = false;
};

// Notes every report as one line.
struct recorder_t {
  // The lambdas capture this, so the recorder has to outlive the callbacks it hands out. The
  // fixture holds it as a member, which covers the calls made from a test body.
  turn::condition_callbacks_t callbacks()
  {
    turn::condition_callbacks_t out;
    out.end_text = [this](const std::u16string& text, std::int32_t timing, bool related) {
      lines.push_back("end " + narrow(text) + " t" + std::to_string(timing) + (related ? " related" : ""));
    };
    // The three unnamed parameters, the record and two floats, leave no trace in the line. A test
    // that cares about the scales has to look at the sub-orders instead.
    out.form = [this](std::int32_t, float, float, bool, bool quiet, std::int32_t marker,
                      const act::footer_value_t& footer) {
      lines.push_back("form" + std::string(quiet ? " quiet" : "") + " m" + std::to_string(marker) + " " +
                      narrow(footer.name));
    };
    out.sight = [this](bool on) { lines.push_back(on ? "sight on" : "sight off"); };
    out.hug = [this](unit::unit_t& held, bool released) {
      lines.push_back("hug " + std::to_string(held.id) + (released ? " released" : ""));
    };
    out.detect = [this](bool on) { lines.push_back(on ? "detect on" : "detect off"); };
    // The answer tells the caller whether the release took the unit away. It comes from
    // release_answer, which a test must set before it presents the change.
    out.release = [this] {
      lines.push_back("release");
      return release_answer;
    };
    // A missing part shows as a dash, which keeps the three positions apart: an old bogey with id
    // 7 and nothing else gives "bogey - - stale 7". The pointers are only read here, not moved
    // from.
    out.bogey = [this](std::shared_ptr<unit::bogey_unit_t>&& fresh, std::shared_ptr<void>&& holder,
                       std::shared_ptr<unit::bogey_unit_t>&& stale) {
      lines.push_back(std::string("bogey ") + (fresh ? "fresh" : "-") + (holder ? " holder" : " -") +
                      (stale ? " stale " + std::to_string(stale->id) : " -"));
    };
    out.text = [this](const std::u16string& text) { lines.push_back("text " + narrow(text)); };
    out.passive = [this](std::int32_t icon, bool on) {
      lines.push_back("passive " + std::to_string(icon) + (on ? " on" : " off"));
    };
    return out;
  }

  // Grows over the whole test, since nothing here empties it. A loop that compares complete lists
  // has to clear it first in each round.
  std::vector<std::string> lines;
  // False means the unit stays after its release, so its other reports follow.
  bool release_answer = false;
};

// Builds units whose form and HP a test can steer, and feeds pairs of condition lists, before and
// after, to the code under test. The results are read from the recorder, or from the actions and
// order lists that individual tests create.
class ConditionChanges : public turn_kit::TurnBoard {
 protected:
  // Makes a unit that starts with max_before and takes max_after only when switch_record reports a
  // change. HP and maximum are written straight into the fields, so values that do not fit
  // together, such as HP above the later maximum, are possible on purpose.
  std::shared_ptr<form_unit_t> form_unit(std::uint32_t type_word, double hp, double max_before, double max_after)
  {
    auto made = std::make_shared<form_unit_t>(unit::make_unit_init(
        system, serial, seeds, *tobiro::data::find_unitinf(battle_kit::race_enemy), {5, 3}, 4, type_word));
    made->hp_value = hp;
    made->max_value = max_before;
    made->max_after = max_after;
    // Registered under its id, so code that looks units up by id finds this one. The registry
    // shares ownership and keeps units from earlier rounds of a loop as well, all on the same
    // cell.
    system->registry.units()[made->id] = made;
    return made;
  }

  // Builds the enemy class itself instead of form_unit_t, for a test that needs the enemy's own AI
  // memory and its real change of record.
  std::shared_ptr<unit::enemy_unit_t> real_enemy()
  {
    auto made = std::make_shared<unit::enemy_unit_t>(
        unit::make_unit_init(system, serial, seeds, *tobiro::data::find_unitinf(battle_kit::race_enemy), {6, 4}, 4,
                             battle::type_word_enemy),
        1);
    system->registry.units()[made->id] = made;
    return made;
  }

  // Returns a copy of everything recorded so far, not just the lines of this call. With one call
  // per test, or a clear before each call, the two are the same.
  std::vector<std::string> present(unit::unit_t& changed, const ids_t& before, const ids_t& after,
                                   const std::set<std::int32_t>& silent = {}, bool alternate = false)
  {
    present_condition_changes(changed, before, after, silent, 0, alternate, recorder.callbacks());
    return recorder.lines;
  }

  recorder_t recorder;
};

TEST_F(ConditionChanges, IdenticalListsReportNothing)
{
  auto enemy = form_unit(battle::type_word_enemy, 5.0, 10.0, 10.0);
  // The second list holds ids that do report when they come or go, so silence here shows that the
  // difference of the lists counts, not their content. The recorder is not cleared between rounds,
  // so a report from the first would also fail the second.
  for (const ids_t& list : {ids_t{}, ids_t{turn::condition_large, turn::condition_announced, turn::condition_release}})
    EXPECT_TRUE(present(*enemy, list, list).empty());
}

TEST_F(ConditionChanges, ABogeyForAnotherCharacterOnlyTakesTheOldOneAway)
{
  auto stale = std::make_shared<unit::bogey_unit_t>(unit::make_unit_init(
      system, serial, seeds, *tobiro::data::find_unitinf(battle_kit::race_enemy), {3, 3}, 4, battle::type_word_bogey));
  // The old bogey is known in two places, the registry and the party. Both have to be filled here,
  // because the test checks that both let go of it.
  system->registry.units()[stale->id] = stale;
  system->party.set_bogey(stale);

  // The condition arrives, yet neither a new bogey nor a holder is reported for this player; only
  // the old one is handed over. Its id can still be read in the callback, although the registry no
  // longer holds it afterwards.
  EXPECT_EQ(present(*player, {}, {turn::condition_bogey}),
            (std::vector<std::string>{"bogey - - stale " + std::to_string(stale->id)}));
  EXPECT_EQ(system->party.bogey(), nullptr);
  EXPECT_FALSE(system->registry.units().contains(stale->id));
}

TEST_F(ConditionChanges, ADisguisedEnemyShowsTheChosenRecordWithMarker3Quietly)
{
  auto enemy = real_enemy();
  auto form = std::make_unique<battle::logic::extra_state_t>();
  // The value is a record id. The disguise takes its form from this state, so it must be in place
  // before the condition is presented.
  form->value = battle_kit::race_valet;
  enemy->ai_memory().extra_state = std::move(form);

  // The name in the line is that of the chosen record, not the enemy's own, and the next check
  // shows that the unit really switched to it.
  EXPECT_EQ(present(*enemy, {}, {turn::condition_disguise}), (std::vector<std::string>{"form quiet m3 Kite"}));
  EXPECT_EQ(enemy->current_record->id, battle_kit::race_valet);
}

TEST_F(ConditionChanges, HpFollowsTheNewForm)
{
  struct row_t {
    const char* name;
    std::uint32_t type_word;
    bool large_ends;
    double hp, max_before, max_after, expected;
  };
  // The gain from a rising maximum is the difference of the whole parts: 10.7 to 12.2 gives 12 -
  // 10 = 2 although the rise is 1.5, and 10.2 to 10.9 gives 10 - 10 = 0. When a large form ends,
  // HP is held between 1 and the new maximum: 0.4 becomes 1 and 12 becomes 8. HP of 0 is left out
  // of this, as lifting it to 1 would revive a fallen unit.
  const row_t rows[] = {
      {"a large form ending keeps a weak enemy at 1 HP", battle::type_word_enemy, true, 0.4, 20.0, 8.0, 1.0},
      {"a large form ending caps the HP", battle::type_word_enemy, true, 12.0, 20.0, 8.0, 8.0},
      {"a fallen enemy stays down", battle::type_word_enemy, true, 0.0, 20.0, 8.0, 0.0},
      {"a maximum rising from 10.7 to 12.2 adds 2", battle::type_word_valet, false, 5.0, 10.7, 12.2, 7.0},
      {"a rise below one whole HP adds nothing", battle::type_word_valet, false, 5.0, 10.2, 10.9, 5.0},
      {"a falling maximum leaves the HP", battle::type_word_valet, false, 5.0, 12.0, 9.0, 5.0},
  };
  for (const row_t& row : rows) {
    auto changed = form_unit(row.type_word, row.hp, row.max_before, row.max_after);
    if (row.large_ends) {
      // The unit must count as large before the call. Otherwise the end of the large form would
      // flip no flag, the double would see no change on that account, and the maximum could stay
      // at 20.
      changed->large_flag = true;
      present(*changed, {turn::condition_large}, {});
    } else {
      present(*changed, {}, {turn::condition_large});
    }
    EXPECT_DOUBLE_EQ(changed->hp(), row.expected) << row.name;
  }
}

TEST_F(ConditionChanges, QuietMarkersSilenceTheirOwnFormChangeOnly)
{
  struct row_t {
    ids_t after;
    bool quiet;
  };
  // The third row is the telling one: a quiet marker is present, but it belongs to the small form,
  // so the transformation is still shown openly.
  const row_t rows[] = {
      {{turn::condition_transformed}, false},
      {{turn::condition_transformed, turn::quiet_transformed}, true},
      {{turn::condition_transformed, turn::quiet_small}, false},
      {{turn::condition_small, turn::quiet_small}, true},
  };
  for (const row_t& row : rows) {
    recorder.lines.clear();
    auto changed = form_unit(battle::type_word_enemy, 5.0, 10.0, 10.0);
    // Exactly one line means that the quiet marker adds no report of its own. The assertion also
    // guards the access to lines[0] below.
    ASSERT_EQ(present(*changed, {}, row.after).size(), 1u);
    EXPECT_EQ(recorder.lines[0].starts_with("form quiet"), row.quiet) << recorder.lines[0];
  }
}

TEST_F(ConditionChanges, EndTextsComeInIdOrderWithoutSilentOrUnknownIds)
{
  auto changed = form_unit(battle::type_word_valet, 5.0, 10.0, 10.0);
  // Four conditions end but two speak: 0x24000004 is passed as silent and 0x24000099 has no end
  // text.
  const ids_t before{0x24000002, 0x24000004, 0x24000099, turn::condition_small};
  std::vector<std::string> ends;
  // Reports of other kinds are dropped here, because the test is about the end texts and their
  // order alone.
  for (const std::string& line : present(*changed, before, {}, {0x24000004}))
    if (line.starts_with("end")) ends.push_back(line);
  // The colour tag in front of the name depends on the side: this valet gets 80ffff, while the
  // enemies in the other tests get ff8000.
  EXPECT_EQ(ends, (std::vector<std::string>{"end [80ffff]Crow[]'s guard wears off. t0",
                                            "end [80ffff]Crow[] grows back. t0"}));
}

TEST_F(ConditionChanges, TheAnnouncedStateSpeaksForNpcsOnly)
{
  struct row_t {
    bool on_player;
    ids_t before, after;
    bool alternate;
    std::vector<std::string> expected;
  };
  // The alternate flag changes the wording when the state ends, from "falls quiet" to "calms
  // down". The end of condition_quieted gives the same line as the end of the announced state, and
  // the player gets no line at all.
  const row_t rows[] = {
      {false, {}, {turn::condition_announced}, false, {"text [ff8000]Crow[] stirs."}},
      {false, {turn::condition_announced}, {}, false, {"text [ff8000]Crow[] falls quiet."}},
      {false, {turn::condition_announced}, {}, true, {"text [ff8000]Crow[] calms down."}},
      {false, {turn::condition_quieted}, {}, false, {"text [ff8000]Crow[] falls quiet."}},
      {true, {turn::condition_announced}, {}, false, {}},
  };
  for (const row_t& row : rows) {
    recorder.lines.clear();
    auto enemy = form_unit(battle::type_word_enemy, 5.0, 10.0, 10.0);
    // The two units have different classes, so one branch is cast to the common base; the
    // conditional then yields a reference to the unit itself rather than a copy.
    unit::unit_t& changed = row.on_player ? static_cast<unit::unit_t&>(*player) : *enemy;
    EXPECT_EQ(present(changed, row.before, row.after, {}, row.alternate), row.expected);
  }
}

TEST_F(ConditionChanges, AReleaseThatTookTheUnitAwaySkipsItsFormAndTextsButNotItsEndTexts)
{
  auto enemy = form_unit(battle::type_word_enemy, 5.0, 10.0, 10.0);
  // Makes the release callback answer that the unit is gone. With the default answer the form
  // change and the announced text would not be held back.
  recorder.release_answer = true;
  // The release comes first because its answer decides about the rest. No form line follows for
  // the small condition and no text for the announced one, while both end texts still appear.
  EXPECT_EQ(
      present(*enemy, {0x24000002, turn::condition_release, turn::condition_small, turn::condition_announced}, {}),
      (std::vector<std::string>{"release", "end [ff8000]Crow[]'s guard wears off. t0",
                                "end [ff8000]Crow[] grows back. t0"}));
}

TEST_F(ConditionChanges, ALogLineLandsAtTheVariantOfItsTiming)
{
  struct row_t {
    std::int32_t timing, default_timing;
    std::optional<std::int32_t> variant;
  };
  // The variant is the timing plus 4: -4 gives 0, 2 gives 6, 4 gives 8. A timing of 0 means the
  // default, so 0 over -4 gives 0; the timings 9 and -5 lie outside the range and fall back to the
  // default too. A timing of 5, given or taken from the default, pushes no line.
  const row_t rows[] = {{0, -4, 0},           {0, 0, 4}, {0, 5, std::nullopt},
                        {5, 0, std::nullopt}, {9, 0, 4}, {-5, 0, 4},
                        {-4, 0, 0},           {4, 0, 8}, {2, -4, 6}};
  // The serial is a global, set to a known value here. Seven rows push a line and each still
  // carries 41, so a line inside an action does not advance it.
  battle::logic::action_serial = 41;
  for (const row_t& row : rows) {
    act::action_t action;
    turn::push_show_log_by_timing(action, u"line", row.timing, row.default_timing);
    if (!row.variant) {
      EXPECT_TRUE(action.suborders.empty()) << row.timing << " over " << row.default_timing;
      continue;
    }
    ASSERT_EQ(action.suborders.size(), 1u);
    const auto* line = dynamic_cast<const act::show_log_t*>(action.suborders[0].get());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->variant, *row.variant) << row.timing << " over " << row.default_timing;
    EXPECT_EQ(line->serial, 41u);
  }
}

TEST_F(ConditionChanges, ASmallFormInAnActionRefreshesGaugeFormAndAuraAndTheTpOfThePlayer)
{
  auto enemy = form_unit(battle::type_word_enemy, 5.0, 10.0, 10.0);
  // The same change runs on an enemy and on the player, because the first three sub-orders must
  // agree and the player gets one more.
  for (unit::unit_t* changed : {static_cast<unit::unit_t*>(enemy.get()), static_cast<unit::unit_t*>(player.get())}) {
    act::action_t action;
    turn::present_condition_changes_default(action, *changed, {}, {turn::condition_small}, {}, 0,
                                            turn::timing_immediate);
    const bool is_player = changed == player.get();
    // The size is asserted before the entries are read by index. The order is part of what is
    // tested: gauge, form, aura, then the TP gauge for the player.
    ASSERT_EQ(action.suborders.size(), is_player ? 4u : 3u);
    EXPECT_NE(dynamic_cast<act::show_hp_t*>(action.suborders[0].get()), nullptr);
    const auto* modify = dynamic_cast<act::modify_actor_s*>(action.suborders[1].get());
    ASSERT_NE(modify, nullptr);
    EXPECT_TRUE(modify->at_start);
    EXPECT_FLOAT_EQ(modify->small_scale, 0.5f);
    const auto* aura = dynamic_cast<act::change_aura_so*>(action.suborders[2].get());
    ASSERT_NE(aura, nullptr);
    EXPECT_EQ(aura->aura.kind, 5);
    EXPECT_FLOAT_EQ(aura->aura.a, 1.0f) << "without passive 119 the factors are 1";
    if (is_player) {
      EXPECT_NE(dynamic_cast<act::show_tp_t*>(action.suborders[3].get()), nullptr);
    }
  }
}

TEST_F(ConditionChanges, AReleasedHoldLandsTheHeldUnitAndMovesItsRecordsInTheAction)
{
  system->parts.turn_code = std::make_shared<battle_kit::nearest_cell_turn_code_t>(*system);
  auto holder = form_unit(battle::type_word_enemy, 5.0, 10.0, 10.0);
  auto held = valet({6, 3});
  // The unit stands at {6, 3} while its hold names {8, 4}. As the two differ, the checks below can
  // tell a landing at the held point from a unit that was simply left where it was.
  unit::make_hug(*held, *holder)->held_point = {8, 4};
  // This list is shared by the whole program. It is emptied before the call so that a size of 1
  // proves this call's entry, and again at the end so that later tests do not find it.
  battle::logic::moved_units().clear();
  act::action_t action;
  action.subjects.push_back(std::make_unique<act::subject_t>());
  // The action already has a record of the held unit. Its end area must follow the landing, or the
  // record would disagree with where the unit stands.
  action.subjects[0]->unit_id = held->id;

  turn::present_condition_changes_default(action, *holder, {info::condition_hold}, {}, {}, 0, 0);

  EXPECT_EQ(held->area().left, 8);
  EXPECT_EQ(held->area().top, 4);
  // The hold is gone from the holder as well, not only shown as ended.
  EXPECT_EQ(holder->hug, nullptr);
  EXPECT_EQ(action.subjects[0]->area_end.left, 8);
  EXPECT_EQ(action.subjects[0]->area_end.top, 4);
  ASSERT_EQ(battle::logic::moved_units().size(), 1u);
  // The list keeps weak pointers, so an entry does not keep a unit alive and has to be locked
  // before it can be compared.
  EXPECT_EQ(battle::logic::moved_units()[0].lock(), held);
  // The end of the hold is the last sub-order, and it carries the landing cell with the unit's id.
  const auto* end = dynamic_cast<act::end_hug_so*>(action.suborders.back().get());
  ASSERT_NE(end, nullptr);
  EXPECT_EQ(end->unit_id, held->id);
  EXPECT_EQ(end->x, 8);
  EXPECT_EQ(end->y, 4);
  battle::logic::moved_units().clear();
}

TEST_F(ConditionChanges, ABogeyReportInAnActionErasesTheOldActorAndHoldsTheObject)
{
  auto stale = std::make_shared<unit::bogey_unit_t>(unit::make_unit_init(
      system, serial, seeds, *tobiro::data::find_unitinf(battle_kit::race_enemy), {3, 3}, 4, battle::type_word_bogey));
  std::int32_t default_timing = 0;
  for (const bool with_parts : {false, true}) {
    act::action_t action;
    // The callbacks are called directly here, without a change of conditions. This lets the test
    // choose which of the three parts are present.
    const turn::condition_callbacks_t callbacks = turn::action_condition_callbacks(action, *player, default_timing);
    // The holder is a shared_ptr<void>, so a plain int serves as the object to be held. With every
    // part null, no sub-order may appear.
    callbacks.bogey(nullptr, with_parts ? std::make_shared<int>(1) : nullptr, with_parts ? stale : nullptr);
    if (!with_parts) {
      EXPECT_TRUE(action.suborders.empty());
      continue;
    }
    // The old bogey and the holder lead to one sub-order each, the erasing first.
    ASSERT_EQ(action.suborders.size(), 2u);
    const auto* erase = dynamic_cast<act::erase_actor_t*>(action.suborders[0].get());
    ASSERT_NE(erase, nullptr);
    EXPECT_EQ(erase->unit, stale->id);
    EXPECT_DOUBLE_EQ(erase->fade_time, 0.5);
    const auto* held = dynamic_cast<act::discard_object_so*>(action.suborders[1].get());
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->variant, 3);
  }
}

TEST_F(ConditionChanges, OrdersNameTheRelatedUnitOrStandAlone)
{
  auto enemy = form_unit(battle::type_word_enemy, 5.0, 10.0, 10.0);
  auto related = valet({7, 4});
  // The null cause comes first, then a real one. The same three orders are expected both times;
  // what differs is how they name their units.
  for (unit::unit_t* cause : {static_cast<unit::unit_t*>(nullptr), static_cast<unit::unit_t*>(related.get())}) {
    act::order_list_t orders;
    turn::present_condition_changes_as_orders(orders, *enemy, {}, {turn::condition_small}, {}, cause, 0, false);
    ASSERT_EQ(orders.size(), 3u);
    EXPECT_NE(std::dynamic_pointer_cast<act::change_hp_t>(orders[0]), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<act::modify_actor_t>(orders[1]), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<act::change_aura_t>(orders[2]), nullptr);
    for (const auto& order : orders) {
      // The cast to a reference throws when an order is not toppable, so such an order fails the
      // test instead of being passed over.
      const auto& top = dynamic_cast<const act::toppable_t&>(*order);
      if (cause) {
        // With a cause, both ids go into units, the changed unit first, and the order does not
        // wait for all others. Without one, the single unit field is used, units stays empty and
        // the order does wait.
        EXPECT_EQ(top.units, (ids_t{enemy->id, related->id}));
        EXPECT_FALSE(act::after_all(top));
      } else {
        EXPECT_EQ(top.unit, enemy->id);
        EXPECT_TRUE(top.units.empty());
        EXPECT_TRUE(act::after_all(top));
      }
    }
  }
}

TEST_F(ConditionChanges, AnAnnouncementOrderRaisesTheActionSerialByOne)
{
  auto enemy = form_unit(battle::type_word_enemy, 5.0, 10.0, 10.0);
  // The log takes the current serial, 7, and the counter then stands at 8. This differs from a
  // line pushed into an action, which leaves the counter alone.
  battle::logic::action_serial = 7;
  act::order_list_t orders;
  turn::present_condition_changes_as_orders(orders, *enemy, {}, {turn::condition_announced}, {}, nullptr, 0, false);
  ASSERT_EQ(orders.size(), 1u);
  const auto line = std::dynamic_pointer_cast<act::log_t>(orders[0]);
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->serial, 7u);
  EXPECT_EQ(battle::logic::action_serial, 8u);
}

TEST_F(ConditionChanges, ARelatedEndTextJoinsTheFriendlyCauseOfAHostileUnitOnly)
{
  auto enemy = form_unit(battle::type_word_enemy, 5.0, 10.0, 10.0);
  auto ally = valet({7, 4});
  struct row_t {
    unit::unit_t* changed;
    unit::unit_t* related;
    bool after_all;
  };
  // The two rows swap the roles of the same units. A hostile unit with a friendly cause gives a
  // line that waits for all; a friendly unit with a hostile cause gives one that does not.
  const row_t rows[] = {{enemy.get(), ally.get(), true}, {ally.get(), enemy.get(), false}};
  for (const row_t& row : rows) {
    act::order_list_t orders;
    turn::present_condition_changes_as_orders(orders, *row.changed, {0x24000004}, {}, {}, row.related, 0, false);
    ASSERT_EQ(orders.size(), 1u);
    const auto& line = dynamic_cast<const act::log_t&>(*orders[0]);
    // The changed unit comes first in the list whichever side it is on.
    EXPECT_EQ(line.units, (ids_t{row.changed->id, row.related->id}));
    EXPECT_EQ(act::after_all(line), row.after_all);
  }
}

TEST_F(ConditionChanges, OnlyValetsAndEnemiesLeaveWhenTheirReleaseEnds)
{
  auto ally = valet({7, 4});
  act::order_list_t orders;
  // Two conditions end together. The release takes the valet away, so the end of the announced
  // state, which would say "falls quiet" on its own, has to stay unspoken.
  turn::present_condition_changes_as_orders(orders, *ally, {turn::condition_release, turn::condition_announced}, {}, {},
                                            nullptr, 0, false);
  ASSERT_FALSE(orders.empty());
  const auto first = std::dynamic_pointer_cast<act::log_t>(orders[0]);
  ASSERT_NE(first, nullptr);
  EXPECT_NE(first->text->find(u"was let go"), std::u16string::npos);
  // Other kinds of order may follow the first, so the loop picks out the logs and checks their
  // text only.
  for (const auto& order : orders)
    if (auto line = std::dynamic_pointer_cast<act::log_t>(order)) {
      EXPECT_EQ(line->text->find(u"falls quiet"), std::u16string::npos) << "a departed valet says nothing more";
    }

  act::order_list_t player_orders;
  turn::present_condition_changes_as_orders(player_orders, *player, {0x24000002, turn::condition_release}, {}, {},
                                            nullptr, 0, false);
  ASSERT_EQ(player_orders.size(), 1u) << "the player does not leave; its end text follows";
  EXPECT_NE(std::dynamic_pointer_cast<act::log_t>(player_orders[0]), nullptr);
}

TEST_F(ConditionChanges, SenseGainNamesOnlyNewKindsThenUpdatesTheMarker)
{
  struct row_t {
    std::uint32_t new_bits, old_bits;
    bool logged;
  };
  // What counts is the new bits without the old ones: 0x06 over 0x02 leaves 0x04 and gives a line,
  // while 0x06 over 0x06 and 0x02 over 0x06 leave nothing to name.
  const row_t rows[] = {{0x06, 0x06, false}, {0x02, 0x06, false}, {0x06, 0x02, true}};
  for (const row_t& row : rows) {
    act::order_list_t orders;
    turn::present_sense_gain(orders, *player, row.new_bits, row.old_bits, 2, nullptr);
    ASSERT_EQ(orders.size(), row.logged ? 2u : 1u);
    if (row.logged) {
      EXPECT_EQ(*std::dynamic_pointer_cast<act::log_t>(orders[0])->text, u"You sense items.");
    }
    // The marker order comes last in all three cases, even when no line was logged, so a loss of
    // bits also reaches the marker.
    const auto marker = std::dynamic_pointer_cast<act::upd_marker_t>(orders.back());
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->marker_mode, 2);
  }
}

TEST_F(ConditionChanges, RemovedFloorObjectsGoOneByOneAndEmptyEntriesAreSkipped)
{
  auto stone = std::make_shared<battle::lower_t>(
      battle::lower_init_t{system, 0x20000077, tobiro::data::find_unitinf(battle_kit::trap_counted), {4, 4}});
  act::order_list_t orders;
  // The null entry stands first, so the test also shows that skipping it does not end the walk
  // over the list.
  turn::present_lowers_removed(orders, *player, {nullptr, stone}, nullptr);
  ASSERT_EQ(orders.size(), 2u);
  const auto erase = std::dynamic_pointer_cast<act::del_unit_actor_t>(orders[0]);
  ASSERT_NE(erase, nullptr);
  // The order names two units: erased is the object that goes, and unit is the player on whose
  // behalf it goes.
  EXPECT_EQ(erase->erased, stone->id);
  EXPECT_EQ(erase->unit, player->id);
  EXPECT_DOUBLE_EQ(erase->fade_time, 0.0);
  EXPECT_NE(std::dynamic_pointer_cast<act::log_t>(orders[1]), nullptr);
}

TEST_F(ConditionChanges, IconsInAnActionCarryTheSortedConditions)
{
  // Even an empty list yields one sub-order. Without it, icons shown before could not be cleared.
  player->condition_list = {};
  act::action_t action;
  turn::present_condition_icons_in_action(action, *player, 2);
  ASSERT_EQ(action.suborders.size(), 1u);
  const auto* icons = dynamic_cast<act::actor_condition_so*>(action.suborders[0].get());
  ASSERT_NE(icons, nullptr);
  EXPECT_EQ(icons->unit, player->id);
  EXPECT_TRUE(icons->last);
}

// Outside an action a change of the sight condition refreshes the player's
// view where it stands; for any other unit it shows nothing.
TEST_F(ConditionChanges, TheSightConditionRefreshesOnlyThePlayersViewInTheOrderForm)
{
  auto ally = valet({7, 4});
  auto foe = enemy({8, 4});
  // Counts just the view orders, since a change of conditions can bring orders of other kinds that
  // do not matter here.
  const auto scope_orders = [](unit::unit_t& changed, const ids_t& before, const ids_t& after) {
    act::order_list_t orders;
    turn::present_condition_changes_as_orders(orders, changed, before, after, {}, nullptr, 0, false);
    return std::count_if(orders.begin(), orders.end(),
                         [](const auto& order) { return std::dynamic_pointer_cast<act::scope_t>(order) != nullptr; });
  };
  const tobiro::horizontal_t<int> stands = player->cell;
  // The refresh has to work without this object, and the player's cell must be the same
  // afterwards.
  player->pc.reset();
  EXPECT_EQ(scope_orders(*player, {}, {info::condition_sight}), 1);
  EXPECT_EQ(player->cell, stands);
  // For the others both directions are tried, the condition coming and going, so neither may
  // refresh a view.
  for (unit::unit_t* other : {static_cast<unit::unit_t*>(ally.get()), static_cast<unit::unit_t*>(foe.get())}) {
    EXPECT_EQ(scope_orders(*other, {}, {info::condition_sight}), 0) << other->id;
    EXPECT_EQ(scope_orders(*other, {info::condition_sight}, {}), 0) << other->id;
  }
}

}  // namespace
