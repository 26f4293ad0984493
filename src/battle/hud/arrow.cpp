/*
 * Builds a curved arrow once, in the constructor, and draws it from the stored vertices on each
 * render. The constructor samples an arc between two points, widens each sample across its
 * direction on screen and turns the edges back to world space, so the pixel widths hold for the
 * view at that moment. fill and shade share one index list and differ in colour, and outline
 * traces their rim. A device callback carries the D3DX line over a device reset.
 */
#include "battle/hud/arrow.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <numbers>
#include <utility>

#include "backends/d3d_app.h"
#include "backends/render_guards.h"
#include "backends/render_state.h"
#include "backends/render_view_state.h"
#include "backends/state_scope.h"
#include "battle/stage/stage_interface.h"
#include "battle/stage/stage_math.h"
#include "platform/d3dx9_line.h"
#include "runtime/three_d.h"
#include "shell/main_window.h"

namespace tobiro::Interface {
namespace {

constexpr int kSegments = 30;
constexpr float kHalfWidth = 10.0f;
constexpr float kHeadWidth = 3.0f;

// Halves the alpha and keeps the colour: 0xFFFF0000 becomes 0x7FFF0000.
std::uint32_t fill_colour(std::uint32_t c) { return (c & 0x00FFFFFFu) | ((c >> 1) & 0x7F000000u); }
// Halves each colour channel and makes the result opaque: 0xFFFF0000 becomes 0xFF7F0000.
std::uint32_t shade_colour(std::uint32_t c) { return ((c >> 1) & 0x007F7F7Fu) | 0xFF000000u; }

// The sample where the head begins: the head covers about the same world
// length on every arrow, less when the arrow comes down steeply.
int head_start(const arc_t& arc, float length)
{
  const float e = std::fabs(arc.at(length * 30.1f / 30.0f) - arc.at(length * 29.9f / 30.0f));
  const double theta = std::atan2(double(e), 0.2);
  // With no height change and length 10, k is trunc(8.33) = 8 and the head begins at sample 22; at
  // length 100 k is raised to 1, giving 29.
  const double k = std::max(1.0, std::trunc(2500.0 / (std::sqrt(theta) + 1.0) / double(length) / kSegments));
  // The result stays within 1 to 29, so the width formulas cannot divide by zero at either end.
  return std::max(1, kSegments - int(std::min(k, double(kSegments))));
}

}  // namespace

arrow_t::arrow_t(std::uint32_t colour, const D3DXVECTOR3& from, const D3DXVECTOR3& to, float height)
    : outline_colour(shade_colour(colour))
{
  priority = 1.0f;
  const D3DXVECTOR3 d = to - from;
  const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  // Equal or non-finite end points leave fill empty, which render() checks, and no callback is
  // registered.
  if (!(length > 0.0f) || !std::isfinite(length)) return;
  const bool along_z = std::fabs(d.z) > 3.0f * std::fabs(d.x);
  const bool forward = d.z > 0.0f;
  const arc_t arc = arc_through(0.0f, 0.0f, length / 2.0f, d.y / 2.0f + height, length, d.y);
  const auto at = [&](float t) { return D3DXVECTOR3(from.x + t * d.x, from.y + arc.at(t * length), from.z + t * d.z); };
  const int n = head_start(arc, length);
  const float scale = float(main_window::game_area.scale);
  const render::view_state_t& view = render::view_state;
  const std::uint32_t fill_c = fill_colour(colour);

  fill.reserve(2 * (kSegments + 2));
  for (int i = 0; i <= kSegments; ++i) {
    // The outer two samples serve only to find the direction on screen; the edges start from the
    // middle one.
    D3DXVECTOR3 world[3] = {at((float(i) - 0.1f) / kSegments), at(float(i) / kSegments),
                            at((float(i) + 0.1f) / kSegments)};
    D3DXVECTOR3 screen[3];
    for (int j = 0; j < 3; ++j)
      D3DXVec3Project(&screen[j], &world[j], &view.viewport, nullptr, nullptr, &view.view_projection);
    const float phi = std::atan2(screen[2].y - screen[0].y, screen[2].x - screen[0].x);
    const float across = phi - std::numbers::pi_v<float> / 2.0f;
    // The shaft grows from 0.05 to 1 at sample n, and the head then shrinks to 0.05 at the tip;
    // with n = 22, sample 26 gives 1.525.
    const float w =
        i <= n ? 0.05f + 0.95f * float(i) / float(n) : 0.05f + 2.95f * float(i - kSegments) / float(n - kSegments);
    const D3DXVECTOR3 unit(std::cos(across), std::sin(across), 0.0f);
    D3DXVECTOR3 edges[4];
    int count = 0;
    for (const float r : {scale * kHalfWidth * w, scale * kHalfWidth * kHeadWidth}) {
      edges[count++] = screen[1] + unit * r;
      edges[count++] = screen[1] - unit * r;
      // Sample n adds two pairs, the end of the shaft and the wide base of the head, so 31 samples
      // give 32 pairs.
      if (i != n) break;
    }
    D3DXVec3UnprojectArray(edges, sizeof(D3DXVECTOR3), edges, sizeof(D3DXVECTOR3), &view.viewport, nullptr, nullptr,
                           &view.view_projection, std::uint32_t(count));
    for (int p = 0; p < count; p += 2) {
      D3DXVECTOR3 a = edges[p], b = edges[p + 1];
      // For arrows mostly along z, this keeps each edge of the strip on its own side in x, so the
      // quads do not twist.
      if (along_z && (forward ? b.x < a.x : b.x > a.x)) std::swap(a, b);
      fill.push_back({a.x, a.y, a.z, fill_c});
      fill.push_back({b.x, b.y, b.z, fill_c});
    }
  }
  shade = fill;
  for (vertex_t& v : shade) v.diffuse = outline_colour;
  for (int j = 0; j <= kSegments; ++j) {
    // Pairs n and n + 1 lie on the same sample, so no quad joins them.
    if (j == n) continue;
    for (const int o : {0, 2, 1, 1, 2, 3}) indices.push_back(std::uint16_t(2 * j + o));
  }
  std::deque<D3DXVECTOR3> ring;
  for (std::size_t v = 0; v < shade.size(); ++v) {
    const D3DXVECTOR3 p(shade[v].x, shade[v].y, shade[v].z);
    // Even vertices go to the back and odd ones to the front, giving one loop around the rim: four
    // vertices come out as 3, 1, 0, 2.
    if (v % 2 == 0)
      ring.push_back(p);
    else
      ring.push_front(p);
  }
  outline.assign(ring.begin(), ring.end());
  outline.push_back(ring.front());

  if (IDirect3DDevice9Ex* device = d3d_device(); device && D3DXCreateLine(device, &line) >= 0 && line) {
    line->SetAntialias(TRUE);
    line->SetWidth(scale * 1.5f);
  }
  D3DApplication::AddDeviceCallback(&arrow_t::on_device_reset, this);
}

arrow_t::~arrow_t()
{
  D3DApplication::RemoveDeviceCallback(&arrow_t::on_device_reset, this);
  if (line) line->Release();
}

void arrow_t::on_device_reset(int phase, int, void* self)
{
  ID3DXLine* line = static_cast<arrow_t*>(self)->line;
  if (!line) return;
  if (phase == kBeforeReset)
    line->OnLostDevice();
  else
    line->OnResetDevice();
}

void arrow_t::render(const render::render_pass_t& pass)
{
  IDirect3DDevice9Ex* device = d3d_device();
  if (pass.pass != kPass || fill.empty() || !device) return;
  // The arrow is tested only against itself.
  device->Clear(0, nullptr, D3DCLEAR_ZBUFFER, 0, 1.0f, 0);
  {
    fvf_guard_t fvf;
    texture_guard_t texture(true);
    index_guard_t index(true);
    stream_guard_t stream(true);
    graphic::blend_guard_t blend;
    D3DMATRIX world{};
    const bool world_read = device->GetTransform(D3DTS_WORLD, &world) >= 0;
    device->SetFVF(D3DFVF_XYZ | D3DFVF_DIFFUSE);
    device->SetTransform(D3DTS_WORLD, graphic::identity_matrix().get());
    graphic::default_blend_ex_shared()->apply();
    state_scope_t states;
    states.render(D3DRS_ALPHABLENDENABLE, TRUE);
    states.render(D3DRS_ALPHATESTENABLE, FALSE);
    states.render(D3DRS_ZENABLE, TRUE);
    states.render(D3DRS_ZWRITEENABLE, TRUE);
    states.render(D3DRS_ZFUNC, D3DCMP_LESSEQUAL);
    states.render(D3DRS_FOGENABLE, FALSE);
    states.render(D3DRS_LIGHTING, FALSE);
    // The two draws cull opposite windings, so one face shows the dark opaque shade and the other
    // the half-transparent fill.
    states.render(D3DRS_CULLMODE, D3DCULL_CW);
    const auto draw = [&](const std::vector<vertex_t>& vertices) {
      device->DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, 0, std::uint32_t(vertices.size()),
                                     std::uint32_t(indices.size() / 3), indices.data(), D3DFMT_INDEX16, vertices.data(),
                                     sizeof(vertex_t));
    };
    draw(shade);
    states.render(D3DRS_CULLMODE, D3DCULL_CCW);
    draw(fill);
    if (line) {
      // The outline lies on the edges of the fill, so the depth test is off to draw it whole.
      states.render(D3DRS_ZENABLE, FALSE);
      line->Begin();
      line->DrawTransform(outline.data(), std::uint32_t(outline.size()), &render::view_state.view_projection,
                          outline_colour);
      line->End();
    }
    if (world_read) device->SetTransform(D3DTS_WORLD, &world);
  }
}

std::shared_ptr<arrow_t> make_arrow(implement_t& stage, const D3DXVECTOR3& from, const D3DXVECTOR3& to, float height)
{
  auto arrow = std::make_shared<arrow_t>(0xFFFF0000u, from, to, height);
  if (stage.layer && stage.layer->renders) stage.layer->renders->add(arrow);
  return arrow;
}

}  // namespace tobiro::Interface
