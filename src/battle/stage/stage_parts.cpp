#include "battle/stage/stage_parts.h"

#include <cmath>

#include "battle/stage/commands.h"
#include "battle/system/battle_system.h"
#include "runtime/driver.h"

namespace tobiro::battle {

stage_parts_t::stage_parts_t(core::core_t& core, core::has_3d_t* layer, core::scenario_bridge_t* events)
    : stage(core, layer, events), system_(dynamic_cast<system_t*>(&core))
{
}

void stage_parts_t::append(const std::shared_ptr<driver::node_t>& command)
{
  driver::has_push_t& after = tail_ ? static_cast<driver::has_push_t&>(*tail_) : *stage.first_driver();
  tail_ = after.push(command);
}

void stage_parts_t::wait_time(double seconds) { append(stage.make_wait_time(seconds)); }

void stage_parts_t::hold_until_run(std::shared_ptr<int> token) { append(stage.callback(std::move(token))); }

void stage_parts_t::wait_drive(std::function<void()> function) { stage.wait_drive(function); }

void stage_parts_t::play_sound(const std::u16string& name, double volume)
{
  append(stage.play_se(name, float(volume)));
}

void stage_parts_t::camera_on(std::int32_t x, std::int32_t z) { append(stage.look_at_cell_int(x, z, NAN, NAN)); }

void stage_parts_t::preload_unit_puppet(std::int32_t kind) { stage.impl->preload_unit_puppet(kind); }

}  // namespace tobiro::battle
