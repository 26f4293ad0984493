/*
 * Pastes difference pictures into a layer's texture, straight from a file or from a page queued
 * earlier. Both ways choose the target through WorkingTexture, hold a PasteMarker during the load
 * and report success through Changed. A page index is a position in the target texture's list of
 * pieces, so it has meaning only for that texture.
 */
#include "script/scene/picture_pages.h"

#include <iterator>
#include <thread>

#include "backends/d3d_app.h"
#include "backends/d3d_texture.h"
#include "foundation/file_layer.h"
#include "foundation/resource_paths.h"
#include "platform/file_operations.h"
#include "script/scene/picture_commands.h"
#include "script/scene/scene_objects.h"
#include "script/script_services.h"
#include "shell/settings.h"

namespace {

constexpr int kPicturePathKind = 17;
constexpr int32_t kLimitedEdge = 512;

bool Limited(int32_t x, int32_t y)
{
  // The position alone is tested, not the picture's size: (511, 511) is pasted, (512, 0) is left
  // out.
  return settings::LimitDifferenceCG != 0 && (x >= kLimitedEdge || y >= kLimitedEdge);
}

// The texture the pictures go into: the working copy when the layer keeps
// one (it is copied into the layer when drawn), else the layer's own.
D3DTexture* WorkingTexture(CLayer& layer) { return layer.source_texture ? layer.source_texture : layer.texture; }

void Changed(CLayer& layer)
{
  // Only a working copy needs the flag; without one the picture has gone straight into the layer's
  // own texture.
  if (layer.source_texture) layer.source_dirty = 1;
}

// The marker exists exactly while the paste runs.
class PasteMarker {
 public:
  PasteMarker() : path_(make_user_file_path(user_file_kinds, 0, u"LimitDifferenceCGCheck.dat"))
  {
    const int32_t one = 1;
    SaveFile(path_.c_str(), &one, sizeof one, true);
  }
  ~PasteMarker()
  {
    std::this_thread::yield();
    DeleteFileW(path_.c_str());
  }
  // A copy would delete the file at its own end while the first marker's paste is still running.
  PasteMarker(const PasteMarker&) = delete;
  PasteMarker& operator=(const PasteMarker&) = delete;

 private:
  std::u16string path_;
};

}  // namespace

void PatchLayer(const std::u16string& picture, const std::u16string& layer_name, int32_t x, int32_t y)
{
  // The picture counts as seen even when the limit or a missing layer then prevents the paste.
  scenario_gallery()->mark_seen(picture.c_str());
  const std::u16string path = make_resource_path(resource_path_kinds, kPicturePathKind, PicturePath(picture).c_str());
  if (Limited(x, y)) return;
  CLayer* layer = FindLayer(LayerOrCurrent(layer_name));
  D3DTexture* target = layer ? WorkingTexture(*layer) : nullptr;
  if (!target) return;
  // Made after the checks, so the file appears only when a load really follows.
  const PasteMarker marker;
  if (SUCCEEDED(target->LoadAt(path.c_str(), x, y))) Changed(*layer);
}

int32_t PreloadAnimePage(const std::u16string& picture, const std::u16string& layer_name, int32_t x, int32_t y)
{
  const std::u16string path = make_resource_path(resource_path_kinds, kPicturePathKind, PicturePath(picture).c_str());
  CLayer* layer = FindLayer(LayerOrCurrent(layer_name));
  D3DTexture* target = layer ? WorkingTexture(*layer) : nullptr;
  if (!target) return -1;
  target->QueueLoadAt(path.c_str(), x, y);
  texture_lock_guard lock(texture_lock());
  // With three pieces in the list the index is 2; an empty list gives -1, the same answer as a
  // missing layer.
  return int32_t(target->pieces.size()) - 1;
}

void ApplyAnimePage(CLayer& layer, int32_t index)
{
  D3DTexture* target = WorkingTexture(layer);
  if (!target) return;
  const PasteMarker marker;
  // Declared after the marker and so destroyed before it: the lock is free again when the marker
  // yields and deletes its file.
  texture_lock_guard lock(texture_lock());
  // Checked under the lock, which is held until the load is done because the page's data is read
  // in place. A -1 from a failed preload ends here.
  if (index < 0 || index >= int32_t(target->pieces.size())) return;
  const image_piece& page = *std::next(target->pieces.begin(), index);
  // The limit is applied here and not at preload, so a page left out still keeps its index and the
  // later ones do not shift.
  if (Limited(page.rect.left, page.rect.top)) return;
  if (SUCCEEDED(target->Load(page.data(), uint32_t(page.size), &page.rect))) Changed(layer);
}
