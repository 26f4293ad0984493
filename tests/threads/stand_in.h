#pragma once
#include <vector>

#include "backends/d3d_object.h"

// The values a stand-in skinning writes for a mesh.
std::vector<float>& stand_in_vertices(D3DMesh* mesh);
