#pragma once
// What the scene objects that load files share: the texture reduction of a
// setting and the loading of a field map from the model folder.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/d3dx9_math.h"

class CFieldMap;
struct SFieldSetting;

namespace ferrow {

// 2 raised to the setting, at least 1.
int ReductionDivisor(int32_t setting);

// A path as given when absolute, else the file of that name in the model
// folder.
std::u16string ResolveModelPath(const char16_t* path);

// A field map handed out through its own count: the last reference releases
// it, as the map is also listed with every other field map.
using FieldMapRef = std::shared_ptr<CFieldMap>;

struct MapLoad {
  const char16_t* path = nullptr;
  bool with_materials = true;         // read the material text beside the model
  SFieldSetting* settings = nullptr;  // what the material routines fill from the model
  const D3DXMATRIX* world = nullptr;
  bool private_copy = false;
};
// Loads the map under the texture reduction of the field setting; a relative
// path is taken from the model folder. Empty when the model cannot be loaded.
FieldMapRef LoadSceneMap(const MapLoad& load);

}  // namespace ferrow
