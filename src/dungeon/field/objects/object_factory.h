#pragma once
// Sprite and model objects made from their files and listed in the scene.
#include <memory>

#include "dungeon/field/objects/scene_object.h"

namespace ferrow {

// Kind 2 a sprite, kind 3 a model, loaded from `path` and listed; empty (and
// nothing listed) when the file cannot be loaded or for any other kind.
std::shared_ptr<CObject> CreateObject(int kind, const char16_t* path);

}  // namespace ferrow
