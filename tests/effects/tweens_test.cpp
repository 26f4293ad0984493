// Tween callbacks and keyframe tracks.
#include <gtest/gtest.h>

#include "effects/keyframe_track.h"
#include "effects/tweens.h"

using tobiro::effects::keyframe_key_t;
using tobiro::effects::keyframe_track_eval;
using tobiro::effects::KeyframeTrack;
using tobiro::effects::tween_bezier_arc;
using tobiro::effects::tween_color;
using tobiro::effects::tween_fade;
using tobiro::effects::tween_float_add;
using tobiro::effects::tween_motion;
using tobiro::effects::tween_none;
using tobiro::effects::tween_parabola;

namespace {

// Calls the tween callbacks with inputs worked out by hand, then reads keyframe tracks at chosen
// times. The callbacks share one signature: output, start value, seconds elapsed, duration,
// easing, and two parameters whose meaning depends on the callback. The helper below runs a fade
// of 2 seconds, so u is the part of it done, and rise and fall are parts too, not seconds: the
// value climbs to 0.8 until u = 0.2 and sinks from u = 0.8.
float fade_at(double u)
{
  const float start = 0.8f, rise = 0.2f, fall = 0.8f;
  float out = 0.0f;
  tween_fade(&out, &start, u * 2.0, 2.0, ease_linear, &rise, &fall);
  return out;
}

TEST(Tweens, FadeRisesHoldsAndFalls)
{
  // Halfway up, 0.8 * 0.1 / 0.2 = 0.4; halfway down, 0.8 * (1 - 0.9) / 0.2 = 0.4.
  const struct {
    double u;
    float expected;
  } cases[] = {{0.0, 0.0f}, {0.1, 0.4f}, {0.2, 0.8f}, {0.5, 0.8f}, {0.79, 0.8f}, {0.9, 0.4f}, {1.0, 0.0f}};
  for (const auto& c : cases) EXPECT_NEAR(fade_at(c.u), c.expected, 1e-6) << "u = " << c.u;
}

TEST(Tweens, RatesReadSecondsWhateverTheDuration)
{
  const float start = 10.0f, rate = 2.0f;
  for (double duration : {1.0, 3.0, 100.0}) {
    float out = 0.0f;
    // The duration does not enter: 10 + 2 * 1.5 = 13 each time.
    tween_float_add(&out, &start, 1.5, duration, ease_linear, &rate, nullptr);
    EXPECT_FLOAT_EQ(out, 13.0f) << duration;
  }
}

TEST(Tweens, BezierArcPassesItsPeakAndLandsFalse)
{
  const float start[3] = {0, 1, 0}, end[3] = {4, 1, 0}, peak[3] = {0, 2, 0};
  float p[3];
  // The curve runs through the mid point (2, 3, 0); were that the control point, the height here
  // would be only 2.
  EXPECT_TRUE(tween_bezier_arc(p, start, 0.5, 1.0, nullptr, end, peak));
  EXPECT_FLOAT_EQ(p[0], 2.0f);
  EXPECT_FLOAT_EQ(p[1], 3.0f) << "mid = (start + end) / 2 + peak";
  EXPECT_TRUE(tween_bezier_arc(p, start, 1.0, 1.0, nullptr, end, peak));
  EXPECT_FLOAT_EQ(p[0], 4.0f);
  EXPECT_FLOAT_EQ(p[1], 1.0f);
  // Past the end the curve keeps falling; at or below the ground it answers
  // false.
  const float ground[3] = {4, 0, 0};
  EXPECT_FALSE(tween_bezier_arc(p, start, 1.0, 1.0, nullptr, ground, peak));
  EXPECT_FALSE(tween_bezier_arc(p, start, 1.5, 1.0, nullptr, end, peak));
}

TEST(Tweens, InterpolationsAndMotion)
{
  const float a[4] = {0, 10, -4, 1}, b[4] = {2, 20, 4, 0};
  float out[4];
  tween_color(out, a, 1.0, 4.0, ease_linear, b, nullptr);
  EXPECT_FLOAT_EQ(out[0], 0.5f);
  EXPECT_FLOAT_EQ(out[1], 12.5f);
  EXPECT_FLOAT_EQ(out[2], -2.0f);
  EXPECT_FLOAT_EQ(out[3], 0.75f);
  const float velocity[3] = {1, 2, 0}, gravity[3] = {0, -2, 0};
  // Two seconds into a duration of one: the motion is not held at its end.
  tween_motion(out, a, 2.0, 1.0, ease_linear, velocity, gravity);
  EXPECT_FLOAT_EQ(out[0], 2.0f);
  EXPECT_FLOAT_EQ(out[1], 10.0f) << "10 + 2 * 2 - 2 * 0.5 * 4";
  const float end[3] = {4, 0, 8};
  const float bulge[3] = {0, 4, 0};
  tween_parabola(out, a, 0.5, 1.0, ease_linear, end, bulge);
  // The linear part overshoots the end by the bulge and the squared part takes it back, so the
  // curve meets the end at 1. Here 10 - 3 - 1 = 6.
  EXPECT_FLOAT_EQ(out[1], 10.0f + (0.0f - 10.0f + 4.0f) * 0.5f - 4.0f * 0.25f);
  EXPECT_TRUE(tween_none(out, a, 0, 1, nullptr, nullptr, nullptr));
}

TEST(KeyframeTracks, ThreeKeysReadBetweenTheLastTwo)
{
  KeyframeTrack track;
  track.length = 1.0;
  for (float v : {0.0f, 10.0f, 30.0f}) {
    keyframe_key_t key{};
    key.fill(v);
    track.keys.push_back(key);
  }
  track.times = {0.0, 0.5, 1.0};
  keyframe_key_t out{};
  // Halfway between the keys at 0.5 and 1.0: 10 + (30 - 10) * 0.5 = 20.
  keyframe_track_eval(track, 0.75, out);
  EXPECT_FLOAT_EQ(out[0], 20.0f);
  EXPECT_FLOAT_EQ(out[12], 20.0f);
  keyframe_track_eval(track, 0.25, out);
  EXPECT_FLOAT_EQ(out[5], 5.0f);
  keyframe_track_eval(track, 1.0, out);
  EXPECT_FLOAT_EQ(out[0], 30.0f);
  // A time before the first key gives that key, not a value extended backwards.
  keyframe_track_eval(track, -1.0, out);
  EXPECT_FLOAT_EQ(out[0], 0.0f);
  track.length = 0.0;
  keyframe_track_eval(track, 0.25, out);
  EXPECT_FLOAT_EQ(out[0], 30.0f) << "a track of no length shows its last key";
  keyframe_key_t untouched{};
  untouched.fill(7.0f);
  // A track without keys writes nothing, so the caller's values stay.
  keyframe_track_eval(KeyframeTrack{}, 0.5, untouched);
  EXPECT_FLOAT_EQ(untouched[0], 7.0f);
}

}  // namespace
