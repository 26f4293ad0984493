/*
 * Keeps objects alive by parking shared pointers in nodes that a core advances and owns, and runs
 * the stage's auras and effects ahead of time. The make functions for the holders pass them
 * through entered, which puts them in the core's advancers and owned nodes; a holder's advance
 * waits for its condition, drops its references and calls suicide.
 */
#include "battle/stage/keep_alive.h"

#include "battle/stage/auras.h"
#include "runtime/core.h"
#include "runtime/driver.h"
#include "runtime/effect_system.h"

namespace tobiro::general {

unsell_t::unsell_t(const std::shared_ptr<unsell_t>&, double seconds, std::shared_ptr<const void> object)
    : remaining(seconds), held{std::move(object)}
{
}

void unsell_t::advance(const inputter::state_t& state)
{
  if (!state.live) return;
  remaining -= state.dt;
  // A duration of 0 or less is let go on the first live step, not in the constructor.
  if (remaining > 0.0) return;
  // The objects are released explicitly, because the maker's caller may still share this holder
  // and would otherwise prolong their lives.
  held.clear();
  suicide();
}

watcher_1_t::watcher_1_t(const std::shared_ptr<watcher_1_t>&, std::weak_ptr<const void> watched_,
                         std::shared_ptr<const void> object)
    : watched(std::move(watched_)), held{std::move(object)}
{
}

void watcher_1_t::advance(const inputter::state_t& state)
{
  if (!state.live || !watched.expired()) return;
  held.clear();
  suicide();
}

}  // namespace tobiro::general

namespace tobiro::Interface {
namespace {

template <class Holder>
std::shared_ptr<Holder> entered(core::core_t& core, std::shared_ptr<Holder> holder)
{
  core.advancers.add(holder);
  suicider::own(core.owned, holder);
  return holder;
}

}  // namespace

std::shared_ptr<general::unsell_t> make_unsell(core::core_t& core, double seconds, std::shared_ptr<const void> object)
{
  return entered(core, pre_shared::make<general::unsell_t>(seconds, std::move(object)));
}

std::shared_ptr<general::watcher_1_t> make_watcher(core::core_t& core, std::weak_ptr<const void> watched,
                                                   std::shared_ptr<const void> object)
{
  return entered(core, pre_shared::make<general::watcher_1_t>(std::move(watched), std::move(object)));
}

std::shared_ptr<driver::dummy_t> make_dummy_command() { return std::make_shared<driver::dummy_t>(); }

void preroll_stage()
{
  constexpr double kStep = 1.0 / 30.0;
  const std::uint32_t saved = core::effect_switches.update_filter;
  std::vector<std::weak_ptr<aura_i>>& list = aura_prerun_list();
  for (int pass = 0; pass < 30; ++pass) {
    // After an erase the index stands still, since the next entry has moved into its place.
    for (std::size_t i = 0; i < list.size();) {
      if (const std::shared_ptr<aura_i> aura = list[i].lock()) {
        aura->tick(kStep);
        ++i;
      } else {
        list.erase(list.begin() + std::ptrdiff_t(i));
      }
    }
    core::effect_switches.update_filter = 0xFFFFFFFDu;
    core::effect_system()->begin_view();
    core::effect_system()->update(kStep);
    core::effect_system()->end_view();
  }
  // The filter is shared by all effects, so the former value has to return.
  core::effect_switches.update_filter = saved;
}

}  // namespace tobiro::Interface
