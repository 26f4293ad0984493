/*
 * Sets up the cockpit, arbitrates between the sources that darken the screen and opens the help
 * page. Darkening goes through the screen_effects() slot, which falls back to a null object. The
 * cockpit keeps only a weak pointer to the running dark effect.
 */
#include "battle/hud/cockpit.h"

#include <algorithm>

#include "battle/hud/click_wait.h"
#include "battle/hud/screen_effects.h"
#include "battle/stage/stage_interface.h"
#include "runtime/widget/draw_support.h"
#include "foundation/null_object_slot.h"
#include "foundation/slot_listing.h"

namespace tobiro::Interface {

service_slot<screen_effects_t>& screen_effects() { return null_object_slot<screen_effects_t, null_screen_effects_t>(); }
const slot_listing listed_screen_effects{screen_effects};

cockpit_t::cockpit_t(implement_t& stage_) : stage(&stage_), core(stage_.core) { widget::blurred_background = true; }

cockpit_t::~cockpit_t() = default;

void cockpit_t::set_dark(float level, std::uint32_t key)
{
  if (level > 0.0f) {
    if (!dark_requests) dark_requests = std::make_unique<std::unordered_map<std::uint32_t, float>>();
    (*dark_requests)[key] = level;
  } else if (dark_requests) {
    dark_requests->erase(key);
    if (dark_requests->empty()) dark_requests.reset();
  }
  // Every call ends the running effect and makes a new one from what remains. With key 1 at 0.3
  // and key 2 at 0.6, removing key 2 ends the 0.6 effect and starts one at 0.3.
  if (const std::shared_ptr<dark_t> running = dark.lock()) screen_effects()->end_dark(*running);
  if (!dark_requests) return;
  float strongest = 0.0f;
  for (const auto& [k, v] : *dark_requests) strongest = std::max(strongest, v);
  if (strongest > 0.0f) dark = screen_effects()->make_dark(*stage, strongest);
}

std::weak_ptr<manual_t> cockpit_t::open_manual(std::function<void()> on_close)
{
  return make_manual(*core, std::move(on_close));
}

}  // namespace tobiro::Interface
