// The timed parts that play sounds, voices, one-shot effects, puppet
// preloads, hit marks, damage reactions and steps at their time in an
// action, and the factory that makes a part from a btMotion entry. Every
// part pushes its commands after the sub start node, except the step,
// which moves units on the main track.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/act/motion_record.h"

namespace tobiro::battle::act {

class part_args_t;
struct satellite_t;
struct subject_t;

// The part of the entry's kind, or null for a kind that makes none.
std::shared_ptr<const part_t> make_timed_part(std::uint32_t kind, part_args_t& args);

class step_t final : public part_t {
 public:
  explicit step_t(part_args_t& args);
  bool wants_declare() const override { return true; }
  void declare(context_t&, action_t&, double, timing_record_t& timing) const override;
  void apply(const start_nodes_t& starts, context_t& ctx, action_t& action, double t, timing_record_t& timing,
             const motion_t& record, bool follow_up) const override;

  float distance = 0.0f;
  float lateral = std::numeric_limits<float>::quiet_NaN();
  double out_time = 0.1;
  double back_time = std::numeric_limits<double>::quiet_NaN();
  double margin = 0.25;
  std::int32_t until = 1;
  float pull = 0.45f;
  bool user = false;
  bool plain = false;
  bool listed = false;
  bool graded = false;
  bool placed = false;
  bool keep_size = false;
};

// How far a unit of the side length steps for the pull: a big unit
// reaches out from its middle, further still when the acting unit faces a
// diagonal, unless the step keeps to the pull.
float step_reach(float pull, std::int32_t side, bool keep_size, std::int32_t user_dir);

class damage_t final : public part_t {
 public:
  explicit damage_t(part_args_t& args);
  bool is_damage() const override { return true; }
  void apply(const start_nodes_t& starts, context_t& ctx, action_t& action, double t, timing_record_t& timing,
             const motion_t& record, bool follow_up) const override;

  // The figure of a supporter that answers for the target without
  // standing on the stage.
  static satellite_t supporter_satellite(const subject_t& target, double duration);

  std::int32_t reactions = 3;
  std::int32_t motion_offset = 0;

 private:
  static void answer_for(Interface::interface_t& iface, const tail_t& from, const subject_t& target, double b);
};

// The reaction motion for a motion offset, within the stage's numbering.
std::int32_t reaction_motion(std::int32_t motion_offset);

class se_t final : public part_t {
 public:
  explicit se_t(part_args_t& args);
  void apply(const start_nodes_t& starts, context_t& ctx, action_t& action, double t, timing_record_t& timing,
             const motion_t& record, bool follow_up) const override;

  std::u16string sound;
  float volume = 1.0f;
  bool graded_alt = false;
};

class hitmark_t final : public part_t {
 public:
  explicit hitmark_t(part_args_t& args);
  void apply(const start_nodes_t& starts, context_t& ctx, action_t& action, double t, timing_record_t& timing,
             const motion_t& record, bool follow_up) const override;

  std::uint32_t mark = 0;
  bool at_user = false;
};

// One hit-mark play: the mark and the (unit, rectangle) entries it goes
// to; `single` when it is a one-target effect from the user.
struct hitmark_play_t {
  std::uint32_t mark = 0;
  std::vector<std::pair<std::int32_t, h_rect_t<int>>> targets;
  bool single = false;
};
std::vector<hitmark_play_t> hitmark_plays(std::uint32_t mark, bool at_user, action_t& action);

class voice_t final : public part_t {
 public:
  explicit voice_t(part_args_t& args);
  void apply(const start_nodes_t& starts, context_t& ctx, action_t& action, double t, timing_record_t& timing,
             const motion_t& record, bool follow_up) const override;

  std::uint32_t voice = 0;
  std::int32_t speaker = 0;
};

// The record id that speaks, 0 when nobody does.
std::int32_t voice_speaker(std::int32_t speaker, const action_t& action);

class singly_t final : public part_t {
 public:
  explicit singly_t(part_args_t& args);
  void apply(const start_nodes_t& starts, context_t& ctx, action_t& action, double t, timing_record_t& timing,
             const motion_t& record, bool follow_up) const override;

  std::uint32_t singly = 0;
};

class preload_t final : public part_t {
 public:
  void apply(const start_nodes_t& starts, context_t& ctx, action_t& action, double t, timing_record_t& timing,
             const motion_t& record, bool follow_up) const override;
};

}  // namespace tobiro::battle::act
