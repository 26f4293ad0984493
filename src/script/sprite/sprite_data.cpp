/*
 * Loads sprite files with their textures and sounds and shares each loaded record through a
 * reference-counted cache. Acquire returns a cached record or creates one, enters it in the cache
 * and runs Load, taking it out again on failure. Release removes and deletes the record when its
 * count reaches zero, and the destructor gives back the textures and sounds.
 */
#include "script/sprite/sprite_data.h"

#include <unordered_map>

#include "backends/d3d_texture.h"
#include "backends/direct_sound.h"
#include "foundation/data_name.h"
#include "foundation/file_layer.h"
#include "foundation/log.h"
#include "foundation/resource_paths.h"
#include "platform/code_page.h"
#include "shell/settings.h"

namespace {

constexpr int kSpritePathKind = 5;
constexpr int kSoundPathKind = 8;
constexpr size_t kMaxNameLength = 32767;
constexpr UINT kAsciiCodePage = 20127;

using SpriteCache = std::unordered_map<std::u16string, SpriteData*, data_name_hash, data_name_equal>;

// The cache holds plain pointers and no reference of its own, so an entry must go when its record
// is deleted.
SpriteCache& Cache()
{
  static SpriteCache cache;
  return cache;
}

// Names are cached up to their first kMaxNameLength units.
std::u16string_view CacheName(const char16_t* name) { return std::u16string_view(name).substr(0, kMaxNameLength); }

std::u16string ToWide(UINT code_page, std::string_view text)
{
  const auto wide = TRANS_CODE::to_wide_work(code_page, text.data(), int(text.size()));
  return std::u16string(wide.text, size_t(wide.count));
}

// The global mip-level count of texture creation for the loads of one
// sprite, restored on every way out.
class MipLevelsForSprite {
 public:
  explicit MipLevelsForSprite(int32_t requested) : saved_(texture_mip_levels)
  {
    // With the MipMap setting off, textures get a single level whatever was requested.
    texture_mip_levels = settings::MipMap ? requested : 1;
  }
  ~MipLevelsForSprite() { texture_mip_levels = saved_; }

 private:
  int saved_;
};

}  // namespace

// A cached record is returned as it is: mip_levels matters just for the load that creates it. A
// new record starts with one reference, which belongs to the caller.
SpriteData* SpriteData::Acquire(const char16_t* name, int32_t mip_levels)
{
  if (name == nullptr) return nullptr;
  const std::u16string key(CacheName(name));
  auto& cache = Cache();
  if (auto found = cache.find(key); found != cache.end()) {
    found->second->AddRef();
    return found->second;
  }
  auto* data = new SpriteData();
  data->name = name;
  cache.emplace(key, data);
  if (!data->Load(mip_levels)) {
    cache.erase(key);
    // The destructor also frees what a half-finished Load had already gathered.
    delete data;
    return nullptr;
  }
  return data;
}

size_t SpriteData::CachedCount() { return Cache().size(); }

void SpriteData::Release()
{
  if (--refs > 0) return;
  auto& cache = Cache();
  // The key is cut to the same length as in Acquire, and the entry is erased just when it points
  // to this record.
  if (auto found = cache.find(CacheName(name.c_str())); found != cache.end() && found->second == this)
    cache.erase(found);
  delete this;
}

SpriteData::~SpriteData()
{
  for (D3DTexture* texture : textures)
    if (texture) texture->Release();
  for (DSSound* sound : sounds)
    if (sound) sound->Release();
}

bool SpriteData::Load(int32_t mip_levels)
{
  const std::u16string path = make_resource_path(resource_path_kinds, kSpritePathKind, name.c_str());
  size_t size = 0;
  loaded_block bytes = path.empty() ? loaded_block() : read_data_file(path.c_str(), &size);
  if (!bytes) {
    debug_log_w(u"sprite not found. %s", name.c_str());
    return false;
  }
  auto load_sound = [this](std::string_view sound_name, int32_t) {
    if (DirectSound::Get() == nullptr) return false;
    const std::u16string wide = ToWide(CP_THREAD_ACP, sound_name);
    const std::u16string sound_path = make_resource_path(resource_path_kinds, kSoundPathKind, wide.c_str());
    DSSound* sound = nullptr;
    // Volume control has to be requested at creation, or SetVolume on the buffer fails when the
    // sprite plays the sound.
    if (FAILED(DirectSound::CreateWaveBuffer(sound_path, &sound, DSBCAPS_CTRLVOLUME, 0, 1.0f)) || !sound) return false;
    sounds.push_back(sound);
    return true;
  };
  std::string error;
  if (!ReadSpriteFile(bytes.data(), size, load_sound, file, error)) {
    debug_log_w(u"sprite file error. %s", name.c_str());
    debug_log("  %s", error.c_str());
    return false;
  }
  // The folder keeps its trailing separator, so a picture name can be appended directly; a path
  // without a separator gives an empty folder.
  const size_t folder_end = path.find_last_of(u"\\/");
  const std::u16string folder = folder_end == std::u16string::npos ? u"" : path.substr(0, folder_end + 1);
  // A named object, so the level count stays in force until Load returns.
  MipLevelsForSprite mip_levels_for_sprite(mip_levels);
  // Filled with nulls first, so a failure midway leaves entries that the destructor can skip.
  textures.assign(file.textures.size(), nullptr);
  for (size_t i = 0; i < file.textures.size(); ++i) {
    const std::u16string texture_name = ToWide(kAsciiCodePage, file.textures[i].name);
    const std::u16string picture = folder + texture_name;
    // A picture name from the file stays in the sprite's folder or below.
    if (!stays_below(texture_name)) {
      debug_log_w(u"sprite texture error. %s: %s", name.c_str(), texture_name.c_str());
      return false;
    }
    if (FAILED(D3DTexture::GetByPath(&textures[i], picture.c_str(), 0, 0, D3DFMT_UNKNOWN, D3DPOOL_DEFAULT)) ||
        !textures[i]) {
      debug_log_w(u"sprite texture error. %s: %s", name.c_str(), picture.c_str());
      return false;
    }
  }
  return true;
}
