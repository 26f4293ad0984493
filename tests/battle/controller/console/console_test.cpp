// The developer console: command words typed while the Control key is held
// and the developer setting is on, matched at the end of the typed text.
#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <memory>
#include <string>
#include <vector>

#include "backends/input/di_application.h"
#include "battle/controller/console/battle_console.h"
#include "battle/controller/main.h"
#include "battle/kit/battle_fixture.h"
#include "battle/system/floor_detection.h"
#include "battle/system/lower_objects.h"
#include "battle/unit/player_unit.h"
#include "battle/unit/unit_base.h"
#include "foundation/utf_text.h"
#include "game_data/record_queries.h"
#include "game_data/records/floor_records.h"
#include "game_data/bt_config.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/valet_hp.h"
#include "game_data/store/valet_section.h"
#include "game_data/store/value_tables.h"
#include "platform/input/virtual_keys.h"
#include "runtime/pre_shared.h"
#include "runtime/ui_sound.h"
#include "script/system_flags.h"
#include "shell/settings.h"
#include "shell/window_proc.h"
#include "support/scoped_settings.h"

using namespace tobiro;
using namespace tobiro::battle;

namespace {

// Types words through the real window procedure, runs one console frame and lets a test read the
// outcome: the latest battle result, the sounds played, the typed text left over and whether the
// frame's input is still accepted. By default the battle is undecided, the developer setting is on
// and the right Control key is held.
class Console : public battle_kit::BattleFixture {
 protected:
  void SetUp() override
  {
    BattleFixture::SetUp();
    system_ = &open_battle();
    system_->strata.floor_state_for_change().record = data::find_floorinf(battle_kit::floor_plain);
    player_ = add_player(*system_, {4, 4});
    // The controller is handed pointers to the system and to mark_, so TearDown drops it before
    // the base class tears down.
    controller = pre_shared::make<main_t>(system_, 0u, &mark_);
    controller->phase.set_phase(true, true);
    previous_sound_ = ui_sound::player();
    // The sound player is global and this lambda captures the fixture, so TearDown must put the
    // previous player back before the fixture is destroyed.
    ui_sound::player() = [this](const char16_t* name) { sounds.push_back(u16_to_utf8(name)); };
    clear_typed_characters();
    // -1 stands for a battle with no result yet; command words are ignored once the battle is
    // decided.
    data::result_section_get().latest_result = -1;
    hold_control(true);
  }
  void TearDown() override
  {
    ui_sound::player() = previous_sound_;
    clear_typed_characters();
    controller.reset();
    BattleFixture::TearDown();
  }

  static void hold_control(bool held) { g_input->keys[vk::RCONTROL] = held ? 0x80 : 0; }
  static void type(const std::string& text)
  {
    // Going through unsigned char keeps a character of 0x80 or above from being sign-extended into
    // a huge WPARAM.
    for (const char c : text) MainWindowProc(WM_CHAR, static_cast<WPARAM>(static_cast<unsigned char>(c)), 0);
  }
  // One frame of the console after the text was typed.
  bool run(const std::string& text)
  {
    type(text);
    // accept starts true, so a false value after the frame means that the console took the input
    // for itself.
    state = {};
    state.accept = true;
    return battle_console_t().run(*controller, state);
  }
  static std::int32_t result() { return data::result_section_get().latest_result; }
  std::uint32_t console_reveals() const
  {
    return system_->strata.detection().source_masks[detection_state_t::console_source];
  }

  scoped_setting developer_{settings::BtlDeveloperConsole, 1};
  turn_mark_t mark_;
  system_t* system_ = nullptr;
  std::shared_ptr<tobiro::battle::unit_t> player_;
  std::shared_ptr<main_t> controller;
  inputter::state_t state;
  std::vector<std::string> sounds;

 private:
  std::function<void(const char16_t*)> previous_sound_;
};

TEST_F(Console, AWordFiresOnlyAtTheEndOfTheTypedTextInAnyCase)
{
  struct row {
    const char* typed;
    bool fires;
  };
  // "runs" holds the word but does not end with it, and the blank in "ru n" breaks it; text in
  // front, as in "hello run", does no harm.
  for (const row r :
       {row{"run", true}, row{"RuN", true}, row{"hello run", true}, row{"runs", false}, row{"ru n", false}}) {
    clear_typed_characters();
    data::result_section_get().latest_result = -1;
    EXPECT_EQ(run(r.typed), r.fires) << r.typed;
    EXPECT_EQ(result(), r.fires ? 1 : -1) << r.typed;
    EXPECT_EQ(state.accept, !r.fires) << r.typed;
    // A fired word is used up: the same keystrokes cannot fire again.
    EXPECT_EQ(typed_characters().empty(), r.fires) << r.typed;
  }
}

TEST_F(Console, NothingFiresWithoutTheSettingTheKeyOrAnUndecidedBattle)
{
  struct row {
    const char* name;
    std::int32_t setting;
    bool control;
    std::int32_t result;
  };
  // Each row breaks one of three conditions and leaves the other two met. The unfired word stays
  // in the typed text, and the decided battle keeps its result 2.
  for (const row r :
       {row{"setting off", 0, true, -1}, row{"no Control key", 1, false, -1}, row{"battle decided", 1, true, 2}}) {
    clear_typed_characters();
    settings::BtlDeveloperConsole = r.setting;
    hold_control(r.control);
    data::result_section_get().latest_result = r.result;
    EXPECT_FALSE(run("lose")) << r.name;
    EXPECT_EQ(result(), r.result) << r.name;
    EXPECT_EQ(typed_characters(), "lose") << r.name;
  }
  EXPECT_TRUE(sounds.empty());
}

TEST_F(Console, FloorJumpsTakeOnlyARealFloorOfTheDungeon)
{
  struct row {
    const char* typed;
    std::vector<std::string> sounds;
  };
  // Floor 0, more digits than a floor number has, and a floor the dungeon
  // lacks change nothing.
  for (const row& r : {row{"0f", {}}, row{"00003f", {}}, row{"9999f", {"se003"}}}) {
    clear_typed_characters();
    sounds.clear();
    EXPECT_FALSE(run(r.typed)) << r.typed;
    EXPECT_EQ(result(), -1) << r.typed;
    // "0f" and "00003f" are passed over in silence, while "9999f" reads as a floor number that the
    // dungeon lacks and is refused with se003.
    EXPECT_EQ(sounds, r.sounds) << r.typed;
  }
  clear_typed_characters();
  const info::floorinf_t* target = data::find_floorinf(2);
  ASSERT_NE(target, nullptr);
  EXPECT_TRUE(run("3F"));
  EXPECT_EQ(result(), 4);
  EXPECT_EQ(data::result_section_get().latest_value, static_cast<std::int32_t>(0x80000001u));
  // The destination is left in integer value 33, one below the typed number: 3F stores 2, the key
  // looked up above.
  EXPECT_EQ(data::get_integer_value(33), 2);
}

TEST_F(Console, TheFirstRadarWordSwitchesEveryRevealAndTheOthersOneEach)
{
  EXPECT_FALSE(run("rdr"));
  EXPECT_EQ(console_reveals() & 0x3Fu, 0x3Fu);
  EXPECT_EQ(system_->strata.detection().effective_mask & 0x3Fu, 0x3Fu);
  EXPECT_FALSE(run("rdr"));
  EXPECT_EQ(console_reveals(), 0u);
  EXPECT_FALSE(run("rfoes"));
  EXPECT_EQ(console_reveals(), 0x2u);
  EXPECT_FALSE(run("rdr"));  // any bit set: everything goes off
  EXPECT_EQ(console_reveals(), 0u);
  // se001 marks a reveal going on and se002 one going off, whether the word switches a single
  // reveal or all of them.
  EXPECT_EQ(sounds, (std::vector<std::string>{"se001", "se002", "se001", "se002"}));
}

TEST_F(Console, AnAbandonableBattleEndsAsAFlightOnTheCancelInput)
{
  // The rows write xinput->flags, so the block must exist even where no pad has made one.
  if (!g_input->xinput) g_input->xinput = std::make_unique<DIApplication::xinput_block>();
  constexpr std::uint32_t left_trigger = 1u << 16;
  struct row {
    const char* what;
    bool abandonable;
    std::int32_t setting;
    void (*press)(DIApplication&);
    std::uint32_t triggers;
    bool ends;
  };
  const auto escape = [](DIApplication& in) { in.keys[vk::ESCAPE] = 0x80; };
  // Down in both the current and the previous frame, so there is no fresh press and the battle
  // goes on.
  const auto held_escape = [](DIApplication& in) { in.keys[vk::ESCAPE] = in.previous_keys[vk::ESCAPE] = 0x80; };
  const auto right_button = [](DIApplication& in) { in.mouse.buttons[1] = 0x80; };
  const auto pad_cancel = [](DIApplication& in) { in.pad.js.rgbButtons[1] = 0x80; };
  const auto nothing = [](DIApplication&) {};
  for (const row& r : {row{"Escape", true, 1, escape, 0, true},
                       {"without the developer setting", true, 0, escape, 0, true},
                       {"the right button", true, 1, right_button, 0, true},
                       {"the pad's cancel button", true, 1, pad_cancel, 0, true},
                       {"the pad's cancel button with a trigger", true, 1, pad_cancel, left_trigger, false},
                       {"Escape held since the last frame", true, 1, held_escape, 0, false},
                       {"no cancel input", true, 1, nothing, 0, false},
                       {"a battle that may not be abandoned", false, 1, escape, 0, false}}) {
    clear_typed_characters();
    sounds.clear();
    data::result_section_get().latest_result = -1;
    DIApplication& in = *g_input;
    // Clears what the previous row pressed, the previous-frame Escape too; otherwise the held row
    // would carry over into the ones after it.
    in.keys[vk::ESCAPE] = in.previous_keys[vk::ESCAPE] = in.mouse.buttons[1] = in.pad.js.rgbButtons[1] = 0;
    in.xinput->flags = r.triggers;
    r.press(in);
    controller->console.set_abandonable(r.abandonable);
    settings::BtlDeveloperConsole = r.setting;
    // Nothing is typed: the cancel input alone must end the battle. It yields result 1 and needs
    // no developer setting, but a trigger flag blocks the pad's button.
    EXPECT_EQ(run(""), r.ends) << r.what;
    EXPECT_EQ(result(), r.ends ? 1 : -1) << r.what;
    EXPECT_EQ(state.accept, !r.ends) << r.what;
    EXPECT_EQ(sounds, r.ends ? std::vector<std::string>{"se002"} : std::vector<std::string>{}) << r.what;
  }
  // A word that ends the battle comes first.
  data::result_section_get().latest_result = -1;
  settings::BtlDeveloperConsole = 1;
  controller->console.set_abandonable(true);
  // Escape is still down from the last row and the battle may now be abandoned, so the flight
  // alone would give result 1; result 2 shows that the word was handled before it.
  EXPECT_TRUE(run("out"));
  EXPECT_EQ(result(), 2);
}

TEST_F(Console, WithoutThePlayerTheCommandsUseTheirWordAndChangeNothing)
{
  system_->registry.units().erase(player_->id);
  // The player is taken out of the unit map and also forgotten by the registry; player_ still
  // keeps the object itself alive.
  system_->registry.forget_player();
  data::set_integer_value(14, 10);
  unit::set_party_mp(5);
  struct row {
    const char* typed;
    const char* sound;
  };
  for (const row& r : {row{"dying", "se001"}, row{"mpzero", "se001"}, row{"bonusprize", "se003"}}) {
    sounds.clear();
    const std::size_t objects = system_->registry.lowers().size();
    EXPECT_FALSE(run(r.typed)) << r.typed;
    EXPECT_TRUE(typed_characters().empty()) << r.typed;
    EXPECT_EQ(sounds, std::vector<std::string>{r.sound}) << r.typed;
    EXPECT_EQ(system_->registry.lowers().size(), objects) << r.typed;
  }
  EXPECT_EQ(unit::party_mp(), 5);
}

TEST_F(Console, VictoryLeavesThroughTheWayOutElseDefeatsTheEnemies)
{
  EXPECT_FALSE(run("win"));  // no way out and no enemy
  EXPECT_EQ(sounds, std::vector<std::string>{"se003"});
  sounds.clear();
  auto enemy = unit_maker()->make_enemy(*system_, *data::find_unitinf(440), {1, 1}, 4, 1, type_word_enemy,
                                        std::array<std::uint32_t, 4>{1, 2, 3, 4});
  system_->registry.units()[enemy->id] = enemy;
  EXPECT_FALSE(run("win"));
  EXPECT_EQ(result(), -1);
  EXPECT_EQ(sounds, std::vector<std::string>{"se001"});
  EXPECT_TRUE(state.accept);  // the battle goes on: its win is presented

  const auto skip = std::dynamic_pointer_cast<ltrap_t>(
      system_->population.add_lower(*data::find_unitinf(battle_kit::trap_deciding), {6, 6}, 0, 0));
  ASSERT_NE(skip, nullptr);
  skip->no = static_cast<std::int32_t>(0x80000002u);
  EXPECT_TRUE(run("win"));
  EXPECT_EQ(result(), 4);
  // The value is the trap's own number, passed on unchanged; with a way out present the word
  // decides the battle at once.
  EXPECT_EQ(data::result_section_get().latest_value, static_cast<std::int32_t>(0x80000002u));
}

TEST_F(Console, MaximumLevelsRaiseThePlayerAndTheRestoreHealsRestingValets)
{
  const std::int32_t id = battle_kit::race_valet;
  // The valet has a record in the party's store but no unit on the field, which is what makes it a
  // resting one.
  data::valet_section_for_change()[id] = data::new_valet_record(id);
  ASSERT_TRUE(data::set_valet_hp(id, 1.5));
  run("lvmx");
  EXPECT_EQ(dynamic_cast<unit::unit_t&>(*player_).level(), data::bt_config_int_or(6, 99));
  EXPECT_EQ(data::valet_hp(id), DBL_MAX) << "a resting valet is healed in the party's store";
  EXPECT_FALSE(state.accept);
  EXPECT_EQ(sounds, std::vector<std::string>{"se001"});
}

TEST_F(Console, SavingPermissionTogglesUnlessTheBattleDisabledSaving)
{
  // SaveEnable is a global flag that outlives the test, so its value is noted here and put back at
  // the end.
  const bool before = GetSystemFlag(SaveEnable);
  SetSystemFlag(SaveEnable, 1);
  run("save");
  EXPECT_FALSE(GetSystemFlag(SaveEnable));
  // While the battle has saving disabled the word is refused with se003 and the flag stays off;
  // once that is lifted, the same word switches it on again.
  system_->lifecycle.set_save_disabled(true);
  run("save");
  EXPECT_FALSE(GetSystemFlag(SaveEnable));
  system_->lifecycle.set_save_disabled(false);
  run("save");
  EXPECT_TRUE(GetSystemFlag(SaveEnable));
  EXPECT_EQ(sounds, (std::vector<std::string>{"se002", "se003", "se001"}));
  SetSystemFlag(SaveEnable, before ? 1 : 0);
}

TEST_F(Console, MpCapStepsByTwoAndNeverGoesBelowTwo)
{
  // A cap of 3 less 2 would be 1, so it stops at 2 and pulls the MP down from 3 to 2. A second
  // step down changes nothing, and a step up gives 4.
  data::set_integer_value(14, 3);
  unit::set_party_mp(3);
  run("mpdn");
  EXPECT_EQ(data::get_integer_value(14), 2);
  EXPECT_EQ(unit::party_mp(), 2);
  run("mpdn");
  EXPECT_EQ(data::get_integer_value(14), 2);
  run("mpup");
  EXPECT_EQ(data::get_integer_value(14), 4);
  EXPECT_EQ(unit::party_mp(), 2);  // the MP it had stays
}

TEST_F(Console, LevelWordsArmTheShortWordsWithoutTheKey)
{
  hold_control(false);
  // A short word does nothing before the level words are armed, and its letters stay in the typed
  // text.
  run("lu");
  EXPECT_FALSE(controller->console.level_words_armed());
  EXPECT_EQ(typed_characters(), "lu");
  clear_typed_characters();
  hold_control(true);
  // The long word, typed with Control held, arms the short ones; after that "ld" works with the
  // key released.
  run("lvu");
  EXPECT_TRUE(controller->console.level_words_armed());
  hold_control(false);
  sounds.clear();
  run("ld");
  EXPECT_TRUE(typed_characters().empty());
  EXPECT_EQ(sounds, (std::vector<std::string>{"se001"}));
}

TEST_F(Console, ClearConditionsTakesThePlayersCurableConditionsAndTheBattleGoesOn)
{
  auto& unit = dynamic_cast<unit::unit_t&>(*player_);
  unit.conditions_for_update().insert(0, {.id = 0x24000077});  // no record: always removable
  ASSERT_FALSE(unit.condition_ids().empty());
  EXPECT_FALSE(run("cleanse"));
  EXPECT_TRUE(unit.condition_ids().empty());
  EXPECT_EQ(sounds, std::vector<std::string>{"se001"});
  EXPECT_TRUE(state.accept) << "clearing conditions leaves the input pending";
  EXPECT_EQ(result(), -1);
}

// On a dungeon whose difficulty fixes the levels, the level words change
// nothing and do not restore; maximum levels still restores.
TEST_F(Console, FixedLevelsRefuseLevelChangesButMaximumLevelsStillRestores)
{
  info::difficultyinf_t fixed{};
  // Flag 0x40 is the one that fixes the levels. The system is given a pointer to this local, so it
  // is cleared at the end.
  fixed.flags = 0x40;
  system_->set_difficulty(&fixed);
  auto& unit = dynamic_cast<unit::unit_t&>(*player_);
  const std::int32_t level = unit.level();
  // Lowered to 1 so that a restore would show: it must stay at 1 after "lvu" and rise after
  // "lvmx".
  unit.set_hp(1.0, true);
  run("lvu");
  EXPECT_EQ(unit.level(), level);
  EXPECT_EQ(unit.hp(), 1.0);
  EXPECT_TRUE(sounds.empty());
  run("lvmx");
  EXPECT_EQ(unit.level(), level);
  EXPECT_GT(unit.hp(), 1.0) << "the restore block runs";
  EXPECT_EQ(sounds, std::vector<std::string>{"se001"});
  system_->set_difficulty(nullptr);
}

}  // namespace
