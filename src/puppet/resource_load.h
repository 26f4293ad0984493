#pragma once
// Loading the files a puppet names: models "mesh\<name>", textures by path
// kind. Names come from data, so a name that would leave the data folder is
// refused with a log line.
#include <cstdint>
#include <string>

#include "backends/texture_ref.h"

class CFieldMap;
class CModel;

namespace tobiro::puppet {

inline constexpr int kBitmapPathKind = 17;  // "bmp\<name>" (".png", else ".jpg")
inline constexpr int kMeshPathKind = 20;    // "mesh\<name>" (".x" unless the name has an extension)

// A texture of that path kind, with 3 mip levels when mip-mapping is on.
texture_ref load_puppet_texture(int kind, const std::u16string& name);
// The model "mesh\<name>" read through `cache` (a container reused between
// loads; null: one of its own). Answers a model holding one reference for
// the caller, with its visible and animating flags clear, or null.
CModel* load_puppet_model(const std::u16string& name, int32_t model_flag, CFieldMap* cache);

}  // namespace tobiro::puppet
