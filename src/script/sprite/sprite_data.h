#pragma once
// The loaded sprite shared by every sprite object that shows it: one record
// per name (any case), read once and kept while anyone holds it.
#include <cstdint>
#include <string>
#include <vector>

#include "script/sprite/sprite_file.h"

class D3DTexture;
class DSSound;

class SpriteData {
 public:
  // The cached record of the name with one more reference, or a new one
  // loaded from the sprite folder; null when loading fails (logged), and
  // then nothing stays cached. mip_levels: 1 for screen sprites, 3 for
  // sprites placed in the 3D scene.
  static SpriteData* Acquire(const char16_t* name, int32_t mip_levels);
  // Drops one reference; the last one frees the record and its textures
  // and sounds and takes it out of the cache.
  void Release();
  void AddRef() { ++refs; }

  // Records alive in the cache.
  static size_t CachedCount();

  int32_t refs = 1;
  std::u16string name;  // as requested
  SpriteFile file;
  std::vector<D3DTexture*> textures;  // one per texture entry
  std::vector<DSSound*> sounds;       // slot order

 private:
  SpriteData() = default;
  ~SpriteData();
  bool Load(int32_t mip_levels);
};
