/*
 * Runs the field's draw sequence on a real device with callbacks that write down what they see,
 * and compares the resulting lines with the expected order. The callbacks are plain functions, so
 * they reach the fixture's log_ through the global journal pointer, which is valid only between
 * SetUp and TearDown. A test loads a map, then calls record_draws, then run, which starts a fresh
 * log and renders the first map of maps_. The last test leaves the journal aside and records sort
 * order with a callback of its own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "backends/shadow_map.h"
#include "dungeon/field/field_passes.h"
#include "field_fixture.h"

namespace {

// Every draw the model is asked for and every hook call, with the states
// the sequence set for it.
std::vector<std::string>* journal = nullptr;
// Pass at which note_hook answers 0 and so ends the sequence; -1 matches no pass.
int32_t stop_at = -1;

// Short names for the factors the sequence is expected to set. Another factor gives a question
// mark, so the entry then differs from the expected one instead of being hidden.
const char* blend_name(uint32_t b)
{
  switch (b) {
    case D3DBLEND_ZERO:
      return "0";
    case D3DBLEND_ONE:
      return "1";
    case D3DBLEND_SRCCOLOR:
      return "sc";
    case D3DBLEND_INVSRCCOLOR:
      return "isc";
    case D3DBLEND_SRCALPHA:
      return "sa";
    case D3DBLEND_INVSRCALPHA:
      return "isa";
    default:
      return "?";
  }
}

// Writes one entry per draw by reacting to phase 1 alone. An entry is pass/mask, then the blend
// pair or "opaque", then only the deviations: "1/4 0,1 no-z no-zwrite stencil" is pass 1 with mask
// 4, blending zero and one, depth test and depth writes off, stencil on. The states are read back
// from the device, so they are the ones in force at that moment.
int note_draw(CModel*, int phase, int32_t, int32_t, uint32_t, void*, void*)
{
  if (phase != 1) return 0;
  IDirect3DDevice9Ex* d = d3d_device();
  uint32_t src = 0, dst = 0, blend = 0, zwrite = 0, ztest = 0, stencil = 0, alpha_test = 0;
  d->GetRenderState(D3DRS_SRCBLEND, &src);
  d->GetRenderState(D3DRS_DESTBLEND, &dst);
  d->GetRenderState(D3DRS_ALPHABLENDENABLE, &blend);
  d->GetRenderState(D3DRS_ZWRITEENABLE, &zwrite);
  d->GetRenderState(D3DRS_ZENABLE, &ztest);
  d->GetRenderState(D3DRS_STENCILENABLE, &stencil);
  d->GetRenderState(D3DRS_ALPHATESTENABLE, &alpha_test);
  journal->push_back(std::to_string(model_selection.pass) + "/" + std::to_string(model_selection.mask) + " " +
                     (blend ? std::string(blend_name(src)) + "," + blend_name(dst) : std::string("opaque")) +
                     (ztest ? "" : " no-z") + (zwrite ? "" : " no-zwrite") + (stencil ? " stencil" : "") +
                     (alpha_test ? " test" : ""));
  return 0;
}

// The mask is written only when it is not zero, so the same pass can appear as "hook 1" or with a
// number behind it.
int note_hook(int32_t pass, uint32_t mask, CFieldMap*, void*)
{
  journal->push_back("hook " + std::to_string(pass) + (mask ? " " + std::to_string(mask) : ""));
  return pass == stop_at ? 0 : 1;
}

class FieldPassesTest : public FieldFixture {
 protected:
  void SetUp() override
  {
    FieldFixture::SetUp();
    journal = &log_;
    stop_at = -1;
    g_d3d_app->present.AutoDepthStencilFormat = D3DFMT_D24S8;
  }
  // shadow_map is a plain pointer to the record that the field state owns, so both go together,
  // and before the base fixture is torn down.
  void TearDown() override
  {
    field_state().shadow.reset();
    shadow_map = nullptr;
    journal = nullptr;
    FieldFixture::TearDown();
  }
  // Call it after the map is loaded: constructing the first map clears field_pass_hook, and the
  // draw callback needs a model to sit on.
  void record_draws(CFieldMap* map)
  {
    map->model->draw_callback = &note_draw;
    field_pass_hook = {&note_hook, nullptr};
  }
  int run(uint32_t pass_mask)
  {
    log_.clear();
    field_state().pass_mask = pass_mask;
    dev()->BeginScene();
    const int result = render_field_passes(maps_.front());
    dev()->EndScene();
    return result;
  }
  int count(const std::string& entry) const { return int(std::count(log_.begin(), log_.end(), entry)); }

  std::vector<std::string> log_;
};

TEST_F(FieldPassesTest, EveryStageInItsOrderWithItsStates)
{
  const std::string text =
      "@material Window\n @poket\n@material Marker\n @clip\n@material TwoSided\n @blend mask\n"
      "@material CutOut\n @blend anti\n@material Glass\n @blend copya\n@material Tested\n @blend copym\n"
      "@material After\n @blend step\n@material Haze\n @blend alpha0\n@material Glow\n @blend add0\n"
      "@material Dark\n @blend multi\n@material Soot\n @blend sub\n@material Mist\n @blend alpha\n"
      "@material Smoke\n @blend alpha2\n@material Spark\n @blend add\n@material Last\n @blend alpha3\n"
      "@material Veil\n @blend alpha\n @trans\n";
  // One subset per kind, all in the same spot, since only the order and the states count. Ground
  // has no block in the text and is the plain case.
  std::vector<field_square> squares;
  for (const char* name : {"Ground", "Window", "Marker", "TwoSided", "CutOut", "Glass", "Tested", "After", "Haze",
                           "Glow", "Dark", "Soot", "Mist", "Smoke", "Spark", "Last", "Veil"})
    squares.push_back({name, 0.5f, 0.5f, 0.5f, 0, 0, 0});
  record_draws(field("stages", squares, text));
  EXPECT_EQ(run(0), 1);
  // The order is not numeric. Passes 4 and 7 are drawn before the hook for 1, and passes 2 and 3
  // before the hook for 5. Pass 7 comes twice, first opaque with depth writes and later blended
  // without them. Pass 9 is split by mask: 1 in its usual place, 8 as the very last draw.
  const std::vector<std::string> expected = {
      "hook 32",
      "1/4 0,1 no-z no-zwrite stencil",
      "1/2 sa,isa stencil",
      "1/9 opaque",
      "4/9 opaque test",
      "7/9 opaque test",
      "hook 1",
      "2/9 sa,isa",
      "3/9 sa,isa test",
      "5/9 sa,isa",
      "hook 5",
      "8/9 sa,isa no-zwrite",
      "hook 8",
      "12/9 sa,1 no-zwrite",
      "hook 12",
      "6/9 0,sc no-zwrite",
      "hook 6",
      "14/9 0,isc no-zwrite",
      "hook 14",
      "9/1 sa,isa no-zwrite",
      "hook 9",
      "7/9 sa,isa no-zwrite test",
      "10/9 sa,isa no-zwrite",
      "hook 10",
      "13/9 sa,1 no-zwrite",
      "hook 13",
      "11/9 sa,isa no-zwrite",
      "hook 11",
      "9/8 sa,isa no-zwrite",
  };
  EXPECT_EQ(log_, expected);
}

TEST_F(FieldPassesTest, HooksStopTheSequenceAndPassesWithoutLevelsDrawNothing)
{
  field_pass_hook = {};
  CFieldMap* map = field("plain", {{"Ground", 0.5f, 0.5f, 0.5f, 0, 0, 0}});
  EXPECT_EQ(run(0), 1) << "without a hook every stage runs";
  record_draws(map);
  // Pass 32 is the first hook of the sequence, so stopping there leaves a single entry and no draw
  // at all.
  stop_at = 32;
  EXPECT_EQ(run(0), 0);
  EXPECT_EQ(log_, std::vector<std::string>{"hook 32"});
  stop_at = -1;
  EXPECT_EQ(run(0), 1);
  EXPECT_EQ(count("hook 6"), 1) << "the hook still sees pass 6";
  // Searching backwards from position 0 tests whether the entry starts with "6/", so a 6 further
  // along does not count.
  for (const std::string& entry : log_) EXPECT_NE(entry.rfind("6/", 0), 0u) << entry;
}

TEST_F(FieldPassesTest, ShadowRoundsRunOnlyInTheMainView)
{
  // Loaded before the shadow is set up, because the first map's constructor would reset the field
  // state again.
  record_draws(field("plain", {{"Ground", 0.5f, 0.5f, 0.5f, 0, 0, 0}}));
  field_state().shadow = std::make_unique<ShadowMapRecord>();
  shadow_map = field_state().shadow.get();
  field_state().features |= feature_shadow;
  shadow_map->strength = 0.25f;
  const struct {
    uint32_t pass_mask;
    // Number of times the plain subset is drawn in one run: three rounds with pass mask 0, a
    // single one with either other mask.
    int opaque_draws;
  } cases[] = {{0, 3}, {0x20, 1}, {0x4000000, 1}};
  for (const auto& c : cases) {
    run(c.pass_mask);
    EXPECT_EQ(count(std::string("1/9 opaque")), c.opaque_draws) << std::hex << c.pass_mask;
    // The blank after the 1 lets an entry with a mask count, but keeps "hook 10" and "hook 12"
    // out.
    const auto hook_1 = [](const std::string& e) { return e == "hook 1" || e.rfind("hook 1 ", 0) == 0; };
    EXPECT_EQ(std::count_if(log_.begin(), log_.end(), hook_1), c.opaque_draws) << "the hook sees each round";
  }
  EXPECT_EQ(field_material.shadow_strength, 0.25f) << "the receivers darken by the field's own strength";
}

TEST_F(FieldPassesTest, SortedSubsetsGoLevelByLevelFarthestFirst)
{
  // The nearer square comes first in the file; the level-1 one is nearest.
  const std::string text =
      "@material Near\n @blend copya\n@material Far\n @blend copya\n @reflect_caster 0\n"
      "@material Top\n @blend copya\n @layer 1\n @reflect_caster 1\n";
  CFieldMap* map =
      field("sorted", {{"Near", 1, 0, 0, 0, 0, 10}, {"Far", 0, 1, 0, 0, 0, 30}, {"Top", 0, 0, 1, 0, 0, 5}}, text);
  std::vector<uint32_t> order;
  // Static because the callback is a lambda without captures and can reach only static or global
  // data.
  static std::vector<uint32_t>* seen;
  seen = &order;
  map->model->draw_callback = [](CModel*, int phase, int32_t, int32_t level, uint32_t mask, void*, void*) {
    // Level in the upper 16 bits, the two caster bits below, which makes the three squares
    // distinguishable.
    if (phase == 1) seen->push_back(uint32_t(level) << 16 | (mask & 0x600));
    return 0;
  };
  dev()->BeginScene();
  draw_field_pass_sorted(2, kAllDrawLevels, 9, map);
  dev()->EndScene();
  // Far at z = 30 (0x400) precedes Near at z = 10 (0x0), although Near stands first in the file.
  // Top at z = 5 has level 1 and caster bit 0x200, hence 0x10200, and follows after level 0 is
  // finished.
  EXPECT_EQ(order, (std::vector<uint32_t>{0x400, 0x0, 0x10200}));
}

}  // namespace
