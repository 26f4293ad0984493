/*
 * Checks the skill effects that bring new units into a battle: how many come, of which race and
 * level, where they are placed and how they are shown. Each test opens a room, places a caller and
 * usually a player, uses one effect and then counts the units of a race in the registry. The order
 * is read next to that, since a called unit needs both a place in the registry and a suborder that
 * shows it. Some tests also look at the caller's AI memory, where the uses of a summon are
 * counted.
 */
#include "battle/logic/actions/call_actions.h"

#include <optional>

#include "battle/act/actor_suborders.h"
#include "battle/logic/actions/summon_world.h"
#include "battle/kit/turn_services.h"
#include "battle/logic/actions/entry_orders.h"
#include "battle/logic/actions/make_action.h"
#include "battle/system/distributer.h"
#include "game_data/game_mode.h"
#include "game_data/store/random_draws.h"

namespace {

using namespace tobiro::battle::logic;
using namespace battle_kit;
namespace act = tobiro::battle::act;
namespace unit = tobiro::battle::unit;

class Call : public SummonFixture {
 protected:
  // Returns every unit of the race, not only the new ones. Callers are often of the same race as
  // those they call, so the expected counts include them.
  std::vector<std::shared_ptr<tobiro::battle::unit_t>> called(tobiro::battle::system_t& system, int race)
  {
    std::vector<std::shared_ptr<tobiro::battle::unit_t>> out;
    for (const auto& [id, u] : system.registry.units())
      if (u->record && u->record->id == race) out.push_back(u);
    return out;
  }
};

// A lurking unit that must not be seen where it was called.
class hiding_npc_t : public test_unit_on_t<unit::npc_unit_t> {
 public:
  using test_unit_on_t::test_unit_on_t;
  // The plain test npc answers 0 here. The 1, together with the lurking flag, is what makes this
  // unit come in hidden.
  std::int32_t visibility_step(bool) override { return 1; }
};

// Answers as the nearest-cell search and notes the direction each search
// near a point started from.
class noting_turn_code_t : public nearest_cell_turn_code_t {
 public:
  using nearest_cell_turn_code_t::nearest_cell_turn_code_t;
  // Notes the direction before handing the search on, so a search that finds no cell is noted too.
  // The result is that of the base class.
  std::optional<tobiro::horizontal_t<int>> find_free_cell_near(const tobiro::info::unitinf_t& record,
                                                               tobiro::horizontal_t<int> point,
                                                               std::int32_t direction) override
  {
    directions.push_back(direction);
    return nearest_cell_turn_code_t::find_free_cell_near(record, point, direction);
  }
  std::vector<std::int32_t> directions;
};

// Two units are called, so with caller and target four hornets stand. Both searches must start
// from the target's direction, 2 in one row and 6 in the other. A word_d of 1 also gives the
// target reaction 13, while 0 gives none.
TEST_F(Call, ACallBringsFloorUnitsBesideTheTargetSearchingFromTheWayItFaces)
{
  struct case_t {
    int facing;
    int word_d;
    std::vector<std::int32_t> reactions;
  };
  for (const case_t& c : {case_t{2, 1, {13}}, case_t{6, 0, {}}}) {
    auto& system = room();
    auto code = std::make_shared<noting_turn_code_t>(system);
    system.parts.turn_code = code;
    // With a single entry every floor unit drawn is a hornet, so the count does not depend on
    // chance.
    auto& races = system.population.race_distributer();
    races.entries = {{1.0, race_hornet}};
    races.pick();
    place_player(system, {3, 3});
    const auto caller = put_npc(system, {8, 6}, 0x100, race_hornet);
    const auto target = put_npc(system, {10, 6}, 0x100, race_hornet);
    target->dir = c.facing;
    const auto run = use_of(effect(13, 2), caller, {target}, 0, 0, c.word_d);
    ASSERT_EQ(called(system, race_hornet).size(), 4u) << c.facing;
    EXPECT_EQ(code->directions, (std::vector<std::int32_t>{c.facing, c.facing}));
    EXPECT_EQ(log_texts(run->order, 4).size(), 1u) << c.facing;
    EXPECT_EQ(run->order.subjects.front()->reactions, c.reactions) << c.facing;
    std::size_t actors = 0;
    // Each suborder that shows an actor adds one; the two units that stood there before must not
    // be shown again.
    for (const auto& s : run->order.suborders) actors += dynamic_cast<const act::add_actor_so*>(s.get()) != nullptr;
    EXPECT_EQ(actors, 2u) << c.facing;
  }
}

// The same two units are presented twice, first without and then with a player. Hiding makes sense
// only if there is someone to hide from, so the first time both appear in the ordinary way.
TEST_F(Call, ACalledUnitThatMustHideComesInHiddenOnceThereIsAPlayer)
{
  const turn_services_t services;
  auto& system = room();
  auto hider = std::make_shared<hiding_npc_t>(unit::make_unit_init(
      &system, serial, seeds, *tobiro::data::find_unitinf(race_hornet), {8, 6}, 4, tobiro::battle::type_word_enemy));
  hider->lurking = true;
  // This unit is made by hand because it needs its own class, so it also has to be entered in the
  // registry by hand, under its own id.
  system.registry.units()[hider->id] = hider;
  const auto seen = put_npc(system, {10, 6}, tobiro::battle::type_word_enemy, race_hornet);
  const std::vector<std::shared_ptr<unit::unit_t>> units{hider, seen};
  // The round without a player has to come first, since the player stays in the room once placed.
  for (const bool player : {false, true}) {
    if (player) place_player(system, {3, 3});
    act::action_t order;
    ASSERT_TRUE(present_called_units(order, units, {.appearance = 1, .flag = 1}));
    std::vector<const act::add_actor_so*> actors;
    std::size_t hidings = 0;
    for (const auto& s : order.suborders) {
      if (const auto* actor = dynamic_cast<const act::add_actor_so*>(s.get())) actors.push_back(actor);
      hidings += dynamic_cast<const act::hides_so*>(s.get()) != nullptr;
    }
    ASSERT_EQ(actors.size(), 2u);
    EXPECT_EQ(actors[0]->appearance, player ? 4 : 1) << player;
    // The weak link of the actor is alive only while the unit is hidden, so it must be empty in
    // the first round.
    EXPECT_EQ(actors[0]->hidden_while.expired(), !player) << player;
    EXPECT_EQ(actors[1]->appearance, 1) << player << ": a unit with nothing to hide";
    EXPECT_EQ(hidings, player ? 1u : 0u) << player;
    EXPECT_EQ(hider->is_hidden(), player);
  }
}

// The level is multiplied by the factor and then held between 1 and 99: 5 x 2 = 10, 200 becomes 99
// and 0 becomes 1. A negative level counts down from the floor's level, so -3 on level 7 gives 4.
TEST_F(Call, AnEnemySummonCountsItsUsesAndClampsTheLevel)
{
  struct case_t {
    int level;
    float factor;
    int floor_level;
    int expected;
  };
  for (const case_t c : {case_t{5, 2.0f, 0, 10}, {200, 1.0f, 0, 99}, {0, 1.0f, 0, 1}, {-3, 1.0f, 7, 4}}) {
    auto& system = room();
    system.strata.floor_state_for_change().level = c.floor_level;
    place_player(system, {3, 3});
    const auto caller = put_npc(system, {8, 6}, 0x100, race_hornet);
    const auto record = effect(41, race_hornet, c.level, 1, 0, 2, c.factor);
    use_of(record, caller, {caller});
    const auto units = called(system, race_hornet);
    ASSERT_EQ(units.size(), 2u) << c.level;
    // Caller and newcomer share a race and their order in the registry is not relied on, so the
    // one that is not the caller is picked.
    const auto& newcomer = units.front() == caller ? units.back() : units.front();
    EXPECT_EQ(std::dynamic_pointer_cast<unit::unit_t>(newcomer)->level(), c.expected) << c.level;
    EXPECT_EQ(caller->ai_memory().ai_value13, 1u);
  }
}

// A race of -1 draws on the skill's "summon" list and -2 on its "deliverable" list. Two units
// called from a list of two races bring each race once, not one of them twice.
TEST_F(Call, ListedRacesComeFromTheSkillsParameterLists)
{
  using fixture::tv_array;
  using fixture::tv_object;
  params(tv_object{
      {"950", tv_object{{"summon", tv_array{tv_object{{"10", race_elf}}}},
                        {"deliverable", tv_array{tv_object{{"10", race_gnome}}, tv_object{{"10", race_sylph}}}}}}});
  struct case_t {
    int race;
    int count;
    std::vector<int> came;
  };
  for (const case_t& c : {case_t{-1, 1, {race_elf}}, case_t{-2, 2, {race_gnome, race_sylph}}}) {
    auto& system = room();
    place_player(system, {3, 3});
    const auto caller = put_npc(system, {8, 6}, 0x100, race_hornet);
    auto record = effect(41, c.race, 1, c.count, 0, 2, 1.0f);
    // The lists are found by the skill's id, so the record must carry the same 950 as the key
    // above.
    record.skill_id = 950;
    use_of(record, caller, {caller});
    for (const int race : c.came) EXPECT_EQ(called(system, race).size(), 1u) << c.race << " " << race;
  }
}

// Nothing can come here, so the summon has to give up by itself. For three wanted units it makes 3
// x 2 + 10 = 16 attempts and then ends without a log line.
TEST_F(Call, FloorUnitsThatNeverComeEndTheSummonEmpty)
{
  auto& system = room();
  place_player(system, {3, 3});
  const auto caller = put_npc(system, {8, 6}, 0x100, race_hornet);
  // This is a copy of the random stream, taken before the use. Moved on by 16 draws it must equal
  // the real stream afterwards, which proves the exact number of attempts.
  tobiro::Xorshift::xorshift_t<64> attempts = system.population.race_distributer().stream;
  for (int i = 0; i < 3 * 2 + 10; ++i) tobiro::Xorshift::xorshift64_canonical(attempts);
  const auto run = use_of(effect(41, 0, 1, 3), caller, {caller});
  EXPECT_EQ(system.population.race_distributer().stream.value(), attempts.value())
      << "one race drawn per attempt, 16 attempts";
  EXPECT_EQ(called(system, race_hornet).size(), 1u);
  EXPECT_EQ(caller->ai_memory().ai_value13, 1u) << "the use counts although nothing came";
  EXPECT_TRUE(log_texts(run->order, 4).empty());
}

// These effects keep their count in the user's AI memory, which a player does not have. They must
// stop before placing a unit or writing a suborder, so only the hornet put there at the start is
// found.
TEST_F(Call, TheCallingKindsDoNothingForAUserWithoutAnAiMemory)
{
  auto& system = room();
  const auto player = place_player(system, {3, 3});
  const auto kin = put_npc(system, {8, 6}, 0x300, race_hornet);
  for (const auto& record : {effect(41, race_hornet, 1, 1, 0, 2, 1.0f), effect(77, race_hornet, 0x0303)}) {
    const auto run = use_of(record, player, {kin});
    EXPECT_EQ(called(system, race_hornet).size(), 1u) << record.effect_kind;
    EXPECT_TRUE(run->order.suborders.empty());
  }
}

// Three newcomers join the leader, which makes four hornets.
TEST_F(Call, AKinSummonKeepsToItsLimitAndAwayFromThePlayersSide)
{
  auto& system = room(16, 10);
  place_player(system, {5, 4});
  const auto leader = put_npc(system, {8, 4}, 0x300, race_hornet);
  const auto run = use_of(effect(77, race_hornet, 0x0403), leader, {leader});
  const auto units = called(system, race_hornet);
  ASSERT_EQ(units.size(), 4u);
  for (const auto& u : units) {
    // Cells that touch the player at (5, 4) count as beside it, diagonal ones included.
    const bool beside_player = std::abs(u->cell.x - 5) <= 1 && std::abs(u->cell.y - 4) <= 1;
    EXPECT_FALSE(beside_player) << u->cell.x << "," << u->cell.y;
  }
  EXPECT_EQ(log_texts(run->order, 4), std::vector<std::string>{"Help arrives!"});
}

// The leader and four other enemies already make five on its side. The four are of another race,
// so the limit goes by the side and not by the race called.
TEST_F(Call, AKinSummonAddsNobodyWhenItsSideIsFull)
{
  auto& system = room(16, 10);
  place_player(system, {3, 4});
  const auto leader = put_npc(system, {8, 4}, 0x300, race_hornet);
  for (int y = 1; y <= 4; ++y) put_npc(system, {12, y}, 0x100, race_enemy);
  const auto run = use_of(effect(77, race_hornet, 0x0503), leader, {leader});
  EXPECT_EQ(called(system, race_hornet).size(), 1u);
  EXPECT_TRUE(run->order.suborders.empty());
}

// An answer of 0 allows the skill and 2 refuses it. Full HP refuses it, 1 HP allows it, and 1 HP
// after an earlier summon on the floor refuses it again.
TEST_F(Call, TheSurroundingSummonIsNotUsedAtFullHp)
{
  auto& system = room();
  const auto user = put_npc(system, {8, 6}, 0x100, race_hornet);
  const auto record = effect(73, 4, 16, 3, 0, 0, 1.0f, 1.0f);
  struct case_t {
    double hp;
    int summons;
    int answer;
  };
  for (const case_t c : {case_t{1000.0, 0, 2}, {1.0, 0, 0}, {1.0, 1, 2}}) {
    user->hp_value = c.hp;
    // The counter lives in the shared game data and not in the unit, so each row sets it anew.
    tobiro::data::dungeon_section_for_change().floor_counter = c.summons;
    EXPECT_EQ(y_summon_check(*user, *user, record, 0), c.answer) << c.hp << " " << c.summons;
  }
}

}  // namespace
