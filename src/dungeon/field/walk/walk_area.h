#pragma once
// A walk area: the triangles on which walkers stand, with each face's
// neighbours, its geometry (centroid, bounding circle, plane, normal, inward
// edge normals) and, for every vertex on the open boundary, the wall corner
// there. Walls are not geometry: the boundary of the faces is the wall.
// Walk areas are shared by reference count; the process keeps a list of the
// live ones and a current one that walker calls use when given none.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/d3dx9_math.h"
#include "platform/win_types.h"

struct WalkMaterial {
  D3DCOLORVALUE diffuse{};
  std::string texture;
};

// A triangle mesh as read from a walk-area file.
struct WalkMesh {
  std::vector<D3DXVECTOR3> positions;
  std::vector<uint32_t> indices;  // three per face
  std::vector<WalkMaterial> materials;
};

struct FaceInfo {
  D3DXVECTOR3 normal;
  // Horizontal, perpendicular to edge k and pointing into a face wound
  // clockwise seen from above.
  std::array<D3DXVECTOR3, 3> edgeNormal;
};

struct WalkPlane {
  float a = 0, b = 0, c = 0, d = 0;
};

// The wall corner at a boundary vertex; the outline runs along the boundary
// edges in each face's corner order.
struct PointInfo {
  float corner = 0;  // > 0 convex, < 0 reflex
  float inAngle = 0;
  float outAngle = 0;
  D3DXVECTOR3 inDir, outDir, inNormal, outNormal;
};

struct Collision {
  uint32_t refCount = 1;
  std::u16string name;
  std::vector<WalkMaterial> materials;
  std::vector<std::array<uint16_t, 3>> faces;
  std::vector<std::array<uint32_t, 3>> neighbours;  // not below the face count: boundary
  std::vector<D3DXVECTOR3> positions;
  std::vector<D3DXVECTOR3> centroid;
  std::vector<D3DXVECTOR3> boxCentre;
  std::vector<float> reach;
  std::vector<FaceInfo> faceInfo;
  std::vector<WalkPlane> plane;
  std::vector<PointInfo> points;
  // Search scratch: a mark per face and per face edge, and the best squared
  // distance of the running search.
  std::vector<uint8_t> visitedFace;
  std::vector<uint8_t> visitedEdge;
  float best = 0;

  uint32_t face_count() const { return uint32_t(faces.size()); }
  bool has_neighbour(uint32_t face, uint32_t edge) const { return neighbours[face][edge] < face_count(); }
  const D3DXVECTOR3& corner(uint32_t face, uint32_t k) const { return positions[faces[face][k % 3]]; }
};

// A face is walkable while its normal's Y exceeds this (every face that does
// not face downward, vertical ones included).
extern const float walkThreshold;
inline bool IsWalkable(const Collision& c, uint32_t face) { return c.faceInfo[face].normal.y > walkThreshold; }

// Creates an empty walk area with one reference, appended to the live list.
Collision* Collision_Create();
void Collision_AddRef(Collision* c);
// At 0 the walk area leaves the list; when it was current, the first
// remaining one becomes current, or none.
void Collision_Release(Collision* c);
Collision* CurrentCollision();
void SetCurrentCollision(Collision* c);

// Loads the walk area at `path` through the file layer; on success it
// becomes current and is stored through `out` (which may be null).
HRESULT Collision_Load(Collision** out, const char16_t* path);
// The first mesh of a model file in memory; false when there is none or it
// is cut short.
bool ReadWalkMesh(const uint8_t* bytes, size_t size, WalkMesh* out);
// Rebuilds every array of `c` from the mesh. Indices must name vertices and
// the vertices fit 16-bit indices.
HRESULT SetCollisionFromMesh(Collision* c, const WalkMesh& mesh);
bool CreateFaceInfo(Collision* c);
bool CreatePointInfo(Collision* c);
// The boundary edge continuing the outline at `vertex`, turning around it
// across neighbouring faces; -1 (and -1 through outFace) when none.
int NextOutlineEdge(Collision* c, uint32_t* outFace, uint32_t face, uint32_t excludedEdge, uint16_t vertex);
// The edge neighbours of the faces, matching vertices by exact position.
std::vector<std::array<uint32_t, 3>> ComputeAdjacency(const std::vector<D3DXVECTOR3>& positions,
                                                      const std::vector<std::array<uint16_t, 3>>& faces);
// Clears the marks and the best distance before a search.
void ResetSearch(Collision* c);
// atan2(z, x) raised into [0, 2π).
float AngleOf(const D3DXVECTOR3& v);
