// What the floor field assembly builds its stage through: the scene settings
// it fills, the test for a piece's file and the load of one piece at a place.
// The battle hands one over the 3D layer's load context; tests and the floor
// tool record what would be loaded.
#pragma once

#include <string>
#include <string_view>

#include "platform/d3dx9_math.h"

struct SFieldSetting;

namespace tobiro::stratum {

struct fieldinf_t;

class field_loader {
 public:
  virtual ~field_loader() = default;
  // The scene settings of the stage.
  virtual SFieldSetting& settings() = 0;
  // Reads the environment text into settings(); false when it is missing or
  // does not parse.
  virtual bool load_settings(const std::u16string& path) = 0;
  virtual bool exists(const std::u16string& path) = 0;
  // Loads the piece with the material text beside it, moved by `at`; true
  // when it joined the stage.
  virtual bool load(const std::u16string& path, const D3DXMATRIX& at) = 0;
  // The field record of the model set's key ("FOLDER\NAME"): the game's
  // table "btField" unless the loader has a record of its own.
  virtual fieldinf_t field_record(std::string_view key);
};

}  // namespace tobiro::stratum
