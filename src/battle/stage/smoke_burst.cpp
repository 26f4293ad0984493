/*
 * Sends the puffs row by row to the smoke port while an effect group scope is open, then plays the
 * sound once that scope has closed.
 */
#include "battle/stage/smoke_burst.h"

#include "battle/stage/stage_effects.h"
#include "battle/stage/stage_sound.h"
#include "foundation/random.h"
#include "puppet/smoke_port.h"

namespace tobiro::Interface {
namespace {

constexpr int kPuffsPerRow = 4;

}  // namespace

void smoke_burst(const D3DXVECTOR3& at, std::int32_t size)
{
  const float n = float(size);
  {
    effect_group_scope_t group2(true);
    const struct {
      float rise;
      float back;
    } rows[] = {{n, 3.3f}, {2.0f * n, 6.65f}};
    for (const auto& row : rows)
      for (int i = 0; i < kPuffsPerRow; ++i) {
        // Scatters x and y only: at size 2 the first row lies 0 to 4 above the point, exactly 3.3
        // back.
        const float r1 = random_float_range(-n, n);
        const float r2 = random_float_range(-n, n);
        puppet::smoke_port()->smoke_puff({at.x + r1, at.y + row.rise + r2, at.z - row.back}, 10.0f * n);
      }
  }
  stage_sound()->play(u"sc113", 1.0f);
}

}  // namespace tobiro::Interface
