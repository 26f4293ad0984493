// The game's wiring leaves no seam on its null object: after the same
// installation the game runs, every service slot holds the game's own
// implementation, except those listed here, each with why it stays empty.
// A slot holding an object of its null class, or of a class made from that
// one, holds no implementation.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

#include "app/game_wiring.h"
#include "backends/sound_effects.h"
#include "backends/voice_table.h"
#include "battle/controller/main.h"
#include "battle/hud/battle_stage.h"
#include "battle/hud/cockpit_parts.h"
#include "battle/logic/skill_use.h"
#include "battle/system/battle_system.h"
#include "battle/system/null_battle_parts.h"
#include "battle/turn/helpers/spiral_turn_code.h"
#include "battle/uncalled/flee_from.h"
#include "battle/uncalled/seeded_cells.h"
#include "battle/uncalled/weapon_turned_use.h"
#include "dungeon/room_tables.h"
#include "foundation/resource_paths.h"
#include "foundation/slot_listing.h"
#include "game_data/store/game_data_blob.h"
#include "platform/product_identity.h"
#include "runtime/pre_shared.h"
#include "runtime/widget/image_tables.h"
#include "shell/startup.h"
#include "support/program_files.h"

namespace {

// Holding the game's run function links what the game links, so every slot
// the game can reach registers here, not only those the installation names.
int (*volatile const run_game)() = &RunGame;
// Slots of the rules nothing in the game calls, which the game does not
// link: held here so that they register.
using namespace tobiro::battle;
[[gnu::used]] void* volatile const seams_held[] = {reinterpret_cast<void*>(&logic::flee_points),
                                                   reinterpret_cast<void*>(&logic::weapon_use_source),
                                                   reinterpret_cast<void*>(&turn::seeded_cell_search)};

// The service slots allowed to hold their null objects after the game's
// wiring, each with why.
const std::map<std::string, std::string> stays_null = {
    // No rule of the game defines an answer: the null object is the game's
    // behaviour.
    {"tobiro::battle::floor_warp_t", "no floor record holds warp points"},
    {"tobiro::Interface::floor_darkness_t", "no floor record holds the dark scale"},
    {"tobiro::battle::act::weighted_popups_t", "no pop-up of the HUD is defined for a hit's weight"},
    {"tobiro::battle::hud_menu_maker_t", "the HUD menu's title and commands are not defined"},
    {"tobiro::battle::logic::skill_engine_t", "no rule says how damage changes a unit's conditions"},
    {"tobiro::battle::turn::pending_command_check_t", "the controller's kept position record has no defined end"},
    // Only the effect tests watch what the effects make.
    {"tobiro::effects::effect_observer", "nothing in the game watches the billboards and sounds of the effects"},
    // Nothing in the game calls the rule that asks it.
    {"tobiro::battle::logic::flee_points_t", "nothing in the game calls the flight from a threat"},
    {"tobiro::battle::logic::weapon_use_source_t", "nothing in the game calls the weapon use facing backwards"},
    {"tobiro::battle::turn::seeded_cell_search_t", "nothing in the game calls the seeded cell visitor"},
    // Installed by a running battle for as long as it runs.
    {"tobiro::battle::floors_t", "the running battle's floors"},
    {"tobiro::data::running_battle_t", "the running battle"},
};

TEST(GameWiring, EverySlotHoldsTheGamesImplementation)
{
  InstallGame();
  std::string still_null;
  std::string listed_but_filled;
  for (const slot_listing* slot : listed_slots()) {
    const std::string name = slot->service_name();
    const bool listed = stays_null.contains(name);
    if (slot->holds_null() && !listed) still_null += "\n  " + name;
    if (!slot->holds_null() && listed) listed_but_filled += "\n  " + name;
  }
  std::string listed_but_absent;
  for (const auto& [name, why] : stays_null) {
    bool found = false;
    for (const slot_listing* slot : listed_slots()) found = found || slot->service_name() == name;
    if (!found) listed_but_absent += "\n  " + name;
  }
  EXPECT_TRUE(listed_but_absent.empty()) << "listed, but no such slot:" << listed_but_absent;
  EXPECT_TRUE(still_null.empty()) << "slots on their null objects:" << still_null;
  EXPECT_TRUE(listed_but_filled.empty()) << "listed as empty but installed:" << listed_but_filled;
}

// A short silent sound effect as a WAV file.
std::string silent_wav()
{
  constexpr std::uint32_t kSamples = 64;
  std::string file(44 + kSamples * 2, '\0');
  auto put32 = [&file](std::size_t at, std::uint32_t v) { std::memcpy(file.data() + at, &v, 4); };
  auto put16 = [&file](std::size_t at, std::uint16_t v) { std::memcpy(file.data() + at, &v, 2); };
  std::memcpy(file.data(), "RIFF", 4);
  put32(4, std::uint32_t(file.size() - 8));
  std::memcpy(file.data() + 8, "WAVEfmt ", 8);
  put32(16, 16);
  put16(20, 1);
  put16(22, 1);
  put32(24, 22050);
  put32(28, 22050 * 2);
  put16(32, 2);
  put16(34, 16);
  std::memcpy(file.data() + 36, "data", 4);
  put32(40, kSamples * 2);
  return file;
}

// A voice table of one record for unit 5, situation 1, group 2.
loaded_block voice_table_of_one()
{
  tobiro::sound::voiceinf_t record{};
  record.key = 5u | 1u << 16 | 2u << 24;
  record.volume = 100;
  record.name[0] = u'v';
  loaded_block block = loaded_block::allocate(16 + sizeof record);
  const std::uint32_t header[4] = {0x31444C46u, std::uint32_t(16 + sizeof record), sizeof record, 1};
  std::memcpy(block.data(), header, 16);
  std::memcpy(block.data() + 16, &record, sizeof record);
  return block;
}

// Loading a game and starting the script engine reset the game data: the
// sound effects decoded so far are decoded again, and the voice, image,
// character-code, room and field tables are read again at their next use.
TEST(GameWiring, TheGameDataResetDropsTheSoundCacheAndThePresentationTables)
{
  namespace sound = tobiro::sound;
  InstallGame();
  init_path_tables(kMakerAndProduct);
  write_program_file("sound/t_wiring_reset.wav", silent_wav());
  const sound::buffer_ptr cached = sound::get_buffer(sound::kSoundEffect, u"t_wiring_reset", 0);
  ASSERT_NE(cached, nullptr);
  ASSERT_EQ(sound::get_buffer(sound::kSoundEffect, u"t_wiring_reset", 0).get(), cached.get());
  sound::load_voice_table(voice_table_of_one());
  ASSERT_NE(sound::find_voiceinf(5, 1, 2), nullptr);
  tobiro::fld_base_t* const tables[] = {&tobiro::image_table(), &tobiro::charcode_table(),
                                        &tobiro::stratum::room_table(), &tobiro::stratum::field_table()};
  for (tobiro::fld_base_t* table : tables) table->ensure_loaded();

  tobiro::data::reset_all();
  EXPECT_NE(sound::get_buffer(sound::kSoundEffect, u"t_wiring_reset", 0).get(), cached.get());
  EXPECT_EQ(sound::find_voiceinf(5, 1, 2), nullptr);
  for (std::size_t t = 0; t < std::size(tables); ++t) EXPECT_TRUE(tables[t]->needs_load) << "table " << t;
}

// ---- The battle parts ----------------------------------------------------
// Each battle the game makes plays on the game's own stage, cockpit, turn
// code and controller maker; a part the game's maker leaves out is filled
// with its null object, and this names it.

template <class Game, class Null, class Part>
void check_part(const char* seam, const std::shared_ptr<Part>& part, std::string& not_the_games)
{
  if (!dynamic_cast<Game*>(part.get()) || dynamic_cast<Null*>(part.get())) not_the_games += std::string("\n  ") + seam;
}

TEST(GameWiring, EveryBattlePartIsTheGamesOwn)
{
  InstallGame();
  const std::shared_ptr<system_t> system = tobiro::pre_shared::make<system_t>(false, false);
  const battle_parts_t& parts = system->parts;
  std::string not_the_games;
  check_part<battle_stage_t, null_stage_t>("stage", parts.stage, not_the_games);
  check_part<cockpit_parts_t, null_cockpit_t>("cockpit", parts.cockpit, not_the_games);
  check_part<turn::spiral_turn_code_t, null_turn_code_t>("turn code", parts.turn_code, not_the_games);
  check_part<main_maker_t, null_controller_maker_t>("controller maker", parts.controller, not_the_games);
  EXPECT_TRUE(not_the_games.empty()) << "battle parts that are not the game's:" << not_the_games;
}

}  // namespace
