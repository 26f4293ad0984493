// The sandbox's head-up display: the player's gauges, a battle log that
// gets a new line every little while, and the help page with the guide's
// table, opened again a few seconds after each close.
#include <array>
#include <memory>

#include "app/stage_sandbox.h"
#include "battle/hud/cockpit.h"
#include "battle/stage/commands.h"
#include "runtime/driver.h"

namespace tobiro::sandbox {

namespace {

constexpr double kLogPause = 1.5;
constexpr double kHelpPause = 3.0;
constexpr std::int32_t kRace = 1;
constexpr std::int32_t kLevel = 12;
constexpr std::int32_t kFloor = 3;

constexpr std::array<const char16_t*, 6> kLines = {
    u"The crow swoops down.",        u"The crow takes 12 damage.", u"The fox dodges.",
    u"The fox takes 7 damage.",      u"You gained 30 experience.", u"The crow is poisoned.",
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
    stage.driver()
        ->push(stage.make_wait_time(kHelpPause))
        ->push(stage.callback_function([&sandbox, &cockpit] { open_help_page(sandbox, cockpit); }));
  });
}

}  // namespace

void show_sandbox_hud(sandbox_t& sandbox)
{
  Interface::cockpit_t* cockpit = sandbox.stage.impl->cockpit_ptr;
  if (!cockpit) return;
  cockpit->setup_gauges(kRace, kLevel, {184.0, 35, 60}, {250.0, 50, 100}, kFloor);
  push_log_chain(sandbox, *cockpit, 0);
  open_help_page(sandbox, *cockpit);
}

}  // namespace tobiro::sandbox
