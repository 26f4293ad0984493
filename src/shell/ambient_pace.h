#pragma once
// The pace of a screen's idle motions. While a screen only waits on the
// player (a battle's command phase under a still camera), its idle sways,
// auras, sparks and blinking marks step together fifteen times a second,
// each by the time gathered since its last step: on the frames between
// nothing moves, the frame equals the one shown, and it is not drawn at
// all. Motions that answer the player or play an action step every frame.

// Asks that the next frame's idle motions keep the slow pace; the screen
// asks again each frame it still only waits.
void request_ambient_pace();
// A moving camera re-projects every frame anyway: the next frame keeps the
// full pace.
void refuse_ambient_pace();
// Starts a frame of `step` seconds: decides, from the requests of the frame
// before, what the frame's idle motions step by.
void begin_ambient_frame(double step);
// What an idle motion multiplies its frame's time by: 1 at the full pace, 0
// on a frame between steps, and on a step frame the time gathered since the
// last step over this frame's own; the first frame back at the full pace
// also takes the time gathered while slowed.
double ambient_factor();
// What an idle motion whose look changes slowly multiplies its frame's time
// by: while the screen waits it steps on every other step of the others,
// by the time gathered since its last step; at the full pace as
// ambient_factor(). A field's effects are such motions: smoke
// drifting up, motes and runes rising, rings turning and markers glowing,
// each timed in seconds, so that fewer, longer steps keep its timing.
double ambient_drift_factor();
// After the frame's update: true when the frame stepped no idle motion and
// the screen still only waits. Such a frame would draw the picture the
// screen shows, so it need not be drawn at all.
bool ambient_frame_still();
