// The two camera looks of the floor scripts: at the player, and at a boss
// (or the player) with an optional zoom, view angle and pose. A look at a
// boss that takes longer than a second leaves its mark, so that the next
// look at the player eases back.
#include <cfloat>
#include <cmath>
#include <vector>

#include "battle/system/battle_system.h"
#include "dungeon/grid.h"
#include "platform/d3dx9_math.h"
#include "shell/main_window.h"

namespace tobiro::battle {

namespace {

// NaN stands for "not given" throughout these looks. It never equals itself, so test it with
// given() or std::isnan, not with ==.
constexpr float nan = std::numeric_limits<float>::quiet_NaN();
constexpr std::array<float, 3> camera_defaults{nan, nan, nan};

bool given(float v) { return !std::isnan(v); }

float grid_coordinate(std::int32_t v) { return v == INT_MIN ? nan : float(v); }

// A view angle widened for screens wider than they are high, up to a
// 16:9 screen's fourth root.
float screen_view_angle(float angle)
{
  const RECT& screen = main_window::game_area.rect;
  const double width = screen.right - screen.left, height = screen.bottom - screen.top;
  // Square and upright screens keep their angle, which also keeps a zero height out of the
  // division.
  if (!(width > height) || height <= 0.0) return angle;
  // At a ratio of 1, t is 0 and the angle is unchanged. At 16:9, t is about 0.464 and v about
  // 2.885, so the angle grows by about 1.30; at 256:81, t is 1 and the factor 1.5. Nothing caps it
  // beyond that.
  const double t = (std::pow(width / height, 0.25) - 1.0) / (std::pow(256.0 / 81.0, 0.25) - 1.0);
  const double v = 1.0 + (std::pow(1.5, 4.0) - 1.0) * t;
  return float(angle * std::pow(v, 0.25));
}

}  // namespace

bool staging_t::look_player(float seconds)
{
  stage_t& stage = *parts.stage;
  // A copy taken before any camera call below, so the orbit and glide time are those from before
  // this look.
  const camera_view_t view = stage.camera_view();
  if (view.skipping) seconds = 0.0f;
  stage.end_regard();
  if (look_token_) stage.hold_until_run(std::move(look_token_));
  stage.camera_pair(nan, nan, seconds);
  const std::shared_ptr<unit_t> unit = registry.player_unit();
  if (unit)
    stage.camera_focus(rect_to_world(unit->footprint()), unit->id, seconds, seconds);
  else
    stage.camera_focus({nan, nan, nan}, 0, seconds, seconds);
  // Without the mark the angles return to the defaults, and a missing time becomes one and a half
  // glide times. With it the current orbit is kept, eased only above one second, and the mark is
  // used up.
  if (!look_flag_) {
    stage.camera_angles(camera_defaults, std::isnan(seconds) ? 1.5f * view.glide_time : seconds, false);
  } else {
    look_flag_ = false;
    stage.camera_angles(view.orbit, seconds, seconds > 1.0f);
  }
  return unit != nullptr;
}

bool staging_t::look_boss(std::int32_t all_bosses, world_point offset, float angle_a, float angle_b, float distance,
                          float view_angle, float zoom, float seconds)
{
  stage_t& stage = *parts.stage;
  const camera_view_t view = stage.camera_view();
  stage.end_regard();
  if (given(zoom)) {
    const float d = given(distance) ? distance : view.orbit[2];
    if (!look_token_) look_token_ = std::make_shared<int>(0);
    // The squared distance is capped at the root of FLT_MAX, so an overflowing product stays
    // finite and the capped value can itself be squared. A distance of 10 gives 100.
    stage.camera_effect(look_token_, zoom, std::min(d * d, std::sqrt(FLT_MAX)));
  }
  world_point target{nan, nan, nan};
  std::int32_t unit_id = 0;
  if (all_bosses != 0) {
    std::vector<D3DXVECTOR3> corners;
    for (const auto& [id, unit] : registry.units()) {
      // The same test of a living boss as in any_boss_alive.
      if (!unit || !unit->boss_mark() || !(unit->hp() >= 1.0)) continue;
      const h_rect_t<int> area = unit->footprint();
      const float left = grid_coordinate(area.left), right = grid_coordinate(area.right);
      const float top = grid_coordinate(area.top), bottom = grid_coordinate(area.bottom);
      corners.insert(corners.end(),
                     {{left, 0.0f, top}, {right, 0.0f, top}, {left, 0.0f, bottom}, {right, 0.0f, bottom}});
    }
    // Without a living boss no focus or pose is sent, and look_flag_ stays as it was.
    if (corners.empty()) return false;
    D3DXVECTOR3 centre{};
    float radius = 0.0f;
    // Only the centre is used: two bosses spanning x 2 to 3 and 6 to 7 on the same rows are framed
    // at x 4.5.
    D3DXComputeBoundingSphere(corners.data(), std::uint32_t(corners.size()), sizeof(D3DXVECTOR3), &centre, &radius);
    // Here the offset is added to the centre, and a y of 2 becomes a height of 10. In the player's
    // branch below, given values replace the target's coordinates unscaled.
    if (given(offset.x)) centre.x += offset.x;
    if (given(offset.z)) centre.z += offset.z;
    target = point_to_world_at_height({centre.x, centre.z}, given(offset.y) ? offset.y * 5.0f : nan);
  } else {
    if (const std::shared_ptr<unit_t> unit = registry.kept_player()) {
      target = rect_to_world(unit->footprint());
      unit_id = unit->id;
    } else {
      target = {0.0f, 0.0f, 0.0f};
    }
    if (given(offset.x)) target.x = offset.x;
    if (given(offset.y)) target.y = offset.y;
    if (given(offset.z)) target.z = offset.z;
  }
  if (given(view_angle)) view_angle = screen_view_angle(view_angle);
  const float time = view.skipping ? 0.0f : seconds;
  // The focus time is drawn towards one second: 4 gives 2, 1 stays 1, and 0 gives about 0.67.
  const float focus_time = 1.0f + (time - 1.0f) / 3.0f;
  stage.camera_focus(target, unit_id, time, focus_time);
  if (given(view_angle)) stage.camera_view_angle(view_angle, time);
  const std::array<float, 3> pose{given(angle_a) ? angle_a : view.orbit[0], given(angle_b) ? angle_b : view.orbit[1],
                                  given(distance) ? distance : view.orbit[2]};
  // Written as a negation so that a NaN time also counts as eased and sets the mark.
  const bool eased = !(time <= 1.0f);
  stage.camera_pose(pose, time, focus_time, eased);
  if (eased) look_flag_ = true;
  return true;
}

}  // namespace tobiro::battle
