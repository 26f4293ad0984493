#pragma once
// The rising hit: an upward burst over a point. For about 0.3 s it puts up a
// translucent cone every 0.05 s that flattens while it widens, and a streak
// every 0.005 s that flies outward and up from a ring around the point; it
// ends with its 60th streak, and makes no cone after the time that streak
// was due. Colour, size, height and the kind of its
// elements are arguments, so one class serves many hits.
#include <cstdint>

#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/effect.h"

namespace efEffect {

class CUpper : public tobiro::effects::CEffect {
 public:
  // A height scale of 0 stands for 1. With `play_sounds` the burst starts
  // its three sounds. `kind` is the streaks' billboard kind and the cones'
  // layer. An ARGB with no RGB on kind 5 takes its colours from the rainbow.
  CUpper(const D3DXVECTOR3& position, float size, uint32_t color, float height_scale, bool play_sounds, int kind);
  void SetPosition(const D3DXVECTOR3& p) override { position = p; }
  bool Update(double dt) override;

  D3DXVECTOR3 position;
  float size;
  uint32_t color;
  int32_t streak_count = 0;
  float height_scale;
  int32_t kind;

 private:
  void put_cone();
  // False when the burst has made its last streak.
  bool put_streak();

  periodic_emission cones_;
  periodic_emission streaks_;
};

inline constexpr int kUpperStreaks = 60;

// The next colour of the rainbow cursor for cones (false) or streaks (true)
// when `kind` and `color` ask for it, else `color`.
uint32_t upper_element_color(uint32_t color, int kind, bool streak);
// Puts both rainbow cursors back to the first colour.
void reset_upper_rainbow();

void spawn_upper_orange(const D3DXVECTOR3& position, float size);
void spawn_upper_red(const D3DXVECTOR3& position, float size);
void spawn_upper_white(const D3DXVECTOR3& position, float size);
// Three pairs of bursts 0.3 s apart, each pair a black one under a coloured
// one, then their sounds.
void spawn_upper_triple_orange(const D3DXVECTOR3& position, float size);
void spawn_upper_triple_red(const D3DXVECTOR3& position, float size);

}  // namespace efEffect
