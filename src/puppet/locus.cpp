/*
 * Records the segment between two attach points at each sub-step and draws the segments as one
 * ribbon. Sample i owns vertices 2i and 2i+1 in both the coloured and the white strip, so the
 * three vectors must grow together. update_loci() lets the current trail sample, then ages the
 * trails, which rewrites texture coordinates, width and alpha in place; render() only reads the
 * result, from first_visible on. locus_begin() resolves the ends, picks the texture and stores the
 * new trail.
 */
#include "puppet/locus.h"

#include <algorithm>
#include <cmath>

#include "backends/d3d_app.h"
#include "backends/d3d_object.h"
#include "backends/field_model.h"
#include "backends/render_state.h"
#include "backends/state_scope.h"
#include "puppet/accessory.h"
#include "puppet/anime_defs.h"
#include "puppet/anime_events.h"
#include "puppet/locater.h"
#include "puppet/resource_load.h"
#include "runtime/three_d.h"

namespace tobiro::puppet {

namespace {

constexpr int32_t kTrailPass = 4;
constexpr uint32_t kFvfTextured = 0x142;  // position | diffuse | one texture coordinate set
constexpr uint32_t kFvfPlain = 0x42;      // position | diffuse

uint32_t with_alpha(uint32_t colour, uint32_t alpha) { return (colour & 0xFFFFFFu) | (alpha << 24); }

}  // namespace

// The parameters must not be null, since the lifetime is read from them here. The mode is cut to 0
// to 3, the cases age() and render() tell apart: 5 becomes 1.
locus_t::locus_t(std::unique_ptr<locater_t> a, std::unique_ptr<locater_t> b, std::shared_ptr<const locus_param_t> p,
                 texture_ref texture_, uint32_t mode_, float repeat_)
    : end_a(std::move(a)),
      end_b(std::move(b)),
      param(std::move(p)),
      texture(std::move(texture_)),
      mode(mode_ & 3),
      repeat(repeat_),
      lifetime(param->lifetime)
{
  priority = 1.0f;
  samples.reserve(50);
  colour_strip.reserve(100);
  white_strip.reserve(100);
}

locus_t::~locus_t() = default;

void locus_t::sample(double s)
{
  // Past the lifetime nothing is recorded. A step of zero length adds a segment only while there
  // is none, so a paused trail does not pile up segments.
  if (!(time < lifetime) || !(s > 0 || samples.empty())) return;
  if (!end_a && !end_b) return;
  // With one end missing both points come from the other, giving a segment of length zero. The
  // first answer is copied before the second call, which may overwrite it.
  const D3DXVECTOR3 a = *(end_a ? end_a : end_b)->position();
  const D3DXVECTOR3 b = *(end_b ? end_b : end_a)->position();
  D3DXVECTOR3 d(b.x - a.x, b.y - a.y, b.z - a.z), direction;
  const float length = D3DXVec3Length(&d);
  D3DXVec3Normalize(&direction, &d);
  samples.push_back({direction, length, 0.0, 0.0, time});
  colour_strip.push_back({{a.x, a.y, a.z, param->color}, 0.0f, 0.0f});
  colour_strip.push_back({{b.x, b.y, b.z, param->color}, 1.0f, 0.0f});
  white_strip.push_back({{a.x, a.y, a.z, 0xFFFFFFFFu}, 0.0f, 0.0f});
  white_strip.push_back({{b.x, b.y, b.z, 0xFFFFFFFFu}, 1.0f, 0.0f});
}

bool locus_t::age(double s)
{
  if (!(s > 0)) return true;
  time += s;
  if (samples.empty()) return time < lifetime;
  const double newest = samples.back().stamp;
  const uint32_t alpha = param->color >> 24;
  bool fading = false;
  // Segments before first_visible have faded out and are skipped. Each visited segment gains the
  // same progress per step, so older ones finish first and the visible ones form one run at the
  // end.
  for (size_t i = first_visible; i < samples.size(); ++i) {
    sample_t& sample = samples[i];
    vertex_t* strips[2] = {&colour_strip[2 * i], &white_strip[2 * i]};
    // Position along the trail: stamps 0, 0.5 and 1 with repeat 2 give 0, 1 and 2. It is worked
    // out anew each step because the newest stamp moves; a newest stamp of 0 must not become a
    // divisor.
    const float e = float(newest > 0 ? sample.stamp / newest * double(repeat) : 0.0);
    float ua, va, ub, vb;
    // Modes 0 and 2 run v along the trail and u across it; modes 1 and 3 swap the two. Modes 2 and
    // 3 are 0 and 1 with both coordinates reversed.
    switch (mode) {
      case 0:
        ua = 0, va = e, ub = 1, vb = e;
        break;
      case 1:
        ua = e, va = 0, ub = e, vb = 1;
        break;
      case 2:
        ua = 1, va = 1 - e, ub = 0, vb = 1 - e;
        break;
      default:
        ua = 1 - e, va = 1, ub = 1 - e, vb = 0;
        break;
    }
    for (vertex_t* v : strips) v[0].u = ua, v[0].v = va, v[1].u = ub, v[1].v = vb;

    if (sample.width_progress < 1) {
      sample.width_progress =
          param->width_time <= 0 ? 1.0 : std::min(1.0, sample.width_progress + s / param->width_time);
      // The factor goes from 1 to final_width: for length 2, final_width 1.5 and an eased value of
      // 0.5 it is 1.25 and the reach 2.5. The first vertex stays, the second moves along the
      // direction.
      const double w = param->final_width == 1.0f
                           ? 1.0
                           : ease_by_type(param->width_type, sample.width_progress) * (param->final_width - 1.0) + 1.0;
      const float reach = float(double(sample.length) * w);
      for (vertex_t* v : strips) {
        v[1].x = v[0].x + sample.direction.x * reach;
        v[1].y = v[0].y + sample.direction.y * reach;
        v[1].z = v[0].z + sample.direction.z * reach;
      }
    }
    if (sample.fade_progress < 1) {
      sample.fade_progress = param->fade_time <= 0 ? 1.0 : sample.fade_progress + s / param->fade_time;
      if (sample.fade_progress < 1) {
        if (!fading) first_visible = uint32_t(i);
        fading = true;
        // Rounds to nearest: alpha 200 at an eased 0.25 gives 150.5, cut to 150. The clamp keeps
        // an overshooting ease within a byte.
        const double faded = std::trunc((1 - ease_by_type(param->fade_type, sample.fade_progress)) * alpha + 0.5);
        const uint32_t a = uint32_t(std::clamp(faded, 0.0, 255.0));
        strips[0][0].diffuse = strips[0][1].diffuse = with_alpha(param->color, a);
        strips[1][0].diffuse = strips[1][1].diffuse = with_alpha(0xFFFFFFu, a);
      } else {
        for (vertex_t* v : strips) v[0].diffuse = v[1].diffuse = 0;
      }
    }
  }
  // Every segment faded: nothing is drawn from here on.
  if (!fading) first_visible = uint32_t(samples.size());
  visible = fading;
  return fading || time < lifetime;
}

void locus_t::render(const render::render_pass_t& pass)
{
  if (pass.pass != kTrailPass || pass.extra || colour_strip.size() <= 2 * size_t(first_visible)) return;
  IDirect3DDevice9Ex* device = d3d_device();
  if (!device) return;
  const size_t first = 2 * size_t(first_visible);
  const uint32_t count = uint32_t(colour_strip.size() - first);
  // One segment is two vertices and spans no triangle; two segments give two triangles.
  if (count < 3) return;
  state_scope_t states;
  states.render(D3DRS_LIGHTING, FALSE);
  states.render(D3DRS_ZENABLE, TRUE);
  states.render(D3DRS_ZWRITEENABLE, FALSE);
  states.render(D3DRS_ALPHATESTENABLE, TRUE);
  states.render(D3DRS_ALPHAREF, 16);
  states.render(D3DRS_CULLMODE, D3DCULL_NONE);
  states.render(D3DRS_ALPHABLENDENABLE, TRUE);
  // Only the axis that runs along the trail leaves the range 0 to 1, and only when repeat exceeds
  // 1. Clamping there would smear the edge texel over the further repeats.
  const bool wrap_u = repeat > 1 && (mode == 1 || mode == 3);
  const bool wrap_v = repeat > 1 && (mode == 0 || mode == 2);
  states.sampler(0, D3DSAMP_ADDRESSU, wrap_u ? D3DTADDRESS_WRAP : D3DTADDRESS_CLAMP);
  states.sampler(0, D3DSAMP_ADDRESSV, wrap_v ? D3DTADDRESS_WRAP : D3DTADDRESS_CLAMP);
  states.sampler(0, D3DSAMP_MINFILTER, D3DTEXF_LINEAR);
  states.sampler(0, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
  graphic::blend_guard_t blend;
  texture_guard_t stage0(false);
  fvf_guard_t fvf;
  const auto strip = [&](const std::vector<vertex_t>& vertices) {
    device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, count - 2, &vertices[first], sizeof(vertex_t));
  };
  if (texture) {
    // The fade lives in the vertex alpha: the texture is modulated by it.
    states.stage(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    states.stage(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    states.stage(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    states.stage(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    states.stage(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    states.stage(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
    device->SetTexture(0, texture.get()->texture);
    device->SetFVF(kFvfTextured);
    graphic::raw_blend_t::preset(1)->apply();
    // Each strip is drawn twice, so its blend applies twice; the white strip goes on top of the
    // coloured one.
    strip(colour_strip);
    strip(colour_strip);
    graphic::raw_blend_t::preset(2)->apply();
    strip(white_strip);
    strip(white_strip);
  } else {
    device->SetTexture(0, nullptr);
    // The vertices still carry texture coordinates; the stride in strip() steps over them.
    device->SetFVF(kFvfPlain);
    graphic::raw_blend_t::preset(2)->apply();
    strip(colour_strip);
  }
}

texture_ref load_trail_texture(const std::u16string& name)
{
  // The texture loader shares a texture of the same path while it is loaded.
  return load_puppet_texture(kBitmapPathKind, name);
}

std::shared_ptr<locus_t> locus_begin(std::unique_ptr<loci_t>& loci, core::has_3d_t* layer, int32_t slot,
                                     std::shared_ptr<const locus_param_t> param, const trail_def_t& trail,
                                     const std::vector<std::string>& points,
                                     const std::vector<std::shared_ptr<accessory_t>>* accessories,
                                     const find_locater_fn& find_locater)
{
  if (!layer || !param) return nullptr;
  // Slot -1 asks the puppet's own lookup, another slot the accessory there. A null end does not
  // stop the trail: sample() uses the other end for both, or records nothing when both are null.
  const auto end = [&](uint32_t index) -> std::unique_ptr<locater_t> {
    if (index >= points.size()) return nullptr;
    if (slot == -1) return find_locater(points[index]);
    if (!accessories || slot < 0 || size_t(slot) >= accessories->size()) return nullptr;
    const std::shared_ptr<accessory_t>& accessory = (*accessories)[size_t(slot)];
    if (!accessory || !accessory->model || !accessory->model->object) return nullptr;
    D3DObjectFrame* frame = accessory->model->object->FindFrame(points[index].c_str());
    if (!frame) return nullptr;
    return std::make_unique<model_locater_t>(std::weak_ptr<const void>(accessory), frame);
  };
  std::unique_ptr<locater_t> a = end(trail.end_a), b = end(trail.end_b);
  if (!loci) loci = std::make_unique<loci_t>();
  texture_ref texture;
  uint32_t mode = 0;
  float repeat = 1.0f;
  if (param->texture.empty()) {
    loci_t::default_texture_t& fallback = loci->default_texture;
    // Later trails share the texture once it has loaded. A failed load leaves loaded false, so the
    // next trail without its own texture tries again.
    if (!fallback.loaded && !trail.texture.empty()) {
      if ((fallback.texture = load_trail_texture(trail.texture))) {
        fallback.mode = trail.mode;
        fallback.repeat = 1.0f;
        fallback.loaded = true;
      }
    }
    if (fallback.loaded) texture = fallback.texture, mode = fallback.mode, repeat = fallback.repeat;
  } else {
    texture = load_trail_texture(param->texture);
  }
  if (param->has_mode) mode = param->mode;
  if (param->has_repeat) repeat = param->repeat;
  auto made = std::make_shared<locus_t>(std::move(a), std::move(b), param, std::move(texture), mode, repeat);
  if (layer->renders) layer->renders->add(made);
  loci->trails.push_back(made);
  return made;
}

void update_loci(loci_t* loci, const std::shared_ptr<locus_t>& current, double s)
{
  if (current) current->sample(s);
  if (!loci) return;
  auto& trails = loci->trails;
  // A trail that no longer samples leaves once its last segment has faded,
  // even when its lifetime has not run out.
  trails.erase(std::remove_if(trails.begin(), trails.end(),
                              [&](const std::shared_ptr<locus_t>& trail) {
                                // age() stands first so that it runs for every trail and visible
                                // is current when tested. The current trail may stay with nothing
                                // visible because it can still record segments.
                                return !trail->age(s) || (trail != current && !trail->visible);
                              }),
               trails.end());
}

}  // namespace tobiro::puppet
