// Sword trails: what a trail records, how its segments fade and widen, when
// it leaves its container, and how it draws.
#include <gtest/gtest.h>

#include "puppet/anime_events.h"
#include "puppet/locus.h"
#include "puppet_fixture.h"

namespace {

using tobiro::puppet::locus_param_t;
using tobiro::puppet::locus_t;

// The defaults give a trail that keeps its width. A width time of 0 applies the final width from
// the first age on, so a test can check it without waiting.
std::shared_ptr<locus_param_t> params(uint32_t colour, double fade_time, float final_width = 1.0f)
{
  auto p = std::make_shared<locus_param_t>();
  p->color = colour;
  p->fade_type = 0;
  p->fade_time = fade_time;
  p->width_type = 0;
  p->width_time = 0.0;
  p->final_width = final_width;
  return p;
}

// A trail between two points the test moves; `a` and `b` stay valid while the trail lives.
struct held_trail {
  held_trail(std::shared_ptr<const locus_param_t> p, texture_ref texture = {}, uint32_t mode = 0, float repeat = 1)
  {
    auto end_a = std::make_unique<fixed_locater_t>(D3DXVECTOR3(-1, -1, 0));
    auto end_b = std::make_unique<fixed_locater_t>(D3DXVECTOR3(1, -1, 0));
    // Taken before the ends are moved into the trail, which owns them from then on.
    a = end_a.get();
    b = end_b.get();
    trail =
        std::make_shared<locus_t>(std::move(end_a), std::move(end_b), std::move(p), std::move(texture), mode, repeat);
  }
  // Both ends at height y, then a sample and an age of s.
  void step(float y, double s)
  {
    a->at_.y = b->at_.y = y;
    // Sampling comes first, so a new segment is aged by s within its own step. After three steps
    // of 0.1 the ages are therefore 0.3, 0.2 and 0.1.
    trail->sample(s);
    trail->age(s);
  }
  fixed_locater_t* a;
  fixed_locater_t* b;
  std::shared_ptr<locus_t> trail;
};

TEST(LocusTest, SegmentsFadeFromTheirOwnBirthAndTheTextureSpansTheTrail)
{
  held_trail held(params(0x80FF0000, 0.4), {}, 0, 2.0f);
  for (int i = 0; i < 3; ++i) held.step(float(i), 0.1);
  const locus_t& t = *held.trail;
  ASSERT_EQ(t.samples.size(), 3u);
  // Ages 0.3, 0.2 and 0.1 of a linear 0.4 s fade from alpha 128.
  EXPECT_EQ(t.colour_strip[0].diffuse, 0x20FF0000u);
  // Each sample owns two vertices, so index 2 belongs to the second and 5 to the last. At age 0.2
  // half of the fade is left: 128 x 0.5 = 64, or 0x40. At age 0.1 three quarters are left, which
  // is 96, or 0x60.
  EXPECT_EQ(t.colour_strip[2].diffuse, 0x40FF0000u);
  EXPECT_EQ(t.colour_strip[5].diffuse, 0x60FF0000u);
  // The white strip carries the same fading alpha and replaces only the colour.
  EXPECT_EQ(t.white_strip[5].diffuse, 0x60FFFFFFu);
  // Mode 0 with repeat 2: v runs from 0 at the first sample to 2 at the newest.
  EXPECT_FLOAT_EQ(t.colour_strip[0].v, 0.0f);
  EXPECT_FLOAT_EQ(t.colour_strip[3].v, 1.0f);
  EXPECT_FLOAT_EQ(t.colour_strip[5].v, 2.0f);
  // u runs across the ribbon, from 0 at the first end to 1 at the second.
  EXPECT_FLOAT_EQ(t.colour_strip[5].u, 1.0f);

  // Takes the first segment to age 0.4, its whole fade time, while the later two are still
  // visible. The samples stay, and drawing starts at the first visible one.
  held.trail->age(0.1);
  EXPECT_EQ(t.colour_strip[0].diffuse, 0u) << "faded out";
  EXPECT_EQ(t.first_visible, 1u) << "faded segments are skipped";
}

TEST(LocusTest, MissingEndsAndWidths)
{
  auto p = params(0xFFFFFFFF, 1.0);
  locus_t none(nullptr, nullptr, p, {}, 0, 1);
  none.sample(0.1);
  EXPECT_TRUE(none.samples.empty()) << "no end, nothing recorded";

  // The end that exists serves as both ends, so the segment is recorded but has no width.
  locus_t one(fixed_at(1, 2, 3), nullptr, p, {}, 0, 1);
  one.sample(0.1);
  ASSERT_EQ(one.samples.size(), 1u);
  EXPECT_FLOAT_EQ(one.samples[0].length, 0.0f) << "one end: a zero-length segment at it";

  // Widening starts from the first end and moves only the second: -1 + 2 x 2 = 3. With a final
  // width of 1 it stays at -1 + 2 = 1.
  held_trail wide(params(0xFFFFFFFF, 1.0, 2.0f));  // width time 0: the final width at once
  wide.step(0, 0.1);
  EXPECT_FLOAT_EQ(wide.trail->colour_strip[1].x, 3.0f) << "from -1, twice the length 2";
  held_trail same(params(0xFFFFFFFF, 1.0, 1.0f));
  same.step(0, 0.1);
  EXPECT_FLOAT_EQ(same.trail->colour_strip[1].x, 1.0f);

  // A fade time of zero cannot be divided by, so it has to count as fully faded at once.
  held_trail instant(params(0xFFFFFFFF, 0.0));
  instant.step(0, 0.1);
  EXPECT_EQ(instant.trail->colour_strip[0].diffuse, 0u) << "fade time 0: transparent at the first age";
}

TEST(LocusTest, ATrailThatStoppedSamplingLeavesOnceFaded)
{
  tobiro::puppet::loci_t loci;
  held_trail first(params(0xFFFFFFFF, 0.3)), second(params(0xFFFFFFFF, 0.3));
  loci.trails = {first.trail, second.trail};
  // The trail passed in is the one being sampled, while every trail in the list ages with each
  // call.
  tobiro::puppet::update_loci(&loci, first.trail, 0.1);
  tobiro::puppet::update_loci(&loci, second.trail, 0.1);  // a second start: the first only fades now
  EXPECT_EQ(loci.trails.size(), 2u);
  // The first trail got its only sample at the start and passes its 0.3 s fade during these calls.
  // The second is given a new segment each time, so it always has something visible.
  for (int i = 0; i < 3; ++i) tobiro::puppet::update_loci(&loci, second.trail, 0.1);
  ASSERT_EQ(loci.trails.size(), 1u) << "the faded first trail left though its lifetime is endless";
  EXPECT_EQ(loci.trails.front(), second.trail) << "the sampled one stays";
  // With no trail to sample, the second only ages. Its newest segment was already 0.1 s old, so
  // three more calls carry it past 0.3 s.
  tobiro::puppet::update_loci(&loci, nullptr, 0.1);
  for (int i = 0; i < 2; ++i) tobiro::puppet::update_loci(&loci, nullptr, 0.1);
  EXPECT_TRUE(loci.trails.empty()) << "its play ended and it faded";
}

class LocusDrawTest : public PuppetFixture {
 protected:
  // A 2 x 2 ribbon around the origin, seen from the front, drawn in one pass.
  uint32_t draw(held_trail& held, const tobiro::render::render_pass_t& pass)
  {
    look({0, 0, -5}, {0, 0, 0});
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    // The ends are given in world coordinates, so the world matrix has to be the identity for the
    // ribbon to lie around the origin.
    D3D_SetTransform(D3DTS_WORLD, &identity);
    // Black, so the pixel read back is just what the blending added.
    dev()->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
    // Two samples at heights -1 and 1 make one segment of ribbon. At 0.001 s each, a fade of 100 s
    // takes practically nothing off the alpha.
    held.step(-1, 0.001);
    held.step(1, 0.001);
    dev()->BeginScene();
    held.trail->render(pass);
    dev()->EndScene();
    return pixel(640, 360) & 0xFFFFFF;
  }
  static constexpr tobiro::render::render_pass_t pass4{nullptr, 4, 1, false, false};
};

// Compares each colour channel on its own with a tolerance of 3, which leaves room for rounding in
// the blending. Comparing the packed numbers would let a difference in one channel swamp the
// others.
bool near(uint32_t got, uint32_t want)
{
  for (int shift : {0, 8, 16})
    if (std::abs(int((got >> shift) & 0xFF) - int((want >> shift) & 0xFF)) > 3) return false;
  return true;
}

TEST_F(LocusDrawTest, PlainTrailsAddTheirColourOnceTexturedOnesTheWhiteStripTwice)
{
  // Alpha 0x40 lets a quarter of the full red through, which gives 0x40 on black.
  held_trail plain(params(0x40FF0000, 100.0));
  const uint32_t once = draw(plain, pass4);
  EXPECT_TRUE(near(once, 0x400000)) << std::hex << once;

  put_png("bmp/trail_white.png", 4, 4, std::vector<uint32_t>(16, 0xFFFFFFFF));
  texture_ref white = tobiro::puppet::load_trail_texture(u"trail_white");
  ASSERT_TRUE(white);
  // The trail's own colour is black, so whatever light appears comes from the white strip: 0x40
  // added twice is 0x80 in each channel.
  held_trail textured(params(0x40000000, 100.0), white);
  const uint32_t twice = draw(textured, pass4);
  EXPECT_TRUE(near(twice, 0x808080)) << std::hex << twice;

  held_trail other_pass(params(0x40FF0000, 100.0));
  // The target was cleared to black, so 0 means nothing was drawn at all.
  EXPECT_EQ(draw(other_pass, {nullptr, 3, 1, false, false}), 0u) << "only pass 4 draws";
  held_trail flagged(params(0x40FF0000, 100.0));
  EXPECT_EQ(draw(flagged, {nullptr, 4, 1, false, true}), 0u) << "nor a pass with the second flag";
}

TEST_F(LocusDrawTest, EveryStateTheDrawChangesIsRestored)
{
  put_png("bmp/trail_white.png", 4, 4, std::vector<uint32_t>(16, 0xFFFFFFFF));
  // Textured, so that the draw also binds a texture and touches the sampler and stage states
  // checked below.
  held_trail held(params(0x80FFFFFF, 100.0), tobiro::puppet::load_trail_texture(u"trail_white"), 1, 2.0f);
  // A state left behind shows only where the value set beforehand differs from the one the draw
  // uses, so these are values that would not suit a blended trail.
  const std::pair<D3DRENDERSTATETYPE, uint32_t> render_states[] = {
      {D3DRS_LIGHTING, TRUE},
      {D3DRS_ZENABLE, FALSE},
      {D3DRS_ZWRITEENABLE, TRUE},
      {D3DRS_ALPHATESTENABLE, FALSE},
      {D3DRS_ALPHAREF, 99},
      {D3DRS_CULLMODE, D3DCULL_CW},
      {D3DRS_ALPHABLENDENABLE, FALSE},
      {D3DRS_SRCBLEND, D3DBLEND_ZERO},
      {D3DRS_DESTBLEND, D3DBLEND_ZERO},
  };
  const std::pair<D3DSAMPLERSTATETYPE, uint32_t> sampler_states[] = {
      {D3DSAMP_ADDRESSU, D3DTADDRESS_MIRROR},
      {D3DSAMP_ADDRESSV, D3DTADDRESS_MIRROR},
      {D3DSAMP_MINFILTER, D3DTEXF_POINT},
      {D3DSAMP_MAGFILTER, D3DTEXF_POINT},
  };
  const std::pair<D3DTEXTURESTAGESTATETYPE, uint32_t> stage_states[] = {
      {D3DTSS_COLOROP, D3DTOP_SELECTARG2},
      {D3DTSS_ALPHAOP, D3DTOP_SELECTARG2},
  };
  for (const auto& [state, value] : render_states) dev()->SetRenderState(state, value);
  for (const auto& [state, value] : sampler_states) dev()->SetSamplerState(0, state, value);
  for (const auto& [state, value] : stage_states) dev()->SetTextureStageState(0, state, value);
  dev()->SetFVF(0x102);
  dev()->SetTexture(0, nullptr);
  // look() sets lighting and culling: set them again after it.
  look({0, 0, -5}, {0, 0, 0});
  dev()->SetRenderState(D3DRS_LIGHTING, TRUE);
  dev()->SetRenderState(D3DRS_CULLMODE, D3DCULL_CW);
  held.step(-1, 0.001);
  held.step(1, 0.001);
  dev()->BeginScene();
  held.trail->render(pass4);
  dev()->EndScene();
  for (const auto& [state, value] : render_states) {
    uint32_t now = 0;
    dev()->GetRenderState(state, &now);
    EXPECT_EQ(now, value) << "render state " << state;
  }
  for (const auto& [state, value] : sampler_states) {
    uint32_t now = 0;
    dev()->GetSamplerState(0, state, &now);
    EXPECT_EQ(now, value) << "sampler state " << state;
  }
  for (const auto& [state, value] : stage_states) {
    uint32_t now = 0;
    dev()->GetTextureStageState(0, state, &now);
    EXPECT_EQ(now, value) << "texture stage state " << state;
  }
  uint32_t fvf = 0;
  dev()->GetFVF(&fvf);
  EXPECT_EQ(fvf, 0x102u);
  // Starts as a pointer that is not null and is never followed, so the null found afterwards must
  // have been written by GetTexture.
  IDirect3DBaseTexture9* texture = reinterpret_cast<IDirect3DBaseTexture9*>(1);
  dev()->GetTexture(0, &texture);
  EXPECT_EQ(texture, nullptr);
}

TEST_F(LocusDrawTest, TextureNamesFromTheDocumentStayInsideTheDataFolder)
{
  put_png("bmp/trail_white.png", 4, 4, std::vector<uint32_t>(16, 0xFFFFFFFF));
  EXPECT_TRUE(tobiro::puppet::load_trail_texture(u"TRAIL_WHITE")) << "names are found in any case";
  // Three ways out of the folder: climbing up from the start, an absolute path, and a climb hidden
  // behind a folder name.
  for (const char16_t* outside : {u"..\\..\\trail_white", u"/tmp/trail_white", u"battle\\..\\..\\x"}) {
    // Fresh for each name, so the message belongs to this load. A missing file could also give no
    // texture, and the word "refused" shows that the name itself was turned down.
    log_lines log;
    EXPECT_FALSE(tobiro::puppet::load_trail_texture(outside));
    EXPECT_NE(log.take().find("refused"), std::string::npos);
  }
}

}  // namespace
