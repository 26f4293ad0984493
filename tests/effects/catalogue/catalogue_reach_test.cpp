// Ids whose recipes call a written class by its own name reach that class
// with the recipe's arguments, and the rows that differ from their neighbours
// only in a call or a sound play what their effects are made of.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "effects/catalogue/common/fire_burning.h"
#include "effects/catalogue/common/fire_special.h"
#include "effects/catalogue/common/gathering_rays.h"
#include "effects/effect_table.h"
#include "effects/kit/effect_harness.h"
#include "effects/kit/probe_counts.h"

using tobiro::effects::CEffect;
using tobiro::effects::effect_table;

namespace {

using effect_kit::effect_harness;
using tobiro::effects::EffectSpawnParam;

// Spawns catalogue effects by id and checks what each builds, in one of two ways. Either the live
// object is picked out of the global effect_table by its class and its fields are read, or the
// probe is settled and its recorded sounds, elements and entries are compared. first_live returns
// the first match in table order, so each id gets its own effect_harness, and null means no such
// object is live, so callers assert before using it.
template <class T>
T* first_live()
{
  // dynamic_cast turns a null pointer into null, so an empty slot is passed over like an effect of
  // another class.
  for (CEffect* e : effect_table().entries)
    if (auto* found = dynamic_cast<T*>(e)) return found;
  return nullptr;
}

EffectSpawnParam at_scale(float scale)
{
  EffectSpawnParam block;
  block.scale = scale;
  return block;
}

TEST(CatalogueReachTest, TheChargeUpIdsFireTheirRays)
{
  struct ray_case {
    int id;
    float length;  // at scale 2
    uint32_t colour;
    int kind;
  };
  // The lengths hold only for the scale of 2 passed to spawn below; change one and the other must
  // follow. Row 398 alone differs in both colour and kind.
  const ray_case cases[] = {{6, 40.0f, 0x786464C8u, 5},   {396, 16.0f, 0x786464C8u, 5}, {398, 16.0f, 0xA0000000u, 2},
                            {442, 18.0f, 0x78FFFFFFu, 5}, {602, 18.0f, 0x78FFFFFFu, 5}, {634, 18.0f, 0x78FFFFFFu, 5}};
  for (const ray_case& c : cases) {
    effect_harness harness;
    harness.spawn(c.id, at_scale(2.0f));
    const efEffect::CConcentrate* rays = first_live<efEffect::CConcentrate>();
    ASSERT_NE(rays, nullptr) << c.id;
    EXPECT_FLOAT_EQ(rays->length, c.length) << c.id;
    EXPECT_FLOAT_EQ(rays->width, 0.2f) << c.id;
    EXPECT_EQ(rays->colour, c.colour) << c.id;
    EXPECT_EQ(rays->kind, c.kind) << c.id;
    EXPECT_FLOAT_EQ(float(rays->duration), 0.15f) << c.id;
    EXPECT_FLOAT_EQ(float(rays->period), 0.005f) << c.id;
  }
}

// The recipes leave the spark period and lifetime open; they are those of
// the spawned fire bottles with as many sparks.
TEST(CatalogueReachTest, TheBlueFireBottlesBurnLikeTheirSpawnedTwins)
{
  struct bottle_case {
    int id;
    int sparks;
    double period;
    double lifetime;
  };
  // Naming bottle_case in the first entry lets the list's element type be deduced; the bare braces
  // after it could not do that alone.
  for (const bottle_case& c : {bottle_case{532, 12, 0.04, 1.2}, {533, 15, 0.035, 1.4}, {534, 18, 0.03, 1.6}}) {
    effect_harness harness;
    harness.spawn(c.id);
    const efEffect::CMolotov* bottle = first_live<efEffect::CMolotov>();
    ASSERT_NE(bottle, nullptr) << c.id;
    EXPECT_EQ(bottle->fire.spark_count, c.sparks) << c.id;
    EXPECT_FLOAT_EQ(float(bottle->fire.spark_period), float(c.period)) << c.id;
    EXPECT_FLOAT_EQ(float(bottle->fire.spark_lifetime), float(c.lifetime)) << c.id;
    EXPECT_EQ(bottle->fire.smoke_colour, 0x786464C8u) << c.id;
    EXPECT_EQ(bottle->fire.spark_colour, 0xC83232C8u) << c.id;
  }
}

TEST(CatalogueReachTest, TheSpecialFireTakesItsCentreFromTheRequest)
{
  effect_harness harness;
  // The inputs all differ, so a swapped one shows: scale 3 matches centre x, value -4 matches
  // centre y, and z 5 becomes 4.
  EffectSpawnParam block = at_scale(3.0f);
  block.set_value(-4.0f);
  block.position = {0.0f, 0.0f, 5.0f};
  harness.spawn(668, block);
  const efEffect::CSpecialFire* fire = first_live<efEffect::CSpecialFire>();
  ASSERT_NE(fire, nullptr);
  EXPECT_EQ(fire->centre.x, 3.0f);
  EXPECT_EQ(fire->centre.y, -4.0f);
  EXPECT_EQ(fire->centre.z, 4.0f);
  // This is -27 degrees in radians.
  EXPECT_FLOAT_EQ(fire->flame_angle, -0.471239f);
}

TEST(CatalogueReachTest, TheWindSlashRowsPlayTheirOwnSoundsAndCircles)
{
  for (const int id : {441, 443}) {
    effect_harness harness;
    harness.spawn(id);
    // Sounds are read after settling, and the whole list is compared, so an extra, missing or
    // reordered name fails.
    harness.probe().settle();
    EXPECT_EQ(harness.probe().sound_names(), (std::vector<std::string>{"sb021", "ef908", "ef909"})) << id;
  }
  effect_harness harness;
  harness.spawn(442, at_scale(2.0f));
  harness.probe().settle();
  std::vector<double> circles;
  for (const auto& element : harness.probe().record().elements)
    if (element.texture == "circle_04") circles.push_back(element.start_time);
  // The size is asserted first because circles[1] would read past the end of a shorter list.
  ASSERT_EQ(circles.size(), 2u);
  EXPECT_EQ(circles[0], 0.0);
  EXPECT_NEAR(circles[1], -0.08, 1e-6) << "the second circle follows 0.08 s later";
}

TEST(CatalogueReachTest, TheGodPowerOfId67GlowsFirst)
{
  effect_harness harness;
  harness.spawn(67, at_scale(2.0f));
  harness.probe().settle();
  const auto& elements = harness.probe().record().elements;
  // front() on an empty container is undefined, so this has to stop the test first.
  ASSERT_FALSE(elements.empty());
  EXPECT_EQ(elements.front().texture, "circle_04");
  EXPECT_EQ(effect_kit::entries_of(harness.probe(), "efEffect::CGodPower"), 1);
}

}  // namespace
