/*
 * Drops thunder on a grid by walking its cells and giving them bolts, a ground ring and a thunder
 * ball. spawn_thunder_strike does the walking and calls spawn_cell_bolts for the bolts, while the
 * two field functions fix its settings and add sounds. Nothing is kept between calls; the same
 * delay goes to the pieces as a negative start so that a cell strikes as one.
 */
#include "effects/catalogue/common/thunder_cell_strikes.h"

#include <algorithm>
#include <cstdlib>

#include "effects/billboard.h"
#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/catalogue/common/runtime_names.h"
#include "effects/catalogue/common/spawn_helpers.h"
#include "effects/effect_sounds.h"
#include "effects/effect_textures.h"
#include "effects/lightning.h"
#include "effects/thunder_ball.h"

using tobiro::effects::CLightningVolt;
using tobiro::effects::new_thunder_ball;

namespace efEffect {

uint32_t thunder_strike_ring_alpha(int n)
{
  static constexpr uint32_t kAlpha[kMostStrikeRows] = {180, 128, 96, 64, 48, 32};
  // Clamping before the subtraction keeps the index inside the table: n = 3 reads 96, n = 0 reads
  // 180 and n = 9 reads 32.
  return kAlpha[std::clamp(n, 1, kMostStrikeRows) - 1];
}

void spawn_cell_bolts(const D3DXVECTOR3& cell, int count, float size, bool blue, double delay)
{
  for (int b = 0; b < count; ++b) {
    auto* bolt = new CLightningVolt(cell + D3DXVECTOR3(0.0f, 40.0f, 0.0f), cell + D3DXVECTOR3(0.0f, 20.0f, 0.0f), cell,
                                    (b == 0 ? 0.8f : 0.4f) * size, 1.0, 0.0f, 0);
    bolt->pinch_ends = 1;
    bolt->time = -delay;
    // Replaces the texture the bolt was constructed with; blue bolts keep theirs.
    if (!blue) load_effect_texture(bolt->texture, u"thunder_04");
  }
}

void spawn_thunder_strike(const D3DXVECTOR3& position, int n, float size, bool blue, bool diamond, float ball_factor,
                          float spacing, bool centre_only, double delay)
{
  // Cells run from -reach to reach on both axes. For n = 3 that is 25 cells in a square or 13 in a
  // diamond; for n = 0 the loops never start.
  const int reach = n - 1;
  // The alpha goes in the top byte: a blue grid with n = 3 gives 0x606464C8.
  const uint32_t ring_colour = (thunder_strike_ring_alpha(n) << 24) | (blue ? 0x6464C8u : 0xC86432u);
  for (int j = -reach; j <= reach; ++j) {
    for (int i = -reach; i <= reach; ++i) {
      if (diamond && std::abs(i) + std::abs(j) > reach) continue;
      const D3DXVECTOR3 cell = position + D3DXVECTOR3(spacing * float(i), 0.0f, spacing * float(j));
      spawn_cell_bolts(cell, diamond ? 3 : 2, size, blue, delay);
      // Grows with the square of size, while bolt width grows linearly: size 2 gives a ring of 20.
      if (CBillboard* ring = spawn_billboard(u"circle_11", cell, 0.7, 5.0f * size * size, ring_colour, kWorldLayer))
        set_delay(*ring, delay);
      // Must stay after the bolts and the ring, since centre_only holds back just the balls of the
      // outer cells.
      if (centre_only && (i != 0 || j != 0)) continue;
      if (CEffect* ball = new_thunder_ball(cell, 5.0f * ball_factor * size * size, 0.7f, blue ? 1 : 0, 1.0))
        ball->time = -delay;
    }
  }
}

void spawn_thunder_field(const D3DXVECTOR3& position, int n, float size, bool diamond)
{
  spawn_thunder_strike(position, n, size, true, diamond, 0.5f, 5.0f, false, 0.0);
  play_all({u"ef153", u"ef931"});
  play_se(u"ef930b", 95, 0.0);
}

void spawn_thunder_field_heavy(const D3DXVECTOR3& position, int n, float size, bool diamond)
{
  // The same grid as spawn_thunder_field; the two differ in sound alone.
  spawn_thunder_strike(position, n, size, true, diamond, 0.5f, 5.0f, false, 0.0);
  play_all({u"ef153", u"ef931", u"ef930", u"ef803"});
}

}  // namespace efEffect
