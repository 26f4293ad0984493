// The implement's side of playing: the part callback, starting a play and
// choosing among the passive animations.
#include <algorithm>
#include <limits>

#include "puppet/holder.h"
#include "puppet/implement.h"
#include "puppet/locater.h"
#include "puppet/material_anime.h"
#include "puppet/player.h"

namespace tobiro::puppet {

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Compares what would be played, not identity, so that an equal entry does not restart the running
// passive.
bool differs(const passive_t& a, const passive_t& b)
{
  return a.name != b.name || a.face.id != b.face.id || a.face.flag != b.face.flag || a.priority != b.priority ||
         a.random_phase != b.random_phase || a.repeat != b.repeat;
}

}  // namespace

// The player passes null when its parts have run out. The answer to that can replace or destroy
// the player while its step is still running, so callers must read player afresh afterwards, as
// sub_step does.
std::int32_t implement_t::on_part(const anime_part_t* part)
{
  if (part == nullptr) {
    if (!player) return player_t::not_started;
    if (player->is_explicit) {
      choose_passive(false);
    } else if (player->repeat && !player->time_passed) {
      // A repeating passive that ends before any time has passed would
      // restart itself without end: it holds its last pose instead.
      player->end = kInfinity;
    } else if (player->repeat) {
      // Forced, because otherwise choose_passive would recognise the entry as the current one and
      // leave it ended.
      choose_passive(true);
    } else {
      player.reset();
      if (holder) holder->stop();
    }
    return player_t::not_started;
  }
  if (!holder) return player_t::not_started;
  // A part without a name is a deliberate stop, so it counts as started.
  if (!(part->flags & part_has_name)) {
    holder->stop();
    return player_t::started;
  }
  bool accepted;
  // A count takes precedence over a bare start and begins at 0 when no start is given. The random
  // phase applies only to parts with neither.
  if (part->flags & part_has_count)
    accepted =
        holder->play_times(part->name, part->fade, (part->flags & part_has_start) ? part->start : 0.0, part->count);
  else if (part->flags & part_has_start)
    accepted = holder->play_at(part->name, part->fade, part->start);
  else
    accepted = holder->play(part->name, part->fade, player && player->random_phase);
  return accepted ? player_t::started : player_t::not_started;
}

implement_t::anime_inf_t* implement_t::find_anime(const std::string& name, bool passive)
{
  anime_inf_t& anime = lookup_anime(*definitions, kind, *definition, name, passive);
  if (anime.track) compile_anime(anime, holder.get());
  return &anime;
}

// The caller must have put the new player in place already. The step of zero length fires the
// opening part at once, and its result tells choose_passive whether to keep this entry.
bool implement_t::start(anime_inf_t& anime, const face_ex& face)
{
  if (material_anime && (material_anime->face != face.id || material_anime->face_flag != face.flag))
    material_anime->set_face(face);
  anime_body_height = anime.body_height;
  refresh_body_height();
  if (!player) return false;
  return player->step(
      owner, *this, [this](const anime_part_t* part) { return on_part(part); }, 0.0);
}

// Walks the passives from the highest priority down and plays the first that starts. Without
// force, meeting the current one first means nothing better is waiting, and it plays on
// undisturbed.
void implement_t::choose_passive(bool force)
{
  if (player) player->is_explicit = false;
  if (passives_dirty) {
    passives_dirty = false;
    // Expired entries must go before the sort, whose comparison dereferences the locked pointers.
    std::erase_if(passives, [](const std::weak_ptr<passive_t>& p) { return p.expired(); });
    // add_passive puts new entries in front and the sort is stable, so among equal priorities the
    // newest wins.
    std::stable_sort(passives.begin(), passives.end(),
                     [](const auto& a, const auto& b) { return a.lock()->priority > b.lock()->priority; });
  }
  const std::shared_ptr<passive_t> current = current_passive.lock();
  for (std::size_t i = 0; i < passives.size();) {
    const std::shared_ptr<passive_t> entry = passives[i].lock();
    if (!entry) {
      passives.erase(passives.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    if (current && !force && (entry == current || !differs(*entry, *current))) return;
    anime_inf_t* anime = find_anime(entry->name, true);
    player = std::make_unique<player_t>(*anime, false, entry->random_phase, entry->repeat, entry, 0.0);
    if (start(*anime, entry->face)) {
      current_passive = entry;
      return;
    }
    // The start may have changed the deque; find the entry again.
    const auto it = std::find_if(passives.begin(), passives.end(),
                                 [&](const std::weak_ptr<passive_t>& p) { return p.lock() == entry; });
    if (it == passives.end()) continue;
    i = static_cast<std::size_t>(it - passives.begin());
    // An entry that could not start is removed for good, and i now stands at the one that followed
    // it.
    passives.erase(it);
  }
  // Nothing could be started, so the pose is stopped and no passive counts as current.
  player.reset();
  if (holder) holder->stop();
  current_passive.reset();
}

std::shared_ptr<implement_t::passive_t> implement_t::add_passive(const std::string& name, std::int32_t priority,
                                                                 bool looping, bool allow_duplicate,
                                                                 const face_ex& face)
{
  // An empty name yields a handle that is never listed, so the caller need not check for null.
  if (name.empty()) return std::make_shared<passive_t>();
  if (!allow_duplicate) {
    for (const auto& weak : passives) {
      auto p = weak.lock();
      // The face is not compared: the same name, priority and looping with another face returns
      // the earlier passive with its old face.
      if (p && p->repeat == looping && p->priority == priority && p->name == name) return p;
    }
  }
  auto passive = std::make_shared<passive_t>(passive_t{name, face, priority, looping, looping});
  // The list holds it weakly, so the passive lasts only while the returned handle is kept.
  passives.push_front(passive);
  passives_dirty = true;
  // During an explicit play the entry just waits, and the dirty mark has it sorted in at the next
  // choice.
  if (!player || !player->is_explicit) choose_passive(false);
  return passive;
}

// The two lowest priorities leave room for others above. STAND lies one above BASIC, so BASIC
// plays only when STAND cannot start. The tokens keep both listed.
void implement_t::register_default_passives()
{
  basic_token = add_passive("BASIC", std::numeric_limits<std::int32_t>::min(), true, false, face_ex{});
  stand_token = add_passive("STAND", std::numeric_limits<std::int32_t>::min() + 1, true, false, face_ex{});
}

implement_t::event_context_t* implement_t::event_context()
{
  if (!player) return nullptr;
  // Made on first request and owned by the player, so it ends with that play.
  if (!player->event_context) player->event_context = std::make_unique<event_context_t>();
  return player->event_context.get();
}

}  // namespace tobiro::puppet
