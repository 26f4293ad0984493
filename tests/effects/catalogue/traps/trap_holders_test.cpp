// The set trap, ground fire, square trap and flower light as their holders
// drive them: fades that are not restarted, stops by colour or alpha,
// pauses, moves that only affect what is emitted next, and ends when the
// holder lets go. The set trap's own draw and what it does to the floor.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "backends/d3d_fixture.h"
#include "backends/device_state_recorder.h"
#include "effects/billboard.h"
#include "effects/catalogue/projectiles/proj_talismans.h"
#include "effects/catalogue/traps/trap_ground_fire.h"
#include "effects/catalogue/traps/trap_markers.h"
#include "effects/effect.h"
#include "effects/effect_spawner.h"
#include "effects/effect_table.h"
#include "effects/vertex_mgr.h"
#include "effects/world_quad.h"
#include "effects/kit/effect_harness.h"
#include "effects/kit/probe_counts.h"
#include "support/program_files.h"
#include "support/temp_folder.h"

using tobiro::effects::CBillboard;
using tobiro::effects::CEffect;
using tobiro::effects::CVertexMgr;
using tobiro::effects::effect_table;
using tobiro::effects::kEffectOwnedElsewhere;
using tobiro::effects::kRegisterReuse;
using tobiro::effects::vertex_mgr_table;

namespace {

using effect_kit::effect_harness;
using tobiro::effects::EffectSpawnParam;
using tobiro::effects::spawned_effect;

// Effects are driven in two ways here, depending on where the spawner leaves them: one registered
// in the table is stepped by harness.step, one handed back outside it must have its time raised
// and Update called by its owner. holder hides that difference for the tests that spawn through
// effect_spawn_held. Results are read from the probe's running record, from the quads themselves,
// from recorded render states and from finished frames. An effect that a test owns is declared
// after the harness and so is destroyed before it.
EffectSpawnParam request(int id, float scale = 2.0f)
{
  EffectSpawnParam block;
  block.id = id;
  block.scale = scale;
  return block;
}

// A holder as the stage's keeps it: a handle on an effect in the table, or
// the effect itself when it came outside the table, advanced by the holder.
struct holder {
  // The owned part is set when the effect lives outside the table; otherwise get() yields the
  // table's effect, and null once that has ended.
  spawned_effect held;
  bool alive() const { return held.get() != nullptr; }
  // Does nothing for an effect in the table, which the harness steps already and which would
  // otherwise be advanced twice. Time is raised before Update, and a false return, meaning the
  // effect is over, makes the holder let go.
  void advance(double dt)
  {
    CEffect* e = held.get();
    if (e == nullptr || !held.owned) return;
    e->time += dt;
    if (!e->Update(dt)) drop();
  }
  // An owned effect is freed through its owner; one in the table is deleted directly. Clearing the
  // handle afterwards leaves alive() false and makes a second call do nothing.
  void drop()
  {
    if (held.owned)
      held.owned.reset();
    else if (CEffect* e = held.get())
      delete e;
    held = {};
  }
};

TEST(TrapHoldersTest, TheFirstAlphaZeroStartsAHalfSecondFadeThatLaterCallsDoNotRestart)
{
  effect_harness harness;
  holder h{tobiro::effects::effect_spawn_held(request(278), harness.catalogue())};
  ASSERT_TRUE(h.alive());
  EXPECT_TRUE(h.held.get()->registered());
  harness.step(0.0);
  for (int alpha : {255, 128, 1}) {
    h.held.get()->SetAlpha(alpha);
    harness.step(1.0);
  }
  ASSERT_TRUE(h.alive()) << "non-zero alphas keep it as it is, past its quads' life";
  auto* trap = dynamic_cast<efEffect::CSetTrap*>(h.held.get());
  ASSERT_NE(trap, nullptr);
  EXPECT_FLOAT_EQ(trap->quads[1]->current.width, 1.6f) << "the web stays at full size";
  trap->SetAlpha(0);
  harness.step(0.3);
  // 0.3 s of the 0.5 s fade leaves 0.4; of the patch's alpha 0x64, which is 100, that is 40.
  EXPECT_EQ(trap->quads[0]->current.colour >> 24, uint32_t(0.4 * 0x64)) << "the floor patch fades too";
  // Neither a second 0 nor a return to 255 may touch the running fade: at 0.45 s the trap is still
  // there, at 0.55 s it is gone. Had the second 0 restarted it, it would have lived until 0.8 s.
  trap->SetAlpha(0);
  trap->SetAlpha(255);
  harness.step(0.15);
  EXPECT_TRUE(h.alive());
  harness.step(0.1);
  EXPECT_FALSE(h.alive()) << "0.55 s after the first 0";
}

TEST(TrapHoldersTest, GroundFiresComeBackWarmedAndStopOnlyOnAClearColourOrAlphaZero)
{
  struct fire_case {
    int id;
    int kind;
    int puffs;  // about the number alive at once
  };
  for (const fire_case& f : {fire_case{282, 5, 10}, fire_case{283, 2, 50}}) {
    effect_harness harness;
    std::unique_ptr<CEffect> fire(harness.spawn(f.id));
    ASSERT_NE(fire, nullptr) << f.id;
    EXPECT_FALSE(fire->registered()) << f.id;
    // Nothing has been stepped yet, so the puffs counted here were made by the spawn itself.
    harness.probe().settle();
    const auto& made = harness.probe().record().elements;
    EXPECT_NEAR(double(made.size()), f.puffs, 1.0) << f.id;
    EXPECT_TRUE(std::all_of(made.begin(), made.end(), [&](const auto& e) { return e.kind == f.kind; })) << f.id;
    EXPECT_TRUE(std::any_of(made.begin(), made.end(), [](const auto& e) { return e.start_time > 0.0; }))
        << f.id << ": puffs start aged";
  }
  struct stop_case {
    void (*call)(CEffect&);
    bool stops;
  };
  // The alpha byte decides, not the colour: clear white stops the fire, while black with an alpha
  // of 1 keeps it going. SetAlpha follows the same rule, with 0 stopping and 1 not.
  const stop_case stops[] = {{[](CEffect& e) { e.SetParam(0x00FFFFFF); }, true},
                             {[](CEffect& e) { e.SetParam(0x01000000); }, false},
                             {[](CEffect& e) { e.SetAlpha(0); }, true},
                             {[](CEffect& e) { e.SetAlpha(1); }, false}};
  for (const stop_case& s : stops) {
    effect_harness harness;
    std::unique_ptr<CEffect> fire(harness.spawn(282));
    fire->time += 0.1;
    EXPECT_TRUE(fire->Update(0.1));
    s.call(*fire);
    fire->time += 0.1;
    EXPECT_EQ(fire->Update(0.1), !s.stops);
  }
}

// Where the quads and billboards the vertex managers hold stand now.
std::vector<float> live_xs()
{
  std::vector<float> xs;
  for (const CVertexMgr* manager : vertex_mgr_table)
    if (manager != nullptr)
      for (const CBillboard* b : manager->entries)
        if (b != nullptr) xs.push_back(b->current.position.x);
  return xs;
}

TEST(TrapHoldersTest, SquareTrapAndFlowerLightPauseOnSetActiveAndMoveOnlyWhatTheyEmitNext)
{
  for (int id : {598, 402}) {
    effect_harness harness;
    holder h{tobiro::effects::effect_spawn_held(request(id), harness.catalogue())};
    ASSERT_TRUE(h.alive()) << id;
    CEffect* e = h.held.get();
    harness.step(0.0);
    // The first 0.25 s emits around x = 0 and, after the move, the next 0.1 s around x = 10, so a
    // limit of 5 parts old from new.
    harness.step(0.25);
    e->SetAlpha(255);
    e->SetPosition(D3DXVECTOR3(10.0f, 0.0f, 0.0f));
    harness.step(0.1);
    const std::vector<float> xs = live_xs();
    EXPECT_GT(std::count_if(xs.begin(), xs.end(), [](float x) { return x > 5.0f; }), 0) << id << ": new ones moved";
    EXPECT_GT(std::count_if(xs.begin(), xs.end(), [](float x) { return x < 5.0f; }), 0) << id << ": old ones stay";
    const std::size_t before = harness.probe().record().elements.size();
    // The return value follows the state asked for: false for the pause, true for the resume. The
    // probe's count is a running total, so an unchanged count over the next second means nothing
    // was emitted.
    EXPECT_FALSE(e->SetActive(0, 0));
    for (int i = 0; i < 5; ++i) harness.step(0.2);
    EXPECT_EQ(harness.probe().record().elements.size(), before) << id << ": paused";
    EXPECT_TRUE(h.alive()) << id;
    EXPECT_TRUE(e->SetActive(1, 0));
    harness.step(0.2);
    EXPECT_GT(harness.probe().record().elements.size(), before) << id << ": resumed";
    // Unlike the set trap with its half-second fade, these two are gone after one step of 0.1.
    e->SetAlpha(0);
    harness.step(0.1);
    EXPECT_FALSE(h.alive()) << id;
  }
}

TEST(TrapHoldersTest, HeldTrapsAndFiresEndWhenTheirHolderLetsGo)
{
  for (int id : {278, 402, 598, 282, 283}) {
    effect_harness harness;
    holder h{tobiro::effects::effect_spawn_held(request(id), harness.catalogue())};
    ASSERT_TRUE(h.alive()) << id;
    harness.step(0.0);
    for (int i = 0; i < 5; ++i) {
      // Both calls are needed: advance moves an effect held outside the table, step moves one
      // inside it and whatever either has emitted there.
      h.advance(0.1);
      harness.step(0.1);
    }
    ASSERT_TRUE(h.alive()) << id << ": it runs while held";
    // Kept for comparing addresses; it is not followed after the drop.
    const CEffect* made = h.held.get();
    h.drop();
    const auto& entries = effect_table().entries;
    EXPECT_EQ(std::count(entries.begin(), entries.end(), made), 0) << id;
    EXPECT_LT(harness.run_until_idle(0.1, 10.0), 10.0) << id << ": nothing it started runs on";
  }
}

// The floor patch's blend states around its draw.
class SetTrapDrawTest : public D3DFixture {};

TEST_F(SetTrapDrawTest, TheFloorPatchPutsBackDestBlendFirstAndOnlyStatesItCouldRead)
{
  for (bool reads_fail : {false, true}) {
    effect_harness harness;
    efEffect::CSetTrap trap({0, 0, 0}, 2.0f);
    dev()->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    dev()->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    // Made after the two states are set, so the calls it holds are those of the draw and
    // left_changed measures against these values.
    device_state_recorder recorder;
    // Reads fail during the draw alone. A state whose old value could not be read has nothing to
    // be put back to, so just the two sets are expected in that round.
    dev()->SetStateReadsFail(reads_fail);
    trap.Draw();
    dev()->SetStateReadsFail(false);
    // The result is the source times zero plus the floor times one minus the source: a source of
    // 0.25 over a floor of 0.8 gives 0.6. Nothing is added, so the floor can only darken.
    EXPECT_TRUE(recorder.was_set(d3d9_state_call::kind::render, 0, D3DRS_SRCBLEND, D3DBLEND_ZERO));
    EXPECT_TRUE(recorder.was_set(d3d9_state_call::kind::render, 0, D3DRS_DESTBLEND, D3DBLEND_INVSRCCOLOR));
    std::vector<d3d9_state_call> blend_sets;
    for (const d3d9_state_call& c : recorder.calls())
      if (c.set && (c.state == D3DRS_SRCBLEND || c.state == D3DRS_DESTBLEND)) blend_sets.push_back(c);
    if (reads_fail) {
      EXPECT_EQ(blend_sets.size(), 2u) << "set, never put back";
      continue;
    }
    ASSERT_EQ(blend_sets.size(), 4u);
    EXPECT_EQ(blend_sets[2].state, uint32_t(D3DRS_DESTBLEND));
    EXPECT_EQ(blend_sets[2].value, uint32_t(D3DBLEND_INVSRCALPHA));
    EXPECT_EQ(blend_sets[3].state, uint32_t(D3DRS_SRCBLEND));
    EXPECT_EQ(blend_sets[3].value, uint32_t(D3DBLEND_SRCALPHA));
    EXPECT_TRUE(recorder.left_changed().empty());
  }
}

TEST_F(SetTrapDrawTest, AnOwnedKindSixTalismanDarkensTheSameWayAndAKindTwoOneKeepsTheLayersBlend)
{
  effect_harness harness;
  efEffect::CHakutoAttack attack({0, 0, 0}, {4, 0, 0}, 0.0f, 1.0, 1.0f);
  ASSERT_NE(attack.talisman, nullptr);
  for (const int kind : {2, 6}) {
    attack.talisman->kind = kind;
    dev()->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    dev()->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    device_state_recorder recorder;
    attack.Draw();
    std::vector<d3d9_state_call> blend_sets;
    for (const d3d9_state_call& c : recorder.calls())
      if (c.set && (c.state == D3DRS_SRCBLEND || c.state == D3DRS_DESTBLEND)) blend_sets.push_back(c);
    EXPECT_TRUE(recorder.left_changed().empty()) << kind;
    if (kind == 2) {
      EXPECT_TRUE(blend_sets.empty());
      continue;
    }
    ASSERT_EQ(blend_sets.size(), 4u);
    EXPECT_EQ(blend_sets[0].value, uint32_t(D3DBLEND_ZERO));
    EXPECT_EQ(blend_sets[1].value, uint32_t(D3DBLEND_INVSRCCOLOR));
    EXPECT_EQ(blend_sets[2].state, uint32_t(D3DRS_DESTBLEND));
    EXPECT_EQ(blend_sets[3].state, uint32_t(D3DRS_SRCBLEND));
  }
}

// What a player sees: white pictures shaped by alpha, a grey floor.
class TrapPixelsTest : public D3DFixture {
 protected:
  void SetUp() override
  {
    D3DFixture::SetUp();
    for (const char* name : {"circle_02", "circle_04", "s_ring0", "ball_02", "s_spiderweb", "circle_17"}) {
      std::vector<std::uint32_t> argb(16 * 16);
      for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
          // Distance from the centre at 7.5 in units of the radius 8: (0, 7) gives 0.94 and is
          // opaque, the corner (0, 0) gives 1.33 and is clear. Both are white, so the shape comes
          // from alpha alone.
          const float r = std::hypot(float(x) - 7.5f, float(y) - 7.5f) / 8.0f;
          argb[std::size_t(y) * 16 + std::size_t(x)] = r < 1.0f ? 0xFFFFFFFFu : 0x00FFFFFFu;
        }
      const std::u16string png = write_png(std::string(name) + ".png", 16, 16, argb);
      write_program_file(std::string("bmp/effect/") + name + ".png",
                         temp_folder::read(std::string(png.begin(), png.end())));
    }
  }
  program_files_lock pictures_lock_;
};

int channel(std::uint32_t argb, int shift) { return int((argb >> shift) & 0xFFu); }

TEST_F(TrapPixelsTest, ATrapMarkerAtOneSecondTintsItsCell)
{
  effect_harness harness;
  const std::vector<std::uint32_t> empty = harness.frame();
  ASSERT_EQ(empty.size(), 320u * 180u);
  EffectSpawnParam block;
  block.scale = 1.0f;
  std::unique_ptr<CEffect> marker(harness.spawn(712, block));
  ASSERT_NE(marker, nullptr);
  // The marker came back outside the table. Registering it lets the harness step and draw it, and
  // the flag marks it as owned elsewhere, since the unique_ptr will delete it.
  marker->Register(kRegisterReuse);
  marker->flags |= kEffectOwnedElsewhere;
  harness.step(0.0);
  const std::vector<std::uint32_t> seen = harness.frame();
  int changed_near = 0, changed_far = 0;
  for (int k = 0; k < 8; ++k) {
    const float a = 6.2831855f * float(k) / 8.0f;
    // Eight points on a circle of 0.6 and eight on one of 6.0. The outer ones may project off the
    // frame, so they are clamped to its edge; the inner ones are indexed as they come and must be
    // on screen.
    const auto near = harness.screen_of(0.6f * std::cos(a), 0.0f, 0.6f * std::sin(a));
    const auto far = harness.screen_of(6.0f * std::cos(a), 0.0f, 6.0f * std::sin(a));
    const std::size_t i = std::size_t(near.y) * 320 + std::size_t(near.x);
    const std::size_t j = std::size_t(std::clamp(far.y, 0, 179)) * 320 + std::size_t(std::clamp(far.x, 0, 319));
    changed_near += seen[i] != empty[i] ? 1 : 0;
    changed_far += seen[j] != empty[j] ? 1 : 0;
  }
  EXPECT_GE(changed_near, 6) << "its cell is marked from the first frame";
  EXPECT_EQ(changed_far, 0) << "and only its cell";
}

TEST_F(TrapPixelsTest, TheFloorPatchDarkensAndNeverBrightensTheGround)
{
  effect_harness harness;
  const std::vector<std::uint32_t> empty = harness.frame();
  auto* trap = new efEffect::CSetTrap({0, 0, 0}, 3.0f);
  // Removing the other quads leaves the floor patch alone to answer for the pixels. The pointers
  // are nulled so that the trap keeps no hold on freed quads.
  for (std::size_t k = 1; k < trap->quads.size(); ++k) {
    delete trap->quads[k];
    trap->quads[k] = nullptr;
  }
  harness.step(0.0);
  harness.step(0.5);
  const std::vector<std::uint32_t> seen = harness.frame();
  int darker = 0;
  for (std::size_t i = 0; i < seen.size(); ++i) {
    // No channel of any pixel may rise. That alone would pass if nothing were drawn, so over 100
    // changed pixels and a darker centre are required too.
    for (int shift : {0, 8, 16}) ASSERT_LE(channel(seen[i], shift), channel(empty[i], shift)) << i;
    darker += seen[i] != empty[i] ? 1 : 0;
  }
  EXPECT_GT(darker, 100);
  const auto at = harness.screen_of(0.0f, 0.0f, 0.0f);
  const std::size_t centre = std::size_t(at.y) * 320 + std::size_t(at.x);
  EXPECT_LT(channel(seen[centre], 8), channel(empty[centre], 8));
}

}  // namespace
