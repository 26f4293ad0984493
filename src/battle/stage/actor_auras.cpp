/*
 * Switches an actor's auras, one slot per kind, either singly or by bringing them in line with a
 * whole list. `set_aura_list` merges the list, calls `set_aura` for each change and remembers the
 * result for the next call.
 */
#include <map>
#include <utility>

#include "battle/stage/auras.h"
#include "battle/stage/stage_actor.h"
#include "battle/stage/stage_implement.h"
#include "foundation/log.h"

namespace tobiro::Interface {
namespace {

// Presentation data may ask for kinds the actor has no slot for.
void log_refused_aura(std::int32_t kind) { debug_log("aura kind %d refused: kinds are 0..21", int(kind)); }

}  // namespace

void actor_t::set_aura(core::core_t& core, const aura_spec_t& spec, bool on)
{
  if (spec.kind < 0 || spec.kind >= kAuraKinds) {
    log_refused_aura(spec.kind);
    return;
  }
  std::shared_ptr<aura_i>& slot = auras[std::size_t(spec.kind)];
  if (!on || spec.kind == 0) {
    slot.reset();
    return;
  }
  // The actor has one parameter pair for all kinds, so it holds the values of the aura switched on
  // last.
  aura_params = {spec.a, spec.b};
  slot = make_aura(core, shared_from_this(), spec.kind);
}

void actor_t::set_aura_list(const std::vector<aura_spec_t>& list)
{
  std::map<std::int32_t, std::pair<float, float>> wanted;
  for (const aura_spec_t& spec : list) {
    if (spec.kind < 0 || spec.kind >= kAuraKinds) {
      log_refused_aura(spec.kind);
      continue;
    }
    // Repeated kinds keep the larger of each value, starting at 0: (0.5, 2) and (1, 1) merge into
    // (1, 2).
    auto [entry, made] = wanted.try_emplace(spec.kind, 0.0f, 0.0f);
    if (spec.a > entry->second.first) entry->second.first = spec.a;
    if (spec.b > entry->second.second) entry->second.second = spec.b;
  }
  core::core_t& core = *implement->core;
  for (std::int32_t kind = 0; kind < kAuraKinds; ++kind) {
    const auto found = wanted.find(kind);
    if (found != wanted.end())
      set_aura(core, {kind, found->second.first, found->second.second}, true);
    else if (aura_set.contains(kind))
      set_aura(core, {kind, 1.0f, 1.0f}, false);
  }
  // Replaced only after the loop, which needs the previous set to find the kinds to switch off.
  aura_set = std::move(wanted);
}

}  // namespace tobiro::Interface
