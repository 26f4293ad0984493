#pragma once
// The animation player of a puppet and its passive animations. A player
// plays one compiled animation: it starts each part on the holder when its
// clock reaches it, fires the events that fall due and reports the end.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/function_ref.h"
#include "puppet/anime_defs.h"
#include "puppet/face.h"

namespace tobiro::puppet {

class event_t;
class holder_t;
class implement_t;
class locus_t;
class puppet_t;

// What one play's events started and must end with it.
struct event_context_t {
  std::vector<std::shared_ptr<void>> shown_accessories;  // tokens by accessory slot
  std::weak_ptr<locus_t> trail;
};

struct passive_t {
  std::string name;
  face_ex face;
  std::int32_t priority = 0;
  bool random_phase = false;
  bool repeat = false;
};

class player_t {
 public:
  // The part callback's answer.
  enum plaied : std::int32_t { not_started = 0, started = 1 };

  player_t(const anime_inf_t& anime, bool is_explicit, bool random_phase, bool repeat,
           std::weak_ptr<passive_t> started_by, double min_length);
  ~player_t();

  // Advances the clock by s, fires the events and starts the parts that
  // fall due, and reports the end last: the callback may then replace or
  // destroy this player, so nothing of it is touched afterwards. True when
  // a part started.
  using part_callback_t = function_ref<std::int32_t(const anime_part_t*)>;
  bool step(puppet_t* owner, implement_t& implement, part_callback_t callback, double s);

  std::multimap<double, const anime_part_t*> parts;  // null: the end entry
  std::multimap<double, const event_t*> events;
  double clock = 0.0;
  double end = 0.0;
  bool random_phase = false;
  bool finished = false;
  bool is_explicit = false;
  std::weak_ptr<passive_t> started_by;
  bool repeat = false;
  bool time_passed = false;  // a step of positive time has run
  std::unique_ptr<event_context_t> event_context;
};

// Compiles an animation that still holds its track into its timeline and
// timing, measuring named sets with the holder.
void compile_anime(anime_inf_t& anime, holder_t* holder);

}  // namespace tobiro::puppet
