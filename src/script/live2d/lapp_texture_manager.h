#pragma once
// The characters' textures: each load gets an id of its own, while one
// texture record serves every load of the same file.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class D3DTexture;
class IDirect3DTexture9;

class LAppTextureManager {
 public:
  struct TextureInfo {
    uint64_t id = 0;
    int32_t width = 0, height = 0;
    std::u16string file_name;
  };
  ~LAppTextureManager() { ReleaseAll(); }
  // Null, with "Texture Load Error : PATH" on the log, when it cannot load.
  const TextureInfo* LoadTexture(const std::u16string& path, int32_t mip_levels);
  IDirect3DTexture9* GetTexture(uint64_t id) const;
  void ReleaseTexture(uint64_t id);
  void ReleaseAll();
  size_t Count() const { return infos_.size(); }
  D3DTexture* Record(uint64_t id) const;

 private:
  std::vector<std::unique_ptr<TextureInfo>> infos_;
  std::vector<IDirect3DTexture9*> textures_;
  std::vector<D3DTexture*> records_;
  uint64_t next_id_ = 0;
};
