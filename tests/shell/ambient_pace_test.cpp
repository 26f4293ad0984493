#include "shell/ambient_pace.h"

#include <gtest/gtest.h>

#include <iterator>

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Brings the pace back to the full rate, whatever an earlier case left.
void settle()
{
  begin_ambient_frame(kFrame);
  begin_ambient_frame(kFrame);
}

TEST(AmbientPace, IdleMotionsStepEveryFourthFrameByAllFourFramesTimeWhileAsked)
{
  settle();
  struct frame {
    bool requested, refused;
    double step, factor;
  };
  const frame frames[] = {
      {false, false, kFrame, 1.0},                                   // nobody asked: every frame steps
      {true, false, kFrame, 0.0},                                    // asked: the first frames gather
      {true, false, kFrame, 0.0},       {true, false, kFrame, 0.0},  //
      {true, false, kFrame, 4.0},                                    // and the fourth steps by all four
      {true, false, kFrame, 0.0},       {false, false, kFrame, 2.0},  // back at the full pace, the gathered frame is not lost
      {true, true, kFrame, 1.0},                                      // a moving camera keeps the full pace
      {true, false, 4 * kFrame, 1.0},                                 // a frame as long as the period steps at once
      {true, false, 0.8 * kFrame, 0.0},                               // short frames gather until the period is near
      {true, false, 0.8 * kFrame, 0.0}, {true, false, 0.8 * kFrame, 0.0}, {true, false, 0.8 * kFrame, 0.0},
      {true, false, 0.8 * kFrame, 5.0},
  };
  int at = 0;
  for (const frame& f : frames) {
    if (f.requested) request_ambient_pace();
    if (f.refused) refuse_ambient_pace();
    begin_ambient_frame(f.step);
    EXPECT_NEAR(ambient_factor(), f.factor, 1e-9) << "frame " << at;
    ++at;
  }
}

TEST(AmbientPace, SlowlyChangingMotionsStepOnEveryOtherIdleStepByAllTheTimeSinceTheirLast)
{
  settle();
  // Frames of the waiting screen, then one that answers the player.
  const double idle[] = {0, 0, 0, 4, 0, 0, 0, 4, 0, 0, 0, 4, 1};
  const double slow[] = {0, 0, 0, 0, 0, 0, 0, 8, 0, 0, 0, 0, 5};
  for (size_t at = 0; at < std::size(idle); ++at) {
    if (at + 1 < std::size(idle)) request_ambient_pace();
    begin_ambient_frame(kFrame);
    EXPECT_NEAR(ambient_factor(), idle[at], 1e-9) << "frame " << at;
    EXPECT_NEAR(ambient_drift_factor(), slow[at], 1e-9) << "frame " << at;
  }
  begin_ambient_frame(kFrame);
  EXPECT_EQ(ambient_drift_factor(), 1.0) << "at the full pace every frame steps";
}

TEST(AmbientPace, AskingHoldsForOneFrameOnly)
{
  settle();
  request_ambient_pace();
  begin_ambient_frame(kFrame);
  EXPECT_EQ(ambient_factor(), 0.0);
  begin_ambient_frame(kFrame);
  begin_ambient_frame(kFrame);
  EXPECT_EQ(ambient_factor(), 1.0);
}

TEST(AmbientPace, AFrameIsStillOnlyWhenItSteppedNothingAndItsUpdateStillOnlyWaits)
{
  settle();
  // What each frame's update asks, after the frame began, and whether the
  // frame then needs no drawing.
  struct frame {
    bool requested, refused, still;
  };
  const frame frames[] = {
      {true, false, false},                        // at the full pace the motions stepped
      {true, false, true},                         // frames between steps that still only wait
      {true, false, true},   {true, false, true},  //
      {true, false, false},                        // the step frame
      {false, false, false},                       // between steps, but the player was answered
      {true, false, false},                        // back at the full pace
      {true, false, true},                         // between steps again
      {true, true, false},                         // between steps, but the camera moved
  };
  int at = 0;
  for (const frame& f : frames) {
    begin_ambient_frame(kFrame);
    if (f.requested) request_ambient_pace();
    if (f.refused) refuse_ambient_pace();
    EXPECT_EQ(ambient_frame_still(), f.still) << "frame " << at;
    ++at;
  }
}

}  // namespace
