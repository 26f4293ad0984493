// The HUD's inverted-colour request on the 3D layer: while the returned
// object lives, the layer's field objects draw their opaque and alpha
// materials in inverted colours. Requests made while one lives share it.
#pragma once

#include <memory>

namespace tobiro::core {
class has_3d_t;
}

namespace tobiro::Interface {

std::shared_ptr<void> cockpit_invert_hook(core::has_3d_t& layer);

}  // namespace tobiro::Interface
