#pragma once
// A petal emitter: it throws a fixed number of petals, ten every hundredth
// of a second, that fly out and flutter down to a ground height, turning
// edge-on and back as they fall.
#include <cstdint>
#include <string>

#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/effect.h"

namespace efEffect {

class CSakura : public tobiro::effects::CEffect {
 public:
  // `three_stage` picks the path that rests on the ground at the end over
  // the one that keeps falling; the emitter waits `delay` seconds.
  CSakura(const char16_t* texture, const D3DXVECTOR3& position, uint32_t colour, float radius, int count,
          float ground_height, int kind, bool three_stage, double petal_life, double delay, float petal_size);
  // False on the petal that reaches the count.
  bool Update(double dt) override;

  std::u16string texture;
  double petal_life;
  D3DXVECTOR3 position;
  float petal_size;
  uint32_t colour;
  float radius;
  int count;
  int emitted = 0;
  float ground_height;
  int kind;
  bool three_stage;

 private:
  void put_petal();
};

// Position tracks of a falling petal: out to p1 and on down to p2, swaying
// along x by a phase the easing slot carries as an integer seed (it is never
// called). Three stages: out over the first 0.15 of the life, down until
// 0.6, then resting at p2; two stages: out over the first 0.25, down after.
bool tween_three_stage(void* dst, const void* start, double time, double duration, float (*ease)(double),
                       const void* p1, const void* p2);
bool tween_two_stage(void* dst, const void* start, double time, double duration, float (*ease)(double), const void* p1,
                     const void* p2);
// Size tracks of a falling petal: start + (p1 - start) |sin angle|, the
// angle held at p2.x through the first stage and then turning by p2.y over
// the fall; the three-stage one returns to the start size at rest.
bool tween_size_three_stage(void* dst, const void* start, double time, double duration, float (*ease)(double),
                            const void* p1, const void* p2);
bool tween_size_two_stage(void* dst, const void* start, double time, double duration, float (*ease)(double),
                          const void* p1, const void* p2);

// An emitter on the path that keeps falling past the ground height.
void spawn_petals(const char16_t* texture, const D3DXVECTOR3& position, uint32_t colour, float radius, int count,
                  float ground_height, int kind, double petal_life, double delay, float petal_size);

}  // namespace efEffect
