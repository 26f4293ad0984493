// The camp opened over a running battle by the menu key or a shortcut key:
// its menus work on the battle's gateway, and once they are closed the
// battle is on top again and takes the player's next turn. Every frame runs
// the process stack as the game does: the top process steps, then draws.
// Their clock starts past the clocks of the suites before them, which never
// go back.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "backends/input/di_application.h"
#include "battle/controller/controller_board.h"
#include "battle/controller/gateway/gateway.h"
#include "battle/controller/main.h"
#include "battle/stage/stage_parts.h"
#include "battle/turn/turn_board.h"
#include "camp/camp_node.h"
#include "camp/camp_system.h"
#include "camp/facilities/facilities.h"
#include "game_data/store/value_tables.h"
#include "menu_toolkit/widgets.h"
#include "platform/clock.h"
#include "runtime/process_body.h"
#include "runtime/scenario_bridge.h"
#include "shell/process.h"

namespace {

using namespace tobiro;
using battle::main_t;

constexpr double frame_time = 1.0 / 60;

class BattleMenu : public controller_kit::ControllerBoard {
 protected:
  void SetUp() override
  {
    ControllerBoard::SetUp();
    process::battle_process().run();
    make();
  }

  // A frame of the whole process stack, as the game runs it.
  void frame()
  {
    controller_kit::fake_now += frame_time;
    ++g_input->poll_counter;
    menu2::GetRootWidgets().Update(frame_time);
    if (CProcess* top = CProcess::Top()) top->Update(frame_time);
    if (CProcess* top = CProcess::Top()) top->Draw();
  }

  void frames(double seconds)
  {
    for (double t = 0.0; t < seconds; t += frame_time) frame();
  }

  // A key down for one frame, up from the next.
  void press(std::uint8_t key)
  {
    g_input->keys[key] = 0x80;
    frame();
    g_input->keys[key] = 0;
    std::memcpy(g_input->previous_keys, g_input->keys, sizeof g_input->keys);
  }

  // Backs out of every open camp menu, as the player does.
  void close_camp()
  {
    while (!camp::focus_stack().empty()) {
      const std::shared_ptr<camp::node_t> node = camp::focus_stack().back().lock();
      if (!node) break;
      static_cast<camp::menu_node_t&>(*node).cancel();
      frame();
    }
  }
};

constexpr std::uint8_t escape_key = 0x1B;
constexpr std::uint8_t enter_key = 0x0D;
constexpr std::uint8_t digit_3 = '3';

TEST_F(BattleMenu, TheCampOpenedOverTheBattleClosesBackIntoItsTurns)
{
  struct case_t {
    std::uint8_t key;
    bool shortcut;
  };
  for (const case_t c : {case_t{escape_key, false}, case_t{digit_3, true}}) {
    SCOPED_TRACE(c.shortcut ? "shortcut 3" : "menu key");
    frames(0.5);
    ASSERT_TRUE(controller->phase.command_phase());
    const battle::turn_mark_t opened_at = battle::current_turn_mark(*system);

    press(c.key);
    ASSERT_EQ(CProcess::Top(), process::camp_process().body) << "the camp stands over the battle";
    const camp::system_t* camp = camp::running_system();
    ASSERT_NE(camp, nullptr);
    EXPECT_NE(dynamic_cast<battle::io_t*>(camp->io.get()), nullptr) << "the menus read the battle";
    if (c.shortcut) {
      const auto* facility = dynamic_cast<camp::shortcut_t*>(camp->facilitator.get());
      ASSERT_NE(facility, nullptr);
      EXPECT_EQ(facility->number, 2) << "the key's slot, counted from 0";
    } else {
      ASSERT_NE(dynamic_cast<camp::camp_t*>(camp->facilitator.get()), nullptr);
      EXPECT_FALSE(camp->facilitator->hide_battle);
    }
    frames(0.5);
    EXPECT_TRUE(controller->is_busy()) << "no command while the camp is open";
    EXPECT_TRUE(battle::current_turn_mark(*system) == opened_at);

    close_camp();
    frame();
    EXPECT_EQ(camp::running_system(), nullptr);
    EXPECT_EQ(CProcess::Top(), process::battle_process().body);
    EXPECT_TRUE(process::battle_process().run_open) << "the battle's run goes on";
    EXPECT_FALSE(controller->is_busy());

    // The key that closed the camp is kept from the battle for a moment.
    frames(0.3);
    press(enter_key);
    EXPECT_FALSE(battle::current_turn_mark(*system) == opened_at) << "the strike took the player's turn";
  }
}

}  // namespace
