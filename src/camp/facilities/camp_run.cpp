/*
 * Chooses the gateway, builds the camp system inside the camp process and opens the facility's
 * first menu. The script comes in through run_camp(), which picks a gateway itself; the battle
 * brings its own and names the facility by number. Both meet in start_camp_process().
 */
#include "camp/facilities/camp_run.h"

#include "camp/data/camp_io.h"
#include "camp/camp_links.h"
#include "camp/camp_system.h"
#include "camp/facilities/facilities.h"
#include "camp/viewers/status_viewer.h"
#include "camp/sysmenu_care.h"
#include "runtime/process_body.h"
#include "runtime/ui_sound.h"

namespace tobiro::camp {
namespace {

constexpr int kBaseCamp = 1;
constexpr int kShortcut = 10;

std::shared_ptr<io_t> camp_gateway()
{
  std::shared_ptr<io_t> io = battle_link()->make_battle_io();
  return io ? io : std::make_shared<camp_io_t>();
}

}  // namespace

int start_camp_process(std::shared_ptr<io_t> io, std::shared_ptr<facilitator_t> facilitator)
{
  // The maker moves out of parameters it holds by reference, so it may run only once and only
  // while this call lasts.
  return process::camp_process().start([&io, &facilitator]() -> std::shared_ptr<core::core_t> {
    std::shared_ptr<system_t> system =
        pre_shared::make<system_t>(system_t::start_t{std::move(facilitator), std::move(io)});
    system->sysmenu_care.push_back(std::make_shared<sysmenu_care_t>());
    // Rebuilt before start(), so the first menu finds the viewer already filled.
    if (system->status_viewer) system->status_viewer->rebuild();
    system->facilitator->start(*system);
    // A key still held from before the camp opened is no new press.
    core::sync_input_state();
    return system;
  });
}

bool run_camp(std::shared_ptr<facilitator_t> facilitator)
{
  return start_camp_process(camp_gateway(), std::move(facilitator)) != 0;
}

std::shared_ptr<core::core_t> run_camp_from_battle(std::shared_ptr<io_t> io, int kind, int argument)
{
  std::shared_ptr<facilitator_t> facilitator;
  if (kind == kBaseCamp) {
    facilitator = make_camp_t(true);
  } else if (kind == kShortcut) {
    facilitator = std::make_shared<shortcut_t>(argument);
  } else {
    ui_sound::play(u"se003");
    return nullptr;
  }
  start_camp_process(std::move(io), std::move(facilitator));
  // The start code is not needed: if an earlier camp still runs, its body is found here and its
  // core returned.
  process::common::process_t::body_t* body = process::camp_process().body;
  return body ? body->core : nullptr;
}

}  // namespace tobiro::camp
