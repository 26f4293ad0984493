// A summon, a bomb and a dash on the same game data and seed give the same
// text.
#include <algorithm>
#include <string>
#include <vector>

#include "battle/logic/actions/summon_world.h"
#include "game_data/store/value_tables.h"

namespace {

using namespace battle_kit;

class SummonReplay : public SummonFixture {
 protected:
  // Clears the global data, then sets the serial, seeds and valets, because reset_all coming later
  // would wipe what was stored. Seed 21 puts 21, 22, 23 and 24 into values 8 to 11.
  std::vector<std::string> replay(std::uint32_t seed)
  {
    tobiro::data::reset_all();
    serial = 1;
    for (std::uint32_t i = 0; i < 4; ++i) tobiro::data::set_integer_value(8 + i, static_cast<std::int32_t>(seed + i));
    for (const int race : {race_elf, race_gnome, race_sylph, race_sylphid}) tobiro::data::add_valet(race, 1);
    auto& system = room(20, 14);
    const auto player = place_player(system, {9, 7});
    std::vector<std::string> text = tobiro::battle::act::describe_order(use_of(effect(71, 2), player)->order);
    const auto bombs = use_of(effect(45, race_bomb, 2, 5, 0, 2), player);
    for (const std::string& line : tobiro::battle::act::describe_order(bombs->order)) text.push_back(line);
    // The dash runs into whatever the summon and the bombs put in its way.
    player->dir = 2;
    const auto dash = use_of(effect(20, 6, 1), player);
    for (const std::string& line : tobiro::battle::act::describe_order(dash->order)) text.push_back(line);
    // The final cells are added too, so a unit that ends elsewhere is noticed even if the orders
    // read the same.
    for (const auto& [id, unit] : system.registry.units())
      text.push_back(std::to_string(unit->record->id) + " at " + std::to_string(unit->cell.x) + "," +
                     std::to_string(unit->cell.y));
    return text;
  }
};

TEST_F(SummonReplay, TheSameSeedGivesTheSameText)
{
  const std::vector<std::string> first = replay(21);
  EXPECT_EQ(replay(21), first);
  // Two empty texts would also be equal, so the length and the dash check prove that the replay
  // did something.
  EXPECT_GT(first.size(), 6u) << "valets and bombs came";
  // rfind with position 0 can match only at the start of the line, so this is a prefix test.
  const auto dashed = [](const std::string& line) { return line.rfind("dash ", 0) == 0; };
  EXPECT_TRUE(std::any_of(first.begin(), first.end(), dashed)) << "the player dashed";
}

}  // namespace
