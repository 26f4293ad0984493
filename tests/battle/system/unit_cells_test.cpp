// The unit map's cell lookup and its units by side against the walk over
// every unit they stand in for, through a long table of seeded moves,
// retypes, removals and additions.
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "battle/kit/stand_in_unit.h"
#include "battle/logic/board_fixture.h"
#include "battle/system/battle_system.h"
#include "battle/unit/unit_base.h"

namespace {

using namespace tobiro;
using namespace tobiro::battle;
using units_t = std::vector<std::shared_ptr<battle::unit_t>>;

// The edges are half open: {0,0,1,1} and {1,0,2,1} only touch and do not overlap. A rectangle of
// no width still overlaps a wider one that holds its line strictly inside, as x 1 to 1 does in x 0
// to 2.
bool overlap(const h_rect_t<int>& a, const h_rect_t<int>& b)
{
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The reference answer: asks each unit for its footprint at this moment, so nothing filed earlier
// can be stale. Empty entries are passed over, except is compared by address and may be null, and
// the result keeps the registry's own order, which the lookup has to match.
units_t walked(const system_t& system, const h_rect_t<int>& rect, const battle::unit_t* except)
{
  units_t out;
  for (const auto& [id, unit] : system.registry.units())
    if (unit && unit.get() != except && overlap(unit->footprint(), rect)) out.push_back(unit);
  return out;
}

// The low byte of the type word decides: 0x100 counts as the other side, 0x02 as the party.
bool of_party(const battle::unit_t& unit) { return (unit.type_word() & 0xFF) != 0; }

units_t walked_side(const system_t& system, bool party)
{
  units_t out;
  for (const auto& [id, unit] : system.registry.units())
    if (unit && of_party(*unit) == party) out.push_back(unit);
  return out;
}

// What a caller keeps of the map's list for the side: the units truly of
// that side.
units_t listed_side(system_t& system, bool party)
{
  units_t out;
  // The list may still hold units that changed sides without a word, so the side is asked again
  // here. A unit missing from the list is not made up for and shows as a difference. Empty slots
  // must not be listed, since both pointers are followed unchecked.
  for (const std::shared_ptr<battle::unit_t>* slot : system.registry.units().slots_of_side(party))
    if (of_party(**slot) == party) out.push_back(*slot);
  return out;
}

// Ids in list order, so comparing two of these strings also compares order and repeats.
std::string names(const units_t& units)
{
  std::string s;
  for (const auto& u : units) s += std::to_string(u->id) + " ";
  return s;
}

// Each unit once with where it stands, whatever the order and repeats.
std::set<std::string> placed(const units_t& units)
{
  std::set<std::string> out;
  for (const auto& u : units) {
    const h_rect_t<int> a = u->footprint();
    out.insert(std::to_string(u->id) + "@" + std::to_string(a.left) + "," + std::to_string(a.top) + "-" +
               std::to_string(a.right) + "," + std::to_string(a.bottom));
  }
  return out;
}

// Writes the area the map handed out, not the unit's present footprint, in the same form as above,
// so a stale area gives a different string, such as 5@1,1-2,2 against 5@2,1-3,2.
std::set<std::string> placed(const std::vector<unit_area_t>& units)
{
  std::set<std::string> out;
  for (const unit_area_t& u : units)
    out.insert(std::to_string(u.unit->id) + "@" + std::to_string(u.area.left) + "," + std::to_string(u.area.top) + "-" +
               std::to_string(u.area.right) + "," + std::to_string(u.area.bottom));
  return out;
}

// A small xorshift generator, so a failing seed and step can be run again exactly. The state must
// not be 0, which would stay 0, and n must be positive. From state 1 the three shifts give 8193,
// 8193 and 270369; below(11) is then 0.
struct draws_t {
  std::uint32_t state;
  int below(int n)
  {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return int(state % std::uint32_t(n));
  }
};

class UnitCells : public range_kit::BoardTest {
 protected:
  // Can return null, as the registry may hold an empty entry. The registry itself must not be
  // empty, or the draw would divide by zero.
  std::shared_ptr<battle::unit_t> any_unit(draws_t& d)
  {
    auto it = system->registry.units().begin();
    std::advance(it, d.below(int(system->registry.units().size())));
    return it->second;
  }

  std::shared_ptr<battle_kit::stand_in_unit_t> stand_in(horizontal_t<int> at)
  {
    auto unit = std::make_shared<battle_kit::stand_in_unit_t>();
    unit->system = system;
    unit->id = 0x22000000 + next_id++;
    unit->cell = at;
    system->registry.units()[unit->id] = unit;
    return unit;
  }

  system_t* system = nullptr;
  std::int32_t next_id = 0x500;
};

TEST_F(UnitCells, EveryLookupFindsWhatTheWalkFindsThroughSeededMoves)
{
  system = &board({"############", "#0000000000#", "#0000000000#", "#0000000000#", "#0000000000#", "#0000000000#",
                   "#0000000000#", "#0000000000#", "#0000000000#", "############"});
  const int races[] = {battle_kit::race_fighter, battle_kit::race_double, battle_kit::race_big};
  // Twelve units of three kinds in turn: ten along y 1 at x 1 to 10, the last two at (1, 4) and
  // (2, 4).
  for (int i = 0; i < 12; ++i) put(*system, {1 + i % 10, 1 + i / 10 * 3}, 0x100, races[i % 3]);
  stand_in({4, 4});
  // A unit made for no battle reports its moves to none: it is asked anew.
  auto stray = make_unit(battle_kit::race_fighter, {6, 6}, nullptr, 0x100);
  system->registry.units()[stray->id] = stray;
  system->registry.units()[0x7FFF0000] = nullptr;

  for (std::uint32_t seed : {1u, 7u, 11u}) {
    draws_t d{seed};
    for (int step = 0; step < 400; ++step) {
      // Draws 0 to 4 are for moving a full unit, so moves are the most frequent change. A 6 with
      // four entries or fewer falls through to the replacement at the end, which keeps the
      // registry from running empty; a 9 on an empty entry does nothing.
      const int what = d.below(11);
      // x runs from -3 to 12 and y from -3 to 10, so units also land outside the 12 by 10 map.
      const horizontal_t<int> at{d.below(16) - 3, d.below(14) - 3};
      std::shared_ptr<battle::unit_t> picked = any_unit(d);
      if (what <= 4) {
        if (auto* full = dynamic_cast<unit::unit_t*>(picked.get())) full->set_position(at);
      } else if (what == 5) {
        if (picked) picked->cell = at;  // a stand-in moves without telling anyone
      } else if (what == 6 && system->registry.units().size() > 4) {
        system->registry.units().erase(
            std::next(system->registry.units().begin(), d.below(int(system->registry.units().size()))));
      } else if (what == 7) {
        put(*system, at, 0x100, races[d.below(3)]);
      } else if (what == 8) {
        stand_in(at);
      } else if (what == 9 && picked) {
        // Changes sides: a full unit tells the map, a stand-in does not.
        if (auto* full = dynamic_cast<unit::unit_t*>(picked.get()))
          full->set_type_word(full->type_word() ^ type_word_valet);
        else if (auto* other = dynamic_cast<battle_kit::stand_in_unit_t*>(picked.get()))
          other->type = other->type == unit_type_valet ? unit_type_enemy : unit_type_valet;
      } else if (picked) {
        // Replaced under the same id.
        auto replacement = make_unit(races[d.below(3)], at, system, 0x100);
        replacement->id = picked->id;
        system->registry.units()[picked->id] = replacement;
      }
      for (int q = 0; q < 4; ++q) {
        const int x = d.below(16) - 3, y = d.below(14) - 3;
        const h_rect_t<int> rect = q == 3 ? h_rect_t<int>{x, y, x, y + 2}  // empty, yet it overlaps wider units
                                          : h_rect_t<int>{x, y, x + 1 + d.below(4), y + 1 + d.below(4)};
        const std::shared_ptr<battle::unit_t> except = any_unit(d);
        units_t found;
        system->registry.units().units_in_rect(rect, except.get(), found);
        ASSERT_EQ(names(found), names(walked(*system, rect, except.get())))
            << "seed " << seed << " step " << step << " rect " << rect.left << "," << rect.top << "-" << rect.right
            << "," << rect.bottom;
        std::vector<unit_area_t> areas;
        system->registry.units().unit_areas_in_rect(rect, except.get(), areas);
        ASSERT_EQ(placed(areas), placed(found)) << "seed " << seed << " step " << step;
      }
      for (const bool party : {true, false})
        ASSERT_EQ(names(listed_side(*system, party)), names(walked_side(*system, party)))
            << "seed " << seed << " step " << step << (party ? " party" : " other side");
    }
  }
  units_t everything;
  system->registry.units().units_in_rect({-1000000, -1000000, 1000000, 1000000}, nullptr, everything);
  EXPECT_EQ(names(everything), names(walked(*system, {-1000000, -1000000, 1000000, 1000000}, nullptr)));
}

}  // namespace

TEST_F(UnitCells, UnitsWalkingFarOffTheFloorOrStandingFarApartAreStillFound)
{
  // The lookup's grid covers the units it files; these walk out of it in
  // every direction, some so far that no grid could hold them all.
  system = &board({"######", "#0000#", "#0000#", "######"});
  std::vector<std::shared_ptr<battle_kit::test_unit_t>> walkers;
  for (int i = 0; i < 4; ++i) walkers.push_back(put(*system, {1 + i, 1 + i % 2}, 0x100, battle_kit::race_fighter));
  const horizontal_t<int> ways[] = {{1, 0}, {0, -1}, {-1, 1}, {0, 1}};
  const int strides[] = {3, 40, 1000, 5000000};
  for (const int stride : strides)
    for (int step = 1; step <= 12; ++step)
      for (std::size_t w = 0; w < walkers.size(); ++w) {
        const horizontal_t<int> way = ways[w];
        // The offset is multiplied before it is divided, so stride 3 gives 0, 1, 2, 3, 3, 4 and so
        // on up to 9, and the largest stride ends 15000000 cells away. The biggest product,
        // 60000000, still fits a 32-bit int.
        walkers[w]->set_position({1 + int(w) + way.x * stride * step / 4, 1 + way.y * stride * step / 4});
        // Every walker is looked up after each single move, since a move that changes the grid
        // could lose units that stood still.
        for (const auto& other : walkers) {
          const h_rect_t<int> at = other->footprint();
          const h_rect_t<int> around{at.left - 1, at.top - 1, at.right + 1, at.bottom + 1};
          units_t found;
          system->registry.units().units_in_rect(around, nullptr, found);
          ASSERT_EQ(names(found), names(walked(*system, around, nullptr)))
              << "stride " << stride << " step " << step << " walker " << w;
        }
      }
}
