/*
 * Both advance and on_drive just make the node leave; on_suicide then does the work.
 */
#include "battle/hud/valet_relocater.h"

#include "battle/hud/cockpit.h"

namespace tobiro::Interface {

valet_relocater_t::valet_relocater_t(std::weak_ptr<cockpit_t> owner, bool at_once)
    : cockpit(std::move(owner)), immediate(at_once)
{
}

void valet_relocater_t::advance(const inputter::state_t&) { suicide(); }

bool valet_relocater_t::on_drive()
{
  suicide();
  return true;
}

void valet_relocater_t::on_suicide(bool all)
{
  if (all || !pending) return;
  // Cleared before the call, so a further notice, even one raised during the relocation, does
  // nothing.
  pending = false;
  if (const std::shared_ptr<cockpit_t> owner = cockpit.lock()) owner->run_valet_relocation(immediate);
}

}  // namespace tobiro::Interface
