/*
 * Loads textures by path and hands them out by id. Three parallel vectors hold the info, the
 * texture and the record of each load, and one index means the same load in all three, so they
 * must grow and shrink together. Ids count up from 1, so 0 never names a texture.
 */
#include "script/live2d/lapp_texture_manager.h"

#include "backends/d3d_texture.h"
#include "foundation/log.h"
#include "shell/settings.h"

const LAppTextureManager::TextureInfo* LAppTextureManager::LoadTexture(const std::u16string& path, int32_t mip_levels)
{
  D3DTexture* record = D3DTexture::Find(path.c_str(), true, D3DFMT_UNKNOWN);
  if (record) {
    // Each entry releases its record separately, so a shared record needs one more reference per
    // load.
    record->AddRef();
  } else {
    const int saved = texture_mip_levels;
    texture_mip_levels = settings::MipMap ? mip_levels : 1;
    D3DTexture::GetByPath(&record, path.c_str(), 0, 0, D3DFMT_UNKNOWN, D3DPOOL_MANAGED);
    // The mip count is a global set just for this call, so the earlier value is put back at once.
    texture_mip_levels = saved;
  }
  IDirect3DTexture9* texture = record ? static_cast<IDirect3DTexture9*>(record->texture) : nullptr;
  if (!texture) {
    debug_log_w(u"Texture Load Error : %s", path.c_str());
    if (record) record->Release();
    return nullptr;
  }
  auto info = std::make_unique<TextureInfo>();
  info->id = ++next_id_;
  info->width = int32_t(record->width);
  info->height = int32_t(record->height);
  info->file_name = path;
  texture->AddRef();
  textures_.push_back(texture);
  records_.push_back(record);
  infos_.push_back(std::move(info));
  return infos_.back().get();
}

IDirect3DTexture9* LAppTextureManager::GetTexture(uint64_t id) const
{
  for (size_t i = 0; i < infos_.size(); ++i)
    if (infos_[i]->id == id) return textures_[i];
  return nullptr;
}

D3DTexture* LAppTextureManager::Record(uint64_t id) const
{
  for (size_t i = 0; i < infos_.size(); ++i)
    if (infos_[i]->id == id) return records_[i];
  return nullptr;
}

void LAppTextureManager::ReleaseTexture(uint64_t id)
{
  for (size_t i = 0; i < infos_.size(); ++i) {
    if (infos_[i]->id != id) continue;
    textures_[i]->Release();
    records_[i]->Release();
    // This frees the TextureInfo that LoadTexture returned, so pointers to it end here. An unknown
    // id changes nothing.
    infos_.erase(infos_.begin() + std::ptrdiff_t(i));
    textures_.erase(textures_.begin() + std::ptrdiff_t(i));
    records_.erase(records_.begin() + std::ptrdiff_t(i));
    return;
  }
}

void LAppTextureManager::ReleaseAll()
{
  for (IDirect3DTexture9* texture : textures_) texture->Release();
  for (D3DTexture* record : records_) record->Release();
  // next_id_ is left as it is, so an id from before is not handed out again.
  infos_.clear();
  textures_.clear();
  records_.clear();
}
