/*
 * Keeps an actor's footer and condition icons in step with what the setters are given and passes
 * its auras on. The footer setters go through ensure_footer, which may replace the object, so a
 * footer reference should not be held across calls. The stage can also withhold the gauges of
 * existing footers on behalf of a holder that it records weakly.
 */
#include "battle/stage/overlays.h"
#include "battle/stage/stage_actor.h"
#include "battle/stage/stage_implement.h"
#include "runtime/core.h"

namespace tobiro::Interface {

footer_t& actor_t::ensure_footer()
{
  // A footer belongs to one marker kind: one built for kind 12 is dropped once the marker is 13,
  // and its text or gauge goes with it.
  if (footer && footer->kind != marker.kind) footer.reset();
  if (!footer) footer = pre_shared::make<footer_t>(*this, marker.kind, *implement->core);
  return *footer;
}

void actor_t::set_footer_text(const std::u16string& text) { ensure_footer().set_plain_text(text); }

void actor_t::set_footer_hp(std::int32_t style, double current, double maximum)
{
  ensure_footer().set_hp(*record, style, current, maximum);
}

void actor_t::set_footer(const std::u16string& text, std::int32_t style, double current, double maximum)
{
  footer_t& shown = ensure_footer();
  if (record->flags & actor_flag::no_gauge)
    shown.set_plain_text(text);
  else
    shown.set_hp(*record, style, current, maximum);
}

void actor_t::set_conditions(const std::vector<std::int32_t>& icons, const std::vector<aura_spec_t>& aura_list)
{
  if (icons.empty())
    conditions.reset();
  else if (!conditions)
    conditions = pre_shared::make<conditions_t>(*this, *implement->core, icons);
  else
    conditions->replace_ids(icons);
  set_aura_list(aura_list);
}

void implement_t::hold_footer_gauges(std::weak_ptr<const void> holder)
{
  if (holder.expired()) return;
  std::vector<std::weak_ptr<const void>>& list = gauge_hold_list();
  while (!list.empty() && list.back().expired()) list.pop_back();
  list.push_back(std::move(holder));
  for (const auto& [unit, actor] : actors) {
    if (actor->marker.kind != 12 && actor->marker.kind != 13) continue;
    // The flag doubles as a guard, so a further holder does not release the widgets again.
    if (!actor->footer || actor->footer->gauge_withheld) continue;
    actor->footer->gauge_withheld = true;
    if (actor->footer->hp) actor->footer->hp->release_widgets();
  }
}

}  // namespace tobiro::Interface
