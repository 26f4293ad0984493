#include "battle/hud/cockpit_parts.h"

#include "battle/hud/cockpit.h"
#include "battle/hud/hud_commands.h"
#include "battle/hud/manual_draw.h"
#include "battle/stage/commands.h"
#include "battle/stage/stage_parts.h"

namespace tobiro::battle {

namespace command = Interface::hud_command;

cockpit_parts_t::cockpit_parts_t(std::shared_ptr<stage_parts_t> stage) : stage_(std::move(stage)) {}

void cockpit_parts_t::log(const std::u16string& text) { stage_->append(command::log(stage_->stage, 0, text)); }

void cockpit_parts_t::dark(std::int32_t key, float level)
{
  if (Interface::cockpit_t* cockpit = stage_->stage.impl->cockpit_ptr) cockpit->set_dark(level, std::uint32_t(key));
}

void cockpit_parts_t::set_operation_guide_now() { Interface::set_operation_guide_now(); }

void cockpit_parts_t::set_radar_mode(std::int32_t mode)
{
  if (Interface::cockpit_t* cockpit = stage_->stage.impl->cockpit_ptr) cockpit->set_radar_mode(mode);
}

void cockpit_parts_t::miasma(std::int32_t level, bool quiet)
{
  stage_->append(command::miasma(stage_->stage, level, quiet));
}

void cockpit_parts_t::alert_banner(std::int32_t argument)
{
  stage_->append(command::alert(stage_->stage, argument != 0));
}

void cockpit_parts_t::anacoustic_banner(std::int32_t argument)
{
  stage_->append(command::anacoustic(stage_->stage, argument != 0));
}

void cockpit_parts_t::mp_gauge(std::int32_t mp, std::int32_t limit)
{
  stage_->append(command::update_mp_gauge(stage_->stage, mp, limit));
}

void cockpit_parts_t::player_gauge(double hp, double max_hp)
{
  stage_->append(command::update_pc_gauge(stage_->stage, hp, max_hp, false));
}

}  // namespace tobiro::battle
