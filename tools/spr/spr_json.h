// JSON sources of sprite files:
//   {
//     "tag": "SPA5",                                   one of SPA2..SPA5, SPX0, SPX3..SPX5
//     "textures": [{"file": "a.png", "blend": 0}],     pictures beside the sprite file
//     "lists": [[1, 2], [3]],                          version 3: two values each; versions 4, 5: any
//     "cells": [{"texture": 0, "frame": 1, "source": [x, y, w, h], "offset": [x, y]}],
//     "extras": [{"frame": 1, "index": 0, "rotation": [x, y, z], "scale": [x, y, z]}],
//     "animations": [{"name": "WALK", "text": "s40p1-4m40,0"}]
//   }
// "extras" (version 5 only) may be left out: the file then has no extras
// section. "offset" defaults to [0, 0], "blend" to 0.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct spr_json_result_t {
  bool ok = false;
  std::string error;
  std::vector<std::uint8_t> bytes;
  std::vector<std::string> pictures;  // the texture files, in order
};

spr_json_result_t spr_from_json(std::string_view json);
