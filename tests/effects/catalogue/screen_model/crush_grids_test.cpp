// The rock-crush grids: how many flashes and rocks each lays out, when their
// rows start, and the flash's two palettes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "effects/billboard.h"
#include "effects/catalogue/screen_model/crush_grids.h"
#include "effects/catalogue/screen_model/crush_hits.h"
#include "effects/catalogue/common/fire_storm.h"
#include "effects/catalogue/common/glaciation.h"
#include "effects/catalogue/blade/whirl_hits.h"
#include "effects/effect_table.h"
#include "effects/lightning.h"
#include "effects/stand_in_effect.h"
#include "effects/thunder_ball.h"
#include "effects/vertex_mgr.h"
#include "effects/kit/effect_harness.h"
#include "effects/kit/probe_counts.h"

using tobiro::effects::CBillboard;
using tobiro::effects::CEffect;
using tobiro::effects::CLightningVolt;
using tobiro::effects::CThunderBall;
using tobiro::effects::CVertexMgr;
using tobiro::effects::effect_table;
using tobiro::effects::stand_in_effect_t;
using tobiro::effects::vertex_mgr_table;

namespace {

using effect_kit::effect_harness;
using effect_kit::live_of;
using tobiro::effects::EffectSpawnParam;

// Collects the rocks in table order. A dynamic_cast of a null pointer gives null, so empty table
// slots drop out with the effects of other classes. The table's effects are borrowed, not owned by
// the list.
std::vector<efEffect::CCrush*> crushes()
{
  std::vector<efEffect::CCrush*> found;
  for (CEffect* e : effect_table().entries)
    if (auto* c = dynamic_cast<efEffect::CCrush*>(e)) found.push_back(c);
  return found;
}

// Counts recorded elements by their texture, so a flash pillar counts whichever effect made it.
// Callers run settle() on the probe first.
int pillars(const effect_kit::effect_probe& probe)
{
  int n = 0;
  for (const auto& e : probe.record().elements) n += e.texture == "ball_05" ? 1 : 0;
  return n;
}

TEST(CrushGridTest, FlashDiamondsCoverTheirCellsRowByRow)
{
  // A diamond of n holds the cells with |i| + |j| < n, which is 2n(n - 1) + 1 of them: 13 for 3
  // and 25 for 4.
  const struct {
    int n;
    int flashes;
  } rows[] = {{3, 13}, {4, 25}};
  for (const auto& row : rows) {
    effect_harness harness;
    efEffect::spawn_crush_flash_diamond({0, 0, 0}, row.n, 10.0f, 0.2);
    harness.probe().settle();
    EXPECT_EQ(pillars(harness.probe()), row.flashes) << row.n;
    // Both bounds start far outside the possible times, so the first pillar found sets them. If
    // there were none, the checks below would fail.
    double first = 1e9, last = -1e9;
    for (const auto& e : harness.probe().record().elements) {
      if (e.texture != "ball_05") continue;
      first = std::min(first, e.start_time);
      last = std::max(last, e.start_time);
      EXPECT_EQ(e.depth_test, 0);
    }
    // Row i starts at -0.02 * i - 0.2, with i from -(n - 1) to n - 1. For n = 3 the times run from
    // -0.24 to -0.16, and a more negative time is a longer wait.
    EXPECT_NEAR(last, 0.02 * (row.n - 1) - 0.2, 1e-9) << "the row of most negative offset starts early";
    EXPECT_NEAR(first, -0.02 * (row.n - 1) - 0.2, 1e-9);
  }
}

TEST(CrushGridTest, AFlashTakesOnePaletteForAllFourPartsAndItsSparksStayBelowFullAlpha)
{
  // Colours carry alpha in the top byte. The sparks are listed without it, since their alpha
  // varies from one to the next while the other three parts have fixed colours.
  const struct {
    bool red;
    std::set<std::uint32_t> colours;  // pillar, inner ring, outer ring
    std::uint32_t sparks;
  } rows[] = {{false, {0x64C86432u, 0xFFC89664u, 0x64C89664u}, 0xC86432u},
              {true, {0x64C83232u, 0xFFC85032u, 0x64C85032u}, 0xC83232u}};
  for (const auto& row : rows) {
    effect_harness harness;
    efEffect::spawn_crush_flash({0, 0, 0}, true, 2.0f, 4.0f, row.red, 0.3, 0.0);
    std::set<std::uint32_t> others;
    int sparks = 0;
    for (CVertexMgr* m : vertex_mgr_table)
      if (m != nullptr)
        for (const CBillboard* b : m->entries) {
          if (b == nullptr) continue;
          // The pillar has the same red, green and blue as the sparks, 0xC86432 or 0xC83232, so it
          // must be told apart by its anchor before the colour test, or it would be counted as a
          // ninth spark.
          const bool pillar = b->initial.anchor_y == 1.0f;
          if (!pillar && (b->initial.colour & 0xFFFFFFu) == row.sparks) {
            ++sparks;
            EXPECT_GE(b->initial.colour >> 24, 140u);
            EXPECT_LE(b->initial.colour >> 24, 254u);
          } else {
            others.insert(b->initial.colour);
          }
        }
    EXPECT_EQ(sparks, 8) << row.red;
    // A set drops repeats, so this checks which colours occur and not how many billboards carry
    // each one.
    EXPECT_EQ(others, row.colours) << row.red;
  }
}

TEST(CrushGridTest, TheRockGridsRaiseTheirRocksSizedByTheirRing)
{
  // The lambdas capture nothing, which lets them be stored as plain function pointers. With the
  // scale of 12 passed below, centre_m comes to 1.5, 1.8 and 2.0.
  const struct {
    void (*spawn)(float scale);
    std::size_t rocks;
    float centre_m;
    std::vector<std::string> sounds;
  } rows[] = {
      {[](float s) {
         efEffect::spawn_crush_plus({0, 0, 0}, s, 0.25);
       },
       5,
       12.0f / 12.0f * 1.5f,
       {}},
      {[](float s) {
         efEffect::spawn_crush_diamond({0, 0, 0}, s);
       },
       13,
       12.0f / 10.0f * 1.5f,
       {"ef073", "ef810", "ef803", "ef806"}},
      {[](float s) {
         efEffect::spawn_crush_diamond_large({0, 0, 0}, s);
       },
       25,
       12.0f / 12.0f * 2.0f,
       {"ef077", "ef073", "ef810", "ef803", "ef806"}},
  };
  for (const auto& row : rows) {
    effect_harness harness;
    row.spawn(12.0f);
    const auto made = crushes();
    ASSERT_EQ(made.size(), row.rocks);
    float largest = 0.0f;
    for (const efEffect::CCrush* c : made) largest = std::max(largest, c->size.x);
    // A rock's size is twice its centre_m, so the largest must measure 3.0, 3.6 and 4.0 in the
    // three rows.
    EXPECT_FLOAT_EQ(largest, 2.0f * row.centre_m) << "the centre rock is the largest";
    harness.probe().settle();
    EXPECT_EQ(harness.probe().sound_names(), row.sounds);
    // The plus grid is the one row with five rocks, so the count selects it. Its delay of 0.25
    // shows as a time of -0.25, read after settle(), which must therefore leave the rocks' clocks
    // alone.
    if (row.rocks == 5) {
      EXPECT_EQ(pillars(harness.probe()), 5) << "a flash before each rock";
      for (const efEffect::CCrush* c : made) EXPECT_DOUBLE_EQ(c->time, -0.25);
    }
  }
}

TEST(CrushGridTest, SpawnerIdsLayTheirFlashRuns)
{
  // Id 582 also raises the sixteen flare pillars of its whirl hit.
  const struct {
    // These totals cover all the pillars an id raises, nested effects included. Ids 456 and 457
    // match the diamonds of 3 and 4.
    int id;
    int flashes;
  } rows[] = {{409, 1}, {545, 2}, {582, 32 + 16}, {456, 13}, {457, 25}, {723, 9}};
  for (const auto& row : rows) {
    effect_harness harness;
    harness.spawn(row.id, {});
    harness.probe().settle();
    EXPECT_EQ(pillars(harness.probe()), row.flashes) << row.id;
  }
}

// The cell ring |i| + |j| of a point on the 5-unit grid around the origin.
int ring_of(float x, float z) { return int(std::lround((std::abs(x) + std::abs(z)) / 5.0f)); }

// Returns copies in the order the probe recorded them. The square ring test relies on that order
// when it matches start times by index.
std::vector<effect_kit::element_record> with_texture(const effect_kit::effect_probe& probe, const std::string& texture)
{
  std::vector<effect_kit::element_record> found;
  for (const auto& e : probe.record().elements)
    if (e.texture == texture) found.push_back(e);
  return found;
}

TEST(CrushGridTest, TheThunderCrushRaisesRocksOnTheCentreAndOuterRingAndStrikesTheSecondRing)
{
  effect_harness harness;
  harness.spawn(88, {});
  harness.probe().settle();
  EXPECT_EQ(live_of<stand_in_effect_t>(), 0);

  // Ring r of the grid has 4r cells, so 12 rocks fill ring 3 and one stands at the centre.
  // Comparing the whole map also proves that rings 1 and 2 hold none, because a ring without rocks
  // has no key.
  std::map<int, int> rocks_by_ring;
  for (const efEffect::CCrush* c : crushes()) {
    const int ring = ring_of(c->position.x, c->position.z);
    ++rocks_by_ring[ring];
    EXPECT_FLOAT_EQ(c->size.x, ring == 0 ? 2.4f : 1.6f) << ring;
    // The height is minus half of size.x: 2.4 gives -1.2 and 1.6 gives -0.8.
    EXPECT_FLOAT_EQ(c->position.y, ring == 0 ? -1.2f : -0.8f) << "a rock stands its size below the cell";
    EXPECT_DOUBLE_EQ(c->time, -0.3);
  }
  EXPECT_EQ(rocks_by_ring, (std::map<int, int>{{0, 1}, {3, 12}})) << "the first ring stays empty";

  std::map<int, int> bolts_by_ring;
  for (CEffect* e : effect_table().entries) {
    auto* bolt = dynamic_cast<CLightningVolt*>(e);
    if (bolt == nullptr) continue;
    // A bolt is placed by its end point, the lower end, which lies 40 below its start.
    ++bolts_by_ring[ring_of(bolt->end_point.x, bolt->end_point.z)];
    EXPECT_FLOAT_EQ(bolt->start_point.y - bolt->end_point.y, 40.0f);
    EXPECT_EQ(bolt->pinch_ends, 1);
    EXPECT_DOUBLE_EQ(bolt->time, -0.3);
  }
  EXPECT_EQ(bolts_by_ring, (std::map<int, int>{{2, 24}})) << "three bolts on each of the eight cells";
  EXPECT_EQ(live_of<CThunderBall>(), 8);
  for (CEffect* e : effect_table().entries)
    if (dynamic_cast<CThunderBall*>(e) != nullptr) EXPECT_DOUBLE_EQ(e->time, -0.3);
  EXPECT_EQ(live_of<efEffect::CFireStorm>(), 1);
  EXPECT_EQ(live_of<efEffect::CGlaciation>(), 1);

  const auto rings = with_texture(harness.probe(), "circle_11");
  ASSERT_EQ(rings.size(), 8u);
  for (const auto& r : rings) EXPECT_DOUBLE_EQ(r.start_time, -0.3);
  std::vector<double> swirl_starts;
  for (const auto& w : with_texture(harness.probe(), "wind_03")) swirl_starts.push_back(w.start_time);
  // Sorting makes the check independent of the order in which the swirls were made. The longest
  // wait, -1.4, comes first and 0 last, so index 7 - k pairs with -0.2 * k.
  std::sort(swirl_starts.begin(), swirl_starts.end());
  ASSERT_EQ(swirl_starts.size(), 8u);
  for (int k = 0; k < 8; ++k) EXPECT_NEAR(swirl_starts[7 - k], -0.2 * k, 1e-9) << "swirls 0.2 s apart";

  const auto& sounds = harness.probe().record().sounds;
  // Just the last nine sounds are compared, in order, so sounds recorded ahead of them do not
  // matter here.
  const std::vector<std::pair<std::string, double>> tail = {{"ef153", 0.3}, {"ef931", 0.3}, {"ef930", 0.3},
                                                            {"ef803", 0.3}, {"ef073", 0.3}, {"ef810", 0.3},
                                                            {"ef806", 0.3}, {"ef077", 0.0}, {"ef121", 0.0}};
  // The check has to stop the test, because the subtraction of unsigned sizes below would wrap
  // around if fewer sounds had been recorded.
  ASSERT_GE(sounds.size(), tail.size());
  for (std::size_t n = 0; n < tail.size(); ++n) {
    const auto& heard = sounds[sounds.size() - tail.size() + n];
    EXPECT_EQ(heard.name, tail[n].first);
    EXPECT_DOUBLE_EQ(heard.delay, tail[n].second) << heard.name;
    EXPECT_EQ(heard.volume, 100) << heard.name;
  }
}

TEST(CrushGridTest, TheSquareRingFlashesItsTwoRingsInTurnUnderAWhirlHit)
{
  effect_harness harness;
  harness.spawn(582, {});
  harness.probe().settle();
  EXPECT_EQ(live_of<stand_in_effect_t>(), 0);

  // The 32 flashes around the outer ring, then the 16 around the inner one.
  std::vector<double> starts;
  for (const auto& e : with_texture(harness.probe(), "ball_05")) starts.push_back(e.start_time);
  ASSERT_EQ(starts.size(), 48u);
  // The outer ring runs from -0.04 to -0.536 in steps of 0.016, and the inner one from 0 to -0.3
  // in steps of 0.02. The two runs overlap in time, so they are told apart by record order.
  for (int i = 0; i < 32; ++i) EXPECT_NEAR(starts[i], -0.016 * i - 0.04, 1e-9) << i;
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(starts[32 + i], -0.02 * i, 1e-9) << i;

  // The count is needed as well as the loop, which would pass without checking anything if no hit
  // existed.
  ASSERT_EQ(live_of<efEffect::CRotateHit>(), 1);
  for (CEffect* e : effect_table().entries)
    if (auto* hit = dynamic_cast<efEffect::CRotateHit*>(e)) {
      EXPECT_FLOAT_EQ(hit->size, 12.0f);
      EXPECT_EQ(hit->colour, 0xC86464C8u);
      EXPECT_DOUBLE_EQ(hit->duration, 0.3);
    }
  EXPECT_EQ(harness.probe().sound_names(), (std::vector<std::string>{"ef060", "ef061", "ef073", "ef810"}));
}

}  // namespace
