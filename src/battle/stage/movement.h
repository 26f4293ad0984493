// The lasting commands that move actors: horizontal moves (plain, flying
// and running), launches, tosses, falls, hops back, straight moves with hop
// and dust, out-and-back moves, arcs toward another actor, afterimages and
// half-circle swaps. Each works on its clock of game time while frames
// advance and ends itself when its time is over or its actor is gone.
#pragma once

#include <climits>
#include <cstdint>
#include <limits>
#include <memory>

#include "battle/stage/actor_commands.h"
#include "battle/stage/stage_math.h"
#include "battle/stage/step_params.h"
#include "runtime/suicider.h"

namespace tobiro::puppet {
class puppet_t;
class locater_t;
}  // namespace tobiro::puppet

namespace tobiro::Interface {

struct warp_t;

inline constexpr float nan_point_value = std::numeric_limits<float>::quiet_NaN();

// Sets the actor's heading and, unless its heading is fixed or it is
// carried, turns its figure.
void turn_figure(actor_t& actor, float heading);

class sustained_move_actor_command_t : public sustained_actor_command_t, public advancer::node_t {
 public:
  using sustained_actor_command_t::sustained_actor_command_t;
  void advance(const inputter::state_t& state) final;

 protected:
  // One pass of the running command on its live actor.
  virtual void pass(actor_t& actor, double dt) = 0;
};

class horizontal_move_t : public sustained_move_actor_command_t {
 public:
  // A negative duration is seconds per cell; a NaN one is 0.
  horizontal_move_t(implement_t* impl_, std::int32_t unit_, horizontal_t<int> cell_, double duration_,
                    double exponent_);

  std::shared_ptr<int> token;
  horizontal_t<int> cell;
  D3DXVECTOR3 start;
  D3DXVECTOR3 target;
  double elapsed = 0.0;
  double near_end;
  double duration;
  double exponent;

 protected:
  void on_actor_start(actor_t& actor) override;
  void on_actor_end(actor_t* actor) override;
  void pass(actor_t& actor, double dt) override;
};

class fly_t : public horizontal_move_t {
 public:
  fly_t(implement_t* impl_, std::int32_t unit_, horizontal_t<int> cell_, double time);
};

class animated_horizontal_move_t : public horizontal_move_t {
 public:
  using horizontal_move_t::horizontal_move_t;
};

class run_t : public animated_horizontal_move_t {
 public:
  run_t(implement_t* impl_, std::int32_t unit_, horizontal_t<int> cell_, double time_per_cell);

  std::int32_t motion = 111;
  std::shared_ptr<const void> run_hold;

 protected:
  void on_actor_start(actor_t& actor) override;
  void on_actor_end(actor_t* actor) override;
};

class vertical_move_t : public sustained_move_actor_command_t {
 public:
  using sustained_move_actor_command_t::sustained_move_actor_command_t;

 protected:
  virtual void on_height(actor_t& /*actor*/, float /*height*/) {}
};

class launch_t : public vertical_move_t {
 public:
  launch_t(implement_t* impl_, std::int32_t unit_, double speed_);

  double elapsed = 0.0;
  double duration;
  double exponent = 1.0;
  double speed;
  float from_height = 0.0f;
  float to_height = 60.0f;

 protected:
  void pass(actor_t& actor, double dt) override;
};

class toss_t : public sustained_move_actor_command_t {
 public:
  toss_t(implement_t* impl_, std::int32_t unit_, float height, double duration_, double span_);

  double elapsed = 0.0;
  double duration;
  double span;
  double a;
  double b;
  double c;
  double shift;

 protected:
  virtual void on_height(actor_t& /*actor*/, float /*height*/) {}
  void pass(actor_t& actor, double dt) override;
};

class fall_t : public sustained_move_actor_command_t {
 public:
  fall_t(implement_t* impl_, std::int32_t unit_, float floor_height_, double speed_);

  float floor_height;
  double gravity = 9.80665;
  double velocity = 0.0;
  double pending = 0.0;
  double speed;

 protected:
  virtual void on_height(actor_t& /*actor*/, float /*height*/) {}
  void pass(actor_t& actor, double dt) override;
};

class subside_t : public fall_t {
 public:
  subside_t(implement_t* impl_, std::int32_t unit_, double speed_) : fall_t(impl_, unit_, 0.0f, speed_) {}
};

class drop_t : public fall_t {
 public:
  drop_t(implement_t* impl_, std::int32_t unit_, double speed_) : fall_t(impl_, unit_, -52.5f, speed_) {}

  std::shared_ptr<float> ground_hold;

 protected:
  void on_actor_end(actor_t* actor) override;
  void on_height(actor_t& actor, float height) override;
};

class stepback_t : public sustained_move_actor_command_t {
 public:
  stepback_t(implement_t* impl_, std::int32_t unit_, float_pair point, float final_heading_, float hop_height,
             double time);

  D3DXVECTOR3 start{nan_point_value, nan_point_value, nan_point_value};
  D3DXVECTOR3 target;
  float final_heading;
  double duration;
  double elapsed = 0.0;
  arc_t hop;

 protected:
  void pass(actor_t& actor, double dt) override;
};

// Steps out toward a point, stays, and steps back to where it came from
// (or to a return point), hopping both ways; the bogeys of the actor stand
// still meanwhile and a warp of its unit is held while it lasts.
class step_t : public sustained_move_actor_command_t {
 public:
  using return_point_t = step_return_point_t;
  using heights_t = step_heights_t;
  using times_t = step_times_t;
  using target_t = step_target_t;

  step_t(implement_t* impl_, std::int32_t unit_, float_pair origin_point, float direction, return_point_t back_to,
         heights_t heights, times_t times, float distance, std::shared_ptr<warp_t> warp, target_t explicit_target,
         double stay);
  // From a cell toward a direction 0..7; diagonal steps go sqrt(2) as far.
  step_t(implement_t* impl_, std::int32_t unit_, horizontal_t<int> cell, std::uint32_t direction,
         return_point_t back_to, heights_t heights, times_t times, float distance, std::shared_ptr<warp_t> warp,
         target_t explicit_target, double stay);

  return_point_t return_point;
  D3DXVECTOR3 start{nan_point_value, nan_point_value, nan_point_value};
  D3DXVECTOR3 target;
  D3DXVECTOR3 origin;
  double go_elapsed = 0.0;
  double go_time;
  double back_elapsed = 0.0;
  double back_time;
  double stay_time;
  arc_t go_hop;
  arc_t back_hop;
  std::shared_ptr<warp_t> warp_executor;
  std::shared_ptr<const void> warp_hold;
  std::shared_ptr<void> bogey_hold;

 protected:
  void pass(actor_t& actor, double dt) override;
  void on_actor_end(actor_t* actor) override;

 private:
  void end(actor_t* actor);
};

class move2_t : public sustained_move_actor_command_t {
 public:
  move2_t(implement_t* impl_, std::int32_t unit_, horizontal_t<int> cell, std::int32_t final_direction_,
          double duration_, bool dust_, float hop_height);

  D3DXVECTOR3 start{nan_point_value, nan_point_value, nan_point_value};
  D3DXVECTOR3 target;
  double elapsed = 0.0;
  double duration;
  arc_t hop;
  bool hopping;
  bool dust;
  double dust_timer = 0.025;
  std::int32_t final_direction;

 protected:
  void pass(actor_t& actor, double dt) override;
};

class recipro_t : public sustained_move_actor_command_t {
 public:
  recipro_t(implement_t* impl_, std::int32_t unit_, horizontal_t<int> back_cell, float_pair mid_point, double go,
            double stay, double back_time);

  D3DXVECTOR3 start{nan_point_value, nan_point_value, nan_point_value};
  double go_end;
  D3DXVECTOR3 mid;
  double stay_end;
  D3DXVECTOR3 back;
  double back_end;
  std::int32_t phase = 0;
  double elapsed = 0.0;

 protected:
  void pass(actor_t& actor, double dt) override;
};

class dynamic_t : public sustained_move_actor_command_t {
 public:
  // The target actor and its attach point are taken when the command is made.
  dynamic_t(implement_t* impl_, std::int32_t unit_, std::int32_t target_unit, std::int32_t point_index,
            float arc_height_, double duration_);
  ~dynamic_t() override;

  std::weak_ptr<actor_t> target_actor;
  std::unique_ptr<puppet::locater_t> target_point;
  std::unique_ptr<puppet::locater_t> own_point;
  double elapsed = 0.0;
  double duration;
  float arc_height;
  D3DXVECTOR3 start{nan_point_value, nan_point_value, nan_point_value};
  D3DXVECTOR3 target{nan_point_value, nan_point_value, nan_point_value};
  D3DXVECTOR3 offset{nan_point_value, nan_point_value, nan_point_value};
  arc_t arc;

 protected:
  void on_actor_start(actor_t& actor) override;
  void pass(actor_t& actor, double dt) override;

 private:
  void recompute_arc();
};

// While the owner lives, scales the figure with the square root of its
// height: the target scale at the reference height, the normal one on the
// ground.
class hiscale_t : public sustained_move_actor_command_t {
 public:
  hiscale_t(implement_t* impl_, std::int32_t unit_, std::weak_ptr<const void> owner_, float reference_height,
            float target_scale_);

  std::weak_ptr<const void> owner;
  float root_height;
  float target_scale;

 protected:
  void pass(actor_t& actor, double dt) override;
};

class blur_t : public sustained_move_actor_command_t {
 public:
  class fadeout_t;
  blur_t(implement_t* impl_, std::int32_t unit_, std::weak_ptr<const void> owner_);

  std::weak_ptr<const void> owner;
  double interval = 0.025;
  double countdown = 2.2250738585072014e-308;

 protected:
  void pass(actor_t& actor, double dt) override;
};

// An afterimage: a clone of the figure that fades out in blue in 0.3 s.
class blur_t::fadeout_t : public advancer::node_t, public suicider::node_t {
 public:
  explicit fadeout_t(std::shared_ptr<puppet::puppet_t> figure_);
  void advance(const inputter::state_t& state) override;

  std::shared_ptr<puppet::puppet_t> figure;
  std::shared_ptr<double> opacity;
  std::shared_ptr<D3DCOLORVALUE> tint;
  double elapsed = 0.0;
  double duration = 0.3;

 private:
  void apply(double r);
};

// Turns a figure half a circle around a centre, optionally fading; moves
// only the figure, never the actor's own position.
class swap_t : public sustained_command_t, public advancer::node_t {
 public:
  // The actor turns from the far side to the end point.
  swap_t(implement_t* impl_, actor_t& actor_, float_pair centre_, float_pair end_point_,
         std::weak_ptr<const void> blocker_, double time);
  // The unit's figure fades in toward P, or out from it.
  swap_t(implement_t* impl_, std::int32_t unit_, bool fade_in, float_pair end_point_,
         std::weak_ptr<const void> blocker_, double time);
  void advance(const inputter::state_t& state) override;

  std::weak_ptr<const void> blocker;
  std::weak_ptr<actor_t> actor;
  std::int32_t unit;
  float radius;
  float_pair end_point;
  float_pair centre;
  double elapsed = 0.0;
  double duration;
  double from_opacity;
  double to_opacity;
  std::shared_ptr<double> opacity;
  float from_angle;
  float to_angle;
  float angle;
  bool needs_actor = true;

 private:
  void set_turn(bool forward);
};

}  // namespace tobiro::Interface
