// The timed parts that place effects and lift, drop, throw or knock
// units: effects, shakes, warps, blows with their pile-ups, supports,
// rises, falls and tosses. Flights and warps hang on the main track, every
// other command on the sub track.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "battle/act/motion_record.h"
#include "battle/logic/skill_fields.h"
#include "dungeon/grid.h"
#include "foundation/service_slot.h"
#include "platform/d3dx9_math.h"

namespace tobiro::driver {
class node_t;
}

namespace tobiro::battle::act {

class part_args_t;

// The part of a kind of this family, or null.
std::shared_ptr<const part_t> make_effect_flight_part(std::uint32_t kind, part_args_t& args);

class effect_t final : public part_t {
 public:
  explicit effect_t(part_args_t& args);
  bool wants_declare() const override { return timed; }
  void declare(context_t& ctx, action_t& action, double t, timing_record_t& timing) const override;
  void apply(const start_nodes_t& starts, context_t& ctx, action_t& action, double t, timing_record_t& timing,
             const motion_t& record, bool follow_up) const override;

  std::uint32_t effect_id = 0;
  std::uint32_t place = logic::range_units_on_cells;
  bool timed = true;
  bool from_target_area = false;
  bool on_locater = false;
};

// The timing an effect declares from its four distance-scaled times,
// given at part time t.
void declare_effect_times(const std::array<double, 4>& times, double t, timing_record_t& timing);

class shake_t final : public part_t {
 public:
  explicit shake_t(part_args_t& args);
  void apply(const start_nodes_t& starts, context_t& ctx, action_t& action, double t, timing_record_t& timing,
             const motion_t& record, bool follow_up) const override;

  float strength = 0.5f;
  double duration = 0.5;
};

class warp_t final : public part_t {
 public:
  explicit warp_t(part_args_t& args);
  void apply(const start_nodes_t& starts, context_t& ctx, action_t& action, double t, timing_record_t& timing,
             const motion_t& record, bool follow_up) const override;

  std::uint32_t warp_mode = 0;
};

// A knock-back: each graded target flies from its area to its end area,
// and every unit it runs into (a pile-up) is pushed along in turn.
class blow_t final : public part_t {
 public:
  explicit blow_t(part_args_t& args);
  void declare(context_t& ctx, action_t& action, double t, timing_record_t& timing) const override;
  void apply(const start_nodes_t& starts, context_t& ctx, action_t& action, double t, timing_record_t& timing,
             const motion_t& record, bool follow_up) const override;
  // Seconds of a flight between two cells.
  double travel_time(horizontal_t<int> from, horizontal_t<int> to) const;
  // The extra a flight takes to bump, by the facing it flies in.
  double bump_time(std::int32_t facing) const;

  double cell_time = 0.0;
  bool turn_first = false;
  bool cube_root = false;
  float bump_factor = 0.9f;
  double pause = 0.15;
};

// The running battle's partner: its race, its unit and a second unit
// (each 0 when absent).
struct partner_record_t {
  std::int32_t race = 0;
  std::int32_t unit = 0;
  std::int32_t second_unit = 0;
};
class partner_query_t {
 public:
  virtual ~partner_query_t() = default;
  virtual partner_record_t partner() = 0;
};

// No chain partner: every part of the record is 0.
class null_partner_query_t : public partner_query_t {
 public:
  partner_record_t partner() override { return {}; }
};
service_slot<partner_query_t>& partner_query();

// A race's figure shown beside the user for a while.
struct satellite_t {
  std::int32_t race = 0;
  D3DXVECTOR3 position{};
  float angle = 0.0f;
  std::string motion;
  std::int32_t face_count = 0;
  double duration = 0.0;
  double fade_in = 0.0;
  double fade_out = 0.0;
};
// Where the head-up display shows satellites; the null object shows none.
class satellite_shower_t {
 public:
  virtual ~satellite_shower_t() = default;
  virtual void show(Interface::interface_t& stage, const satellite_t& satellite) = 0;
};

class null_satellite_shower_t : public satellite_shower_t {
 public:
  void show(Interface::interface_t&, const satellite_t&) override {}
};
service_slot<satellite_shower_t>& satellite_shower();
// The shower that hands satellites to the stage's cockpit.
satellite_shower_t& hud_satellite_shower();

class support_t final : public part_t {
 public:
  explicit support_t(part_args_t& args);
  void apply(const start_nodes_t& starts, context_t& ctx, action_t& action, double t, timing_record_t& timing,
             const motion_t& record, bool follow_up) const override;
  // The satellite that supports when the partner does not; `other_partner`
  // when a partner of another race stands on the stage.
  satellite_t satellite_for(std::int32_t race, const action_t& action, bool other_partner) const;

  std::int32_t race = 0;
  std::string support_motion = "FIRE";
  std::int32_t support_count = 3;
  double d1 = 0.0;
  double d2 = 0.0;
  double d3 = 0.0;
};

class rise_t final : public part_t {
 public:
  explicit rise_t(part_args_t& args);
  void apply(const start_nodes_t& starts, context_t& ctx, action_t& action, double t, timing_record_t& timing,
             const motion_t& record, bool follow_up) const override;

  double rise_rate = 1.0;
};

class fall_t final : public part_t {
 public:
  explicit fall_t(part_args_t& args);
  void apply(const start_nodes_t& starts, context_t& ctx, action_t& action, double t, timing_record_t& timing,
             const motion_t& record, bool follow_up) const override;

  double fall_rate = 1.0;
  double settle = 0.0;
  double back_time = 0.5;
  float back_factor = 1.0f;
};

class toss_t final : public part_t {
 public:
  explicit toss_t(part_args_t& args);
  void apply(const start_nodes_t& starts, context_t& ctx, action_t& action, double t, timing_record_t& timing,
             const motion_t& record, bool follow_up) const override;

  float peak = 1.0f;
  double toss_time = 1.0;
  double arc_span = 1.0;
  float extra_a = 0.0f;
  float extra_b = 0.0f;
};

}  // namespace tobiro::battle::act
