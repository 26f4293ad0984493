/*
 * Computes per-vertex normals and tangent frames for a mesh and writes them into its own vertex
 * buffer. Both entry points first copy the index buffer out as 32-bit values and unlock it, then
 * lock the vertices and look up the elements they need in the mesh's declaration. One vector per
 * face is summed into arrays kept beside the buffer, and a second pass over the vertices writes
 * the results. The tangent pass reads the normals stored in the mesh, so those must be in place
 * before it runs.
 */
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/d3dx9_math.h"
#include "platform/d3dx9_mesh.h"

namespace {

// The three vertex indices of every face, or false when the index buffer
// cannot be read.
bool face_indices(ID3DXMesh* mesh, std::vector<uint32_t>& out)
{
  void* data = nullptr;
  if (FAILED(mesh->LockIndexBuffer(D3DLOCK_READONLY, &data)) || !data) return false;
  const size_t count = size_t(mesh->GetNumFaces()) * 3;
  out.resize(count);
  // The mesh's options tell how wide the stored indices are; 16-bit ones are widened so that
  // callers handle a single type.
  if (mesh->GetOptions() & D3DXMESH_32BIT) {
    std::memcpy(out.data(), data, count * 4);
  } else {
    const auto* narrow = static_cast<const uint16_t*>(data);
    for (size_t i = 0; i < count; ++i) out[i] = narrow[i];
  }
  mesh->UnlockIndexBuffer();
  return true;
}

bool is_float3(const D3DVERTEXELEMENT9* e) { return e && e->Type == D3DDECLTYPE_FLOAT3; }

D3DXVECTOR3 read3(const uint8_t* vertex, const D3DVERTEXELEMENT9& e)
{
  D3DXVECTOR3 v;
  std::memcpy(&v.x, vertex + e.Offset, 12);
  return v;
}

void write3(uint8_t* vertex, const D3DVERTEXELEMENT9& e, const D3DXVECTOR3& v)
{
  std::memcpy(vertex + e.Offset, &v.x, 12);
}

float dot(const D3DXVECTOR3& a, const D3DXVECTOR3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// v made unit length; a zero vector stays zero.
D3DXVECTOR3 unit(const D3DXVECTOR3& v)
{
  const float length = std::sqrt(dot(v, v));
  return length > 0.0f ? v * (1.0f / length) : v;
}

// A locked vertex buffer with its declaration.
class locked_vertices {
 public:
  // The declaration is read whether or not the lock succeeds, so element() works either way, but
  // vertex() may be used only once locked() is true.
  explicit locked_vertices(ID3DXMesh* mesh) : mesh_(mesh)
  {
    mesh->GetDeclaration(decl_);
    void* data = nullptr;
    if (SUCCEEDED(mesh->LockVertexBuffer(0, &data))) bytes_ = static_cast<uint8_t*>(data);
  }
  ~locked_vertices()
  {
    // Runs on every return path of the caller, which is why the early error returns need no unlock
    // of their own.
    if (bytes_) mesh_->UnlockVertexBuffer();
  }
  // A copy would unlock the same buffer a second time.
  locked_vertices(const locked_vertices&) = delete;
  locked_vertices& operator=(const locked_vertices&) = delete;

  bool locked() const { return bytes_ != nullptr; }
  const D3DVERTEXELEMENT9* element(uint8_t usage, uint8_t index) const
  {
    return FindVertexElement(decl_, usage, index);
  }
  uint8_t* vertex(uint32_t v) const { return bytes_ + size_t(v) * mesh_->GetNumBytesPerVertex(); }
  uint32_t count() const { return mesh_->GetNumVertices(); }

 private:
  ID3DXMesh* mesh_;
  D3DVERTEXELEMENT9 decl_[MAX_FVF_DECL_SIZE];
  uint8_t* bytes_ = nullptr;
};

}  // namespace

HRESULT D3DXComputeNormals(ID3DXMesh* mesh)
{
  if (!mesh) return D3DERR_INVALIDCALL;
  std::vector<uint32_t> indices;
  if (!face_indices(mesh, indices)) return D3DERR_INVALIDCALL;
  locked_vertices vertices(mesh);
  const D3DVERTEXELEMENT9* position = vertices.element(D3DDECLUSAGE_POSITION, 0);
  const D3DVERTEXELEMENT9* normal = vertices.element(D3DDECLUSAGE_NORMAL, 0);
  if (!vertices.locked() || !is_float3(position) || !is_float3(normal)) return D3DERR_INVALIDCALL;
  // Each vertex takes the sum of its faces' normals, each as long as its
  // face is large.
  std::vector<D3DXVECTOR3> sums(vertices.count());
  for (size_t f = 0; f + 2 < indices.size(); f += 3) {
    const uint32_t a = indices[f], b = indices[f + 1], c = indices[f + 2];
    // A face naming a vertex outside the buffer is left out whole; its other corners get nothing
    // from it either.
    if (a >= sums.size() || b >= sums.size() || c >= sums.size()) continue;
    const D3DXVECTOR3 pa = read3(vertices.vertex(a), *position);
    const D3DXVECTOR3 ab = read3(vertices.vertex(b), *position) - pa, ac = read3(vertices.vertex(c), *position) - pa;
    D3DXVECTOR3 face;
    // The cross product is twice as long as the face's area: edges (2,0,0) and (0,3,0) give
    // (0,0,6) for an area of 3. A face without area adds nothing.
    D3DXVec3Cross(&face, &ab, &ac);
    for (uint32_t v : {a, b, c}) sums[v] = sums[v] + face;
  }
  for (uint32_t v = 0; v < vertices.count(); ++v) write3(vertices.vertex(v), *normal, unit(sums[v]));
  return S_OK;
}

HRESULT D3DXComputeTangent(ID3DXMesh* mesh, uint32_t texture_stage, uint32_t tangent_index, uint32_t binormal_index)
{
  if (!mesh) return D3DERR_INVALIDCALL;
  std::vector<uint32_t> indices;
  if (!face_indices(mesh, indices)) return D3DERR_INVALIDCALL;
  locked_vertices vertices(mesh);
  const D3DVERTEXELEMENT9* position = vertices.element(D3DDECLUSAGE_POSITION, 0);
  const D3DVERTEXELEMENT9* normal = vertices.element(D3DDECLUSAGE_NORMAL, 0);
  const D3DVERTEXELEMENT9* uv = vertices.element(D3DDECLUSAGE_TEXCOORD, uint8_t(texture_stage));
  const D3DVERTEXELEMENT9* tangent = vertices.element(D3DDECLUSAGE_TANGENT, uint8_t(tangent_index));
  const D3DVERTEXELEMENT9* binormal = vertices.element(D3DDECLUSAGE_BINORMAL, uint8_t(binormal_index));
  if (!vertices.locked() || !is_float3(position) || !is_float3(normal) || !uv || uv->Type != D3DDECLTYPE_FLOAT2 ||
      !is_float3(tangent) || !is_float3(binormal))
    return D3DERR_INVALIDCALL;
  const auto coordinates = [&](uint32_t v) {
    D3DXVECTOR2 t;
    std::memcpy(&t.x, vertices.vertex(v) + uv->Offset, 8);
    return t;
  };
  // The directions in which u and v grow over each face, summed per vertex.
  std::vector<D3DXVECTOR3> along_u(vertices.count()), along_v(vertices.count());
  for (size_t f = 0; f + 2 < indices.size(); f += 3) {
    const uint32_t a = indices[f], b = indices[f + 1], c = indices[f + 2];
    if (a >= along_u.size() || b >= along_u.size() || c >= along_u.size()) continue;
    const D3DXVECTOR3 pa = read3(vertices.vertex(a), *position);
    const D3DXVECTOR3 ab = read3(vertices.vertex(b), *position) - pa, ac = read3(vertices.vertex(c), *position) - pa;
    const D3DXVECTOR2 ta = coordinates(a), tb = coordinates(b), tc = coordinates(c);
    const float du1 = tb.x - ta.x, dv1 = tb.y - ta.y, du2 = tc.x - ta.x, dv2 = tc.y - ta.y;
    const float area = du1 * dv2 - du2 * dv1;
    // Texture coordinates that fall on one point or line give no direction for u or v, and the
    // division below would be by zero.
    if (area == 0.0f) continue;
    // Solves ab = du1*U + dv1*V and ac = du2*U + dv2*V for U and V. With ab (2,0,0), ac (0,2,0)
    // and coordinate steps (1,0) and (0,-1), the area is -1, U is (2,0,0) and V is (0,-2,0): the
    // sign of the area keeps mirrored mappings mirrored.
    const D3DXVECTOR3 u_dir = (ab * dv2 - ac * dv1) * (1.0f / area), v_dir = (ac * du1 - ab * du2) * (1.0f / area);
    for (uint32_t v : {a, b, c}) {
      along_u[v] = along_u[v] + u_dir;
      along_v[v] = along_v[v] + v_dir;
    }
  }
  // Each frame is made square to the vertex's normal.
  for (uint32_t v = 0; v < vertices.count(); ++v) {
    uint8_t* vertex = vertices.vertex(v);
    const D3DXVECTOR3 n = unit(read3(vertex, *normal));
    // Taking away the part along n leaves the part in the surface: n (0,0,1) and a sum of (3,0,4)
    // leave (3,0,0), stored as (1,0,0).
    const D3DXVECTOR3 t = unit(along_u[v] - n * dot(n, along_u[v]));
    // Built from the summed v directions and not from a cross product of n and t, so the binormal
    // keeps the side that v really grows towards.
    const D3DXVECTOR3 b = unit(along_v[v] - n * dot(n, along_v[v]) - t * dot(t, along_v[v]));
    write3(vertex, *tangent, t);
    write3(vertex, *binormal, b);
  }
  return S_OK;
}
