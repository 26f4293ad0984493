/*
 * Drives two skill actions, the burning of carried goods (program skill record 18) and the
 * clearing of objects from the floor (record 19), against small hand-made worlds. The helpers fill
 * a record, build the action through make_action and run its before phase. The tests then compare
 * the suborders left in the order with what has changed in the inventory, in the enemies' goods or
 * in the registry of floor objects. The last test builds the removal action directly, because it
 * checks the apply step on a single target.
 */
#include "battle/logic/actions/cremation_actions.h"

#include <climits>

#include "battle/logic/actions/theft_world.h"
#include "battle/logic/actions/floor_suborders.h"
#include "battle/logic/actions/make_action.h"
#include "battle/logic/skill_use.h"
#include "battle/logic/step_board.h"
#include "battle/system/battle_system.h"
#include "battle/system/lower_objects.h"
#include "game_data/store/game_data_store.h"

namespace tobiro::battle::logic {
namespace {

using namespace battle_kit;

// Goods of the burnable class.
constexpr int item_kindling = 0x05000002;

// Index of the stored dungeon stream that a burn advances, even when nothing is lost.
constexpr std::int32_t loss_stream_number = 26;

// Chance of losing anything, weights of two and three pieces; user mode
// when `user_mode`.
info::skillinf_t cremation_record(float chance, bool user_mode, float two = 0.0f, float three = 0.0f)
{
  // run_before expects the action made from this record to have a before phase, so the number
  // can't be swapped freely.
  info::skillinf_t r = info::make_program_skill_record(18);
  // In user mode the two weights have no effect: chance 1 with both weights at 1 still gives one
  // piece.
  r.first_param = user_mode ? 1 : 0;
  r.real_params[0] = chance;
  r.real_params[1] = two;
  r.real_params[2] = three;
  return r;
}

// Runs the record's before phase through the factory.
bool run_before(act::action_t& order, combatant_t& user, skill_use_t& use, const info::skillinf_t& record,
                targets_t& targets)
{
  // The action gets plain addresses of this set and of the caller's objects. It is destroyed on
  // return, before any of them goes away.
  std::set<std::int32_t> appraised;
  std::unique_ptr<action_t> action = make_action(&order, &user, &appraised, &use, &record, nullptr);
  // The factory hands back the base type, and the before phase is a separate interface of it. If
  // the cast gives null the expectation fails, and the guarded return then answers false instead
  // of calling through null.
  auto* phase = dynamic_cast<has_global_before_compute_t*>(action.get());
  EXPECT_NE(phase, nullptr);
  return phase && phase->before_compute(targets);
}

// Keeps just the burn suborders, told apart by type, since the same order also carries the log
// lines.
std::vector<std::string> burns(const act::action_t& order)
{
  std::vector<std::string> out;
  for (const auto& s : order.suborders)
    if (dynamic_cast<const act::burn_item_so*>(s.get())) out.push_back(s->describe());
  return out;
}

// World with a player whose goods are the shared inventory, while enemies carry goods of their
// own. Both kinds of owner can thus be targets of the same burn.
class Cremation : public TheftFixture {
 protected:
  // The player burns with the record, as the user or as the one target of
  // an enemy's use; `use_index` makes the use the use of that inventory
  // entry.
  bool burn(const info::skillinf_t& record, bool player_uses, std::int32_t use_index = INT_MIN,
            const std::vector<std::shared_ptr<unit::unit_t>>& enemies = {})
  {
    // The order outlives the call, so it is emptied first. A test may burn several times and read
    // the suborders of the latest use alone.
    order.suborders.clear();
    // When this enemy is the user it is not among the targets; enemies that should lose goods are
    // passed in `enemies`.
    auto enemy_user = make_enemy(race_magpie);
    combatant_t user(player_uses ? std::shared_ptr<unit::unit_t>(player) : enemy_user);
    skill_use_t use(&record, 0, {}, false);
    // INT_MIN stands for "no item in use" because 0 is a valid entry. The inventory must be filled
    // before the call, as the item id is read from the entry here.
    if (use_index != INT_MIN) {
      use.inventory_index = use_index;
      use.item_id = inventory().items[std::size_t(use_index)].id;
    }
    targets_t targets;
    // The player goes in first, and the log lines come out in target order, so its line is
    // expected before those of the enemies.
    targets.push_back(std::make_unique<combatant_t>(player));
    for (const auto& e : enemies) targets.push_back(std::make_unique<combatant_t>(e));
    return run_before(order, user, use, record, targets);
  }

  // Sums over stacks, so the result doesn't depend on which stack lost a piece: stacks of 3 and 4
  // count as 7, and as 5 after two pieces burn.
  static std::int32_t count_of(int id)
  {
    std::int32_t n = 0;
    for (const data::item_t& item : inventory().items)
      if (item.id == id) n += item.owner_or_count;
    return n;
  }

  void SetUp() override
  {
    TheftFixture::SetUp();
    // This cell comes back in the text of the burn suborder as "at 3,4".
    player = make_unit(race_fighter, {3, 4}, nullptr, type_word_player);
  }

  std::shared_ptr<test_unit_t> player;
  act::action_t order;
};

// A chance of 0 or below gives no piece, and one of 1 or above is sure to burn. The weights then
// decide between one, two and three pieces, and a weight of 1 settles that without a draw.
TEST_F(Cremation, TheCountFollowsTheChanceAndTheWeightsWithoutDrawingWhenSure)
{
  struct case_t {
    float chance;
    bool user_mode;
    float two;
    float three;
    // A value of -1 marks the case whose answer depends on a draw.
    std::int32_t count;
  };
  const case_t cases[] = {
      {0.0f, false, 1.0f, 0.0f, 0},  {-1.0f, true, 0.0f, 0.0f, 0}, {1.0f, true, 1.0f, 1.0f, 1},
      {1.0f, false, 0.0f, 0.0f, 1},  {1.0f, false, 1.0f, 0.0f, 2}, {1.0f, false, 0.0f, 1.0f, 3},
      {2.0f, false, 0.5f, 0.5f, -1},
  };
  for (const case_t& c : cases) {
    // Every case starts from the same state, so an unchanged state afterwards proves that no
    // number was taken.
    action_stream_t draws{12345u};
    const std::int32_t count = burn_count(cremation_record(c.chance, c.user_mode, c.two, c.three), draws);
    if (c.count < 0) {
      // The weights 0.5 and 0.5 add up to 1 and leave no room for a single piece. Two and three
      // are both right, and the moved state shows that the choice was drawn.
      EXPECT_TRUE(count == 2 || count == 3);
      EXPECT_NE(draws.state, 12345u) << "the split of an even pair is drawn";
    } else {
      EXPECT_EQ(count, c.count) << c.chance << " " << c.two << " " << c.three;
      EXPECT_EQ(draws.state, 12345u) << "sure answers draw nothing";
    }
  }
}

TEST_F(Cremation, NoChanceBurnsNothingYetTheStoredStreamMovesOneStep)
{
  fill_inventory({battle_kit::make_item(item_kindling, 2, 5)});
  auto enemy = make_enemy(race_magpie);
  enemy->push_item_front(battle_kit::make_item(item_kindling, 2, 3));
  // This is a copy, so stepping it leaves the stored stream alone. It has to be taken before the
  // burn, which moves the stored one.
  action_stream_t expected = data::dungeon_section_get().stream(loss_stream_number);
  expected.step();
  // There are two targets, the player and the enemy, yet the stream moves by one step, so the step
  // doesn't depend on the number of targets. The phase also answers true when nothing burns.
  EXPECT_TRUE(burn(cremation_record(0.0f, false, 1.0f, 1.0f), false, INT_MIN, {enemy}));
  EXPECT_EQ(count_of(item_kindling), 5);
  EXPECT_TRUE(enemy->any_item([](const data::item_t&) { return true; }));
  EXPECT_TRUE(order.suborders.empty());
  EXPECT_EQ(data::dungeon_section_get().stream(loss_stream_number).state, expected.state);
}

TEST_F(Cremation, UserModeBurnsOnePieceOfTheBurnableClassOnlyFromAPlayerUser)
{
  // The kindling lies between two stacks of other classes, so picking by position, from either
  // end, would show up in the counts.
  fill_inventory({battle_kit::make_item(item_pebble, 2, 4), battle_kit::make_item(item_kindling, 2, 5),
                  battle_kit::make_item(item_gem, 2, 3)});
  EXPECT_TRUE(burn(cremation_record(1.0f, true, 1.0f, 1.0f), true));
  EXPECT_EQ(count_of(item_kindling), 4);
  EXPECT_EQ(count_of(item_pebble), 4);
  EXPECT_EQ(count_of(item_gem), 3);
  EXPECT_EQ(log_texts(order, 3), std::vector<std::string>{"[80ffff][]'s [ffff40]Kindling[] burned (1)."});
  // Order and inventory must agree: one piece gone from the stack, one log line and one burn
  // suborder at the player's cell.
  EXPECT_EQ(burns(order), std::vector<std::string>{"burn3 " + std::to_string(player->id) + " at 3,4 item " +
                                                   std::to_string(item_kindling)});

  // The player is the target here and has 4 pieces left to lose, but user mode looks at the user's
  // goods. The phase still answers true.
  EXPECT_TRUE(burn(cremation_record(1.0f, true), false));
  EXPECT_EQ(count_of(item_kindling), 4) << "an enemy user burns nothing in user mode";
}

// The piece being used is held back from the burn. With one piece in the stack nothing can go;
// with two, one burns and the used one stays, so both cases end with 1 piece and 2 entries.
TEST_F(Cremation, TheItemInUseIsSparedWhileItIsTheLastPieceAndTheLastPieceTakesItsEntry)
{
  struct case_t {
    std::vector<data::item_t> items;
    std::int32_t left;
    std::size_t entries;
  };
  const case_t cases[] = {
      {{battle_kit::make_item(item_kindling, 2, 1), battle_kit::make_item(item_pebble, 2, 2)}, 1, 2},
      {{battle_kit::make_item(item_kindling, 2, 2), battle_kit::make_item(item_pebble, 2, 2)}, 1, 2},
  };
  for (const case_t& c : cases) {
    fill_inventory(c.items);
    EXPECT_TRUE(burn(cremation_record(1.0f, true), true, 0));
    EXPECT_EQ(count_of(item_kindling), c.left);
    EXPECT_EQ(inventory().items.size(), c.entries);
  }
  // Same goods as in the first case but with no item in use, so the last piece is free to burn.
  fill_inventory({battle_kit::make_item(item_kindling, 2, 1), battle_kit::make_item(item_pebble, 2, 2)});
  EXPECT_TRUE(burn(cremation_record(1.0f, true), true));
  EXPECT_EQ(count_of(item_kindling), 0);
  ASSERT_EQ(inventory().items.size(), 1u) << "the emptied stack leaves the inventory";
  // The pebbles move up to index 0 once the entry is gone, so an inventory index taken before a
  // burn may point at another item afterwards.
  EXPECT_EQ(inventory().items[0].id, item_pebble);
}

TEST_F(Cremation, TwoPiecesOfOneKindGiveOneLineAndOneBurnAndEnemiesLoseWhatTheyCarry)
{
  // The two pieces may come from either stack; the total falls from 7 to 5, and the log adds them
  // up by kind as "(2)".
  fill_inventory({battle_kit::make_item(item_kindling, 2, 3), battle_kit::make_item(item_kindling, 2, 4)});
  auto carrier = make_enemy(race_magpie);
  carrier->push_item_front(battle_kit::make_item(item_kindling, 2, 2));
  carrier->push_item_front(battle_kit::make_item(item_pebble, 2, 1));
  // A target with nothing to burn adds neither a line nor a suborder: three targets, two of each.
  auto empty_handed = make_enemy(race_magpie);
  EXPECT_TRUE(burn(cremation_record(1.0f, false, 1.0f, 0.0f), false, INT_MIN, {carrier, empty_handed}));
  EXPECT_EQ(count_of(item_kindling), 5);
  EXPECT_EQ(log_texts(order, 6), (std::vector<std::string>{"[80ffff][]'s [ffff40]Kindling[] burned (2).",
                                                           "[ff8000]Magpie[]'s [ffff40]Kindling[] burned (1)."}))
      << "the carrier's one leaf entry goes with its first burn";
  EXPECT_EQ(burns(order).size(), 2u);
  EXPECT_TRUE(carrier->any_item([](const data::item_t& item) { return item.id == item_pebble; }));
  EXPECT_FALSE(carrier->any_item([](const data::item_t& item) { return item.id == item_kindling; }));
}

// Board of 8 by 2 open cells inside a wall, from 1,1 to 8,2. Objects are laid in row 1, and the
// user mostly stands in row 2, off their cells.
class Removal : public range_kit::StepBoard {
 protected:
  void SetUp() override
  {
    StepBoard::SetUp();
    system = &board({"##########", "#00000000#", "#00000000#", "##########"});
  }

  // Lays the object of a unit record on a cell. Kinds 3, 4, 5 and 12 are built as traps and the
  // others as plain objects, with ids from one shared counter.
  std::shared_ptr<lower_t> lay(int record, horizontal_t<int> cell)
  {
    const info::unitinf_t& r = *data::find_unitinf(record);
    std::shared_ptr<lower_t> object =
        r.type == 3 || r.type == 4 || r.type == 5 || r.type == 12
            ? make_trap(system, system->registry.id_counter(), r, cell, 0, false, trap_lasts)
            : make_lower(system, system->registry.id_counter(), r, cell);
    // Objects are entered through the population, under their cell's number, and not pushed
    // straight into the registry's list.
    system->population.append_lower(std::int32_t(grid_no_of(cell)), object);
    return object;
  }

  // Kinds in the order the objects were laid, which the expected lists rely on.
  std::vector<int> kinds_left() const
  {
    std::vector<int> kinds;
    for (const auto& [cell, object] : system->registry.lowers()) kinds.push_back(object->record->type);
    return kinds;
  }

  // Runs one removal with `bits` as the first parameter and `text` as the number of the log line,
  // 0 for no line. The target list stays empty because this phase works on the floor. Unlike burn,
  // it doesn't clear the order.
  bool remove(std::uint32_t bits, horizontal_t<int> user_cell, std::int32_t text = 0)
  {
    auto user = put(*system, user_cell, type_word_player);
    info::skillinf_t record = info::make_program_skill_record(19);
    record.first_param = static_cast<std::int32_t>(bits);
    record.int_params[0] = text;
    combatant_t participant(user);
    skill_use_t use(&record, 0, {}, false);
    targets_t targets;
    const bool answer = run_before(order, participant, use, record, targets);
    // The next call puts a new player on the board, so this one is taken off first.
    system->registry.units().clear();
    return answer;
  }

  system_t* system = nullptr;
  act::action_t order;
};

// Kind 2 goes with any bits, even none. Bit 0x08 adds kind 4, 0x10 kind 5 and 0x20 kind 6, so
// 0x38, the three together, leaves just 3 and 12.
TEST_F(Removal, TheBitsChooseTheKindsAndKinds3And12Stay)
{
  struct case_t {
    std::uint32_t bits;
    std::vector<int> left;
  };
  // Kinds 2, 3, 4, 5, 6 and 12 in that order.
  const case_t cases[] = {
      {0x00, {3, 4, 5, 6, 12}}, {0x08, {3, 5, 6, 12}}, {0x10, {3, 4, 6, 12}}, {0x20, {3, 4, 5, 12}}, {0x38, {3, 12}},
  };
  for (const case_t& c : cases) {
    // kinds_left reads the whole list, so what the previous case left behind would be counted too.
    system->registry.lowers().clear();
    // The cells are all different, so no object is kept merely for sharing a cell with a trap.
    for (const auto& [record, x] : {std::pair{604, 1}, {602, 2}, {601, 3}, {606, 4}, {711, 5}, {603, 6}})
      lay(record, {x, 1});
    EXPECT_TRUE(remove(c.bits, {1, 2}));
    EXPECT_EQ(kinds_left(), c.left) << c.bits;
  }
}

TEST_F(Removal, RemovedObjectsLeaveTheFloorAndItsCellIndexWithOnePresentation)
{
  // Record 601 is of kind 4, which stays without bit 0x08; the two of record 604 are of kind 2 and
  // share a cell.
  const auto kept = lay(601, {2, 1});
  const auto gone_a = lay(604, {3, 1});
  const auto gone_b = lay(604, {3, 1});
  // One step up from -1 would be 0, which is passed over, giving 1. A step for each of the two
  // removed objects would end at 2.
  system->registry.set_lower_serial(-1);
  EXPECT_TRUE(remove(0x00, {1, 2}, 136));
  EXPECT_EQ(system->registry.lowers().size(), 1u);
  EXPECT_EQ(system->registry.lowers()[0].second, kept);
  EXPECT_FALSE(system->population.rect_has_special_lower({3, 1, 4, 2}));
  EXPECT_EQ(system->registry.lower_serial(), 1) << "the change counter skips 0";
  std::vector<std::string> lines;
  for (const auto& s : order.suborders) lines.push_back(s->describe());
  // Both ids go into a single delete suborder, followed by the one line asked for.
  EXPECT_EQ(lines, (std::vector<std::string>{"delete " + std::to_string(gone_a->id) + " " + std::to_string(gone_b->id),
                                             "log5 It vanished."}));

  // remove adds to the same order, so the suborders of the first call have to go before the second
  // is judged.
  order.suborders.clear();
  EXPECT_TRUE(remove(0x00, {1, 2}));
  EXPECT_TRUE(order.suborders.empty()) << "nothing left to remove, no line asked for";
  EXPECT_EQ(system->registry.lower_serial(), 1);
}

TEST_F(Removal, AKind5TrapShieldsItsCellUnlessTheUserStandsOnIt)
{
  lay(605, {2, 1});
  lay(604, {2, 1});
  lay(604, {4, 1});
  // Bit 0x10 would take kind 5, and kind 2 goes in any case, yet both objects on 2,1 stay. The
  // kind 2 object on 4,1 goes, which shows that the removal did run.
  EXPECT_TRUE(remove(0x10, {1, 2}));
  EXPECT_EQ(kinds_left(), (std::vector<int>{5, 2})) << "the trap's cell keeps both";

  lay(604, {4, 1});
  // Now the user is on the trap's cell: the trap and the object on it go, while the object on 4,1,
  // which the call before would have taken, stays.
  EXPECT_TRUE(remove(0x10, {2, 1}));
  EXPECT_EQ(kinds_left(), (std::vector<int>{2})) << "standing on the trap only the user's own cell is cleared";
  EXPECT_EQ(system->registry.lowers()[0].second->cell, (horizontal_t<int>{4, 1}));
}

// The first case is hidden, and each later one changes a single value of it: the state, the hit
// points, the bits or the type word. A failing case therefore points at one condition.
TEST_F(Removal, OnlyLivingUnitsOfTheOtherSideAreHidden)
{
  struct case_t {
    std::uint32_t type_word;
    double hp;
    std::uint32_t bits;
    std::int32_t state;
    bool hidden;
  };
  const case_t cases[] = {
      {0x100, 10.0, 0x02, 2, true},  {0x100, 10.0, 0x02, 3, true},  {0x100, 10.0, 0x02, 1, false},
      {0x100, 0.5, 0x02, 2, false},  {0x100, 10.0, 0x08, 2, false}, {0x02, 10.0, 0x02, 2, false},
      {0x300, 10.0, 0x02, 2, false},
  };
  for (const case_t& c : cases) {
    auto user = put(*system, {1, 1}, type_word_player);
    auto target = put(*system, {3, 1}, c.type_word);
    target->hp_value = c.hp;
    info::skillinf_t record = info::make_program_skill_record(19);
    record.first_param = static_cast<std::int32_t>(c.bits);
    combatant_t participant(user);
    combatant_t aimed(target);
    skill_use_t use(&record, 0, {}, false);
    std::set<std::int32_t> appraised;
    // A fresh order for each case, so its size counts the suborders of this target alone.
    act::action_t own_order;
    remove_t action(&own_order, &participant, &appraised, &use, &record, nullptr);
    act::subject_t subject;
    subject.state = c.state;
    EXPECT_EQ(action.apply(subject, aimed), c.hidden) << c.type_word << " " << c.hp << " " << c.bits;
    // Hiding is marked by INT_MIN on the subject; a target that is passed over keeps the 0 and
    // adds no suborder.
    EXPECT_EQ(subject.hide_mark, c.hidden ? INT_MIN : 0);
    EXPECT_EQ(own_order.suborders.size(), c.hidden ? 1u : 0u);
    system->registry.units().clear();
  }
}

}  // namespace
}  // namespace tobiro::battle::logic
