// The sandbox's head-up display: the player's gauges, a battle log that
// gets a new line every little while, the help page with the guide's
// table, opened again a few seconds after each close, the corner radar,
// the alert, a picture that pops up over a unit now and then, and an arrow
// from the first unit to the last.
#include <array>
#include <memory>

#include "app/stage_sandbox.h"
#include "battle/hud/arrow.h"
#include "battle/hud/cockpit.h"
#include "battle/hud/hud_commands.h"
#include "battle/stage/command_nodes.h"
#include "runtime/driver.h"

namespace tobiro::sandbox {

namespace {

constexpr double kLogPause = 1.5;
constexpr double kHelpPause = 3.0;
constexpr std::int32_t kRace = 1;
constexpr std::int32_t kLevel = 12;
constexpr std::int32_t kFloor = 3;
constexpr double kPopPause = 2.5;
// The arrow is built once the first frame has set the camera.
constexpr double kArrowWait = 0.5;
constexpr float kArrowHeight = 6.0f;

constexpr std::array<const char16_t*, 6> kLines = {
    u"The crow swoops down.",   u"The crow takes 12 damage.", u"The fox dodges.",
    u"The fox takes 7 damage.", u"You gained 30 experience.", u"The crow is poisoned.",
};

void push_log_chain(sandbox_t& sandbox, Interface::cockpit_t& cockpit, std::size_t next)
{
  Interface::interface_t& stage = sandbox.stage;
  std::shared_ptr<driver::node_t> at = stage.driver()->push(stage.make_wait_time(kLogPause));
  at->push(stage.callback_function([&sandbox, &cockpit, next] {
    cockpit.write_log(next, kLines[next % kLines.size()], {});
    push_log_chain(sandbox, cockpit, next + 1);
  }));
}

void open_help_page(sandbox_t& sandbox, Interface::cockpit_t& cockpit)
{
  cockpit.open_manual([&sandbox, &cockpit] {
    Interface::interface_t& stage = sandbox.stage;
    stage.driver()->push(stage.make_wait_time(kHelpPause))->push(stage.callback_function([&sandbox, &cockpit] {
      open_help_page(sandbox, cockpit);
    }));
  });
}

void push_pop_up_chain(sandbox_t& sandbox)
{
  Interface::interface_t& stage = sandbox.stage;
  const unit_t& target = sandbox.unit(2);
  std::shared_ptr<driver::node_t> at = stage.driver()->push(stage.make_wait_time(kPopPause));
  at->push(Interface::hud_command::pop_picture(stage, {target.cell_x, target.cell_y}))
      ->push(stage.callback_function([&sandbox] { push_pop_up_chain(sandbox); }));
}

void show_arrow(sandbox_t& sandbox)
{
  Interface::interface_t& stage = sandbox.stage;
  stage.driver()->push(stage.make_wait_time(kArrowWait))->push(stage.callback_function([&sandbox] {
    const unit_t& from = sandbox.unit(1);
    const unit_t& to = sandbox.unit(3);
    sandbox.kept.push_back(Interface::make_arrow(*sandbox.stage.impl, cell_centre(from.cell_x, from.cell_y),
                                                 cell_centre(to.cell_x, to.cell_y), kArrowHeight));
  }));
}

}  // namespace

void show_sandbox_hud(sandbox_t& sandbox)
{
  Interface::cockpit_t* cockpit = sandbox.stage.impl->cockpit_ptr;
  if (!cockpit) return;
  cockpit->setup_gauges(kRace, kLevel, {184.0, 35, 60}, {250.0, 50, 100}, kFloor);
  push_log_chain(sandbox, *cockpit, 0);
  open_help_page(sandbox, *cockpit);
  cockpit->set_radar_mode(2);
  sandbox.stage.driver()->push(Interface::hud_command::alert(sandbox.stage, true));
  push_pop_up_chain(sandbox);
  show_arrow(sandbox);
}

}  // namespace tobiro::sandbox
