#pragma once
// What a field material needs in its mesh's vertices beyond what the file
// gave: a diffuse colour, a second texture-coordinate set for a second
// layer, normals with tangent frames for normal mapping, and a copy of the
// vertex colours for "@bump".
#include <cstdint>

#include "platform/d3dx9_math.h"

struct D3DMesh;
struct D3DMeshMaterialRecord;
struct SFieldMaterialExtend;

// Grows the mesh's vertex layout for a material with these flags: always a
// diffuse colour (white where it is new), with "@multi" a second
// texture-coordinate set, with "@normalmap" normals, tangents and binormals.
// Normals are computed when the mesh had none, tangent frames whenever the
// layout grew for a normal map; a failed computation is logged and the
// grown mesh kept. A skinned mesh grows its source and its drawable copy.
void grow_field_vertex_format(D3DMesh* mesh, uint32_t flags);
// Keeps the diffuse colour of every vertex of the mesh, once per material.
void save_field_vertex_colours(D3DMesh* mesh, SFieldMaterialExtend& options);
// The subset's second texture coordinates become its first, scaled by the
// second layer's u and v scale.
void scale_field_layer_coordinates(D3DMesh* mesh, const D3DMeshMaterialRecord& record,
                                   const SFieldMaterialExtend& options);
// Turns a computed tangent frame into the one the field's normal mapping
// reads: the binormal becomes t × n, t turns about n by atan2(-n.z, n.x),
// then tangent and binormal trade places.
void fix_field_tangent_frame(const D3DXVECTOR3& normal, D3DXVECTOR3& tangent, D3DXVECTOR3& binormal);
