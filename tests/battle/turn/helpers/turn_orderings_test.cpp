/*
 * Pins down the order in which units act within a turn, first pair by pair and then for whole
 * lists. A small world supplies units, a unit chain and rules answered from tables, and a context
 * made from it carries the memo of one sort. The pair tests isolate single rules of the enemy and
 * valet comparisons. The sort tests then require the key-based enemy sort to match an insertion
 * sort that uses the pair comparison, place for place.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "battle/system/unit_chain.h"
#include "battle/turn/helpers/turn_order_scope.h"
#include "battle/turn/helpers/turn_orderings.h"
#include "battle/kit/stand_in_unit.h"

namespace {

using namespace tobiro;
using namespace tobiro::battle::turn;
using battle_kit::stand_in_unit_t;

// Answers the two questions of the enemy order from tables that a test fills by hand.
class fake_rules_t : public npc_order_rules_t {
 public:
  std::int32_t room_of(horizontal_t<int> cell) const override
  {
    const auto it = rooms.find({cell.x, cell.y});
    // A cell that is not listed has no room, given as -1.
    return it == rooms.end() ? -1 : it->second;
  }
  bool attack_reaches(const battle::unit_t& unit, const battle::unit_t& target) const override
  {
    // Counted even when the answer is no, so a test can tell a remembered answer from a repeated
    // question.
    ++asked;
    return hits.count({unit.id, target.id}) != 0;
  }
  std::map<std::pair<int, int>, std::int32_t> rooms;
  // Pairs of attacker id and target id; the reverse pair is a separate entry.
  std::set<std::pair<int, int>> hits;
  mutable int asked = 0;
};

// Owns the units, records, chain and rules of one test. Contexts hold plain pointers into it, so
// they must not outlive it.
struct world_t {
  info::unitinf_t class1{};
  info::unitinf_t class2{};
  battle::unit_chain_t chain;
  fake_rules_t rules;
  std::vector<std::shared_ptr<stand_in_unit_t>> units;
  std::shared_ptr<stand_in_unit_t> player;

  world_t()
  {
    class1.class_code = 1;
    class2.class_code = 2;
    // The player is made first and so has id 1. Units made by a test start at 2.
    player = unit({0, 0}, 0, &class1);
    player->flags[0] = 1;
    player->type = battle::unit_type_player;
  }
  std::shared_ptr<stand_in_unit_t> unit(horizontal_t<int> cell, std::int32_t dir, const info::unitinf_t* record)
  {
    auto u = std::make_shared<stand_in_unit_t>();
    // The id is the place in the list plus one, so it is unique as long as no unit is made after
    // one was popped.
    u->id = static_cast<std::int32_t>(units.size() + 1);
    u->cell = cell;
    u->dir = dir;
    u->record = record;
    units.push_back(u);
    return u;
  }
  // Starts with an empty memo each time, so changed rules or another player room need a new
  // context.
  npc_order_context_t npc_context(std::int32_t player_room = -1) { return {player, player_room, &chain, &rules, {}}; }
};

bool less(npc_order_context_t& c, const std::shared_ptr<stand_in_unit_t>& a, const std::shared_ptr<stand_in_unit_t>& b)
{
  return npc_act_order_less(c, a, b);
}

TEST(NpcActOrder, NeighboursInACorridorFacingTheSameWayGoFrontFirst)
{
  world_t w;
  w.player->cell = {0, 5};  // west of both: the distance rule would pick the smaller left
  const auto near = w.unit({10, 5}, 2, &w.class1);
  const auto far = w.unit({11, 5}, 2, &w.class1);
  npc_order_context_t c = w.npc_context();
  EXPECT_TRUE(less(c, far, near)) << "facing east, the larger left first";
  // The comparison is checked both ways round, since a wrong rule could answer true for both
  // orders.
  EXPECT_FALSE(less(c, near, far));

  struct row_t {
    std::int32_t dir;
    // Facing 0 puts the smaller top first, 4 the larger top and 6 the smaller left: in each case
    // the unit in front.
    horizontal_t<int> a, b;  // a must come first
  } rows[] = {{0, {10, 4}, {10, 5}}, {4, {10, 6}, {10, 5}}, {6, {9, 5}, {10, 5}}};
  for (const row_t& r : rows) {
    // Class 2 units have no distance rule, so only the facing can decide these pairs.
    const auto a = w.unit(r.a, r.dir, &w.class2);
    const auto b = w.unit(r.b, r.dir, &w.class2);
    EXPECT_TRUE(less(c, a, b)) << "facing " << r.dir;
    EXPECT_FALSE(less(c, b, a)) << "facing " << r.dir;
  }

  // The positions stay as they were and only the facing changes, which turns the answer round.
  near->dir = far->dir = 1;
  EXPECT_TRUE(less(c, near, far)) << "a diagonal facing falls through to the distance rule";
  const auto big_a = w.unit({20, 5}, 1, &w.class2);
  const auto big_b = w.unit({22, 5}, 1, &w.class2);
  EXPECT_FALSE(less(c, big_a, big_b));
  EXPECT_FALSE(less(c, big_b, big_a)) << "and to equal outside class 1";
}

TEST(NpcActOrder, MarkedEnemiesThenOrderClassComeFirst)
{
  world_t w;
  const auto marked = w.unit({30, 30}, 0, &w.class2);
  const auto plain = w.unit({1, 1}, 0, &w.class1);
  // The marked unit is farther away and of the larger class, so both later rules speak against it
  // and only its foe byte 0x01 puts it before 0x02.
  marked->flags[1] = 0x01;
  plain->flags[1] = 0x02;
  npc_order_context_t c = w.npc_context();
  EXPECT_TRUE(less(c, marked, plain));
  EXPECT_FALSE(less(c, plain, marked));
  plain->flags[1] = 0;
  EXPECT_TRUE(less(c, plain, marked)) << "without two foe bytes the smaller class goes first";

  std::shared_ptr<stand_in_unit_t> gone = w.unit({2, 2}, 0, &w.class1);
  const std::weak_ptr<battle::unit_t> expired = gone;
  // The list holds a second owning pointer. The unit expires only when both are gone, and popping
  // works because it was the last one made.
  w.units.pop_back();
  gone.reset();
  EXPECT_TRUE(npc_act_order_less(c, plain, expired));
  // An expired reference sorts behind a living unit, whichever side it is passed on.
  EXPECT_FALSE(npc_act_order_less(c, expired, plain));
}

TEST(NpcActOrder, InThePlayersRoomThoseWhoCanHitThePartyGoFirst)
{
  world_t w;
  const auto a = w.unit({5, 5}, 0, &w.class1);
  const auto b = w.unit({6, 5}, 0, &w.class1);
  const auto valet = w.unit({9, 9}, 0, &w.class1);
  w.chain.register_unit(valet);
  for (const auto& u : {a, b, w.player}) w.rules.rooms[{u->cell.x, u->cell.y}] = 3;
  w.player->cell = {7, 9};  // b is nearer to the player
  // Only a can hit, and its target is in the chain but is not the player, so the whole party has
  // to be looked at.
  w.rules.hits.insert({a->id, valet->id});
  npc_order_context_t c = w.npc_context(3);
  EXPECT_TRUE(less(c, a, b)) << "a can hit a unit of the chain";
  EXPECT_FALSE(less(c, b, a));
  // Both answers are remembered, the no as well as the yes, under the unit's address.
  EXPECT_EQ(c.can_hit_memo.at(a.get()), 1);
  EXPECT_EQ(c.can_hit_memo.at(b.get()), 0);
  const int asked = w.rules.asked;
  less(c, a, b);
  EXPECT_EQ(w.rules.asked, asked) << "memoised for the sort";

  // With the player in room 4, neither unit is in the player's room, so the hit on the valet no
  // longer counts.
  npc_order_context_t other_room = w.npc_context(4);
  EXPECT_TRUE(less(other_room, b, a)) << "outside the player's room the nearer first";
}

TEST(NpcActOrder, EqualDistancesCompareTheNearestChainUnit)
{
  world_t w;
  // Both a at 13 and b at 7 are 3 cells away, so the distance to the player can't decide.
  w.player->cell = {10, 10};
  const auto a = w.unit({13, 10}, 0, &w.class1);
  const auto b = w.unit({7, 10}, 0, &w.class1);
  const auto near_b = w.unit({5, 10}, 0, &w.class1);
  w.chain.register_unit(near_b);
  // a is itself in the chain and must not count as its own nearest unit at distance 0. Its nearest
  // is near_b, 8 cells off, against 2 for b.
  w.chain.register_unit(a);
  npc_order_context_t c = w.npc_context();
  EXPECT_TRUE(less(c, b, a)) << "b stands 2 cells from another chain unit";
  EXPECT_FALSE(less(c, a, b));
}

TEST(ValetActOrder, UnitsOnAnotherUnitsCellFirstThenByOrderKey)
{
  world_t w;
  const auto first = w.unit({1, 1}, 0, &w.class1);
  const auto second = w.unit({2, 1}, 0, &w.class1);
  const auto stacked = w.unit({3, 1}, 0, &w.class1);
  const auto under = w.unit({3, 1}, 0, &w.class1);
  // Flag 0x02 makes a unit a valet for this comparison.
  for (const auto& u : {first, second, stacked, under}) u->flags[0] = 0x02;
  first->key = {4, false};
  second->key = {1, true};
  stacked->key = {9, false};
  // No longer a valet, but still in the chain on the same cell, which is enough to make the other
  // unit count as stacked.
  under->flags[0] = 0;
  for (const auto& u : {first, second, stacked, under}) w.chain.register_unit(u);

  valet_order_context_t c{&w.chain, {50, 50}, nullptr, {}};
  // The stacked unit has the largest early key, 9 against 4, so only its shared cell can put it
  // first.
  EXPECT_TRUE(valet_act_order_less(c, stacked, first));
  // The late flag outweighs the number: key 4 goes before a late key 1.
  EXPECT_TRUE(valet_act_order_less(c, first, second)) << "a late key after every early one";
  EXPECT_FALSE(valet_act_order_less(c, second, first));
  EXPECT_FALSE(valet_act_order_less(c, under, first)) << "only two valets are ordered";

  valet_order_context_t at_reference{&w.chain, {2, 1}, nullptr, {}};
  EXPECT_TRUE(valet_act_order_less(at_reference, second, first)) << "standing on the reference cell";
  // The same cell, but second is now the reference unit itself, so it gets no preference and its
  // late key puts it behind again.
  valet_order_context_t reference_itself{&w.chain, {2, 1}, second.get(), {}};
  EXPECT_FALSE(valet_act_order_less(reference_itself, second, first));
}

TEST(TurnOrderSort, InsertionSortIsSafeForAnyComparison)
{
  world_t w;
  std::vector<std::shared_ptr<stand_in_unit_t>> keep;
  unit_refs_t refs;
  for (int i = 0; i < 30; ++i) {
    keep.push_back(w.unit({(i * 7) % 11, (i * 5) % 13}, i % 8, i % 3 ? &w.class1 : &w.class2));
    refs.push_back(keep.back());
  }
  // Rock-paper-scissors by id: no order satisfies it; the sort still ends
  // with every unit in place exactly once.
  unit_refs_t cyclic = refs;
  // Among ids 2, 3 and 4, 3 goes before 2, 4 before 3 and 2 before 4. std::sort requires a strict
  // weak order and may do anything without one.
  insertion_sort(cyclic,
                 [](const unit_ref_t& a, const unit_ref_t& b) { return (a.lock()->id - b.lock()->id + 3) % 3 == 1; });
  std::set<const battle::unit_t*> seen;
  for (const unit_ref_t& r : cyclic) seen.insert(r.lock().get());
  // As many different units as there are places means that none was lost or doubled.
  EXPECT_EQ(seen.size(), refs.size());

  // On a strict weak order it gives the stable sorted order.
  const auto by_class_then_left = [](const unit_ref_t& a, const unit_ref_t& b) {
    const auto ua = a.lock();
    const auto ub = b.lock();
    if (ua->record->class_code != ub->record->class_code) return ua->record->class_code < ub->record->class_code;
    return ua->cell.x < ub->cell.x;
  };
  unit_refs_t sorted = refs;
  // Ties do occur: i = 1 and i = 23 are both class 1 with left 7, so a sort that isn't stable
  // would show up.
  insertion_sort(sorted, by_class_then_left);
  unit_refs_t expected = refs;
  std::stable_sort(expected.begin(), expected.end(), by_class_then_left);
  for (std::size_t i = 0; i < sorted.size(); ++i) EXPECT_EQ(sorted[i].lock(), expected[i].lock()) << i;
}

TEST(TurnOrderSort, TheNpcSortOrdersAsTheComparisonDoes)
{
  // Neighbours in the player's room, a corridor facing one way, marked
  // enemies and equal distances: every rule of the comparison has a say.
  world_t w;
  w.player->cell = {10, 10};
  const auto valet = w.unit({12, 12}, 0, &w.class1);
  w.chain.register_unit(valet);
  unit_refs_t refs;
  for (int i = 0; i < 24; ++i) {
    const horizontal_t<int> at{6 + (i * 5) % 9, 7 + (i * 3) % 7};
    const auto u = w.unit(at, (i % 4) * 2, i % 5 ? &w.class1 : &w.class2);
    u->flags[1] = std::uint8_t(i % 3);
    if (at.y < 11) w.rules.rooms[{at.x, at.y}] = 3;
    if (i % 4 == 0) w.rules.hits.insert({u->id, valet->id});
    refs.push_back(u);
  }
  w.rules.rooms[{10, 10}] = 3;
  std::shared_ptr<stand_in_unit_t> gone = w.unit({1, 1}, 0, &w.class1);
  // The expired reference starts in the middle, so the sort has to move it to the end past living
  // units.
  refs.insert(refs.begin() + 5, gone);
  w.units.pop_back();
  gone.reset();

  npc_order_context_t by_comparison = w.npc_context(3);
  unit_refs_t expected = refs;
  insertion_sort(expected,
                 [&](const unit_ref_t& a, const unit_ref_t& b) { return npc_act_order_less(by_comparison, a, b); });
  // A context of its own, so the key sort can't draw on hit answers remembered by the reference
  // sort.
  npc_order_context_t by_keys = w.npc_context(3);
  unit_refs_t sorted = refs;
  sort_npc_act_order(by_keys, sorted);
  ASSERT_EQ(sorted.size(), expected.size());
  for (std::size_t i = 0; i < sorted.size(); ++i) EXPECT_EQ(sorted[i].lock(), expected[i].lock()) << i;
  EXPECT_TRUE(sorted.back().expired()) << "an expired reference goes last";
}

TEST(TurnOrderSort, TheNpcSortOrdersAsTheInsertionSortOnCrowdedFloors)
{
  // Crowded little floors where units often stand side by side: on some
  // the neighbour or foe rules decide pairs, on most they decide none.
  std::uint32_t state = 12345;
  const auto draw = [&](std::uint32_t below) {
    state = state * 1103515245u + 12345u;
    // The low bits of such a generator repeat after a short cycle, so the upper half is used. The
    // result lies in 0 to below - 1, and below must not be 0.
    return (state >> 16) % below;
  };
  for (int floor = 0; floor < 300; ++floor) {
    world_t w;
    w.player->cell = {int(draw(8)), int(draw(8))};
    const auto valet = w.unit({int(draw(8)), int(draw(8))}, 0, &w.class1);
    w.chain.register_unit(valet);
    // Floors divisible by 15 have both foe bytes and hits; floors divisible by neither 5 nor 3
    // have none of them.
    const bool foes = floor % 5 == 0;
    const bool hits = floor % 3 == 0;
    unit_refs_t refs;
    // Between 2 and 21 units on 64 cells, so neighbours are common and two units may share a cell.
    const int count = 2 + int(draw(20));
    for (int i = 0; i < count; ++i) {
      const auto u = w.unit({int(draw(8)), int(draw(8))}, std::int32_t(draw(8)), draw(4) ? &w.class1 : &w.class2);
      if (foes) u->flags[1] = std::uint8_t(draw(3));
      if (draw(2)) w.rules.rooms[{u->cell.x, u->cell.y}] = 3;
      if (hits && draw(6) == 0) w.rules.hits.insert({u->id, draw(2) ? valet->id : w.player->id});
      refs.push_back(u);
    }
    if (draw(2)) w.rules.rooms[{w.player->cell.x, w.player->cell.y}] = 3;
    // Taken from the table, so it is 3 or -1. It can be 3 without the draw above if a unit on the
    // player's cell was given the room.
    const std::int32_t player_room = w.rules.room_of(w.player->cell);

    npc_order_context_t by_comparison = w.npc_context(player_room);
    unit_refs_t expected = refs;
    insertion_sort(expected,
                   [&](const unit_ref_t& a, const unit_ref_t& b) { return npc_act_order_less(by_comparison, a, b); });
    npc_order_context_t by_keys = w.npc_context(player_room);
    unit_refs_t sorted = refs;
    sort_npc_act_order(by_keys, sorted);
    for (std::size_t i = 0; i < sorted.size(); ++i)
      ASSERT_EQ(sorted[i].lock(), expected[i].lock()) << "floor " << floor << ", place " << i;
  }
}

TEST(TurnOrderSort, ATurnReservesOrderSlotsForItsUnits)
{
  // A fifth more than the number of units, rounded down: 100 gives 120, 7 gives 7 + 1 = 8.
  EXPECT_EQ(turn_order_slots(100), 120u);
  EXPECT_EQ(turn_order_slots(7), 8u);
  EXPECT_EQ(turn_order_slots(0), 0u);
}

}  // namespace
