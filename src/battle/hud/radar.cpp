/*
 * Draws the floor's radar and lays actor marks and spreading ripples over it as textured quads in
 * one draw call. Between frames advance only runs the clocks. Each draw has the map draw itself
 * first, refreshes the actor list when the stage's count has changed, and derives the origin and
 * cell size from the map; build_quads then fills the vertex and index lists that render sends to
 * the device. The set_mode method chooses the zoom that draw passes to the map.
 */
#include "battle/hud/radar.h"

#include <algorithm>
#include <cmath>

#include "backends/d3d_app.h"
#include "backends/graphics_defaults.h"
#include "backends/render_guards.h"
#include "backends/state_scope.h"
#include "backends/texture_stages.h"
#include "battle/stage/stage_actor.h"
#include "battle/stage/stage_interface.h"
#include "dungeon/grid.h"
#include "dungeon/rogue_map.h"
#include "dungeon/stratum.h"
#include "foundation/log.h"
#include "foundation/numeric_helpers.h"
#include "foundation/resource_paths.h"
#include "game_data/bt_config.h"
#include "shell/ambient_pace.h"
#include "shell/main_window.h"

namespace tobiro::Interface {
namespace {

// Each picture is a quarter of the texture, its corners listed upper left, upper right, lower
// left, lower right, the order in which quad writes its vertices.
constexpr radar_picture_t kRing{{{0.0f, 0.0f}, {0.5f, 0.0f}, {0.0f, 0.5f}, {0.5f, 0.5f}}};
constexpr radar_picture_t kUpperRight{{{0.5f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.5f}, {1.0f, 0.5f}}};
constexpr radar_picture_t kLowerLeft{{{0.0f, 0.5f}, {0.5f, 0.5f}, {0.0f, 1.0f}, {0.5f, 1.0f}}};
constexpr radar_picture_t kLowerRight{{{0.5f, 0.5f}, {1.0f, 0.5f}, {0.5f, 1.0f}, {1.0f, 1.0f}}};
constexpr std::int32_t kUnlimited = 0x7FFFFFFF;
// Must match the layout of radar_vertex_t: a transformed position with rhw, a colour and one pair
// of texture coordinates.
constexpr std::uint32_t kRadarFvf = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;

// The alpha must be at most 255, as higher bits are lost in the shift: 0xFF00FF00 with 128 gives
// 0x8000FF00.
std::uint32_t with_alpha(std::uint32_t colour, std::uint32_t alpha) { return (colour & 0x00FFFFFFu) | (alpha << 24); }

// The radar's kind of an actor; an expired one counts as kind 0.
std::int32_t kind_of(const std::weak_ptr<actor_t>& weak)
{
  const std::shared_ptr<actor_t> actor = weak.lock();
  return actor ? actor->marker.kind : 0;
}

// Drops expired hiders from the back; true while a live one remains.
bool hidden(std::vector<std::weak_ptr<const void>>& hiders)
{
  while (!hiders.empty() && hiders.back().expired()) hiders.pop_back();
  return std::any_of(hiders.begin(), hiders.end(), [](const auto& h) { return !h.expired(); });
}

}  // namespace

// Kinds without an entry keep the default style, and kinds outside the table share entry 0. The
// table is built once and stays in place, which matters because ripples keep pointers into it.
const radar_style_t& radar_style(std::int32_t kind)
{
  static const std::array<radar_style_t, kRadarKinds> styles = [] {
    std::array<radar_style_t, kRadarKinds> s{};
    s[1] = {0xFF00FF00u, 1.25f, 4, &kUpperRight, false};
    s[2] = {0xFFFFC000u, 0.75f, 0, &kLowerLeft, false};
    s[3] = {0xFF00FF00u, 0.75f, 0, &kLowerLeft, false};
    s[4] = {0xFF00FF00u, 0.75f, 0, &kLowerRight, false};
    s[8] = {0xFFFF0000u, 0.75f, kUnlimited, &kUpperRight, false};
    s[10] = {0xFFFF0000u, 2.0f, 0, &kUpperRight, false};
    s[11] = {0xFFFF0000u, 3.0f, 0, &kUpperRight, false};
    s[13] = {0xFFFFFFFFu, 1.25f, 4, &kUpperRight, true};
    return s;
  }();
  return styles[kind >= 0 && kind < kRadarKinds ? std::size_t(kind) : 0];
}

radar_t::radar_t(implement_t& owner)
    : draw::node_t(kPriority, 0.0f),
      stage(&owner),
      corner_zoom(data::bt_config_float_or(data::config_radar_corner_zoom, 5.0f)),
      fit_limit(data::bt_config_float_or(data::config_radar_fit_limit, 8.0f)),
      fit_share(data::bt_config_float_or(data::config_radar_fit_share, 0.75f)),
      texture(std::make_shared<graphic::file_texture_t>(
          tobiro::wstring_t(make_resource_path(resource_path_kinds, 17, u"battle\\radar"))))
{
  texture->acquire();
}

radar_t::~radar_t() = default;

void radar_t::set_mode(std::int32_t requested)
{
  if (requested < 0 || requested > kFull) {
    debug_log("radar: mode %d is not one of 0..3; kept mode %d", requested, mode);
    return;
  }
  const std::int32_t next = requested == 0 ? kCorner : requested;
  if (next == mode) return;
  const std::int32_t old = mode;
  mode = next;
  stratum::implement_t* floor = stage->floor;
  if (next == kCorner) {
    zoom = corner_zoom;
  } else if (next == kFull && floor) {
    const float w = float(floor->map().W), h = float(floor->map().H);
    // Takes the tightest of width, height and the limit, then rounds to a whole zoom. With the
    // default settings, a map of 200 by 100 gives 4.8, 5.4 and 8, so the zoom is 5.
    zoom = round_half_even(std::min({1280.0f / w * fit_share, 720.0f / h * fit_share, fit_limit}));
  }
  // While hidden, draw returns before the map draws its radar, so the map is asked to redraw it on
  // the way back.
  if (old == kHidden && floor) floor->map().redraw_radar();
}

void radar_t::reset_ripples(std::int32_t kind)
{
  // Counts are kept per kind, not per actor; clearing one lets a kind with a limit of 4 start four
  // more ripples.
  if (kind >= 0 && kind < kRadarKinds) ripple_counts[std::size_t(kind)] = 0;
}

void radar_t::forget_actors()
{
  actors.clear();
  // Makes the next draw collect the actors again.
  seen_stamp = -1;
}

void radar_t::advance(const inputter::state_t& state)
{
  if (held || !state.live) return;
  // The pulse, the ripples and the blinking marks keep the screen's idle pace.
  const double dt = state.dt * ambient_factor();
  pulse_clock += dt;
  for (radar_ripple_t& ripple : ripples) ripple.age += dt;
  blink_clock += dt;
}

void radar_t::draw(const draw::draw_state_t&)
{
  if (held || mode == kHidden || !stage->floor) return;
  ROGUE::CRogueMap& map = stage->floor->map();
  const bool fit = mode == kFull;
  map.draw_radar(zoom, fit ? 1 : 0);
  if (stage->actor_count != seen_stamp) {
    seen_stamp = stage->actor_count;
    actors.clear();
    actors.reserve(stage->actors.size());
    for (const auto& [unit, actor] : stage->actors) actors.push_back(actor);
    // Marks are drawn in list order, so on overlap a higher kind covers a lower one. Expired
    // actors sort as kind 0 and are skipped later.
    std::sort(actors.begin(), actors.end(),
              [](const std::weak_ptr<actor_t>& a, const std::weak_ptr<actor_t>& b) { return kind_of(a) < kind_of(b); });
  }
  const RECT& view = main_window::game_area.rect;
  // Halving the free space centres the radar, while taking all of it moves the radar to the lower
  // right corner: 1280 wide with 400 drawn gives an offset of 440 or 880.
  const float d = fit ? 2.0f : 1.0f;
  const float ox = float(view.left) + (float(view.right - view.left) - map.radar_drawn_width) / d;
  const float oy = float(view.top) + (float(view.bottom - view.top) - map.radar_drawn_height) / d;
  build_quads(float(map.radar_cell_size) * map.radar_scale, ox, oy, map.W, map.H);
  render();
}

void radar_t::build_quads(float c, float ox, float oy, std::int32_t width, std::int32_t height)
{
  const bool pulse = pulse_clock >= 1.0;
  // Set to 0 instead of reduced by 1, so a long time without drawing yields one pulse and not a
  // burst of them.
  if (pulse) pulse_clock = 0.0;
  vertices.clear();
  indices.clear();
  const auto centre = [&](float x, float z) {
    const float cx = world_to_grid_coord(x, width, false);
    const float cy = world_to_grid_coord(z, height, true);
    // The half moves from the cell's corner to its middle: coordinate 3 with 8-pixel cells and an
    // origin of 880 gives 908.
    return std::array<float, 2>{(cx + 0.5f) * c + ox, (cy + 0.5f) * c + oy};
  };
  const auto quad = [&](float left, float top, float right, float bottom, std::uint32_t colour,
                        const radar_picture_t& picture) {
    // Taken before the four vertices are added, as the indices count from it. They are 16 bits
    // wide, which limits one call to 65536 vertices.
    const auto n = std::uint16_t(vertices.size());
    const float xs[4] = {left, right, left, right};
    const float ys[4] = {top, top, bottom, bottom};
    for (std::size_t i = 0; i < 4; ++i)
      vertices.push_back({xs[i], ys[i], 0.0f, 1.0f, colour, picture[i][0], picture[i][1]});
    // The two triangles wind in opposite directions, so render has to turn culling off or half of
    // each quad would vanish.
    for (const std::uint16_t k : {0, 1, 3, 0, 2, 3}) indices.push_back(std::uint16_t(n + k));
  };

  for (const std::weak_ptr<actor_t>& weak : actors) {
    const std::shared_ptr<actor_t> actor = weak.lock();
    // A hidden actor gets no mark and starts no ripple, but ripples already running carry on
    // below.
    if (!actor || !actor->marker.shown || hidden(actor->marker.radar_holds)) continue;
    const actor_t::shown_point_t shown = actor->shown_point();
    const D3DXVECTOR3 p = *shown.point;
    const radar_style_t& s = radar_style(actor->marker.kind);
    if (s.picture) {
      const auto [px, py] = centre(p.x, p.z);
      std::uint32_t colour = s.colour;
      if (s.blink) {
        // The mark vanishes about every 1.05 s, when the cosine crosses zero; at 0.5 s an alpha of
        // 255 becomes 18.
        const double alpha = double(colour >> 24) * std::fabs(std::cos(3.0 * blink_clock));
        colour = with_alpha(colour, std::uint32_t(std::clamp(std::trunc(alpha), 0.0, 255.0)));
      }
      // Half the side is rounded, so marks have a whole, even width: size 1.25 with 8-pixel cells
      // gives 7.25, so 7 each way.
      const float half = round_half_even(s.size * 0.725f * c);
      quad(px - half, py - half, px + half, py + half, colour, *s.picture);
    }
    // Only kinds of the table ripple, so the kind indexes the counts.
    if (!pulse || s.ripple_limit == 0) continue;
    std::int32_t& count = ripple_counts[std::size_t(actor->marker.kind)];
    if (count < s.ripple_limit) {
      // Unlimited kinds are not counted, so their count cannot reach the limit or overflow.
      if (s.ripple_limit != kUnlimited) ++count;
      ripples.push_back({actor, 0.0, p.x, p.y, p.z, &s});
    }
  }

  const bool fit = mode == kFull;
  for (auto it = ripples.begin(); it != ripples.end();) {
    if (it->age >= 1.0) {
      it = ripples.erase(it);
      continue;
    }
    radar_ripple_t& ripple = *it++;
    // A ripple follows its actor while that exists and otherwise finishes at the last place
    // stored.
    if (const std::shared_ptr<actor_t> actor = ripple.actor.lock()) {
      const D3DXVECTOR3 p = *actor->shown_point().point;
      ripple.x = p.x;
      ripple.y = p.y;
      ripple.z = p.z;
    }
    const double age = ripple.age;
    // Falls slowly, then faster: 192 at the start, 152 at half a second and close to 32 at the
    // end.
    const auto alpha = std::uint32_t(std::clamp(std::trunc(192.0 - 160.0 * age * age), 0.0, 255.0));
    // Grows from 1.1 to 4.5 cells times the style's size; at 0.5 s with size 0.75 it is 2.1 cells
    // wide.
    const float size = float(age * double(3.4f) + double(1.1f)) * ripple.style->size;
    const float half = size * 0.5f * c;
    const auto [px, py] = centre(ripple.x, ripple.z);
    const auto far_edge = [fit](float v) { return fit ? std::ceil(v) : std::floor(v); };
    // Direct3D 9 puts pixel centres on whole coordinates, so the shift by half a pixel sets the
    // edges on pixel borders.
    quad(std::floor(px - half) - 0.5f, std::floor(py - half) - 0.5f, far_edge(px + half) - 0.5f,
         far_edge(py + half) - 0.5f, with_alpha(ripple.style->colour, alpha), kRing);
  }
}

void radar_t::render()
{
  IDirect3DDevice9Ex* device = d3d_device();
  if (!device || indices.empty()) return;
  // This guard and the ones below are named locals so that they last until the draw call has been
  // made.
  const fvf_guard_t format;
  device->SetFVF(kRadarFvf);
  const texture_guard_t bound(false);
  device->SetTexture(0, texture->device_texture());
  state_scope_t states;
  states.sampler(0, D3DSAMP_MINFILTER, D3DTEXF_LINEAR);
  states.sampler(0, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
  states.sampler(0, D3DSAMP_MIPFILTER, D3DTEXF_NONE);
  states.sampler(0, D3DSAMP_ADDRESSU, D3DTADDRESS_CLAMP);
  states.sampler(0, D3DSAMP_ADDRESSV, D3DTADDRESS_CLAMP);
  states.render(D3DRS_ALPHATESTENABLE, FALSE);
  states.render(D3DRS_ALPHABLENDENABLE, TRUE);
  states.render(D3DRS_CULLMODE, D3DCULL_NONE);
  // The ripples fade and the markers take their colours only when the
  // vertex colour multiplies the atlas in alpha as well as in colour.
  const modulate_stage_guard_t tinted(device, 0, D3DTA_DIFFUSE);
  // The lists are read straight from memory, so no buffers are kept. The call leaves stream 0 and
  // the index buffer unset on the device, so later drawing must bind its own.
  device->DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, 0, std::uint32_t(vertices.size()),
                                 std::uint32_t(indices.size() / 3), indices.data(), D3DFMT_INDEX16, vertices.data(),
                                 sizeof(radar_vertex_t));
}

}  // namespace tobiro::Interface
