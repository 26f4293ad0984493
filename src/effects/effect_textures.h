#pragma once
// Effect images by name from the effect image folder ("bmp\effect\NAME.png"),
// shared with every other holder of the same path.
#include <string>

#include "backends/texture_ref.h"
#include "platform/win_types.h"

namespace tobiro::effects {

// The resource path of an effect image name; empty for a name that would
// leave the resource folders (absolute, or a ".." that climbs out).
std::u16string effect_texture_path(const char16_t* name);
// Loads (or shares) the named effect image into `holder`, releasing what it
// held; false, with a log line for a refused name, when it holds nothing.
bool load_effect_texture(texture_ref& holder, const char16_t* name);
// Binds the texture (null: none) to stage 0; a failure is logged as
// "D3D_SetTexture: <result name>".
HRESULT set_effect_texture(D3DTexture* texture);
void log_set_texture_failure(HRESULT hr);

}  // namespace tobiro::effects
