// Normals and tangent frames computed from a mesh's faces and texture
// coordinates.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "d3d_test_device.h"
#include "platform/d3dx9_mesh.h"

namespace {

// The struct has no padding, so it is 56 bytes with members at offsets 0, 12, 24, 32 and 44. These
// must match the offsets in framed_layout, because whole vertices are copied to and from the mesh
// as raw bytes.
struct framed_vertex {
  float position[3];
  float normal[3];
  float uv[2];
  float tangent[3];
  float binormal[3];
};

// Position, normal, one texture-coordinate set, tangent and binormal.
std::vector<D3DVERTEXELEMENT9> framed_layout(bool with_uv)
{
  std::vector<D3DVERTEXELEMENT9> decl = {{0, 0, D3DDECLTYPE_FLOAT3, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_POSITION, 0},
                                         {0, 12, D3DDECLTYPE_FLOAT3, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_NORMAL, 0},
                                         {0, 24, D3DDECLTYPE_FLOAT2, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_TEXCOORD, 0},
                                         {0, 32, D3DDECLTYPE_FLOAT3, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_TANGENT, 0},
                                         {0, 44, D3DDECLTYPE_FLOAT3, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_BINORMAL, 0},
                                         D3DDECL_END()};
  // Relabelling the element instead of removing it leaves two floats at offset 24. The stride
  // stays 56 bytes and framed_vertex still fits; only the texture-coordinate usage is gone.
  if (!with_uv) decl[2].Usage = D3DDECLUSAGE_PSIZE;
  return decl;
}

// A square on the ground, 2 wide, faces turning clockwise seen from above;
// u grows toward +x and v toward -z.
ID3DXMesh* ground_square(bool with_uv = true)
{
  // The caller owns the returned mesh and must release it. A fatal assertion cannot be used in a
  // function that returns a value, so a failed creation is recorded here and passed on as null for
  // the caller to stop on.
  ID3DXMesh* mesh = nullptr;
  EXPECT_EQ(D3DXCreateMesh(2, 4, D3DXMESH_SYSTEMMEM, framed_layout(with_uv).data(), TestDevice::get().device(), &mesh),
            S_OK);
  if (!mesh) return nullptr;
  // Corners 0, 1, 2 have edges (0, 0, 2) and (2, 0, 2), whose cross product is (0, 4, 0), so the
  // face normal points up. Normals, tangents and binormals start at zero, and the mesh functions
  // have to fill them.
  const framed_vertex corners[4] = {{{-1, 0, -1}, {}, {0, 1}, {}, {}},
                                    {{-1, 0, 1}, {}, {0, 0}, {}, {}},
                                    {{1, 0, 1}, {}, {1, 0}, {}, {}},
                                    {{1, 0, -1}, {}, {1, 1}, {}, {}}};
  void* data = nullptr;
  mesh->LockVertexBuffer(0, &data);
  std::memcpy(data, corners, sizeof corners);
  mesh->UnlockVertexBuffer();
  // Both faces share corners 0 and 2. The indices are 16-bit because the mesh is created without
  // the 32-bit flag.
  const uint16_t faces[6] = {0, 1, 2, 0, 2, 3};
  mesh->LockIndexBuffer(0, &data);
  std::memcpy(data, faces, sizeof faces);
  mesh->UnlockIndexBuffer();
  return mesh;
}

std::vector<framed_vertex> vertices_of(ID3DXMesh* mesh)
{
  // The copy outlives the lock, so callers can read it after the buffer is unlocked. It relies on
  // the mesh using the stride of framed_vertex.
  std::vector<framed_vertex> out(mesh->GetNumVertices());
  void* data = nullptr;
  mesh->LockVertexBuffer(D3DLOCK_READONLY, &data);
  std::memcpy(out.data(), data, out.size() * sizeof(framed_vertex));
  mesh->UnlockVertexBuffer();
  return out;
}

void expect_vector(const float* got, float x, float y, float z, const char* what)
{
  EXPECT_NEAR(got[0], x, 1e-5f) << what;
  EXPECT_NEAR(got[1], y, 1e-5f) << what;
  EXPECT_NEAR(got[2], z, 1e-5f) << what;
}

TEST(MeshNormals, NormalsAndTangentFramesFollowTheFacesAndTheirTextureCoordinates)
{
  ID3DXMesh* mesh = ground_square();
  ASSERT_NE(mesh, nullptr);
  ASSERT_EQ(D3DXComputeNormals(mesh), S_OK);
  ASSERT_EQ(D3DXComputeTangent(mesh, 0, 0, 0), S_OK);
  for (const framed_vertex& v : vertices_of(mesh)) {
    expect_vector(v.normal, 0, 1, 0, "normal");
    expect_vector(v.tangent, 1, 0, 0, "tangent along u");
    // v is 1 at z = -1 and 0 at z = 1, so it grows along -z and the binormal is (0, 0, -1).
    expect_vector(v.binormal, 0, 0, -1, "binormal along v");
  }
  mesh->Release();
}

TEST(MeshNormals, TangentsNeedTextureCoordinates)
{
  ID3DXMesh* mesh = ground_square(false);
  ASSERT_NE(mesh, nullptr);
  // Normals need only positions and faces, so they still succeed here. That pins the next failure
  // on the absent texture coordinates.
  EXPECT_EQ(D3DXComputeNormals(mesh), S_OK);
  EXPECT_EQ(D3DXComputeTangent(mesh, 0, 0, 0), D3DERR_INVALIDCALL);
  mesh->Release();
}

}  // namespace
