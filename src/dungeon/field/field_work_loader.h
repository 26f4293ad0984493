// The 3D layer's load context as the floor field assembly's loader: the
// pieces load through the layer's field map with their material texts and
// join its model list, the environment text fills its scene settings.
#pragma once

#include "dungeon/field_loader.h"

namespace tobiro::core {
struct field_work_t;
}

namespace tobiro::stratum {

class field_work_loader : public field_loader {
 public:
  explicit field_work_loader(core::field_work_t& work) : work_(work) {}
  SFieldSetting& settings() override;
  bool load_settings(const std::u16string& path) override;
  bool exists(const std::u16string& path) override;
  bool load(const std::u16string& path, const D3DXMATRIX& at) override;

 private:
  core::field_work_t& work_;
};

}  // namespace tobiro::stratum
