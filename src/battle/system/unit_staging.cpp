// Units and floor objects joining the battle's stage: where their actors
// are queued and what follows each actor as the object enters.
#include <algorithm>

#include "battle/system/battle_system.h"
#include "battle/system/entry_pictures.h"
#include "game_data/records/unit_records.h"

namespace tobiro::battle {

namespace {

// While the battle prepares, actors join the set-up in order; afterwards
// they wait for every running chain unless they run beside them.
actor_queue_t actor_queue(bool preparing, bool parallel)
{
  if (preparing) return actor_queue_t::in_order;
  return parallel ? actor_queue_t::parallel : actor_queue_t::after_running;
}

}  // namespace

// The mode is 0 while the battle prepares and 2 afterwards; the entry methods below take it as a
// parameter and branch on it.
std::int32_t staging_t::staging_mode() const { return lifecycle.preparing() ? 0 : 2; }

void staging_t::show_unit_after(unit_t& unit, bool parallel)
{
  // Read once, so that the queue choice and the entry calls work from the same mode. The actor is
  // added before the calls that address it by id.
  const std::int32_t mode = staging_mode();
  parts.stage->add_actor(unit.id, actor_queue(mode == 0, parallel));
  present_unit_entry(unit, mode);
}

void staging_t::show_lower_after(lower_t& object, bool parallel)
{
  const std::int32_t mode = staging_mode();
  parts.stage->add_actor(object.id, actor_queue(mode == 0, parallel));
  present_lower_entry(object, mode);
}

void staging_t::present_unit_entry(unit_t& unit, std::int32_t mode)
{
  // Only a valet entering during set-up gets its panel here; in mode 2 this step is skipped.
  if (mode != 2 && unit.is_valet())
    parts.cockpit->add_valet_panel(unit.id, unit.record ? unit.record->id : 0, unit.hp(), unit.maximum_hp());
  if (unit.has_status_icons()) parts.stage->show_conditions(unit.id);
  // Asked once and used twice, so the aura and the gauge agree.
  const bool aura = parts.turn_code->shows_aura(unit);
  if (aura) parts.stage->detection_aura(unit.id);
  parts.stage->unit_gauge(unit.id, unit.hp(), unit.maximum_hp(), aura);
  if (const auto pictures = entry_pictures(unit)) parts.cockpit->pictures(unit.id, *pictures);
  if (!unit.leader() && unit.flags[1] != 0) refresh_visibility(mode);
}

void staging_t::present_lower_entry(lower_t& object, std::int32_t mode)
{
  parts.stage->footer_text(object.id, object.default_name());
  refresh_visibility(mode);
}

void staging_t::refresh_visibility(std::int32_t mode)
{
  // The mode is tested first, so during set-up player_unit() is not called and no search of the
  // unit map is started. Later, a null player means no refresh.
  if (mode == 2 && registry.player_unit()) parts.turn_code->refresh_visibility();
}

void staging_t::watch_visibility(const std::shared_ptr<unit_t>& unit, bool add)
{
  if (!unit) return;
  // Entries are matched by bare address, which also works when the weak pointer beside it has
  // expired.
  const auto entry = std::find_if(visibility_watch_.begin(), visibility_watch_.end(),
                                  [&](const auto& watched) { return watched.first == unit.get(); });
  if (!add) {
    if (entry != visibility_watch_.end()) visibility_watch_.erase(entry);
    return;
  }
  // Renewing the weak pointer keeps one entry per address and ties an old entry to the unit passed
  // now.
  if (entry != visibility_watch_.end())
    entry->second = unit;
  else
    visibility_watch_.emplace_back(unit.get(), unit);
}

// Hands over the watched units that still live and empties the list, so a unit must be watched
// again to show up in the next call. The returned pointers keep the units alive for the caller.
std::vector<std::shared_ptr<unit_t>> staging_t::take_visibility_watch()
{
  std::vector<std::shared_ptr<unit_t>> live;
  for (const auto& [key, weak] : visibility_watch_)
    if (std::shared_ptr<unit_t> unit = weak.lock()) live.push_back(std::move(unit));
  visibility_watch_.clear();
  return live;
}

void staging_t::note_out_of_view(std::int32_t id)
{
  out_of_view_.insert(id);
  exclaim_.erase(id);
}

// Overlapping greetings share one holder, since only a weak pointer to it is kept here. The caller
// has to hold on to the result for as long as its greeting lasts: once the last copy is gone,
// end_greetings() may finish the round.
std::shared_ptr<int> staging_t::greet(std::int32_t id)
{
  exclaim_.insert(id);
  std::shared_ptr<int> holder = exclamation_holder_.lock();
  if (!holder) {
    holder = std::make_shared<int>(0);
    exclamation_holder_ = holder;
  }
  return holder;
}

// True just once per round: with greetings noted and the shared holder released, both sets are
// cleared, and the next call finds exclaim_ empty and returns false.
bool staging_t::end_greetings()
{
  if (exclaim_.empty() || !exclamation_holder_.expired()) return false;
  exclaim_.clear();
  out_of_view_.clear();
  return true;
}

}  // namespace tobiro::battle
