/*
 * Turns blend set-ups and scene states of the Direct3D 9 device into records that can be compared,
 * applied and put back. Access to render, sampler and texture-stage states goes through
 * state_entry, by way of three small helpers: read, write, and save then set. The blend records
 * read the device and look for a matching preset, while the 2D and 3D guards pair such a captured
 * record with lists of saved entries. Construction saves before it sets, and destruction undoes
 * the steps from last to first. The stage override also shares a global switch with drawing code,
 * so its apply and restore must come in pairs.
 */
#include "backends/render_state.h"

#include <cstring>

#include "backends/d3d_app.h"
#include "backends/graphics_defaults.h"
#include "shell/main_window.h"
#include "shell/settings.h"

namespace tobiro::graphic {

// Starts at 1. texture_stage_override_t sets it to 0 while its stages are in force, because a
// bound pixel shader makes Direct3D 9 ignore the texture-stage states.
int shader_drawing_switch = 1;

namespace {

// The id is only a label carried in the record; it is never sent to the device.
std::shared_ptr<raw_blend_t> blend(uint32_t s, uint32_t d, uint32_t op, int id)
{
  return std::make_shared<raw_blend_t>(raw_blend_t{s, d, op, id});
}

// Fills in what the presets have in common: a white texture factor, stage 1 writing to CURRENT,
// and stage 2 disabled. The initialiser is positional, so its order must follow the field order of
// raw_blend_ex_t.
raw_blend_ex_t blend_ex(bool sep, uint32_t op, uint32_t s, uint32_t d, uint32_t aop, uint32_t as, uint32_t ad,
                        uint32_t c_op, uint32_t c1, uint32_t c2, uint32_t a_op, uint32_t a1, int id)
{
  return raw_blend_ex_t{
      sep, op, s, d, aop, as, ad, 0xFFFFFFFFu, D3DTA_CURRENT, c_op, c1, c2, a_op, a1, D3DTOP_DISABLE, D3DTOP_DISABLE,
      id};
}

const std::vector<std::shared_ptr<raw_blend_ex_t>>& ex_presets()
{
  // Built once, at first use. raw_blend_ex_t::preset indexes this vector by id, so the push order
  // must agree with the id given as last argument. The pointers are shared with those who capture
  // or ask for a preset, so a change to one record would show everywhere.
  static const std::vector<std::shared_ptr<raw_blend_ex_t>> p = [] {
    std::vector<std::shared_ptr<raw_blend_ex_t>> v;
    const uint32_t A = D3DBLENDOP_ADD, R = D3DBLENDOP_REVSUBTRACT;
    const uint32_t ZERO = D3DBLEND_ZERO, ONE = D3DBLEND_ONE, SA = D3DBLEND_SRCALPHA, ISA = D3DBLEND_INVSRCALPHA;
    const uint32_t DIS = D3DTOP_DISABLE, TEX = D3DTA_TEXTURE, CUR = D3DTA_CURRENT;
    v.push_back(
        std::make_shared<raw_blend_ex_t>(blend_ex(false, A, SA, ISA, A, ONE, ZERO, DIS, TEX, CUR, DIS, TEX, 0)));
    v.push_back(
        std::make_shared<raw_blend_ex_t>(blend_ex(false, A, SA, ISA, A, ONE, ZERO, DIS, TEX, CUR, DIS, TEX, 1)));
    v.push_back(
        std::make_shared<raw_blend_ex_t>(blend_ex(false, A, SA, ONE, A, ONE, ZERO, DIS, TEX, CUR, DIS, TEX, 2)));
    // Reverse subtract takes the source from the target: with target 0.8, source 0.5 and source
    // alpha 0.4 the colour becomes 0.8 - 0.5 * 0.4 = 0.6.
    v.push_back(std::make_shared<raw_blend_ex_t>(
        blend_ex(true, R, SA, ONE, R, ZERO, D3DBLEND_DESTALPHA, DIS, TEX, CUR, DIS, TEX, 3)));
    v.push_back(std::make_shared<raw_blend_ex_t>(
        blend_ex(false, A, ZERO, D3DBLEND_INVDESTCOLOR, A, ONE, ZERO, DIS, TEX, CUR, DIS, TEX, 4)));
    // Multiplies the target by the source colour, faded towards white by alpha. Stage 1 computes
    // current * a + factor * (1 - a) with a white factor: source 0.2 at alpha 0.5 gives 0.1 + 0.5
    // = 0.6, so the target is scaled by 0.6. At alpha 0 the result is 1 and the target colour
    // stays as it was.
    v.push_back(std::make_shared<raw_blend_ex_t>(blend_ex(true, A, ZERO, D3DBLEND_SRCCOLOR, A, ISA, ONE,
                                                          D3DTOP_BLENDCURRENTALPHA, CUR, D3DTA_TFACTOR,
                                                          D3DTOP_SELECTARG1, CUR, 5)));
    return v;
  }();
  return p;
}

uint32_t read_state(state_entry::kind type, uint32_t unit, uint32_t state)
{
  // A failed read gives 0, which the caller cannot tell from a state that really holds 0.
  state_entry e{type, unit, state, 0, false};
  e.read();
  return e.read_ok ? e.saved : 0;
}

void write_state(state_entry::kind type, uint32_t unit, uint32_t state, uint32_t value)
{
  // The temporary entry only carries the address of the state. Nothing is saved and the result of
  // the write is dropped, so whoever needs the old value must have read it before.
  state_entry{type, unit, state, 0, false}.write(value);
}

// Saves a state and sets it when the read worked; `set` false saves only.
state_entry save_set(state_entry::kind type, uint32_t unit, uint32_t state, uint32_t value, bool set = true)
{
  state_entry e{type, unit, state, 0, false};
  // The read must come first, or the entry would save the new value. With `set` false the entry
  // still restores later, and so undoes whatever the code inside the scope did to that state.
  if (e.read() && set) e.write(value);
  return e;
}

bool same(const raw_blend_ex_t& a, const raw_blend_ex_t& b)
{
  // Compares every field but preset_id, which is a label and not device state. Arguments of a
  // disabled stage count too, so a device that differs from a preset only there does not match it.
  return uint8_t(a.separate_alpha) == uint8_t(b.separate_alpha) && a.blend_op == b.blend_op &&
         a.src_blend == b.src_blend && a.dest_blend == b.dest_blend && a.alpha_blend_op == b.alpha_blend_op &&
         a.alpha_src_blend == b.alpha_src_blend && a.alpha_dest_blend == b.alpha_dest_blend &&
         a.texture_factor == b.texture_factor && a.stage1_result == b.stage1_result &&
         a.stage1_color_op == b.stage1_color_op && a.stage1_color_arg1 == b.stage1_color_arg1 &&
         a.stage1_color_arg2 == b.stage1_color_arg2 && a.stage1_alpha_op == b.stage1_alpha_op &&
         a.stage1_alpha_arg1 == b.stage1_alpha_arg1 && a.stage2_color_op == b.stage2_color_op &&
         a.stage2_alpha_op == b.stage2_alpha_op;
}

using K = state_entry::kind;

void release_entries(std::vector<state_entry>& v)
{
  // Backwards, so that if a state was saved twice the older value is written last and wins. The
  // entries stay in the list, and a second call would write them again.
  for (auto it = v.rbegin(); it != v.rend(); ++it) it->restore();
}

}  // namespace

// These ids are a separate numbering from those of raw_blend_ex_t::preset: reverse subtract is 6
// here but 3 there, and 3 here is the inverted source colour. An id must not be carried from one
// family to the other.
const std::shared_ptr<raw_blend_t>& raw_blend_t::preset(int id)
{
  static const std::vector<std::shared_ptr<raw_blend_t>> p = {
      blend(D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, D3DBLENDOP_ADD, 0),
      blend(D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, D3DBLENDOP_ADD, 1),
      blend(D3DBLEND_SRCALPHA, D3DBLEND_ONE, D3DBLENDOP_ADD, 2),
      blend(D3DBLEND_ZERO, D3DBLEND_INVSRCCOLOR, D3DBLENDOP_ADD, 3),
      blend(D3DBLEND_ZERO, D3DBLEND_INVDESTCOLOR, D3DBLENDOP_ADD, 4),
      blend(D3DBLEND_ZERO, D3DBLEND_SRCCOLOR, D3DBLENDOP_ADD, 5),
      blend(D3DBLEND_SRCALPHA, D3DBLEND_ONE, D3DBLENDOP_REVSUBTRACT, 6),
  };
  // The bounds check of at() throws for an id outside the table. That includes the -1 of an
  // unmatched capture, which becomes a huge size_t.
  return p.at(size_t(id));
}

bool raw_blend_t::capture(std::shared_ptr<raw_blend_t>& holder)
{
  const uint32_t s = read_state(K::render, 0, D3DRS_SRCBLEND);
  const uint32_t d = read_state(K::render, 0, D3DRS_DESTBLEND);
  const uint32_t op = read_state(K::render, 0, D3DRS_BLENDOP);
  // Starts at 1 because preset 0 holds the same three values as preset 1; a match on them is
  // reported as 1. SRCALPHA, ONE and ADD, for instance, fail on i = 1 by the target factor and
  // match at i = 2.
  for (int i = 1; i <= 6; ++i) {
    const auto& p = preset(i);
    if (p->src_blend == s && p->dest_blend == d && p->blend_op == op) {
      holder = p;
      return true;
    }
  }
  holder = std::make_shared<raw_blend_t>(raw_blend_t{s, d, op, -1});
  return true;
}

// Sets the factors and the operation but not D3DRS_ALPHABLENDENABLE; they take effect only while
// blending is enabled elsewhere.
void raw_blend_t::apply() const
{
  write_state(K::render, 0, D3DRS_SRCBLEND, src_blend);
  write_state(K::render, 0, D3DRS_DESTBLEND, dest_blend);
  write_state(K::render, 0, D3DRS_BLENDOP, blend_op);
}

const std::shared_ptr<raw_blend_ex_t>& raw_blend_ex_t::preset(int id) { return ex_presets().at(size_t(id)); }

// Points the holder at another record instead of writing into the one it held, so a holder may
// start out on a shared or constant record. It returns true on both paths, and the holder is never
// null afterwards.
bool raw_blend_ex_t::capture(std::shared_ptr<raw_blend_ex_t>& holder)
{
  raw_blend_ex_t r{};
  r.separate_alpha = read_state(K::render, 0, D3DRS_SEPARATEALPHABLENDENABLE) != 0;
  r.blend_op = read_state(K::render, 0, D3DRS_BLENDOP);
  r.src_blend = read_state(K::render, 0, D3DRS_SRCBLEND);
  r.dest_blend = read_state(K::render, 0, D3DRS_DESTBLEND);
  r.alpha_blend_op = read_state(K::render, 0, D3DRS_BLENDOPALPHA);
  r.alpha_src_blend = read_state(K::render, 0, D3DRS_SRCBLENDALPHA);
  r.alpha_dest_blend = read_state(K::render, 0, D3DRS_DESTBLENDALPHA);
  r.texture_factor = read_state(K::render, 0, D3DRS_TEXTUREFACTOR);
  r.stage1_result = read_state(K::stage, 1, D3DTSS_RESULTARG);
  r.stage1_color_op = read_state(K::stage, 1, D3DTSS_COLOROP);
  r.stage1_color_arg1 = read_state(K::stage, 1, D3DTSS_COLORARG1);
  r.stage1_color_arg2 = read_state(K::stage, 1, D3DTSS_COLORARG2);
  r.stage1_alpha_op = read_state(K::stage, 1, D3DTSS_ALPHAOP);
  r.stage1_alpha_arg1 = read_state(K::stage, 1, D3DTSS_ALPHAARG1);
  r.stage2_color_op = read_state(K::stage, 2, D3DTSS_COLOROP);
  r.stage2_alpha_op = read_state(K::stage, 2, D3DTSS_ALPHAOP);
  for (int i = 1; i <= 5; ++i) {
    if (same(*preset(i), r)) {
      holder = preset(i);
      return true;
    }
  }
  // Set only after the search, when no preset matched; until then the field is the 0 of the empty
  // initialiser, which the comparison does not look at.
  r.preset_id = -1;
  holder = std::make_shared<raw_blend_ex_t>(r);
  return true;
}

// Writes all sixteen states, even the alpha factors while separate alpha is off and the arguments
// of a disabled stage. That way nothing of the former blend remains, and a later capture can
// recognise the preset.
void raw_blend_ex_t::apply() const
{
  write_state(K::render, 0, D3DRS_SEPARATEALPHABLENDENABLE, separate_alpha ? 1 : 0);
  write_state(K::render, 0, D3DRS_BLENDOP, blend_op);
  write_state(K::render, 0, D3DRS_SRCBLEND, src_blend);
  write_state(K::render, 0, D3DRS_DESTBLEND, dest_blend);
  write_state(K::render, 0, D3DRS_BLENDOPALPHA, alpha_blend_op);
  write_state(K::render, 0, D3DRS_SRCBLENDALPHA, alpha_src_blend);
  write_state(K::render, 0, D3DRS_DESTBLENDALPHA, alpha_dest_blend);
  write_state(K::render, 0, D3DRS_TEXTUREFACTOR, texture_factor);
  write_state(K::stage, 1, D3DTSS_RESULTARG, stage1_result);
  write_state(K::stage, 1, D3DTSS_COLOROP, stage1_color_op);
  write_state(K::stage, 1, D3DTSS_COLORARG1, stage1_color_arg1);
  write_state(K::stage, 1, D3DTSS_COLORARG2, stage1_color_arg2);
  write_state(K::stage, 1, D3DTSS_ALPHAOP, stage1_alpha_op);
  write_state(K::stage, 1, D3DTSS_ALPHAARG1, stage1_alpha_arg1);
  write_state(K::stage, 2, D3DTSS_COLOROP, stage2_color_op);
  write_state(K::stage, 2, D3DTSS_ALPHAOP, stage2_alpha_op);
}

std::shared_ptr<raw_blend_ex_t> default_blend_ex_shared()
{
  static const raw_blend_ex_t constant = *raw_blend_ex_t::preset(1);
  // The empty deleter keeps the shared pointer from freeing a static object. The const_cast only
  // fits the pointer type: the record is constant, so no one may write through the result.
  // Replacing the pointer, as capture does, is fine.
  return std::shared_ptr<raw_blend_ex_t>(const_cast<raw_blend_ex_t*>(&constant), [](raw_blend_ex_t*) {});
}

blend_guard_t::blend_guard_t() { raw_blend_ex_t::capture(saved_); }
blend_guard_t::~blend_guard_t()
{
  if (saved_) saved_->apply();
}

void texture_stage_override_t::apply()
{
  struct row {
    uint32_t stage, state, value;
  };
  // Stage 0 computes white minus texture and keeps the texture's alpha, stage 1 multiplies both by
  // the diffuse colour, and stage 2 ends the chain. A texel of 0.25 under diffuse 0.5 gives (1 -
  // 0.25) * 0.5 = 0.375. The row count must equal the size of entries_.
  static const row rows[14] = {
      {0, D3DTSS_CONSTANT, 0xFFFFFFFFu},    {0, D3DTSS_COLORARG1, D3DTA_CONSTANT},
      {0, D3DTSS_COLOROP, D3DTOP_SUBTRACT}, {0, D3DTSS_COLORARG2, D3DTA_TEXTURE},
      {0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE}, {0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1},
      {1, D3DTSS_COLORARG1, D3DTA_CURRENT}, {1, D3DTSS_COLOROP, D3DTOP_MODULATE},
      {1, D3DTSS_COLORARG2, D3DTA_DIFFUSE}, {1, D3DTSS_ALPHAARG1, D3DTA_CURRENT},
      {1, D3DTSS_ALPHAOP, D3DTOP_MODULATE}, {1, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE},
      {2, D3DTSS_COLOROP, D3DTOP_DISABLE},  {2, D3DTSS_ALPHAOP, D3DTOP_DISABLE},
  };
  // Overwrites the saved entries without looking at applied_, so a second apply needs a restore
  // before it; otherwise the override itself would be saved as the old state.
  for (size_t i = 0; i < 14; ++i) entries_[i] = save_set(K::stage, rows[i].stage, rows[i].state, rows[i].value);
  saved_switch_ = shader_drawing_switch;
  shader_drawing_switch = 0;
  applied_ = true;
}

void texture_stage_override_t::restore()
{
  // Makes a restore without an apply, or a repeated one, do nothing.
  if (!applied_) return;
  applied_ = false;
  shader_drawing_switch = saved_switch_;
  // The test comes before the decrement, so the unsigned index runs from 13 down to 0 without
  // wrapping.
  for (size_t i = 14; i-- > 0;) entries_[i].restore();
}

uint32_t sprite_filter()
{
  static const uint32_t filter = main_window::game_area.scale == 1.0 ? D3DTEXF_POINT : D3DTEXF_LINEAR;
  return filter;
}

void apply_filter_settings(int min_code, int mag_code, uint32_t last_stage)
{
  const auto filter_of = [](int code) {
    return code <= 0 ? D3DTEXF_POINT : (code == 1 ? D3DTEXF_LINEAR : D3DTEXF_ANISOTROPIC);
  };
  // Code 2 gives 2, code 3 gives 4, code 5 gives 16. The shift is capped at 16, so a large code
  // cannot shift past the width of the integer.
  const auto aniso_of = [](int code) { return code >= 2 ? (1u << std::min(code - 1, 16)) : 1u; };
  // A sampler has a single anisotropy limit for both filters, so the larger one is used: min code
  // 3 and mag code 1 give max(4, 1) = 4.
  const uint32_t aniso = std::max(aniso_of(min_code), aniso_of(mag_code));
  for (uint32_t s = 0; s <= last_stage; ++s) {
    write_state(K::sampler, s, D3DSAMP_MINFILTER, uint32_t(filter_of(min_code)));
    write_state(K::sampler, s, D3DSAMP_MAGFILTER, uint32_t(filter_of(mag_code)));
    write_state(K::sampler, s, D3DSAMP_MAXANISOTROPY, aniso);
  }
}

namespace {

struct sampler_row {
  uint32_t state;
  uint32_t value0, value1;
  bool set0, set1;
};

void save_samplers(std::vector<state_entry>& out, const sampler_row* rows, size_t n)
{
  // Each row yields two entries, sampler 0 and then sampler 1, each with its own value and its own
  // choice between setting and only saving.
  for (size_t i = 0; i < n; ++i) {
    out.push_back(save_set(K::sampler, 0, rows[i].state, rows[i].value0, rows[i].set0));
    out.push_back(save_set(K::sampler, 1, rows[i].state, rows[i].value1, rows[i].set1));
  }
}

}  // namespace

state_guard_2d_t::state_guard_2d_t()
{
  if (IDirect3DDevice9Ex* dev = d3d_device()) {
    fvf_ok_ = SUCCEEDED(dev->GetFVF(&fvf_));
    // Vertices are taken as already transformed to screen space, with a diffuse colour and no
    // texture coordinates, until the drawing code picks another format.
    if (fvf_ok_) dev->SetFVF(D3DFVF_XYZRHW | D3DFVF_DIFFUSE);
  }
  texture_.emplace(true);
  stream_.emplace(true);
  indices_.emplace(true);
  // Depth testing is off, and in Direct3D 9 that also stops depth writes, whatever
  // D3DRS_ZWRITEENABLE says. The alpha test with GREATER and reference 0 drops fully transparent
  // pixels.
  const std::pair<uint32_t, uint32_t> rows[] = {
      {D3DRS_CULLMODE, D3DCULL_CCW},
      {D3DRS_LIGHTING, FALSE},
      {D3DRS_SPECULARENABLE, FALSE},
      {D3DRS_FOGENABLE, FALSE},
      {D3DRS_ZENABLE, FALSE},
      {D3DRS_ZWRITEENABLE, TRUE},
      {D3DRS_ZFUNC, D3DCMP_LESSEQUAL},
      {D3DRS_DEPTHBIAS, 0},
      {D3DRS_SLOPESCALEDEPTHBIAS, 0},
      {D3DRS_ALPHATESTENABLE, TRUE},
      {D3DRS_ALPHAFUNC, D3DCMP_GREATER},
      {D3DRS_ALPHAREF, 0},
      {D3DRS_ALPHABLENDENABLE, TRUE},
  };
  for (const auto& [state, value] : rows) render_.push_back(save_set(K::render, 0, state, value));
  const uint32_t f = sprite_filter();
  const sampler_row samplers[] = {
      {D3DSAMP_MINFILTER, f, D3DTEXF_POINT, true, true},
      {D3DSAMP_MAGFILTER, f, D3DTEXF_POINT, true, true},
      {D3DSAMP_MIPFILTER, D3DTEXF_NONE, D3DTEXF_NONE, true, true},
      {D3DSAMP_MIPMAPLODBIAS, 0, 0, true, true},
      {D3DSAMP_MAXMIPLEVEL, 0, 0, true, true},
      {D3DSAMP_MAXANISOTROPY, 1, 1, true, true},
      {D3DSAMP_ADDRESSU, D3DTADDRESS_CLAMP, D3DTADDRESS_WRAP, true, true},
      {D3DSAMP_ADDRESSV, D3DTADDRESS_CLAMP, D3DTADDRESS_WRAP, true, true},
      {D3DSAMP_ADDRESSW, D3DTADDRESS_WRAP, D3DTADDRESS_WRAP, true, true},
      {D3DSAMP_BORDERCOLOR, 0, 0, true, true},
  };
  save_samplers(sampler_, samplers, std::size(samplers));
  blend_ = default_blend_ex_shared();
  // Must run before preset 1 is applied, or the guard would capture its own blend and the caller's
  // would be lost.
  captured_ = raw_blend_ex_t::capture(blend_);
  raw_blend_ex_t::preset(1)->apply();
}

state_guard_2d_t::~state_guard_2d_t()
{
  if (captured_ && blend_) blend_->apply();
  blend_.reset();
  release_entries(sampler_);
  release_entries(render_);
  // Reset by hand because members are destroyed only after the destructor body, which would put
  // them behind the vertex format. The format was changed first and so goes back last.
  indices_.reset();
  stream_.reset();
  texture_.reset();
  IDirect3DDevice9Ex* dev = d3d_device();
  if (dev && fvf_ok_) dev->SetFVF(fvf_);
}

state_guard_3d_t::state_guard_3d_t()
{
  texture_.emplace(true);
  stream_.emplace(true);
  indices_.emplace(true);
  struct row {
    uint32_t state, value;
    bool set;
  };
  // Rows with false are saved but left as they are: ambient light, specular and fog keep the
  // caller's values, and changes made to them inside the scope are undone at its end.
  const row rows[] = {
      {D3DRS_CULLMODE, D3DCULL_CCW, true},
      {D3DRS_LIGHTING, TRUE, true},
      {D3DRS_AMBIENT, 0, false},
      {D3DRS_SPECULARENABLE, 0, false},
      {D3DRS_ZENABLE, TRUE, true},
      {D3DRS_ZWRITEENABLE, TRUE, true},
      {D3DRS_ZFUNC, D3DCMP_LESSEQUAL, true},
      {D3DRS_DEPTHBIAS, 0, true},
      {D3DRS_SLOPESCALEDEPTHBIAS, 0, true},
      {D3DRS_ALPHATESTENABLE, TRUE, true},
      {D3DRS_ALPHAFUNC, D3DCMP_GREATER, true},
      {D3DRS_ALPHAREF, 0, true},
      {D3DRS_ALPHABLENDENABLE, TRUE, true},
      {D3DRS_FOGENABLE, 0, false},
      {D3DRS_FOGVERTEXMODE, 0, false},
      {D3DRS_FOGTABLEMODE, 0, false},
      {D3DRS_FOGCOLOR, 0, false},
      {D3DRS_RANGEFOGENABLE, 0, false},
      {D3DRS_FOGSTART, 0, false},
      {D3DRS_FOGEND, 0, false},
  };
  for (const row& r : rows) render_.push_back(save_set(K::render, 0, r.state, r.value, r.set));
  // The min, mag and anisotropy rows of sampler 0 are only saved here, since apply_filter_settings
  // sets them at the end of the constructor. That call has to stay after the saving.
  const sampler_row samplers[] = {
      {D3DSAMP_MINFILTER, 0, D3DTEXF_POINT, false, true},
      {D3DSAMP_MAGFILTER, 0, D3DTEXF_POINT, false, true},
      {D3DSAMP_MIPFILTER, D3DTEXF_NONE, D3DTEXF_NONE, true, true},
      {D3DSAMP_MIPMAPLODBIAS, 0, 0, true, true},
      {D3DSAMP_MAXMIPLEVEL, 0, 0, true, true},
      {D3DSAMP_MAXANISOTROPY, 0, 1, false, true},
  };
  save_samplers(sampler_, samplers, std::size(samplers));
  blend_ = default_blend_ex_shared();
  // Unlike the 2D guard, no preset is applied afterwards: the scene starts with the blend it
  // found.
  captured_ = raw_blend_ex_t::capture(blend_);
  static D3DLIGHT9 zero_light{};
  static const std::shared_ptr<D3DLIGHT9> shared_zero(&zero_light, [](D3DLIGHT9*) {});
  light_ = shared_zero;
  // GetLight writes through light_, which at this point still refers to the static record shared
  // by all guards of this type; this call therefore has to precede the read.
  light_make_unique(light_);
  if (IDirect3DDevice9Ex* dev = d3d_device()) {
    light_ok_ = SUCCEEDED(dev->GetLight(0, light_.get()));
    light_on_ok_ = SUCCEEDED(dev->GetLightEnable(0, &light_on_));
  }
  apply_filter_settings(settings::TextureFilterMin, settings::TextureFilterMag, 0);
}

state_guard_3d_t::~state_guard_3d_t()
{
  if (IDirect3DDevice9Ex* dev = d3d_device()) {
    // The enable flag and the light's properties were read separately, so each goes back on its
    // own result: a device may report one and not the other.
    if (light_on_ok_) dev->LightEnable(0, light_on_);
    if (light_ok_) dev->SetLight(0, light_.get());
  }
  if (captured_ && blend_) blend_->apply();
  release_entries(sampler_);
  release_entries(render_);
  indices_.reset();
  stream_.reset();
  texture_.reset();
}

}  // namespace tobiro::graphic
