// Explosions: the colour schemes, what the blast builds in its first update
// and how its flash and wind marks follow its arguments and its clock, and
// what the spawner's blast ids make.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "effects/billboard_fixture.h"
#include "effects/catalogue/screen_model/explosions.h"
#include "effects/catalogue/common/smoke_explosions.h"
#include "effects/effect_model.h"
#include "effects/effect_observer.h"
#include "effects/effect_spawner.h"
#include "effects/catalogue/game_catalogue.h"

using efEffect::spawn_ball_spray;
using tobiro::effects::CBillboard;
using tobiro::effects::CEffect;
using tobiro::effects::CEffectModel;
using tobiro::effects::clear_all_effects;
using tobiro::effects::effect_observation;
using tobiro::effects::effect_observer;
using tobiro::effects::effect_table;
using tobiro::effects::update_all_effects;

namespace {

using efEffect::CExplosion;

// Writes down the image name and kind of every billboard made, and every sound.
class recorder final : public effect_observer {
 public:
  recorder() : watching(effect_observation(), *this) {}
  void billboard_emitted(const CBillboard& b, std::u16string_view texture) override
  {
    // The name is copied but the billboard is kept by address, so the pointer is good only while
    // that billboard lives. Tests empty this list when they start afresh.
    made.push_back({std::string(texture.begin(), texture.end()), &b});
  }
  void sound_played(std::u16string_view name, int, double) override { sounds.emplace_back(name.begin(), name.end()); }
  // A negative kind matches every billboard with the texture and is decided by name alone; the
  // recorded pointer is followed only when a kind is asked for.
  int count(const std::string& texture, int kind = -1) const
  {
    return int(std::count_if(made.begin(), made.end(), [&](const auto& m) {
      return m.first == texture && (kind < 0 || m.second->kind == kind);
    }));
  }
  // The balls of ball sprays, told from other "ball_02" billboards by their life.
  int spray_balls() const
  {
    return int(std::count_if(made.begin(), made.end(),
                             [](const auto& m) { return m.first == "ball_02" && m.second->lifetime == 0.49; }));
  }
  std::vector<std::pair<std::string, const CBillboard*>> made;
  std::vector<std::string> sounds;
  // Declared last so that the recorder starts listening after its lists exist and stops before
  // they are destroyed.
  scoped_install<effect_observer> watching;
};

class ExplosionTest : public BillboardTest {
 protected:
  // Collects the effects of one class in table order. Null entries need no check of their own,
  // because a dynamic_cast of null gives null.
  template <class T>
  static std::vector<T*> live()
  {
    std::vector<T*> out;
    for (CEffect* e : effect_table().entries)
      if (auto* found = dynamic_cast<T*>(e)) out.push_back(found);
    return out;
  }
  void spawn(int id)
  {
    tobiro::effects::EffectSpawnParam block;
    block.id = id;
    block.position = {0, 1, 0};
    block.scale = 2.0f;
    tobiro::effects::effect_spawn(block, catalogue);
  }
  recorder seen;
  tobiro::effects::game_catalogue catalogue;
};

TEST(ExplosionScheme, SchemesWithoutARowTakeTheDefault)
{
  const efEffect::explosion_colours& fallback = efEffect::explosion_scheme(3);
  EXPECT_EQ(fallback.b, 0xC864FA14u);
  // Addresses are compared, not colours, so this proves that the default row itself is returned.
  // Negative and very large numbers take the same path as gaps such as 2 and 6.
  for (int scheme : {0, 2, 6, 8, -1, 1000}) EXPECT_EQ(&efEffect::explosion_scheme(scheme), &fallback) << scheme;
  for (int scheme : {1, 4, 5, 7}) EXPECT_NE(&efEffect::explosion_scheme(scheme), &fallback) << scheme;
  EXPECT_EQ(efEffect::explosion_scheme(1).c, 0xFAC85032u);
  // Scheme 4 has a row of its own, yet shares this colour with the default.
  EXPECT_EQ(efEffect::explosion_scheme(4).e, fallback.e);
  EXPECT_EQ(efEffect::explosion_scheme(7).a, 0x6428143Cu);
}

TEST_F(ExplosionTest, TheFirstUpdateBuildsShellsBandsAndTheFlashOfItsStrength)
{
  // The flash alpha is the strength limited to 1, times 255, cut down: 0.5 gives 127, or 0x7F, and
  // 3.0 still gives 0xFF. The outer alpha is 60 times the strength without that limit, so 3.0
  // gives 180, or 0xB4. Zero and negative strengths make no flash and no ring wave.
  const struct {
    float flash;
    int models;       // six shells, three bands, and the ring wave of a flash
    int flashes;      // "circle_11" billboards
    uint32_t alpha;   // of the flash billboard and the ring wave's inner colour
    uint32_t alpha2;  // of the ring wave's outer colour
  } cases[] = {{0.0f, 9, 0, 0, 0},
               {-1.0f, 9, 0, 0, 0},
               {0.5f, 10, 1, 0x7F, 0x1E},
               {1.0f, 10, 1, 0xFF, 0x3C},
               {3.0f, 10, 1, 0xFF, 0xB4}};
  for (const auto& c : cases) {
    // The models are addressed by position below, so each case needs an emptied table in which
    // they land in the order they are made: shells first, ring wave last.
    clear_all_effects();
    seen.made.clear();
    auto* blast = new CExplosion({0, 0, 0}, {.size = 2.0f, .sound = false, .flash = c.flash, .scheme = 1});
    // The parts are built by the first update and not by the constructor; a step of zero builds
    // them without moving the clock.
    update_all_effects(0.0);
    EXPECT_EQ(blast->started, 1);
    const std::vector<CEffectModel*> models = live<CEffectModel>();
    ASSERT_EQ(int(models.size()), c.models) << c.flash;
    EXPECT_EQ(seen.count("circle_18"), 1);
    EXPECT_EQ(seen.count("circle_11"), c.flashes) << c.flash;
    EXPECT_EQ(seen.count("wind_00"), 0) << "a zero step emits no wind";
    EXPECT_EQ(models[0]->start.colour, 0x7D000000u);
    EXPECT_EQ(models[0]->start.colour2 >> 24, 0u) << "a shell fades out along its rings";
    EXPECT_EQ(models[3]->start.colour, 0xC8C86432u) << "the fourth shell has the flash colour";
    // Without a flash the last billboard and the last model are other parts, so the checks below
    // would look at the wrong objects.
    if (c.flashes == 0) continue;
    const CBillboard* flash = seen.made.back().second;
    EXPECT_EQ(flash->initial.colour, (c.alpha << 24) | 0xC86432u) << c.flash;
    EXPECT_EQ(models.back()->start.colour >> 24, c.alpha) << c.flash;
    EXPECT_EQ(models.back()->start.colour2, (c.alpha2 << 24) | 0x6464C8u) << c.flash;
  }
}

TEST_F(ExplosionTest, WindPairsComeEveryTenthOfASecondAndTheBlastEndsAt075Seconds)
{
  new CExplosion({0, 0, 0}, {.size = 1.0f, .sound = false, .flash = 0.0f, .scheme = 7});
  update_all_effects(0.0);
  update_all_effects(0.05);
  EXPECT_EQ(seen.count("wind_00"), 0);
  update_all_effects(0.3);  // 0.35: crosses 0.1, 0.2 and 0.3
  // Each tenth crossed gives one mark of kind 5 and one of kind 2, so a single step over three of
  // them has to make up three pairs.
  EXPECT_EQ(seen.count("wind_00", 5), 3);
  EXPECT_EQ(seen.count("wind_00", 2), 3);
  update_all_effects(0.35);  // 0.70
  EXPECT_EQ(live<CExplosion>().size(), 1u);
  update_all_effects(0.05);  // 0.75
  EXPECT_TRUE(live<CExplosion>().empty());
  // Seven pairs, at 0.1 s to 0.7 s, make 14.
  EXPECT_EQ(seen.count("wind_00"), 14);

  seen.made.clear();
  new CExplosion({0, 0, 0}, {.size = 1.0f, .sound = false, .flash = 0.0f, .scheme = 7});
  update_all_effects(0.0);
  // Twenty tenths fit into this step, which would give 40 marks if the blast did not stop counting
  // at its end.
  update_all_effects(2.0);
  EXPECT_TRUE(live<CExplosion>().empty());
  EXPECT_EQ(seen.count("wind_00"), 14) << "a frame past the end makes only the wind of the blast's life";
}

TEST_F(ExplosionTest, OnlyABlastWithSoundPlaysTheBlastSounds)
{
  new CExplosion({0, 0, 0}, {.size = 1.0f, .sound = false, .flash = 1.0f, .scheme = 1});
  update_all_effects(0.0);
  EXPECT_TRUE(seen.sounds.empty());
  // The silent blast is still live and is updated again along with this one, so the exact list
  // below also shows that it stays silent later on.
  new CExplosion({0, 0, 0}, {.size = 1.0f, .sound = true, .flash = 1.0f, .scheme = 1});
  update_all_effects(0.0);
  EXPECT_EQ(seen.sounds, (std::vector<std::string>{"ef929b", "ef078b", "ef079"}));
}

TEST_F(ExplosionTest, ABallSprayIsTwentyBallsTheLastTenHalfTheSize)
{
  spawn_ball_spray({0, 0, 0}, 1.0f);
  ASSERT_EQ(seen.count("ball_02"), 20);
  for (int i = 0; i < 20; ++i) {
    // Full-size balls measure 0.28 to 0.42 and the halved ones 0.14 to 0.21. The ranges do not
    // meet, so a ball in the wrong half of the order fails.
    const float k = i < 10 ? 1.0f : 0.5f;
    const float w = seen.made[i].second->initial.width;
    EXPECT_GE(w, 0.28f * k) << i;
    EXPECT_LT(w, 0.42f * k) << i;
    EXPECT_EQ(seen.made[i].second->depth_test, 0);
  }
}

TEST_F(ExplosionTest, TheBlastIdsMakeTheirPartsAndSounds)
{
  const struct {
    int id;
    int blasts, flames;  // CExplosion, CExplode
    int sprays;          // balls of the ball spray
    int smoke;           // rising smoke puffs
    std::vector<std::string> sounds;
  } cases[] = {
      {264, 1, 0, 0, 0, {}},
      {383, 1, 0, 0, 0, {}},
      {285, 0, 0, 20, 20, {"sb002", "sb005", "ef064"}},
      {286, 0, 0, 20, 20, {"sb002", "sb005", "ef064", "ef060"}},
      {288, 0, 1, 20, 0, {"sb002", "sb005", "ef061"}},
      {289, 0, 1, 20, 0, {"sb002", "sb005", "ef061", "ef060"}},
  };
  for (const auto& c : cases) {
    clear_all_effects();
    seen.made.clear();
    seen.sounds.clear();
    // No update follows, so what is counted comes from the spawn itself. That is why 264 lists no
    // sounds although its blast has sound switched on: the blast plays them in its first update.
    spawn(c.id);
    EXPECT_EQ(int(live<CExplosion>().size()), c.blasts) << c.id;
    EXPECT_EQ(int(live<efEffect::CExplode>().size()), c.flames) << c.id;
    EXPECT_EQ(seen.spray_balls(), c.sprays) << c.id;
    EXPECT_EQ(seen.count("smoke_00"), c.smoke) << c.id;
    EXPECT_EQ(seen.sounds, c.sounds) << c.id;
  }
  clear_all_effects();
  seen.made.clear();
  spawn(264);
  // The blast has not been updated yet and so has not made its own "circle_11" flash; the one
  // counted here belongs to the spawn.
  EXPECT_EQ(seen.count("circle_11"), 1) << "the ground flash";
  EXPECT_EQ(seen.count("ball_03"), 2);
  const CExplosion& blast = *live<CExplosion>().at(0);
  EXPECT_EQ(blast.scheme, 1);
  EXPECT_FLOAT_EQ(blast.flash, 1.0f);
  EXPECT_EQ(blast.sound, 1);
  // Taken from the scale of 2 that spawn() puts in the block.
  EXPECT_FLOAT_EQ(blast.size, 2.0f);
}

}  // namespace
