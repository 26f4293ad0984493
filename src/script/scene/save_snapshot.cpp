/*
 * Keeps a small picture of the scene ready for save files. UpdateSnapshotState judges whether the
 * scene is still and raises the request in SavePoints(); TakeRequestedSnapshot answers it by
 * copying the back buffer into the cached texture, which then becomes the current one. Slots
 * queued meanwhile are written after a capture made while the snapshot was wanted. The current and
 * cached pointers may name the same texture, and each holds its own reference.
 */
#include "script/scene/save_snapshot.h"

#include <algorithm>
#include <utility>

#include "backends/d3d_app.h"
#include "backends/d3d_texture.h"
#include "script/scene/save_points.h"
#include "script/scene/scene_objects.h"
#include "script/script_services.h"
#include "script/system_flags.h"
#include "shell/main_window.h"
#include "shell/shell_services.h"

namespace {

bool BlocksStill(const SceneActionQueue& actions)
{
  return std::any_of(actions.begin(), actions.end(), [](const SceneAction& action) {
    // Actions without a duration and those longer than the limit do not count, so an endless slow
    // movement cannot put off the snapshot for good.
    return action.duration > 0 && action.duration <= kLongestStillBlockingAction;
  });
}

bool SceneBusy()
{
  for (const SceneObjectEntry& entry : SceneObjects()) {
    if (entry.no_thumbnail) continue;
    if ((entry.layer && BlocksStill(entry.layer->actions)) || (entry.sprite && BlocksStill(entry.sprite->actions)))
      return true;
  }
  return scenario_battle()->battle_running();
}

void Drop(D3DTexture*& texture)
{
  // The pointer is null before the release, so the state never names a texture it has given up; a
  // null one is simply passed over.
  if (D3DTexture* old = std::exchange(texture, nullptr)) old->Release();
}

bool MakeThumbnailTexture(SaveSnapshotState& s, bool mosaic)
{
  const uint32_t w = mosaic ? kMosaicThumbnailWidth : kThumbnailWidth;
  const uint32_t h = mosaic ? kMosaicThumbnailHeight : kThumbnailHeight;
  // The 16-bit format is tried first, the 32-bit one only when the device refuses it.
  if (FAILED(D3DTexture::CreateNew(w, h, &s.cached, D3DUSAGE_RENDERTARGET, D3DFMT_X1R5G5B5, D3DPOOL_DEFAULT)) &&
      FAILED(D3DTexture::CreateNew(w, h, &s.cached, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT))) {
    s.cached = nullptr;
    return false;
  }
  s.cached_mosaic = mosaic;
  return true;
}

// The scene area of the back buffer, stretched without filtering into the
// 16:9 part of the thumbnail; with `may_keep`, nothing when the thumbnail
// already holds what the copy would bring.
HRESULT CopySceneInto(IDirect3DDevice9Ex* device, IDirect3DSurface9* target, uint32_t w, uint32_t h, bool may_keep)
{
  IDirect3DSurface9* back = nullptr;
  HRESULT hr = device->GetBackBuffer(0, 0, 0, &back);
  if (FAILED(hr)) return hr;
  D3DSURFACE_DESC desc{};
  back->GetDesc(&desc);
  const RECT& area = main_window::game_area.rect;
  // Clipped to the back buffer, as StretchRect does not accept a rectangle reaching outside its
  // surface: a left edge of -80 becomes 0.
  const RECT source{std::max<LONG>(area.left, 0), std::max<LONG>(area.top, 0),
                    std::min<LONG>(area.right, LONG(desc.Width)), std::min<LONG>(area.bottom, LONG(desc.Height))};
  // For a texture of 320 x 240 this gives 320 x 180, and the 60 rows below are not written.
  const RECT destination{0, 0, LONG(std::min<uint64_t>(w, uint64_t(w) * 1280 / 720)),
                         LONG(std::min<uint64_t>(h, uint64_t(w) * 720 / 1280))};
  // Clipping leaves nothing when the area lies wholly outside the buffer, and that counts as a
  // failure.
  if (source.right <= source.left || source.bottom <= source.top)
    hr = E_FAIL;
  else if (!may_keep || device->StretchRectWouldChange(back, &source, target, &destination, D3DTEXF_POINT))
    hr = device->StretchRect(back, &source, target, &destination, D3DTEXF_POINT);
  back->Release();
  return hr;
}

void Capture(SaveSnapshotState& s)
{
  const bool mosaic = GetSystemFlag(ThumbnailMosaic);
  // The current snapshot in the cached texture can stay as it is when the
  // scene did not change since: a still screen then copies nothing.
  const bool may_keep = s.current && s.current == s.cached && s.mosaic == mosaic;
  // The comparison above must come first, since this sets current to null. The texture itself
  // lives on through the cached reference. From here a failure returns with no current snapshot.
  Drop(s.current);
  // The two kinds have their own sizes, so the texture of one cannot serve the other.
  if (s.cached && s.cached_mosaic != mosaic) Drop(s.cached);
  IDirect3DDevice9Ex* device = d3d_device();
  if (!device || (!s.cached && !MakeThumbnailTexture(s, mosaic))) return;
  // The type is asked before the cast, because only a plain texture has the surface level fetched
  // below.
  auto* texture = s.cached->texture && s.cached->texture->GetType() == D3DRTYPE_TEXTURE
                      ? static_cast<IDirect3DTexture9*>(s.cached->texture)
                      : nullptr;
  IDirect3DSurface9* target = nullptr;
  if (!texture || FAILED(texture->GetSurfaceLevel(0, &target))) return;
  const HRESULT hr = CopySceneInto(device, target, s.cached->width, s.cached->height, may_keep);
  target->Release();
  if (FAILED(hr)) return;
  s.current = s.cached;
  // The second reference belongs to current, so that either pointer can be dropped without the
  // other.
  s.current->AddRef();
  s.mosaic = mosaic;
}

}  // namespace

SaveSnapshotState& SaveSnapshot()
{
  static SaveSnapshotState state;
  return state;
}

void UpdateSnapshotState()
{
  SaveSnapshotState& s = SaveSnapshot();
  SavePointState& points = SavePoints();
  const bool busy = SceneBusy();
  s.pending_name = points.title;
  // A page change uses up this update: nothing is wanted now, and the scene is judged again at the
  // next one.
  if (s.page_changed) {
    s.wanted = 0;
    s.page_changed = 0;
    return;
  }
  s.wanted = !busy && !shell_system_menu()->page_open();
  // The same rule as MarkSnapshotPoint uses, but without its lock and without changing the
  // previous mark.
  if (s.wanted && (points.allowed_at_previous_mark || !GetSystemFlag(DisableSavePoint))) points.snapshot_requested = 1;
}

void TakeSnapshot()
{
  SaveSnapshotState& s = SaveSnapshot();
  // Cleared before the capture, so a failed one is not repeated until a new request comes.
  SavePoints().snapshot_requested = 0;
  s.name = s.pending_name;
  Capture(s);
  // Queued slots stay queued when the snapshot was not wanted, and wait for a later one.
  if (!s.wanted) return;
  s.wanted = 0;
  while (!s.pending_saves.empty()) {
    // Taken from the end: slots queued as 1, 2, 3 are written as 3, 2, 1.
    const int slot = s.pending_saves.back();
    s.pending_saves.pop_back();
    WriteSnapshotToSave(slot);
  }
}

void TakeRequestedSnapshot()
{
  if (SavePoints().snapshot_requested) TakeSnapshot();
}

bool WriteSnapshotToSave(int slot)
{
  const SaveSnapshotState& s = SaveSnapshot();
  return scenario_save_data()->write_thumbnail(slot, s.current, s.mosaic, s.name);
}

void QueueSnapshotSave(int slot) { SaveSnapshot().pending_saves.push_back(slot); }

void NotifySnapshotPageChanged() { SaveSnapshot().page_changed = 1; }

void ResetSaveSnapshot()
{
  SaveSnapshotState& s = SaveSnapshot();
  // Both references must go before the assignment below, which would overwrite the pointers
  // without releasing them. It also forgets the queued slots.
  Drop(s.current);
  Drop(s.cached);
  s = SaveSnapshotState{};
}
