/*
 * Builds layers and sprites and appends them to the scene list. Each creation function first
 * clears the entries of the new name, then builds the object outside the list and appends it only
 * once the steps that can fail have succeeded, so a half-made object never gets in. Sizes and
 * positions come from the game area's scale and rectangle. Two further functions work on layers
 * that already exist: one captures the back buffer again, the other refills textures from their
 * kept sources when the device returns.
 */
#include "script/scene/scene_layers.h"

#include <cmath>
#include <string>

#include "backends/d3d_app.h"
#include "foundation/log.h"
#include "foundation/resource_paths.h"
#include "script/scene/scene_objects.h"
#include "shell/main_window.h"

namespace {

constexpr int kPicturePathKind = 17;

struct PlaneVertex {
  float x, y, z, rhw;
  D3DCOLOR color;
  float u, v;
};

HRESULT BuildQuad(CLayer& layer, float width, float height, float u1, float v1, D3DCOLOR color, float z)
{
  // Direct3D 9 puts pixel centres on whole coordinates, so the half-pixel shift lines texels up
  // with pixels: a width of 100 runs from -0.5 to 99.5 and covers pixels 0 to 99. The corners go
  // top left, top right, bottom left, bottom right, as a triangle strip needs.
  const PlaneVertex quad[4] = {{-0.5f, -0.5f, z, 1, color, 0, 0},
                               {width - 0.5f, -0.5f, z, 1, color, u1, 0},
                               {-0.5f, height - 0.5f, z, 1, color, 0, v1},
                               {width - 0.5f, height - 0.5f, z, 1, color, u1, v1}};
  return layer.CreateVB(D3DPT_TRIANGLESTRIP, D3DPlane::FVF_ONE_SET, quad, 4, 0, D3DPOOL_SYSTEMMEM);
}

const char16_t* NameOrBackground(const char16_t* name) { return (name && *name) ? name : u"BG"; }

// Takes over the caller's reference without adding one, so the caller must not release the layer
// afterwards; the entry gives it back when it is removed.
void Append(int32_t kind, int32_t priority, const char16_t* name, CLayer* layer)
{
  layer->SetName(name);
  SceneObjectEntry entry;
  entry.kind = kind;
  entry.priority = priority;
  entry.name = name;
  entry.layer = layer;
  SceneObjects().push_back(std::move(entry));
}

// A copy of the other layer: its texture shared, its state and queue copied.
HRESULT CopyLayer(CLayer& layer, const CLayer& other)
{
  // The copy's quad is rebuilt from the other layer's kept vertices, so without them there is
  // nothing to copy.
  if (other.vertex_copy.empty()) return E_FAIL;
  // Both layers now hold the one texture, and each needs a reference of its own. The kept source
  // picture and the animation patterns are not carried over.
  if (other.texture) other.texture->AddRef();
  layer.texture = other.texture;
  layer.width = other.width, layer.height = other.height;
  for (int i = 0; i < 2; ++i) {
    layer.origin[i] = other.origin[i];
    layer.scale[i] = other.scale[i];
    layer.picture_scale[i] = other.picture_scale[i];
    layer.shake[i] = other.shake[i];
    layer.base_position[i] = other.base_position[i];
    layer.scroll[i] = other.scroll[i];
  }
  for (int i = 0; i < 3; ++i) layer.position[i] = other.position[i];
  layer.angle = other.angle;
  layer.color = other.color;
  layer.src_blend = other.src_blend, layer.dest_blend = other.dest_blend;
  layer.callback_value = other.callback_value;
  layer.actions = other.actions;
  layer.base_scale = other.base_scale;
  return layer.CreateVB(other.primitive_type, other.fvf, other.vertex_copy.data(), other.vertex_count, 0,
                        D3DPOOL_SYSTEMMEM);
}

// The picture as the layer's own texture, with the loaded picture kept as
// its source; false when the own texture cannot be made.
bool LoadWithSource(CLayer& layer, const char16_t* path, const char16_t* picture)
{
  D3DTexture* loaded = nullptr;
  if (FAILED(D3DTexture::GetByPath(&loaded, path, D3DTexture::FLAG_PRIVATE, 0, D3DFMT_UNKNOWN, D3DPOOL_DEFAULT)) ||
      !loaded)
    return false;
  if (FAILED(layer.CreateTexture(loaded->content_width, loaded->content_height, 0, D3DFMT_A8R8G8B8, true))) {
    loaded->Release();
    return false;
  }
  layer.texture->SetName(picture);
  const std::u16string temporary = std::u16string(picture) + u"(Tmp)";
  loaded->SetName(temporary.c_str());
  // The reference from the load passes to the layer, whose destructor releases it.
  layer.source_texture = loaded;
  // Nothing has been copied into the own texture yet; the mark stays until a copy from the source
  // succeeds.
  layer.source_dirty = 1;
  return true;
}

}  // namespace

HRESULT CreateColorLayer(const char16_t* name, uint32_t color, int32_t priority, float width, float height)
{
  name = NameOrBackground(name);
  ClearSceneObjects(name);
  const main_window::game_area_t& area = main_window::game_area;
  const float s = float(area.scale);
  auto* layer = new CLayer();
  layer->color = color;
  // A colour layer has no texture, so its texture coordinates are all 0. With a scale of 2, a
  // width of 400 gives a quad 800 pixels wide.
  const HRESULT hr = BuildQuad(*layer, width * s, height * s, 0, 0, color, 0.1f);
  if (FAILED(hr)) {
    layer->Release();
    return hr;
  }
  layer->position[0] = float(area.rect.left);
  layer->position[1] = float(area.rect.top);
  layer->flags |= D3DPlane::FLAG_TRANSFORM_DIRTY;
  layer->layer_width = width * s;
  layer->layer_height = height * s;
  Append(0, priority, name, layer);
  return S_OK;
}

HRESULT CreatePictureLayer(const char16_t* picture, int32_t priority, float scale_x, float scale_y, bool keep_source,
                           int32_t kind, const char16_t* name)
{
  name = NameOrBackground(name);
  ClearSceneObjects(name);
  if (picture == nullptr) return E_FAIL;
  auto* layer = new CLayer();
  // The copy is looked up after the clear, so a layer cannot be copied onto its own name. Kind and
  // priority come from the call, while the scale arguments play no part because the copied
  // vertices already carry their size.
  if (picture[0] == u'#') {
    const CLayer* other = FindLayer(picture + 1);
    const HRESULT hr = other ? CopyLayer(*layer, *other) : E_FAIL;
    if (FAILED(hr)) {
      layer->Release();
      return hr;
    }
    Append(kind, priority, name, layer);
    return S_OK;
  }

  const std::u16string path = make_resource_path(resource_path_kinds, kPicturePathKind, picture);
  if (!keep_source || !LoadWithSource(*layer, path.c_str(), picture)) {
    // The failed attempt may have left a texture in the layer, so the plain load starts with a
    // fresh one.
    if (layer->source_texture || layer->texture) {
      layer->Release();
      layer = new CLayer();
    }
    const HRESULT hr = layer->LoadTexture(path.c_str(), 0, 0, D3DFMT_UNKNOWN, D3DPOOL_DEFAULT);
    if (FAILED(hr)) {
      layer->Release();
      return hr;
    }
  }
  const main_window::game_area_t& area = main_window::game_area;
  const float s = kind == 1 ? 1.0f : float(area.scale);
  const int32_t width = layer->width, height = layer->height;
  // The texture can be larger than the picture, so the coordinates end where the picture does: 800
  // pixels in a 1024 texture end at 0.78125. A scale_x of 0.5 halves both the quad and that range,
  // to 400 pixels and 0.390625, which shows the left half at full size instead of shrinking the
  // picture. The 1 guards against dividing by zero.
  const float texture_width = float(layer->texture->width ? layer->texture->width : 1);
  const float texture_height = float(layer->texture->height ? layer->texture->height : 1);
  const HRESULT hr =
      BuildQuad(*layer, float(width) * scale_x * s, float(height) * scale_y * s, float(width) / texture_width * scale_x,
                float(height) / texture_height * scale_y, layer->color, 0.0f);
  if (FAILED(hr)) {
    layer->Release();
    return hr;
  }
  // The origin is the exact centre but the position uses integer halves and stays on whole pixels:
  // a width of 801 gives an origin of 400.5 and an offset of 400. The base position must start
  // equal, since shaking moves around it.
  layer->origin[0] = float(width) / 2;
  layer->origin[1] = float(height) / 2;
  layer->position[0] = layer->base_position[0] = float(area.rect.left + width / 2);
  layer->position[1] = layer->base_position[1] = float(area.rect.top + height / 2);
  layer->flags |= D3DPlane::FLAG_TRANSFORM_DIRTY;
  layer->picture_scale[0] = scale_x;
  layer->picture_scale[1] = scale_y;
  Append(kind, priority, name, layer);
  return S_OK;
}

HRESULT CaptureToLayer(const char16_t* name, const char16_t* source, float scale, int32_t priority)
{
  const bool named = name && *name;
  // No name has to arrive here as null, which empties the scene, and before the fallback to "BG",
  // which would clear only that name.
  ClearSceneObjects(named ? name : nullptr);
  name = NameOrBackground(name);
  IDirect3DDevice9Ex* device = d3d_device();
  if (!device) return E_FAIL;

  IDirect3DSurface9* surface = nullptr;
  HRESULT hr;
  if (source && *source) {
    const CLayer* other = FindLayer(source);
    // S_FALSE passes a SUCCEEDED test, so a caller that needs the layer must compare with S_OK.
    if (!other) return S_FALSE;
    // The type is checked before the cast because only a plain 2D texture has this interface.
    hr = other->texture && other->texture->texture && other->texture->texture->GetType() == D3DRTYPE_TEXTURE
             ? static_cast<IDirect3DTexture9*>(other->texture->texture)->GetSurfaceLevel(0, &surface)
             : E_FAIL;
  } else {
    hr = device->GetBackBuffer(0, 0, 0, &surface);
  }
  if (FAILED(hr)) return hr;
  D3DSURFACE_DESC desc{};
  surface->GetDesc(&desc);
  // Fractions are cut off: 1365 pixels at a scale of 0.5 become 682. A size that falls to 0 fails
  // below.
  const uint32_t width = uint32_t(std::trunc(float(desc.Width) * scale));
  const uint32_t height = uint32_t(std::trunc(float(desc.Height) * scale));

  auto* layer = new CLayer();
  // StretchRect can write into a texture only when it was made as a render target.
  hr = width && height ? layer->CreateTexture(width, height, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, true) : E_FAIL;
  IDirect3DSurface9* target = nullptr;
  if (SUCCEEDED(hr)) hr = static_cast<IDirect3DTexture9*>(layer->texture->texture)->GetSurfaceLevel(0, &target);
  // At scale 1 the pixels map one to one and point sampling keeps them exact; other scales need
  // blending.
  if (SUCCEEDED(hr))
    hr = device->StretchRect(surface, nullptr, target, nullptr, scale == 1.0f ? D3DTEXF_POINT : D3DTEXF_LINEAR);
  if (target) target->Release();
  surface->Release();
  if (FAILED(hr)) {
    layer->Release();
    return hr;
  }
  layer->texture->SetName(name);
  layer->origin[0] = float(width) / 2;
  layer->origin[1] = float(height) / 2;
  layer->filter = D3DTEXF_POINT;
  const RECT& r = main_window::game_area.rect;
  // Rounds the centre to a whole pixel: edges at 0 and 1365 give 682.5, and adding 0.5 before the
  // cut makes it 683.
  layer->position[0] = layer->base_position[0] = std::trunc(float(r.left + r.right) / 2 + 0.5f);
  layer->position[1] = layer->base_position[1] = std::trunc(float(r.top + r.bottom) / 2 + 0.5f);
  layer->flags |= D3DPlane::FLAG_TRANSFORM_DIRTY;
  Append(0, priority, name, layer);
  return S_OK;
}

// The scene entry owns the returned sprite, so callers may use it but not delete it; it dies with
// the entry.
CSprite* CreateSpriteObject(const char16_t* name, const char16_t* file)
{
  ClearSceneObjects(name && *name ? name : nullptr);
  if (file == nullptr) return nullptr;
  auto* sprite = new CSprite();
  if (file[0] == u'#') {
    const CSprite* other = FindSprite(file + 1);
    if (!other) {
      delete sprite;
      return nullptr;
    }
    other->CopyTo(*sprite);
  } else if (!sprite->Load(file, 1)) {
    delete sprite;
    return nullptr;
  }
  // Set after both branches, so a copied sprite also takes the current screen scale instead of its
  // model's.
  const float s = float(main_window::game_area.scale);
  sprite->scale_x = sprite->scale_y = s;
  sprite->camera_pull = 1.0f;
  sprite->filter = 1 + (sprite->IsTransformed() ? 1 : 0);
  sprite->name = name ? name : u"";
  // Read only now, once the load or the copy has settled the position the shake moves around.
  sprite->base_position[0] = sprite->x;
  sprite->base_position[1] = sprite->y;
  SceneObjectEntry entry;
  entry.kind = 2;
  entry.priority = 110;
  entry.name = sprite->name;
  entry.sprite = sprite;
  SceneObjects().push_back(std::move(entry));
  return sprite;
}

// Any failure leaves the old pixels in place. The linear filter covers layers captured at another
// scale, whose texture differs in size from the back buffer.
void RefreshCaptureLayer(CLayer& layer)
{
  IDirect3DDevice9Ex* device = d3d_device();
  if (!device || !layer.texture || !layer.texture->texture || layer.texture->texture->GetType() != D3DRTYPE_TEXTURE)
    return;
  IDirect3DSurface9 *back = nullptr, *target = nullptr;
  if (SUCCEEDED(device->GetBackBuffer(0, 0, 0, &back)) &&
      SUCCEEDED(static_cast<IDirect3DTexture9*>(layer.texture->texture)->GetSurfaceLevel(0, &target)))
    device->StretchRect(back, nullptr, target, nullptr, D3DTEXF_LINEAR);
  // Either call above can fail, so each surface is released only if it was obtained.
  if (target) target->Release();
  if (back) back->Release();
}

void RestoreSourceTextures(int phase, int ok, void*)
{
  IDirect3DDevice9Ex* device = d3d_device();
  if (phase != 1 || ok == 0 || !device) return;
  for (SceneObjectEntry& entry : SceneObjects()) {
    CLayer* layer = entry.layer;
    if (!layer || !layer->source_texture || !layer->texture) continue;
    // Cleared first and set again on failure, so a layer whose copy failed still counts as waiting
    // for its picture.
    layer->source_dirty = 0;
    if (FAILED(device->UpdateTexture(layer->source_texture->texture, layer->texture->texture))) layer->source_dirty = 1;
  }
}
