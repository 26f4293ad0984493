/*
 * Plays one effect id over and over in a window: each pass polls the keys, spawns when due,
 * updates by a fixed step and draws. Keys edit a single spawn request that the loop hands to the
 * spawner, at once after a key or after a pause once the effect has died out. The drawing of the
 * layers is separate from presenting, and needs the device and camera set up beforehand.
 */
#include "effect_window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

#include "backends/d3d_app.h"
#include "backends/d3d_object.h"
#include "backends/device_lifetime.h"
#include "effects/effect_spawner.h"
#include "effects/effect_table.h"
#include "effects/effect_view.h"
#include "effects/catalogue/game_catalogue.h"
#include "offscreen_frame.h"

using tobiro::effects::CEffectView;
using tobiro::effects::clear_all_effects;
using tobiro::effects::draw_effect_layer;
using tobiro::effects::kEffectLayerCount;
using tobiro::effects::live_effect_count;
using tobiro::effects::update_all_effects;

namespace {

using namespace tobiro::effects;

constexpr double kFrameStep = 1.0 / 60.0;
constexpr double kPause = 0.5;  // seconds between an effect's end and the next spawn
constexpr int kLastId = 731;

void print_keys()
{
  std::puts(
      "keys: Left/Right id -/+1 (Shift: 10), Up/Down scale, V/B variant -/+1,\n"
      "      E/R extra1 -/+1, D/F extra2 -/+1, Space spawn now, Escape quit");
}

void print_block(const EffectSpawnParam& block)
{
  std::printf("id %d  scale %.2f  variant %d  extra1 %d  extra2 %d\n", block.id, double(block.scale), block.variant,
              int(block.extra1), int(block.extra2));
  // Flushed so the line shows at once even when output is piped, since the loop may run for long.
  std::fflush(stdout);
}

// Applies a key to the request; true when it changed what is spawned.
bool apply_key(const SDL_Keysym& key, EffectSpawnParam& block)
{
  const int step = (key.mod & KMOD_SHIFT) != 0 ? 10 : 1;
  switch (key.sym) {
    case SDLK_LEFT:
      // Shift+Left at id 5 gives max(1, -5) = 1; at the limit the key still restarts the effect.
      block.id = std::max(1, block.id - step);
      return true;
    case SDLK_RIGHT:
      block.id = std::min(kLastId, block.id + step);
      return true;
    case SDLK_UP:
      block.scale *= 1.25f;
      return true;
    case SDLK_DOWN:
      block.scale /= 1.25f;
      return true;
    case SDLK_v:
      --block.variant;
      return true;
    case SDLK_b:
      ++block.variant;
      return true;
    case SDLK_e:
      --block.extra1;
      return true;
    case SDLK_r:
      ++block.extra1;
      return true;
    case SDLK_d:
      --block.extra2;
      return true;
    case SDLK_f:
      ++block.extra2;
      return true;
    case SDLK_SPACE:
      // The request stays as it is; true alone makes the loop clear and respawn.
      return true;
    default:
      return false;
  }
}

void draw_frame()
{
  render_effects();
  d3d_device()->Present(nullptr, nullptr, nullptr, nullptr);
}

}  // namespace

int run_effect_window(int first_id)
{
  offscreen_frame::mount_game_archives();
  if (!offscreen_frame::create_device("effectview", true)) return 1;
  const D3DXVECTOR3 eye(0, 3, -8), at(0, 0, 0), up(0, 1, 0);
  D3D_SetLookAt(&eye, &at, &up);
  D3D_SetPerspective(0.785398f, float(offscreen_frame::kWidth) / float(offscreen_frame::kHeight), 1.0f, 100.0f);
  const D3DVIEWPORT9 viewport{0, 0, offscreen_frame::kWidth, offscreen_frame::kHeight, 0.0f, 1.0f};
  D3D_SetViewport(&viewport);

  game_catalogue catalogue;
  EffectSpawnParam block;
  // A first id of 0 becomes 1, and 9999 becomes 731.
  block.id = std::clamp(first_id, 1, kLastId);
  print_keys();
  print_block(block);
  // Starting at the full pause makes the first pass spawn without waiting.
  double idle = kPause;
  for (bool running = true; running;) {
    bool respawn = false;
    for (SDL_Event event; SDL_PollEvent(&event) != 0;) {
      if (event.type == SDL_QUIT) running = false;
      if (event.type != SDL_KEYDOWN) continue;
      // The pass under way still updates and draws once before the loop ends.
      if (event.key.keysym.sym == SDLK_ESCAPE) running = false;
      if (apply_key(event.key.keysym, block)) {
        respawn = true;
        print_block(block);
      }
    }
    if (respawn) {
      clear_all_effects();
      // Several keys in one pass lead to a single respawn, from the final request.
      idle = kPause;
    }
    // Counts only while nothing is alive, so the pause lasts about 30 passes; an id that spawns
    // nothing is retried at the same pace.
    if (live_effect_count() == 0) idle += kFrameStep;
    if (idle >= kPause) {
      effect_spawn(block, catalogue);
      idle = 0.0;
    }
    update_all_effects(kFrameStep);
    draw_frame();
    SDL_Delay(16);
  }
  clear_all_effects();
  D3DObject::ReleaseAll();
  D3DApp::Destroy();
  return 0;
}

void render_effects()
{
  IDirect3DDevice9Ex* device = d3d_device();
  device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF202830u, 1.0f, 0);
  device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  // Source times alpha is added to what is there: red 0x80 at half alpha over the background's
  // 0x20 gives 0x60.
  device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
  device->BeginScene();
  CEffectView::Begin();
  for (int layer = 0; layer < kEffectLayerCount; ++layer) draw_effect_layer(layer, 0xFFFFFFFFu);
  CEffectView::End();
  device->EndScene();
}
