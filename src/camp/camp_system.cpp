#include "camp/camp_system.h"

#include <algorithm>

#include "runtime/ui_sound.h"
#include "battle/data/store/game_data_store.h"
#include "battle/data/store/value_tables.h"
#include "camp/camp_io.h"
#include "camp/camp_node.h"
#include "camp/facilities.h"
#include "runtime/process_body.h"
#include "runtime/widget/menu.h"
#include "shell/process.h"

namespace tobiro::camp {
namespace {

constexpr int kBaseCamp = 1;
constexpr int kShortcut = 10;

std::shared_ptr<io_t> camp_gateway()
{
  const camp_links_t& links = camp_links();
  std::shared_ptr<io_t> io = links.make_battle_io ? links.make_battle_io() : nullptr;
  return io ? io : std::make_shared<camp_io_t>();
}

}  // namespace

std::weak_ptr<system_t>& current_system()
{
  static std::weak_ptr<system_t> system;
  return system;
}

sysmenu_care_t::sysmenu_care_t() : listener(on_system_menu)
{
  const camp_links_t& links = camp_links();
  registered = links.add_sysmenu_listener && links.add_sysmenu_listener(&listener);
}

sysmenu_care_t::~sysmenu_care_t()
{
  const camp_links_t& links = camp_links();
  if (registered && links.remove_sysmenu_listener) links.remove_sysmenu_listener(&listener);
}

void sysmenu_care_t::on_system_menu(const sysmenu_notice_t& notice)
{
  if (notice.open || notice.caller_flag) return;
  if (CProcess* camp = CProcess::Find("Camp")) CProcess::BringToTop(camp);
  if (!CProcess::Stack().empty() && running_system()) {
    std::vector<std::weak_ptr<node_t>>& stack = focus_stack();
    while (!stack.empty()) {
      const std::shared_ptr<node_t> node = stack.back().lock();
      stack.pop_back();
      if (node) node->notify_owner();
    }
  }
  if (CProcess* menu = CProcess::Find("SystemMenu")) CProcess::BringToTop(menu);
}

system_t::system_t(const std::shared_ptr<system_t>& self, start_t start)
    : core::core_t(self, nullptr, nullptr),
      pre_system_t(self),
      io(std::move(start.io)),
      facilitator(std::move(start.facilitator))
{
  see_through = true;
  widget::menu::default_item_effect_colour = 0xFF000000u;

  CProcess* behind = nullptr;
  bool script = false;
  if (facilitator->run_script && (behind = CProcess::Find("Script"))) {
    script = true;
  } else if (!facilitator->hide_battle) {
    behind = CProcess::Find("Battle");
  }
  if (behind) {
    auto advancer = std::make_shared<process_advancer_t>(behind, script);
    advancers.add(advancer);
    suicider::own(owned, advancer);
  }

  sysmenu_care.push_back(std::make_shared<sysmenu_care_t>());
  facilitator->start(*this);
  core::sync_input_state();
}

system_t::~system_t()
{
  if (clear_effects_at_end && camp_links().clear_all_effects) camp_links().clear_all_effects();
  switch_listeners.clear();
  facilitator.reset();
  io.reset();
}

void system_t::announce_player_switch()
{
  std::erase_if(switch_listeners, [](const std::weak_ptr<on_switch_player_t>& w) { return w.expired(); });
  const std::vector<std::weak_ptr<on_switch_player_t>> listeners = switch_listeners;
  for (const std::weak_ptr<on_switch_player_t>& w : listeners)
    if (const std::shared_ptr<on_switch_player_t> listener = w.lock()) listener->on_switch_player();
}

void process_advancer_t::advance(const inputter::state_t& state)
{
  const std::vector<CProcess*>& stack = CProcess::Stack();
  if (!process || std::find(stack.rbegin(), stack.rend(), process) == stack.rend()) {
    suicide();
    return;
  }
  CProcess* camp = script ? CProcess::Find("Camp") : nullptr;
  if (!camp) {
    process->Update(state.dt);
    return;
  }
  // The scenario sees itself on top while it runs behind the camp.
  camp->AddRef();
  const std::uint8_t was_active = camp->active;
  CProcess* top = CProcess::Top();
  CProcess::BringToTop(process);
  camp->active = 0;
  process->Update(state.dt);
  camp->active = was_active;
  CProcess::BringToTop(top);
  camp->Release();
}

system_t* running_system()
{
  process::common::process_t::body_t* body = process::camp_process().body;
  return body ? static_cast<system_t*>(body->core_raw) : nullptr;
}

int start_camp_process(std::shared_ptr<io_t> io, std::shared_ptr<facilitator_t> facilitator)
{
  return process::camp_process().start([&io, &facilitator]() -> std::shared_ptr<core::core_t> {
    return pre_shared::make<system_t>(system_t::start_t{std::move(facilitator), std::move(io)});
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
  process::common::process_t::body_t* body = process::camp_process().body;
  return body ? body->core : nullptr;
}

bool switch_active_player(int)
{
  const data::id_set_t& players = data::player_section_get();
  if (players.empty()) return false;
  const std::int32_t current = data::get_integer_value(0);
  auto next = players.contains(current) ? players.upper_bound(current) : players.begin();
  if (next == players.end()) next = players.begin();
  if (*next == current) return false;
  data::set_integer_value(0, *next);
  if (system_t* system = running_system()) system->announce_player_switch();
  return true;
}

}  // namespace tobiro::camp
