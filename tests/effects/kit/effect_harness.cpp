/*
 * Drives effects on a clock the test controls and turns what happens into plain records and
 * pixels. The probe notes a billboard when it is emitted; settle() later fills in the properties
 * its maker sets afterwards and lists new table entries by serial. The harness settles after
 * spawning, stepping and drawing, so a test working through it reads a finished record. The effect
 * table, random generators and path tables are process-wide, so the constructor resets them and
 * two harnesses must not overlap.
 */
#include "effect_harness.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>
#include <typeinfo>
#include <unordered_set>

#include "backends/d3d_app.h"
#include "effects/billboard.h"
#include "effects/effect_spawner.h"
#include "effects/effect_random.h"
#include "effects/effect_table.h"
#include "effects/effect_view.h"
#include "effects/catalogue/game_catalogue.h"
#include "effects/vertex_mgr.h"
#include "effects/world_quad.h"
#include "foundation/random.h"
#include "foundation/resource_paths.h"
#include "foundation/utf_text.h"
#include "runtime/effect_system.h"
#include "support/offscreen_device.h"

using tobiro::effects::CBillboard;
using tobiro::effects::CEffect;
using tobiro::effects::CEffectView;
using tobiro::effects::clear_all_effects;
using tobiro::effects::CPrimitive;
using tobiro::effects::CVertexMgr;
using tobiro::effects::draw_effect_layer;
using tobiro::effects::effect_observation;
using tobiro::effects::effect_table;
using tobiro::effects::effect_view;
using tobiro::effects::kBillboardKinds;
using tobiro::effects::kEffectLayerCount;
using tobiro::effects::kEffectOwnedElsewhere;
using tobiro::effects::seed_effect_random;
using tobiro::effects::tween_none;
using tobiro::effects::TweenFn;
using tobiro::effects::update_all_effects;
using tobiro::effects::vertex_mgr_table;

namespace effect_kit {
namespace {

constexpr int kFrameWidth = 320, kFrameHeight = 180;
constexpr std::uint32_t kGroundColour = 0xFF303030u, kGridColour = 0xFF707070u;
const D3DXVECTOR3 kEye(0.0f, 12.0f, -16.0f), kLookAt(0.0f, 1.0f, 0.0f), kUp(0.0f, 1.0f, 0.0f);

// The class name as the tests write it: the runtime's own classes bare, the
// catalogue's with their namespace.
std::string demangled(const std::type_info& type)
{
  int status = 0;
  // __cxa_demangle returns a malloc'd buffer, hence std::free as the deleter. If it fails, the
  // mangled name is used instead.
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  std::string text = status == 0 && name ? std::string(name.get()) : std::string(type.name());
  constexpr std::string_view kRuntime = "tobiro::effects::";
  if (text.starts_with(kRuntime)) text.erase(0, kRuntime.size());
  return text;
}

// A property counts as animated when its callback is not tween_none. Names come out in the fixed
// order of the calls below, so a billboard that moves and fades gives "position opacity" whatever
// order its maker set the tracks in.
std::string tracks_of(const CBillboard& b)
{
  std::string out;
  auto add = [&](TweenFn callback, const char* name) {
    if (callback == tween_none) return;
    if (!out.empty()) out += ' ';
    out += name;
  };
  add(b.position.callback, "position");
  add(b.size.callback, "size");
  add(b.anchor.callback, "anchor");
  add(b.roll.callback, "roll");
  add(b.colour.callback, "colour");
  add(b.opacity.callback, "opacity");
  add(b.uv.callback, "uv");
  return out;
}

// Compares addresses without reading through b, because the billboard may already be gone when
// settle() asks. The range check comes first since kind indexes the table.
bool still_held(const CBillboard* b, int kind)
{
  if (kind < 0 || kind >= kBillboardKinds || vertex_mgr_table[kind] == nullptr) return false;
  const auto& entries = vertex_mgr_table[kind]->entries;
  return std::find(entries.begin(), entries.end(), b) != entries.end();
}

void put_camera()
{
  D3D_SetLookAt(&kEye, &kLookAt, &kUp);
  // A 45 degree field of view. screen_of() repeats these numbers and must change with them, or its
  // pixels no longer match the picture.
  D3D_SetPerspective(0.785398f, float(kFrameWidth) / float(kFrameHeight), 1.0f, 200.0f);
  const D3DVIEWPORT9 viewport{0, 0, kFrameWidth, kFrameHeight, 0.0f, 1.0f};
  D3D_SetViewport(&viewport);
}

void draw_ground_grid(IDirect3DDevice9Ex& device)
{
  struct line_vertex {
    float x, y, z;
    std::uint32_t colour;
  };
  std::vector<line_vertex> lines;
  for (int i = -10; i <= 10; ++i) {
    const float f = float(i) * 2.0f;
    lines.push_back({f, 0.0f, -20.0f, kGridColour});
    lines.push_back({f, 0.0f, 20.0f, kGridColour});
    lines.push_back({-20.0f, 0.0f, f, kGridColour});
    lines.push_back({20.0f, 0.0f, f, kGridColour});
  }
  D3DXMATRIX identity;
  D3DXMatrixIdentity(&identity);
  device.SetTransform(D3DTS_WORLD, &identity);
  device.SetRenderState(D3DRS_LIGHTING, FALSE);
  device.SetTexture(0, nullptr);
  device.SetFVF(D3DFVF_XYZ | D3DFVF_DIFFUSE);
  device.DrawPrimitiveUP(D3DPT_LINELIST, UINT(lines.size() / 2), lines.data(), sizeof(line_vertex));
}

}  // namespace

// watching_ is the last member, so the record is ready before the observer is installed, and the
// observer goes first on destruction.
effect_probe::effect_probe() : watching_(effect_observation(), *this) {}

effect_probe::~effect_probe() = default;

void effect_probe::billboard_emitted(const CBillboard& billboard, std::u16string_view texture)
{
  element_record element;
  element.kind = billboard.kind;
  element.texture = u16_to_utf8(texture);
  element.lifetime = billboard.lifetime;
  element.primitive = dynamic_cast<const CPrimitive*>(&billboard) != nullptr;
  // Must come before the push_back below: the current size is the index the new element will get.
  // An index is kept because a growing vector moves its elements.
  pending_.push_back({&billboard, record_.elements.size()});
  record_.elements.push_back(std::move(element));
}

void effect_probe::sound_played(std::u16string_view name, int volume_percent, double delay)
{
  record_.sounds.push_back({u16_to_utf8(name), volume_percent, delay});
}

void effect_probe::settle()
{
  for (const pending& p : pending_) {
    element_record& element = record_.elements[p.index];
    // A billboard dropped before settling keeps the defaults: no tracks, depth_test 1 and
    // start_time 0.
    if (!still_held(p.billboard, element.kind)) continue;
    element.tracks = tracks_of(*p.billboard);
    element.depth_test = p.billboard->depth_test;
    element.start_time = p.billboard->time;
  }
  pending_.clear();
  for (const CEffect* e : effect_table().entries) {
    if (e == nullptr || dynamic_cast<const CVertexMgr*>(e) != nullptr) continue;
    // Serials tell effects apart where a reused address could not. An effect that enters and
    // leaves between two settles is not recorded.
    if (std::find(seen_serials_.begin(), seen_serials_.end(), e->serial) != seen_serials_.end()) continue;
    seen_serials_.push_back(e->serial);
    record_.entries.push_back({demangled(typeid(*e)), e->layer, e->group, (e->flags & kEffectOwnedElsewhere) != 0});
  }
}

std::vector<std::string> effect_probe::sound_names() const
{
  std::vector<std::string> names;
  for (const sound_record& s : record_.sounds) names.push_back(s.name);
  return names;
}

std::vector<std::string> effect_probe::textures() const
{
  std::vector<std::string> names;
  for (const element_record& e : record_.elements) names.push_back(e.texture);
  return names;
}

effect_harness::effect_harness(std::uint32_t seed)
{
  init_path_tables(u"test\\effects");
  clear_all_effects();
  tobiro::core::effect_switches = {};
  // An xorshift state of all zeros would yield zeros for ever; the fixed last word rules that out
  // whatever the seed.
  xorshift128_global() = {seed | 1u, 0x6C078965u ^ seed, 0x9E3779B9u + seed, 0x1234567u};
  seed_effect_random(seed, ~seed, 0x2545F491u, seed * 2654435761u);
  if (g_d3d_app != nullptr && d3d_device() != nullptr) put_camera();
  effect_view.direction = D3DXVECTOR3(0.0f, -0.6f, 0.8f);
  probe_.settle();
}

effect_harness::~effect_harness()
{
  clear_all_effects();
  CEffectView::End();
}

tobiro::effects::effect_catalogue& effect_harness::catalogue()
{
  static tobiro::effects::game_catalogue game;
  return game;
}

CEffect* effect_harness::spawn(int id, tobiro::effects::EffectSpawnParam block)
{
  block.id = id;
  CEffect* effect = tobiro::effects::effect_spawn(block, catalogue());
  probe_.settle();
  return effect;
}

void effect_harness::step(double dt)
{
  update_all_effects(dt);
  probe_.settle();
}

// The condition is tested before a step, so an idle world returns 0 and the last step may pass the
// limit: dt 0.4 with limit 1.0 can return about 1.2. Billboards are counted too because they can
// outlive the effect that emitted them. dt must be above zero for the time to advance.
double effect_harness::run_until_idle(double dt, double limit)
{
  double elapsed = 0.0;
  while (elapsed < limit && (live_effects() > 0 || live_billboards() > 0)) {
    step(dt);
    elapsed += dt;
  }
  return elapsed;
}

std::vector<std::uint32_t> effect_harness::frame()
{
  IDirect3DDevice9Ex* device = d3d_device();
  if (device == nullptr) return {};
  // The viewport is set before the clear, because Clear without rectangles covers just the current
  // viewport.
  put_camera();
  device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, kGroundColour, 1.0f, 0);
  device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  device->SetRenderState(D3DRS_ZENABLE, TRUE);
  draw_ground_grid(*device);
  // The effects blend over the scene as the stage draws them: by their
  // alpha, the picture's times the vertices' (which carries their fades).
  device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
  device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
  device->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
  device->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
  for (int layer = 0; layer < kEffectLayerCount - 1; ++layer) draw_effect_layer(layer, 0xFFFFFFFFu);
  probe_.settle();
  const std::vector<std::uint32_t> screen = back_buffer_picture();
  std::vector<std::uint32_t> picture(std::size_t(kFrameWidth) * kFrameHeight);
  // The back buffer is 1280 pixels wide and the picture sits in its top left corner, so it is
  // copied row by row: row 2 is read from pixel 2560 and written at 640.
  for (int y = 0; y < kFrameHeight; ++y)
    std::memcpy(&picture[std::size_t(y) * kFrameWidth], &screen[std::size_t(y) * 1280], kFrameWidth * 4);
  return picture;
}

int effect_harness::live_effects() const
{
  int live = 0;
  for (const CEffect* e : effect_table().entries)
    if (e != nullptr && dynamic_cast<const CVertexMgr*>(e) == nullptr) ++live;
  return live;
}

int effect_harness::live_billboards() const
{
  int live = 0;
  // Freed slots stay in entries and are listed in free_slots, so 8 entries with 3 free slots count
  // as 5.
  for (const CVertexMgr* manager : vertex_mgr_table)
    if (manager != nullptr) live += int(manager->entries.size() - manager->free_slots.size());
  return live;
}

// Projects the point with the camera of put_camera(), then maps x from -1..1 to 0..320 and y,
// flipped, to 0..180. The look-at point projects to the centre and lands at about (160, 90). The
// point has to be in front of the camera.
effect_harness::pixel_at effect_harness::screen_of(float x, float y, float z) const
{
  D3DXMATRIX view, projection;
  const D3DXVECTOR3 eye = kEye, at = kLookAt, up = kUp;
  D3DXMatrixLookAtLH(&view, &eye, &at, &up);
  D3DXMatrixPerspectiveFovLH(&projection, 0.785398f, float(kFrameWidth) / float(kFrameHeight), 1.0f, 200.0f);
  D3DXVECTOR3 p(x, y, z), v, c;
  D3DXVec3TransformCoord(&v, &p, &view);
  D3DXVec3TransformCoord(&c, &v, &projection);
  return {int((c.x + 1.0f) * 0.5f * kFrameWidth), int((1.0f - c.y) * 0.5f * kFrameHeight)};
}

bool alive(const CEffect* effect)
{
  // The address is compared but not read, so an effect that has already ended can be asked about.
  const auto& entries = effect_table().entries;
  return std::find(entries.begin(), entries.end(), effect) != entries.end();
}

double life_of(effect_harness& harness, const CEffect* effect, double dt, double limit)
{
  // The first update of a new effect gets no time, so it is spent here and left out of the count.
  // The result is therefore a whole number of dt steps.
  harness.step(0.0);
  double t = 0.0;
  while (alive(effect) && t < limit) {
    harness.step(dt);
    t += dt;
  }
  return t;
}

}  // namespace effect_kit
