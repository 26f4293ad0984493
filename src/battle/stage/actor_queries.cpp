// What presentation orders read of a unit's actor.
#include "battle/stage/actor_queries.h"

#include "battle/stage/stage_actor.h"
#include "battle/stage/stage_implement.h"
#include "puppet/anime_defs.h"
#include "puppet/puppet.h"

namespace tobiro::Interface {

actor_queries_t::actor_queries_t(implement_t& impl_) : impl(&impl_) {}

// Without an actor the added height is left out too, so the caller gets a zero extent rather than
// added_height alone.
std::pair<float, float> actor_queries_t::actor_extent(std::int32_t unit, float added_height)
{
  const std::shared_ptr<actor_t> actor = impl->find_actor(unit);
  if (!actor) return {0.0f, 0.0f};
  return {actor->radius(), actor->height() + added_height};
}

double actor_queries_t::motion_length(std::int32_t unit, const std::string& motion)
{
  const std::shared_ptr<actor_t> actor = impl->find_actor(unit);
  return actor && actor->puppet ? actor->puppet->anime_end_time(motion) : 0.0;
}

double actor_queries_t::motion_length(std::int32_t unit, std::int32_t motion)
{
  // The table turns the number into a name, so both overloads share the zero answer for a missing
  // actor or puppet.
  return motion_length(unit, motion_name_table(motion).name);
}

const puppet::anime_timing_t& actor_queries_t::motion_timing(std::int32_t unit, const std::string& motion)
{
  static const puppet::anime_timing_t none;
  const std::shared_ptr<actor_t> actor = impl->find_actor(unit);
  if (!actor || !actor->puppet) return none;
  puppet::anime_inf_t* anime = actor->puppet->raw->find_anime(motion, false);
  // The reference leads into the motion data found through the puppet, not to a copy, so read it
  // before the puppet can change.
  return anime ? anime->timing : none;
}

// Returns by value, unlike motion_timing: the local pointer may be the last one holding the
// puppet, and a reference would then dangle.
puppet::anime_timing_t actor_queries_t::kind_motion_timing(std::int32_t kind, const std::string& motion)
{
  const std::shared_ptr<unit_puppet_t> preload = build_preload_puppet(*impl, kind);
  if (!preload) return {};
  puppet::anime_inf_t* anime = preload->puppet->raw->find_anime(motion, false);
  return anime ? anime->timing : puppet::anime_timing_t{};
}

bool actor_queries_t::has_record_flag(std::int32_t unit)
{
  const std::shared_ptr<actor_t> actor = impl->find_actor(unit);
  // Only bit 0x04 counts: flags2 of 0x0D gives true and 0x09 gives false.
  return actor && (actor->record->flags2 & actor_flag2::record_flag) != 0;
}

bool actor_queries_t::is_fading(std::int32_t unit)
{
  const std::shared_ptr<actor_t> actor = impl->find_actor(unit);
  return actor && actor->is_fading();
}

}  // namespace tobiro::Interface
