/*
 * Turns the battle system's requests into HUD commands appended to the stage's chain. Unit values
 * such as HP are read when the request is made and travel inside the command, whereas commands
 * that depend on what a gauge shows read the gauge when they run. The few requests that act at
 * once need a cockpit at that moment. The object registers itself on the stage when built and
 * takes itself off when destroyed.
 */
#include "battle/hud/cockpit_parts.h"

#include <algorithm>
#include <utility>

#include "battle/hud/cockpit.h"
#include "battle/hud/hud_commands.h"
#include "battle/hud/manual_draw.h"
#include "battle/hud/party_drawers.h"
#include "battle/logic/actions/action_serial.h"
#include "battle/logic/actions/entry_orders.h"
#include "battle/logic/actions/valet_entry.h"
#include "battle/stage/command_nodes.h"
#include "battle/stage/stage_parts.h"
#include "battle/unit/player_unit.h"
#include "battle/unit/unit_base.h"
#include "game_data/saturate.h"
#include "game_data/store/value_tables.h"

namespace tobiro::battle {

namespace command = Interface::hud_command;

namespace {

// Gives null for id 0, a stage without a unit table, an unknown id or an entry of another type, so
// callers must test the result.
const unit::unit_t* unit_of(const Interface::implement_t& stage, std::int32_t id)
{
  if (!stage.units || id == 0) return nullptr;
  const auto found = stage.units->find(id);
  return found != stage.units->end() ? dynamic_cast<const unit::unit_t*>(found->second.get()) : nullptr;
}

}  // namespace

cockpit_parts_t::cockpit_parts_t(std::shared_ptr<stage_parts_t> stage) : stage_(std::move(stage))
{
  // The stage holds a plain pointer, not ownership, which is why the destructor has to clear it.
  stage_->stage.impl->battle_cockpit = this;
}

cockpit_parts_t::~cockpit_parts_t()
{
  // Another cockpit may have registered since; its pointer must survive the end of this one.
  if (stage_->stage.impl->battle_cockpit == this) stage_->stage.impl->battle_cockpit = nullptr;
}

void cockpit_parts_t::floor_caption(std::int32_t /*floor_id*/, const std::u16string& name, std::shared_ptr<int> token)
{
  // The command must not keep the caption up by itself: the token's holder
  // decides how long it shows.
  auto shown = std::make_shared<const std::u16string>(name);
  std::weak_ptr<int> keep = token;
  // If the last holder drops the token before the command's turn, the lock fails and no caption
  // appears at all. The name was copied because the command can outlive the caller's string.
  stage_->append(command::on_cockpit(stage_->stage, [shown, keep](Interface::cockpit_t& c) {
    if (const std::shared_ptr<int> held = keep.lock())
      c.caption(shown, std::make_shared<const std::u16string>(), held, false);
  }));
}

void cockpit_parts_t::alert_banner(std::int32_t argument)
{
  stage_->append(command::alert(stage_->stage, argument != 0));
}

void cockpit_parts_t::anacoustic_banner(std::int32_t argument)
{
  stage_->append(command::anacoustic(stage_->stage, argument != 0));
}

void cockpit_parts_t::set_radar_mode(std::int32_t mode)
{
  // A mode set while the stage has no cockpit is dropped, not kept for later.
  if (Interface::cockpit_t* cockpit = stage_->stage.impl->cockpit_ptr) cockpit->set_radar_mode(mode);
}

// The line carries the serial of the action in hand, so that the history
// sorts it after the lines of the action that brought it about.
void cockpit_parts_t::log(const std::u16string& text)
{
  // The serial is read here, not when the command runs; by then another action may be in hand.
  stage_->append(command::log(stage_->stage, logic::action_serial, text));
}

void cockpit_parts_t::miasma(std::int32_t level, bool quiet)
{
  stage_->append(command::miasma(stage_->stage, level, quiet));
}

void cockpit_parts_t::set_operation_guide_now() { Interface::set_operation_guide_now(); }

void cockpit_parts_t::status_values(std::int32_t mp)
{
  stage_->append(command::on_cockpit(stage_->stage, [mp](Interface::cockpit_t& c) {
    // The limit is read when the command runs, so a limit changed by an earlier command in the
    // chain is respected.
    if (c.mp_gauge) c.mp_gauge->set_mp(mp, c.mp_gauge->max_mp, false);
  }));
}

void cockpit_parts_t::mp_increase()
{
  stage_->append(command::on_cockpit(stage_->stage, [](Interface::cockpit_t& c) {
    // The test and the raise both happen at run time, so two queued raises add up: 3 becomes 4,
    // then 5, and a raise that finds the gauge full does nothing.
    if (!c.mp_gauge || c.mp_gauge->mp >= c.mp_gauge->max_mp) return;
    // The old MP doubles as the zero-based index of the pip being filled: going from 3 to 4
    // flashes pip 3, the fourth one.
    const std::int32_t filled = c.mp_gauge->mp;
    c.mp_gauge->set_mp(filled + 1, c.mp_gauge->max_mp, false);
    c.mp_gauge->mp_flash(filled, *c.core);
  }));
}

void cockpit_parts_t::refresh_valet_gauge(std::int32_t unit_id)
{
  Interface::implement_t& impl = *stage_->stage.impl;
  if (unit_id == 0) {
    if (!impl.units) return;
    // Each valet gets a command of its own carrying its HP as of now; empty entries and other
    // units are passed over.
    for (const auto& [id, unit] : *impl.units)
      if (unit && unit->is_valet())
        stage_->append(command::update_valet_gauge(stage_->stage, id, unit->hp(), unit->maximum_hp()));
    return;
  }
  const unit::unit_t* unit = unit_of(impl, unit_id);
  if (!unit) return;
  if (unit->is_valet()) {
    stage_->append(command::update_valet_gauge(stage_->stage, unit_id, unit->hp(), unit->maximum_hp()));
    return;
  }
  // Any unit that is not a valet ends up here. The DP is held within the unit's maximum before it
  // is narrowed to an integer for the gauge.
  const unit::vitals_t dp = unit::player_vitals_within(*unit, unit::player_vital_maxima(*unit));
  stage_->append(command::update_dp_gauge(stage_->stage, data::saturate_trunc<std::int32_t>(dp.dp, 0), false));
}

void cockpit_parts_t::loss_banner(bool on, bool immediate)
{
  stage_->append(command::loss(stage_->stage, on, immediate));
}

void cockpit_parts_t::dark(std::int32_t key, float level)
{
  // As with the radar mode, a level set without a cockpit is lost.
  if (Interface::cockpit_t* cockpit = stage_->stage.impl->cockpit_ptr) cockpit->set_dark(level, std::uint32_t(key));
}

void cockpit_parts_t::add_valet_panel(std::int32_t unit_id, std::int32_t record_id, double hp, double max_hp)
{
  // When the unit is on the stage, the panel's values come from the unit and the record and HP
  // arguments are ignored. They serve only when the unit can't be found, with level 1 and no
  // roster key.
  if (const unit::unit_t* unit = unit_of(*stage_->stage.impl, unit_id)) {
    const std::unique_ptr<act::add_valet_cockpit_so> panel = logic::valet_panel(*unit);
    stage_->append(command::add_valet_cockpit(stage_->stage, unit_id, panel->record_id, panel->level, panel->hp,
                                              panel->max_hp, panel->roster_key, panel->entry_flag));
    return;
  }
  stage_->append(command::add_valet_cockpit(stage_->stage, unit_id, record_id, 1, hp, max_hp, 0, false));
}

void cockpit_parts_t::pictures(std::int32_t, const std::array<std::int32_t, 3>&) {}

void cockpit_parts_t::mp_gauge(std::int32_t mp, std::int32_t limit)
{
  stage_->append(command::update_mp_gauge(stage_->stage, mp, limit));
}

void cockpit_parts_t::kotodama_popup(std::int32_t id, horizontal_t<int> cell)
{
  stage_->append(command::pop_status(stage_->stage, id, cell));
}

// The amount is not shown: the same picture pops up whatever it is.
void cockpit_parts_t::youkon_popup(std::int32_t /*amount*/, horizontal_t<int> cell)
{
  stage_->append(command::pop_picture(stage_->stage, cell));
}

void cockpit_parts_t::player_gauge(double hp, double max_hp)
{
  stage_->append(command::update_pc_gauge(stage_->stage, hp, max_hp, false));
}

void cockpit_parts_t::party_gauges(std::int32_t max_mp, std::int32_t tp)
{
  // The player's id comes from the value table; if no such unit is on the stage, neither gauge is
  // updated.
  const unit::unit_t* player = unit_of(*stage_->stage.impl, data::get_integer_value(data::current_player_entry));
  if (!player) return;
  const unit::vitals_t maxima = unit::player_vital_maxima(*player);
  const unit::vitals_t current = unit::player_vitals_within(*player, maxima);
  stage_->append(command::update_mp_gauge(stage_->stage, current.mp, max_mp));
  // The TP is cut to the unit's maximum, so 120 against a maximum of 100 shows as 100. The MP
  // above is held within the unit's own maximum, while the limit drawn is the caller's.
  stage_->append(command::update_tp_gauge(stage_->stage, player->id, std::min(tp, maxima.tp), maxima.tp, false));
}

void cockpit_parts_t::on_unit_removed(std::int32_t unit_id, std::int32_t /*reason*/)
{
  if (Interface::cockpit_t* cockpit = stage_->stage.impl->cockpit_ptr) cockpit->remove_unit(unit_id);
}

}  // namespace tobiro::battle
