// The timed parts that walk the user into place before the action and
// change for a while how units, the camera and the screen look: user
// moves, alpha and scale changes, valet flashes, out-and-back moves,
// regard ends, music changes, darkness, passive motions and bogey pauses.
// The user move and the out-and-back move hang on the main track, every
// other part on the sub track.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>

#include "battle/act/motion_record.h"

namespace tobiro::battle::act {

class part_args_t;

// The part of a kind of this family, or null.
std::shared_ptr<const part_t> make_staging_part(std::uint32_t kind, part_args_t& args);

// The seconds the user needs to walk from its area to its end area: 0.1 s
// per cell between their centres.
double move_delay_for(const action_t& action);

class user_move_t final : public part_t {
 public:
  explicit user_move_t(part_args_t& args);
  bool wants_declare() const override { return true; }
  void declare(context_t&, action_t& action, double, timing_record_t& timing) const override;
  void apply(const start_nodes_t& starts, context_t& ctx, action_t& action, double t, timing_record_t& timing,
             const motion_t& record, bool follow_up) const override;

  std::int32_t until_point = 1;
  double until_offset = 0.0;
  float move_value = 0.0f;
  bool move_flag = false;
};

// Which participants an alpha or scale change reaches: the user, and the
// targets by their class.
struct participant_choice_t {
  explicit participant_choice_t(std::uint32_t flags);
  bool user = false;
  bool plain = false;
  bool listed = false;
  bool graded = false;
};

class alpha_t final : public part_t {
 public:
  explicit alpha_t(part_args_t& args);
  void apply(const start_nodes_t& starts, context_t& ctx, action_t& action, double t, timing_record_t& timing,
             const motion_t& record, bool follow_up) const override;

  double target_alpha = 0.0;
  double total = 0.0;
  double lead = 0.0;
  double tail = 0.0;
  participant_choice_t choice;
};

class valets_flash_t final : public part_t {
 public:
  bool is_flash() const override { return true; }
  void apply(const start_nodes_t& starts, context_t& ctx, action_t& action, double t, timing_record_t& timing,
             const motion_t& record, bool follow_up) const override;
};

class recipro_t final : public part_t {
 public:
  explicit recipro_t(part_args_t& args);
  void apply(const start_nodes_t& starts, context_t& ctx, action_t& action, double t, timing_record_t& timing,
             const motion_t& record, bool follow_up) const override;

  std::uint32_t target_mode = 0;
  double out_time = 0.0;
  double hold_time = 0.0;
  double back_time = 0.0;
  float dx = 0.0f;
  float dy = 0.0f;
};

class scale_t final : public part_t {
 public:
  explicit scale_t(part_args_t& args);
  void apply(const start_nodes_t& starts, context_t& ctx, action_t& action, double t, timing_record_t& timing,
             const motion_t& record, bool follow_up) const override;
  // A negative lead or tail is a share of the total.
  double seconds_of(double value) const { return value < 0.0 ? -value * total : value; }

  float target_scale = 0.0f;
  double total = 0.0;
  double lead = 0.0;
  double tail = 0.0;
  participant_choice_t choice;
};

class end_regard_t final : public part_t {
 public:
  void apply(const start_nodes_t& starts, context_t& ctx, action_t& action, double t, timing_record_t& timing,
             const motion_t& record, bool follow_up) const override;
};

class resume_music_t final : public part_t {
 public:
  explicit resume_music_t(part_args_t& args);
  void apply(const start_nodes_t& starts, context_t& ctx, action_t& action, double t, timing_record_t& timing,
             const motion_t& record, bool follow_up) const override;

  std::int32_t music_mode = 0;
};

// Darkens the screen for a while. Each use keys its request apart, so the
// end of one action's darkness never withdraws another's.
class dark_t final : public part_t {
 public:
  explicit dark_t(part_args_t& args);
  void apply(const start_nodes_t& starts, context_t& ctx, action_t& action, double t, timing_record_t& timing,
             const motion_t& record, bool follow_up) const override;

  double brightness = 0.5;
  double dark_time = 0.0;
};

class passive_anime_t final : public part_t {
 public:
  explicit passive_anime_t(part_args_t& args);
  void apply(const start_nodes_t& starts, context_t& ctx, action_t& action, double t, timing_record_t& timing,
             const motion_t& record, bool follow_up) const override;

  std::int32_t anime = 0;
  double anime_time = 0.0;
};

class pause_bogey_t final : public part_t {
 public:
  explicit pause_bogey_t(part_args_t& args);
  void apply(const start_nodes_t& starts, context_t& ctx, action_t& action, double t, timing_record_t& timing,
             const motion_t& record, bool follow_up) const override;

  double duration = std::numeric_limits<double>::min();
};

}  // namespace tobiro::battle::act
