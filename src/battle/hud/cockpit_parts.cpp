#include "battle/hud/cockpit_parts.h"

#include "battle/hud/cockpit.h"
#include "battle/hud/manual_draw.h"
#include "battle/stage/commands.h"
#include "battle/stage/stage_parts.h"

namespace tobiro::battle {

cockpit_parts_t::cockpit_parts_t(std::shared_ptr<stage_parts_t> stage) : stage_(std::move(stage)) {}

void cockpit_parts_t::log(const std::u16string& text)
{
  Interface::cockpit_t* cockpit = stage_->stage.impl->cockpit_ptr;
  stage_->append(stage_->stage.callback_function([cockpit, text] {
    if (cockpit) cockpit->write_log(0, text, {});
  }));
}

void cockpit_parts_t::dark(std::int32_t key, float level)
{
  if (Interface::cockpit_t* cockpit = stage_->stage.impl->cockpit_ptr) cockpit->set_dark(level, std::uint32_t(key));
}

void cockpit_parts_t::set_operation_guide_now() { Interface::set_operation_guide_now(); }

}  // namespace tobiro::battle
