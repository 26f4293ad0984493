// The rock-crush grids: how many flashes and rocks each lays out, when their
// rows start, and the flash's two palettes.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "effects/billboard.h"
#include "effects/catalogue/crush_grids.h"
#include "effects/catalogue/crush_hits.h"
#include "effects/effect_table.h"
#include "effects/vertex_mgr.h"
#include "kit/effect_harness.h"

namespace {

using effect_kit::effect_harness;
using tobiro::effects::EffectSpawnParam;

std::vector<efEffect::CCrush*> crushes()
{
  // The pointers are borrowed from the table and hold only while the rocks live, so callers use
  // them before stepping time. Effects of other classes give a null cast and are passed over.
  std::vector<efEffect::CCrush*> found;
  for (CEffect* e : effect_table().entries)
    if (auto* c = dynamic_cast<efEffect::CCrush*>(e)) found.push_back(c);
  return found;
}

int pillars(const effect_kit::effect_probe& probe)
{
  // A flash has one element with this texture, so the count equals the number of flashes, unless
  // another effect uses the texture too, as id 582 does below.
  int n = 0;
  for (const auto& e : probe.record().elements) n += e.texture == "ball_05" ? 1 : 0;
  return n;
}

TEST(CrushGridTest, FlashDiamondsCoverTheirCellsRowByRow)
{
  const struct {
    int n;
    int flashes;
  } rows[] = {{3, 13}, {4, 25}};
  // A diamond of n has 2n(n - 1) + 1 cells: 13 for 3 and 25 for 4. Its rows run from -(n - 1) to n
  // - 1 and start 0.02 apart.
  for (const auto& row : rows) {
    effect_harness harness;
    efEffect::spawn_crush_flash_diamond({0, 0, 0}, row.n, 10.0f, 0.2);
    harness.probe().settle();
    EXPECT_EQ(pillars(harness.probe()), row.flashes) << row.n;
    double first = 1e9, last = -1e9;
    for (const auto& e : harness.probe().record().elements) {
      if (e.texture != "ball_05") continue;
      first = std::min(first, e.start_time);
      last = std::max(last, e.start_time);
      EXPECT_EQ(e.depth_test, 0);
    }
    // A larger start_time means a flash that is further along. For n = 3 and a delay of 0.2 the
    // times run from -0.24 to -0.16, and for n = 4 from -0.26 to -0.14.
    EXPECT_NEAR(last, 0.02 * (row.n - 1) - 0.2, 1e-9) << "the row of most negative offset starts early";
    EXPECT_NEAR(first, -0.02 * (row.n - 1) - 0.2, 1e-9);
  }
}

TEST(CrushGridTest, AFlashTakesOnePaletteForAllFourPartsAndItsSparksStayBelowFullAlpha)
{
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
          const bool pillar = b->initial.anchor_y == 1.0f;
          // The pillar shares its red, green and blue with the sparks (0x64C86432 against
          // 0xC86432), so colour alone cannot tell them apart. The anchor at 1 marks the pillar.
          if (!pillar && (b->initial.colour & 0xFFFFFFu) == row.sparks) {
            ++sparks;
            EXPECT_GE(b->initial.colour >> 24, 140u);
            EXPECT_LE(b->initial.colour >> 24, 254u);
          } else {
            // A set keeps one copy of each colour, so this checks which colours occur, not how
            // many billboards carry them.
            others.insert(b->initial.colour);
          }
        }
    EXPECT_EQ(sparks, 8) << row.red;
    EXPECT_EQ(others, row.colours) << row.red;
  }
}

TEST(CrushGridTest, TheRockGridsRaiseTheirRocksSizedByTheirRing)
{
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
    // At scale 12 the three grids expect 3.0, 3.6 and 4.0, twice the centre_m of each row.
    EXPECT_FLOAT_EQ(largest, 2.0f * row.centre_m) << "the centre rock is the largest";
    harness.probe().settle();
    EXPECT_EQ(harness.probe().sound_names(), row.sounds);
    if (row.rocks == 5) {
      EXPECT_EQ(pillars(harness.probe()), 5) << "a flash before each rock";
      // The delay of 0.25 shows up as a negative clock: the rock starts at -0.25 and has to reach
      // 0 first, which gives the flash its lead.
      for (const efEffect::CCrush* c : made) EXPECT_DOUBLE_EQ(c->time, -0.25);
    }
  }
}

TEST(CrushGridTest, SpawnerIdsLayTheirFlashRuns)
{
  // Id 582 also raises the sixteen flare pillars of its whirl hit.
  const struct {
    int id;
    int flashes;
  } rows[] = {{409, 1}, {545, 2}, {582, 32 + 16}, {456, 13}, {457, 25}, {723, 9}};
  // Ids 456 and 457 give the same 13 and 25 as the flash diamonds of 3 and 4.
  for (const auto& row : rows) {
    effect_harness harness;
    harness.spawn(row.id, {});
    harness.probe().settle();
    EXPECT_EQ(pillars(harness.probe()), row.flashes) << row.id;
  }
}

}  // namespace
