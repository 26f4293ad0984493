#pragma once
// A record of 13 floats interpolated between keys at ascending normalised
// times.
#include <array>
#include <vector>

namespace tobiro::effects {

using keyframe_key_t = std::array<float, 13>;

struct KeyframeTrack {
  std::vector<keyframe_key_t> keys;
  std::vector<double> times;  // one per key, 0..1
  double length = 0.0;        // seconds; 0 shows the last key
};

// The keys at f (normally 0..1) into out; no keys leaves out alone.
void keyframe_track_eval(const KeyframeTrack& track, double f, keyframe_key_t& out);

}  // namespace tobiro::effects
