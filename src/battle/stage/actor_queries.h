// What presentation orders read of a unit's actor at once: its extent, the
// length and timing of its motions, a flag of its record and whether it is
// fading. Each has its empty answer when the unit has no actor.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace tobiro::puppet {
struct anime_timing_t;
}

namespace tobiro::Interface {

class implement_t;

class actor_queries_t {
 public:
  explicit actor_queries_t(implement_t& impl);
  actor_queries_t(const actor_queries_t&) = delete;
  actor_queries_t& operator=(const actor_queries_t&) = delete;

  std::pair<float, float> actor_extent(std::int32_t unit, float added_height);
  double motion_length(std::int32_t unit, const std::string& motion);
  double motion_length(std::int32_t unit, std::int32_t motion);
  const puppet::anime_timing_t& motion_timing(std::int32_t unit, const std::string& motion);
  // The motion's timing on a hidden puppet of the actor kind built for the
  // question; all zero when the kind has no record.
  puppet::anime_timing_t kind_motion_timing(std::int32_t kind, const std::string& motion);
  bool has_record_flag(std::int32_t unit);
  // Whether the unit's fader has a fading request in force.
  bool is_fading(std::int32_t unit);

 private:
  implement_t* impl;
};

}  // namespace tobiro::Interface
