#include "puppet/player.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "puppet/anime_events.h"
#include "puppet/holder.h"
#include "puppet/locater.h"

namespace tobiro::puppet {

namespace {

constexpr double kLargest = std::numeric_limits<double>::max();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

double zero_if_nan(double v) { return std::isnan(v) ? 0.0 : v; }

// The time a named set plays for `count` cycles from the part's start.
double set_length(holder_t* holder, const anime_part_t& part, std::int32_t count)
{
  const double period = holder != nullptr ? holder->anime_length(part.name) : 0.0;
  if (!(part.flags & part_has_start)) return count * period;
  double s = part.start;
  std::int32_t c = count;
  if (!(period > 0.0) || !std::isfinite(period)) {
    s = 0.0;
  } else if (s >= kLargest) {
    s = period;
    c = 0;
  } else {
    while (period <= s && c > 0) {
      s -= period;
      --c;
    }
  }
  c = std::max(c, 0);
  return c > 0 ? (c - 1) * period + (period - s) : 0.0;
}

}  // namespace

void compile_anime(anime_inf_t& anime, holder_t* holder)
{
  const std::unique_ptr<anime_track_t> track = std::move(anime.track);
  if (!track) return;
  auto& timeline = anime.timeline;
  double t = 0.0;
  const auto add = [&](const anime_part_t& part) {
    if (!timeline.empty() && !(t > timeline.rbegin()->first)) t = std::nextafter(timeline.rbegin()->first, kInfinity);
    timeline.emplace(t, part);
  };
  if (track->parts && !track->parts->empty()) {
    const auto& parts = *track->parts;
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
      const anime_part_t& part = parts[i];
      add(part);
      if (part.flags & part_has_length)
        t += part.length;
      else if (part.flags & part_has_name)
        t += set_length(holder, part, (part.flags & part_has_count) ? part.count : 1);
      else if ((part.flags >> 16) == 0)
        t += 0.5;
    }
    const anime_part_t& last = parts.back();
    add(last);
    if (!(last.flags & (part_has_length | part_has_count)))
      t = kInfinity;
    else if (last.flags & part_has_length)
      t += last.length;
    else if (last.flags & part_has_name)
      t += set_length(holder, last, last.count);
    anime_part_t end_entry;
    end_entry.flags = part_end_mark;
    add(end_entry);
  }
  anime.timing.end = timeline.empty() ? 0.0 : timeline.rbegin()->first;
  anime.timing.lead = track->lead;
  anime.timing.has_hold = track->has_hold;
  anime.timing.hold = track->hold;
  anime.timing.stop =
      std::isnan(track->stop) ? track->hold : std::max(track->stop, std::nextafter(track->hold, kLargest));
}

player_t::player_t(const anime_inf_t& anime, bool is_explicit_, bool random_phase_, bool repeat_,
                   std::weak_ptr<passive_t> started_by_, double min_length)
    : random_phase(random_phase_), is_explicit(is_explicit_), started_by(std::move(started_by_)), repeat(repeat_)
{
  for (const auto& [time, part] : anime.timeline) parts.emplace(time, (part.flags & part_end_mark) ? nullptr : &part);
  for (const auto& [time, event] : anime.events) events.emplace(time, event.get());
  end = std::max(zero_if_nan(anime.timing.end), zero_if_nan(min_length));
  if (!parts.empty()) clock = std::nextafter(std::max(0.0, parts.begin()->first), kInfinity);
}

player_t::~player_t() = default;

bool player_t::step(puppet_t* owner, implement_t& implement, part_callback_t callback, double s)
{
  clock += s;
  if (s > 0.0) time_passed = true;
  while (!events.empty() && events.begin()->first <= clock) {
    const event_t* event = events.begin()->second;
    events.erase(events.begin());
    event->fire(owner, implement);
  }
  bool result = false;
  while (!parts.empty() && parts.begin()->first <= clock) {
    const anime_part_t* part = parts.begin()->second;
    parts.erase(parts.begin());
    if (part != nullptr && callback(part) == started) result = true;
    finished = parts.empty() || (parts.size() == 1 && parts.begin()->first >= kLargest);
    random_phase = false;
  }
  if (end <= clock) callback(nullptr);
  return result;
}

}  // namespace tobiro::puppet
