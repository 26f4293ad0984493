// The auras as the stage's resident holders drive them: each frame the
// holder asks its unit where it is and how opaque, passes the alpha 0..255
// and moves the aura; it keeps a handle, never the object, and letting go of
// the handle ends the aura. What a player sees of it over the ground.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "backends/d3d_fixture.h"
#include "effects/catalogue/auras_marks/chant_auras.h"
#include "effects/catalogue/auras_marks/magic_squares.h"
#include "effects/effect.h"
#include "effects/effect_table.h"
#include "effects/kit/effect_harness.h"
#include "support/program_files.h"
#include "support/temp_folder.h"

using tobiro::effects::CEffect;
using tobiro::effects::effect_from_handle;
using tobiro::effects::effect_handle;
using tobiro::effects::effect_handle_t;
using tobiro::effects::effect_table;

namespace {

using effect_kit::effect_harness;

// The unit an aura follows, as the holder sees it.
struct unit_view {
  // Once false, the holder's next advance ends the aura.
  bool present = true;
  D3DXVECTOR3 position{0, 0, 0};
  // Runs from 0 to 1; the holder scales it to 0..255 and clamps what lies outside.
  float alpha = 1.0f;
};

// A resident holder: drives the effect it was given through its handle.
class resident_holder {
 public:
  // Advancing at once gives the aura its alpha and position before its first update. The unit is
  // kept by reference and must outlive the holder.
  resident_holder(unit_view& unit, CEffect* effect) : unit_(unit), held_(effect_handle(effect)) { advance(); }
  // The holder ends its aura when it goes out of scope, so the tests declare it after the harness,
  // which is then destroyed later.
  ~resident_holder() { release(); }
  // A copy would share the handle, and its destructor would end an aura the other holder still
  // drives.
  resident_holder(const resident_holder&) = delete;
  resident_holder& operator=(const resident_holder&) = delete;

  void advance()
  {
    // An aura can end itself during an update, so the handle is looked up anew each time. Null
    // means it is gone, and the stale handle is dropped.
    CEffect* effect = effect_from_handle(held_);
    if (effect == nullptr) {
      held_ = {};
      return;
    }
    if (!unit_.present) {
      release();
      return;
    }
    // The product is cut, not rounded: 0.5 gives 127, and 0.003 gives 0, which already counts as
    // hidden.
    const int alpha = std::clamp(int(unit_.alpha * 255.0f), 0, 255);
    // An alpha of 0 is passed on instead of releasing, because each aura decides for itself
    // whether that hides or ends it.
    effect->SetAlpha(alpha);
    // A hidden aura stays where it was last shown and catches up at the first advance with an
    // alpha above 0.
    if (alpha > 0) effect->SetPosition(unit_.position);
  }
  void release()
  {
    // Looking the handle up first makes a second release harmless, for instance the destructor's
    // after an explicit call.
    if (CEffect* effect = effect_from_handle(held_)) delete effect;
    held_ = {};
  }
  bool holds() const { return effect_from_handle(held_) != nullptr; }
  CEffect* effect() const { return effect_from_handle(held_); }

 private:
  unit_view& unit_;
  effect_handle_t held_;
};

struct aura_class {
  const char* name;
  // Makes a new aura on the heap; the holder that receives it has to end it.
  CEffect* (*make)();
  bool alive_after_alpha_0;  // one update after the alpha dropped to 0, within its time
};

const aura_class kAuras[] = {
    {"magic square",
     []() -> CEffect* {
       return new efEffect::CMagicSquare({0, 0, 0}, 0x506464C8u, 1.0f, 1.0, 3.0f);
     },
     true},
    {"skill aura",
     []() -> CEffect* {
       // At speed 0.5 the rings come slowly, so the aura does not run out by itself within the 0.1
       // s these tests step, and an early end must come from its alpha.
       return new efEffect::CSkill({0, 0, 0}, 0x6464C8u, 3.0f, 12.0f, 0.5);
     },
     false},
    {"chant aura",
     []() -> CEffect* {
       return new efEffect::CAria({0, 0, 0}, 0xFF6446u, 0xC83232u, 0xC86432u, 2.0, 4.0f);
     },
     true},
    {"combo aura",
     []() -> CEffect* {
       return new efEffect::CCombo({0, 0, 0}, 0x64C85050u, 0x78C83232u, false, 5, 2.0f);
     },
     true},
};

int entries_of(const CEffect* effect)
{
  // The pointer is only compared, never followed, so this also works for an effect already
  // deleted.
  return int(std::count(effect_table().entries.begin(), effect_table().entries.end(), effect));
}

TEST(AuraHolderTest, AnAlphaOfZeroEndsOrHidesAsTheAuraSaysAndZeroThenOneKeepsItRunning)
{
  for (const aura_class& a : kAuras) {
    {
      effect_harness harness;
      unit_view unit;
      resident_holder holder(unit, a.make());
      harness.step(0.0);
      harness.step(0.05);
      unit.alpha = 0.0f;
      holder.advance();
      harness.step(0.05);
      // Only the skill aura is gone here; the other three are hidden and still within their time.
      EXPECT_EQ(holder.holds(), a.alive_after_alpha_0) << a.name;
    }
    {
      effect_harness harness;
      unit_view unit;
      resident_holder holder(unit, a.make());
      harness.step(0.0);
      harness.step(0.05);
      holder.effect()->SetAlpha(0);
      // No step lies between the two calls. The alpha is judged at the update, so a 0 that has
      // been replaced by then leaves even the skill aura running.
      holder.effect()->SetAlpha(1);
      harness.step(0.05);
      EXPECT_TRUE(holder.holds()) << a.name;
    }
  }
}

TEST(AuraHolderTest, TheHoldersAlphaKeepsAMagicSquarePastItsDurationAndItsLossEndsIt)
{
  effect_harness harness;
  unit_view unit;
  resident_holder holder(unit, new efEffect::CMagicSquare({0, 0, 0}, 0x506464C8u, 1.0f, 0.5, 3.0f));
  harness.step(0.0);
  // Ten steps of 0.1 reach 1.0 s, twice the duration of 0.5. Only the alpha of 255 passed in each
  // advance keeps the square alive.
  for (int i = 0; i < 10; ++i) {
    holder.advance();
    harness.step(0.1);
  }
  EXPECT_TRUE(holder.holds());
  unit.alpha = 0.0f;
  // Past its duration the square has nothing but its alpha to live on, so the 0 passed here ends
  // it at the following step.
  holder.advance();
  harness.step(0.1);
  EXPECT_FALSE(holder.holds());
}

TEST(AuraHolderTest, AHiddenChantAuraDrawsOnlyClearRaysAndFollowsItsUnitWhenShown)
{
  effect_harness harness;
  unit_view unit;
  unit.alpha = 0.0f;
  // The holder's constructor already passes alpha 0, so the aura is hidden from its first update
  // on.
  resident_holder holder(unit, new efEffect::CAria({0, 0, 0}, 0xFF6446u, 0xC83232u, 0xC86432u, 2.0, 4.0f));
  harness.step(0.0);
  harness.step(0.1);
  // The rays are still made while hidden, but no other texture may appear.
  for (const auto& e : harness.probe().record().elements) EXPECT_EQ(e.texture, "spark_ball");
  auto* aria = dynamic_cast<efEffect::CAria*>(holder.effect());
  ASSERT_NE(aria, nullptr);
  EXPECT_EQ(aria->alpha, 0);
  unit.alpha = 1.0f;
  unit.position = {3, 0, 4};
  holder.advance();
  EXPECT_EQ(aria->alpha, 255);
  EXPECT_FLOAT_EQ(aria->position.x, 3.0f) << "a shown aura follows its unit";
}

TEST(AuraHolderTest, ReleasingTheHandleEndsTheAuraAndLeavesNoTableEntry)
{
  for (const aura_class& a : kAuras) {
    effect_harness harness;
    unit_view unit;
    resident_holder holder(unit, a.make());
    const CEffect* made = holder.effect();
    harness.step(0.0);
    harness.step(0.05);
    holder.release();
    EXPECT_FALSE(holder.holds()) << a.name;
    // Checked before any further step: deleting the effect takes it out of the table at once and
    // not at the next update.
    EXPECT_EQ(entries_of(made), 0) << a.name;
    harness.step(0.05);
    holder.advance();  // a released holder drives nothing
    EXPECT_EQ(harness.live_effects(), 0) << a.name;
  }
}

TEST(AuraHolderTest, AUnitThatIsGoneTakesItsAuraWithIt)
{
  effect_harness harness;
  unit_view unit;
  // The duration of 5.0 is far from over, so only the missing unit can end the square.
  resident_holder holder(unit, new efEffect::CMagicSquare({0, 0, 0}, 0x506464C8u, 1.0f, 5.0, 3.0f));
  harness.step(0.0);
  unit.present = false;
  holder.advance();
  EXPECT_FALSE(holder.holds());
  EXPECT_EQ(harness.live_effects(), 0);
}

// The aura pictures as the game's data has them: white, shaped by alpha.
class AuraPixelsTest : public D3DFixture {
 protected:
  void SetUp() override
  {
    D3DFixture::SetUp();
    put_picture("s_ring0", [](float r) { return r > 0.5f && r < 1.0f; });
    put_picture("circle_17", [](float r) { return r > 0.8f && r < 1.0f; });
    put_picture("spark_ball", [](float r) { return r < 1.0f; });
  }
  void put_picture(const std::string& name, bool (*inked)(float))
  {
    std::vector<std::uint32_t> argb(16 * 16);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        // Distance from the middle of the picture in units of 8 pixels, so 1 is about the edge.
        // The corners reach 1.33 and stay clear in all three pictures.
        const float r = std::hypot(float(x) - 7.5f, float(y) - 7.5f) / 8.0f;
        // Clear pixels are white too, so filtering along the edge fades the alpha without mixing
        // in a dark fringe.
        argb[std::size_t(y) * 16 + std::size_t(x)] = inked(r) ? 0xFFFFFFFFu : 0x00FFFFFFu;
      }
    const std::u16string png = write_png(name + ".png", 16, 16, argb);
    write_program_file("bmp/effect/" + name + ".png", temp_folder::read(std::string(png.begin(), png.end())));
  }
  // As a member the lock is held from before SetUp until after TearDown, so it covers the writing
  // of the pictures as well as their use.
  program_files_lock pictures_lock_;
};

// The sum of the three colour channels, 0 to 765; alpha is left out.
int brightness(std::uint32_t argb) { return int((argb >> 16) & 0xFF) + int((argb >> 8) & 0xFF) + int(argb & 0xFF); }

TEST_F(AuraPixelsTest, AnAuraBrightensARingAroundTheFeetAndAHiddenOneLeavesTheSceneAsItWas)
{
  {
    effect_harness harness;
    // The empty scene has to be taken before the aura exists, since each later comparison is made
    // against it.
    const std::vector<std::uint32_t> empty = harness.frame();
    ASSERT_EQ(empty.size(), 320u * 180u);
    unit_view unit;
    resident_holder holder(unit, new efEffect::CMagicSquare({0, 0, 0}, 0xFF6464C8u, 1.0f, 1.0, 3.0f));
    harness.step(0.0);
    for (int i = 0; i < 10; ++i) {
      holder.advance();
      harness.step(0.05);
    }
    const std::vector<std::uint32_t> seen = harness.frame();
    int brighter = 0;
    for (int k = 0; k < 16; ++k) {
      const float a = 6.2831855f * float(k) / 16.0f;
      // 2.25 is three quarters of the square's 3.0, the middle of the picture's inked band from
      // 0.5 to 1.0.
      const auto at = harness.screen_of(2.25f * std::cos(a), 0.3f, 2.25f * std::sin(a));
      // The frame is stored row by row, 320 pixels each.
      const std::size_t i = std::size_t(at.y) * 320 + std::size_t(at.x);
      brighter += brightness(seen[i]) > brightness(empty[i]);
    }
    // Up to 4 of the 16 points may miss, so the test does not depend on every sample hitting the
    // ring.
    EXPECT_GE(brighter, 12) << "the ring's points around the feet";
    const auto feet = harness.screen_of(0.0f, 0.3f, 0.0f);
    const std::size_t centre = std::size_t(feet.y) * 320 + std::size_t(feet.x);
    // The ring picture is clear inside half its radius, so the pixel at the feet must not change
    // at all.
    EXPECT_EQ(seen[centre], empty[centre]) << "a ring, not a disc";
  }
  {
    effect_harness harness;
    const std::vector<std::uint32_t> empty = harness.frame();
    unit_view unit;
    unit.alpha = 0.0f;
    resident_holder holder(unit, new efEffect::CAria({0, 1, 0}, 0xFF6446u, 0xC83232u, 0xC86432u, 2.0, 4.0f));
    harness.step(0.0);
    // 20 steps of 0.05 come to 1.0 s of the aura's 2.0, so it is still there and drawing its rays
    // when the frame is taken.
    for (int i = 0; i < 20; ++i) {
      holder.advance();
      harness.step(0.05);
    }
    // The whole picture is compared, so a single changed pixel would show that a clear ray left a
    // trace.
    EXPECT_EQ(harness.frame(), empty);
  }
}

}  // namespace
