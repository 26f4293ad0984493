// A shared translation matrix for drawing at an offset in the plane.
#pragma once

#include <memory>

#include "platform/d3dx9_math.h"

// The shared identity matrix for (0, 0), else a new translation by (x, y, 0).
std::shared_ptr<D3DXMATRIXA16> make_translation_matrix(float x, float y);
