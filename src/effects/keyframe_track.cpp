/*
 * Picks or blends keys for a normalised time, holding the first key before the start and the last
 * from the end on.
 */
#include "effects/keyframe_track.h"

#include <cstddef>

namespace tobiro::effects {

namespace {

void blend(const keyframe_key_t& a, const keyframe_key_t& b, double f, keyframe_key_t& out)
{
  for (size_t i = 0; i < a.size(); ++i) out[i] = float(a[i] + (b[i] - a[i]) * f);
}

}  // namespace

void keyframe_track_eval(const KeyframeTrack& track, double f, keyframe_key_t& out)
{
  const size_t count = track.keys.size();
  if (count == 0) return;
  if (f >= 1.0 || track.length == 0.0) {
    out = track.keys.back();
    return;
  }
  if (f <= 0.0 || count == 1) {
    out = track.keys.front();
    return;
  }
  // Two keys span the whole range, so their times are not read.
  if (count == 2) {
    blend(track.keys[0], track.keys[1], f, out);
    return;
  }
  for (size_t i = 0; i + 1 < count && i + 1 < track.times.size(); ++i) {
    const double t0 = track.times[i], t1 = track.times[i + 1];
    // The half-open test skips empty intervals, so the division below never meets t1 equal to t0.
    if (t0 <= f && f < t1) {
      blend(track.keys[i], track.keys[i + 1], (f - t0) / (t1 - t0), out);
      return;
    }
  }
  out = track.keys.back();
}

}  // namespace tobiro::effects
