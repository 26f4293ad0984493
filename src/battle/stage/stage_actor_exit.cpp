/*
 * Forwards questions and requests about a unit's exit to the stage of the running battle, which is
 * looked up anew at each call, so nothing here holds on to a stage between calls.
 */
#include "battle/stage/stage_actor_exit.h"

#include <memory>
#include <utility>

#include "battle/logic/actions/actor_exit.h"
#include "battle/stage/stage_parts.h"
#include "battle/system/battle_system.h"

namespace tobiro::battle {
namespace {

stage_parts_t* running_stage()
{
  system_t* system = running_system();
  // Null both without a running battle and when its stage is not a stage_parts_t; is_fading then
  // answers false and queue_exit drops its holder unqueued.
  return system ? dynamic_cast<stage_parts_t*>(system->parts.stage.get()) : nullptr;
}

class stage_actor_exit_t final : public logic::actor_exit_t {
 public:
  bool is_fading(std::int32_t unit_id) override
  {
    stage_parts_t* stage = running_stage();
    return stage && stage->is_fading(unit_id);
  }
  void queue_exit(std::int32_t unit_id, std::shared_ptr<void> holder) override
  {
    if (stage_parts_t* stage = running_stage()) stage->queue_actor_exit(unit_id, std::move(holder));
  }
};

}  // namespace

logic::actor_exit_t& stage_actor_exit()
{
  static stage_actor_exit_t exit;
  return exit;
}

}  // namespace tobiro::battle
