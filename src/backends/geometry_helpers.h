#pragma once
// Small 3D routines shared by effects, field maps, walk areas and models:
// turning two directions onto two others, a perpendicular unit vector, the
// pick ray under a screen point, a point-in-triangle test on the ground
// plane, the closest points of two lines and the boxes of meshes.
#include <cstdint>
#include <vector>

#include "platform/d3dx9_math.h"
#include "platform/win_types.h"

class ID3DXMesh;
struct D3DXATTRIBUTERANGE;

// The rotation that turns from1 into to1 and then the image of from2 into to2.
D3DXMATRIX* MatrixRotationBetween(D3DXMATRIX* out, const D3DXVECTOR3* from1, const D3DXVECTOR3* from2,
                                  const D3DXVECTOR3* to1, const D3DXVECTOR3* to2);
// The axis a x b and the angle that turn the unit direction a onto the unit
// direction b. Opposite or equal directions (a x b shorter than 1e-6) turn
// about a x (0, 1, 0), or a x (0, 0, 1) when that is as short, by pi or 0.
void AxisAngleBetween(const D3DXVECTOR3& a, const D3DXVECTOR3& b, D3DXVECTOR3* axis, float* angle);
// The rotation that stands a quad's local up (0, 1, 0) along `axis` and then
// turns it about the axis so that its front (local -z) looks along `facing`
// as nearly as the axis allows.
D3DXMATRIX* quad_axis_rotation(D3DXMATRIX* out, const D3DXVECTOR3& axis, const D3DXVECTOR3& facing);
// v without its component along the unit vector n, normalised, with fallbacks
// to the y and then the z axis when too little is left.
D3DXVECTOR3* Vec3OrthogonalUnit(D3DXVECTOR3* out, const D3DXVECTOR3* n, const D3DXVECTOR3* v);
// The world-space ray through a screen point under the device record's
// current world, view and projection; the rectangle gives the screen size
// (the back buffer's when null).
int ScreenToWorldRay(D3DXVECTOR3* origin, D3DXVECTOR3* direction, float x, float y, const RECT* rect);
// Inside (edges included) on x and z only; a triangle without area holds nothing.
int PointInTriangleXZ(const D3DXVECTOR3* p, const D3DXVECTOR3* a, const D3DXVECTOR3* b, const D3DXVECTOR3* c);
// The closest points of the lines p0-p1 and q0-q1 and their parameters;
// 0 for parallel lines, whose points are then each the other line's start
// projected (0 for a line of no length).
int ClosestPointsOfLines(D3DXVECTOR3* on1, D3DXVECTOR3* on2, float* s, float* t, const D3DXVECTOR3* p0,
                         const D3DXVECTOR3* p1, const D3DXVECTOR3* q0, const D3DXVECTOR3* q1);
// Whether the ray from the origin along the direction meets the box (a
// start inside counts).
bool RayHitsBox(const D3DXVECTOR3& origin, const D3DXVECTOR3& direction, const D3DXVECTOR3& min,
                const D3DXVECTOR3& max);
// Whether the ray meets the triangle, from either side.
bool RayHitsTriangle(const D3DXVECTOR3& origin, const D3DXVECTOR3& direction, const D3DXVECTOR3& a,
                     const D3DXVECTOR3& b, const D3DXVECTOR3& c);
// The box of the mesh's positions, each moved by the matrix when given.
HRESULT MeshBoundingBox(ID3DXMesh* mesh, D3DXVECTOR3* min, D3DXVECTOR3* max, const D3DXMATRIX* matrix);
// Every vertex the faces of that material use, once each, ascending; fails
// when an index does not fit 16 bits.
HRESULT CollectSubsetVertices(ID3DXMesh* mesh, const std::vector<D3DXATTRIBUTERANGE>& table, uint32_t material,
                              std::vector<uint16_t>* out);
// The box of the listed vertices of the mesh.
HRESULT IndexedBoundingBox(ID3DXMesh* mesh, const std::vector<uint16_t>& vertices, D3DXVECTOR3* min, D3DXVECTOR3* max);
