/*
 * Extends mesh vertices with what a field material needs and fills the new elements through locked
 * vertex buffers. grow_field_vertex_format compares the mesh's declaration with the material
 * flags, clones the mesh into the larger layout, fills the clone and swaps it in. The functions
 * that save colours and scale coordinates do nothing when their elements are missing, so growth
 * has to come first. For a skinned mesh the work is done on the source, from which the drawable
 * copy is then refreshed.
 */
#include "dungeon/field/field_vertex_format.h"

#include <cmath>
#include <cstring>

#include "backends/d3d_object.h"
#include "backends/field_model.h"
#include "backends/material_draw.h"
#include "foundation/log.h"
#include "platform/d3dx9_mesh.h"
#include "platform/d3dx9_skin.h"

namespace {

// The mesh that carries the vertex layout: the source of a skinned mesh.
ID3DXMesh*& layout_carrier(D3DMesh* mesh) { return mesh->pSkinInfo ? mesh->skin_source : mesh->MeshData.pMesh; }

// A skinned mesh's drawable copy takes the source's new vertices.
void refresh_drawable(D3DMesh* mesh)
{
  if (mesh->pSkinInfo) D3DMesh::SkinNow(mesh);
}

bool has(const D3DVERTEXELEMENT9* decl, uint8_t usage, uint8_t index)
{
  return FindVertexElement(decl, usage, index) != nullptr;
}

// The new element starts where the vertex ends so far, overwrites the end marker and is followed
// by a new one, so the array needs a free entry. After a position and a normal (24 bytes) a colour
// lands at 24 and the next element at 28.
void append(D3DVERTEXELEMENT9* decl, uint8_t type, uint8_t usage, uint8_t index)
{
  const uint32_t n = D3DXGetDeclLength(decl);
  decl[n] = {0, uint16_t(D3DXGetDeclVertexSize(decl, 0)), type, D3DDECLMETHOD_DEFAULT, usage, index};
  decl[n + 1] = D3DDECL_END();
}

// The layout the material's flags ask for; false when the mesh has it all.
bool grown_layout(ID3DXMesh* mesh, uint32_t flags, D3DVERTEXELEMENT9 out[MAX_FVF_DECL_SIZE])
{
  D3DVERTEXELEMENT9 decl[MAX_FVF_DECL_SIZE];
  mesh->GetDeclaration(decl);
  const bool frames = (flags & material_normalmap) != 0;
  const bool colour = !has(decl, D3DDECLUSAGE_COLOR, 0);
  const bool second = (flags & material_multi) && !has(decl, D3DDECLUSAGE_TEXCOORD, 1);
  const bool normal = frames && !has(decl, D3DDECLUSAGE_NORMAL, 0);
  const bool tangents = frames && !(has(decl, D3DDECLUSAGE_TANGENT, 0) && has(decl, D3DDECLUSAGE_BINORMAL, 0));
  if (!colour && !second && !normal && !tangents) return false;
  uint32_t fvf = mesh->GetFVF();
  if (fvf != 0) {
    // Grown within a vertex format, the mesh keeps the device's direct path.
    fvf |= D3DFVF_DIFFUSE | (normal ? uint32_t(D3DFVF_NORMAL) : 0u);
    // A count of 0 or 1 is raised to 2; a higher count stays, so no existing set is lost.
    if (second && (fvf & D3DFVF_TEXCOUNT_MASK) >> D3DFVF_TEXCOUNT_SHIFT < 2)
      fvf = (fvf & ~uint32_t(D3DFVF_TEXCOUNT_MASK)) | 2u << D3DFVF_TEXCOUNT_SHIFT;
    if (!D3DXDeclaratorFromFVF(fvf, out)) return false;
  } else {
    std::memcpy(out, decl, sizeof decl);
    if (colour) append(out, D3DDECLTYPE_D3DCOLOR, D3DDECLUSAGE_COLOR, 0);
    if (second) append(out, D3DDECLTYPE_FLOAT2, D3DDECLUSAGE_TEXCOORD, 1);
    if (normal) append(out, D3DDECLTYPE_FLOAT3, D3DDECLUSAGE_NORMAL, 0);
  }
  // Vertex format codes cannot express tangents or binormals, so both branches get them appended
  // here, after the layout in out is settled.
  if (frames && !has(out, D3DDECLUSAGE_TANGENT, 0)) append(out, D3DDECLTYPE_FLOAT3, D3DDECLUSAGE_TANGENT, 0);
  if (frames && !has(out, D3DDECLUSAGE_BINORMAL, 0)) append(out, D3DDECLTYPE_FLOAT3, D3DDECLUSAGE_BINORMAL, 0);
  return true;
}

// All four channels become 255, so multiplying by the new colour changes nothing.
void fill_white(ID3DXMesh* mesh)
{
  const int32_t offset = FindVertexElementOffset(mesh, D3DDECLUSAGE_COLOR, 0);
  uint8_t* bytes = nullptr;
  if (offset < 0 || FAILED(mesh->LockVertexBuffer(0, reinterpret_cast<void**>(&bytes)))) return;
  const uint32_t white = 0xFFFFFFFFu, stride = mesh->GetNumBytesPerVertex();
  for (uint32_t v = 0; v < mesh->GetNumVertices(); ++v)
    std::memcpy(bytes + size_t(v) * stride + size_t(offset), &white, 4);
  mesh->UnlockVertexBuffer();
}

// The stored binormal is not read, since the corrected frame is built from the normal and tangent
// alone.
void fix_tangent_frames(ID3DXMesh* mesh)
{
  const int32_t n_at = FindVertexElementOffset(mesh, D3DDECLUSAGE_NORMAL, 0);
  const int32_t t_at = FindVertexElementOffset(mesh, D3DDECLUSAGE_TANGENT, 0);
  const int32_t b_at = FindVertexElementOffset(mesh, D3DDECLUSAGE_BINORMAL, 0);
  uint8_t* bytes = nullptr;
  if (n_at < 0 || t_at < 0 || b_at < 0 || FAILED(mesh->LockVertexBuffer(0, reinterpret_cast<void**>(&bytes)))) return;
  const uint32_t stride = mesh->GetNumBytesPerVertex();
  for (uint32_t v = 0; v < mesh->GetNumVertices(); ++v) {
    uint8_t* vertex = bytes + size_t(v) * stride;
    D3DXVECTOR3 normal, tangent, binormal;
    std::memcpy(&normal.x, vertex + n_at, 12);
    std::memcpy(&tangent.x, vertex + t_at, 12);
    fix_field_tangent_frame(normal, tangent, binormal);
    std::memcpy(vertex + t_at, &tangent.x, 12);
    std::memcpy(vertex + b_at, &binormal.x, 12);
  }
  mesh->UnlockVertexBuffer();
}

}  // namespace

void fix_field_tangent_frame(const D3DXVECTOR3& normal, D3DXVECTOR3& tangent, D3DXVECTOR3& binormal)
{
  // Both results come from the incoming tangent, so it is overwritten last. With normal (1,0,0)
  // and tangent (0,0,1) the angle is 0: the tangent becomes (0,1,0) and the binormal (0,0,1).
  D3DXVECTOR3 across;
  D3DXVec3Cross(&across, &tangent, &normal);
  D3DXMATRIX turn;
  D3DXMatrixRotationAxis(&turn, &normal, std::atan2(-normal.z, normal.x));
  D3DXVECTOR3 turned;
  D3DXVec3TransformNormal(&turned, &tangent, &turn);
  tangent = across;
  binormal = turned;
}

void grow_field_vertex_format(D3DMesh* mesh, uint32_t flags)
{
  ID3DXMesh*& carrier = layout_carrier(mesh);
  D3DVERTEXELEMENT9 before[MAX_FVF_DECL_SIZE], decl[MAX_FVF_DECL_SIZE];
  if (!carrier || !grown_layout(carrier, flags, decl)) return;
  // The old layout tells which elements are new, so colours and normals from the file are not
  // overwritten.
  carrier->GetDeclaration(before);
  IDirect3DDevice9Ex* device = nullptr;
  carrier->GetDevice(&device);
  ID3DXMesh* grown = nullptr;
  ID3DXMesh* drawable = nullptr;
  HRESULT hr = carrier->CloneMesh(carrier->GetOptions(), decl, device, &grown);
  // Both clones are made before anything is replaced, so a failure leaves the mesh as it was.
  if (SUCCEEDED(hr) && mesh->pSkinInfo)
    hr = mesh->MeshData.pMesh->CloneMesh(mesh->MeshData.pMesh->GetOptions(), decl, device, &drawable);
  // GetDevice added a reference, which is given back here on success and failure alike.
  device->Release();
  if (FAILED(hr)) {
    d3d_release(grown);
    return;
  }
  if (!has(before, D3DDECLUSAGE_COLOR, 0)) fill_white(grown);
  if (flags & material_normalmap) {
    if (!has(before, D3DDECLUSAGE_NORMAL, 0) && FAILED(D3DXComputeNormals(grown)))
      debug_log("D3DXComputeNormals: error.");
    if (FAILED(D3DXComputeTangent(grown, 0, 0, 0)))
      debug_log("D3DXComputeTangent: error.");
    else
      fix_tangent_frames(grown);
  }
  // carrier refers to the mesh's own pointer, so the old mesh is released before the assignment
  // replaces it.
  carrier->Release();
  carrier = grown;
  if (mesh->pSkinInfo) {
    mesh->pSkinInfo->SetDeclaration(decl);
    mesh->MeshData.pMesh->Release();
    mesh->MeshData.pMesh = drawable;
    // Colours and tangent frames were filled into the source alone; this brings them to the
    // drawable copy.
    refresh_drawable(mesh);
  }
}

void save_field_vertex_colours(D3DMesh* mesh, SFieldMaterialExtend& options)
{
  ID3DXMesh* carrier = layout_carrier(mesh);
  // A filled array ends the call, so colours changed later cannot replace the first copy.
  if (!carrier || !options.saved_vertex_colors.empty()) return;
  const int32_t offset = FindVertexElementOffset(carrier, D3DDECLUSAGE_COLOR, 0);
  void* data = nullptr;
  if (offset < 0 || FAILED(carrier->LockVertexBuffer(D3DLOCK_READONLY, &data))) return;
  const auto* bytes = static_cast<const uint8_t*>(data);
  const uint32_t stride = carrier->GetNumBytesPerVertex();
  options.saved_vertex_colors.resize(carrier->GetNumVertices());
  for (uint32_t v = 0; v < carrier->GetNumVertices(); ++v)
    std::memcpy(&options.saved_vertex_colors[v], bytes + size_t(v) * stride + size_t(offset), 4);
  carrier->UnlockVertexBuffer();
}

void scale_field_layer_coordinates(D3DMesh* mesh, const D3DMeshMaterialRecord& record,
                                   const SFieldMaterialExtend& options)
{
  ID3DXMesh* carrier = layout_carrier(mesh);
  if (!carrier) return;
  D3DVERTEXELEMENT9 decl[MAX_FVF_DECL_SIZE];
  carrier->GetDeclaration(decl);
  const D3DVERTEXELEMENT9* first = FindVertexElement(decl, D3DDECLUSAGE_TEXCOORD, 0);
  const D3DVERTEXELEMENT9* second = FindVertexElement(decl, D3DDECLUSAGE_TEXCOORD, 1);
  uint8_t* bytes = nullptr;
  if (!first || !second || first->Type != D3DDECLTYPE_FLOAT2 || second->Type != D3DDECLTYPE_FLOAT2 ||
      FAILED(carrier->LockVertexBuffer(0, reinterpret_cast<void**>(&bytes))))
    return;
  const uint32_t stride = carrier->GetNumBytesPerVertex();
  // Scaling always starts from the first set, so a repeated vertex or a second call gives the same
  // result: (0.5, 0.25) with scales 4 and 2 gives (2, 0.5). Indices past the vertex count are
  // skipped.
  for (uint16_t v : record.vertices) {
    if (v >= carrier->GetNumVertices()) continue;
    uint8_t* vertex = bytes + size_t(v) * stride;
    float uv[2];
    std::memcpy(uv, vertex + first->Offset, 8);
    uv[0] *= options.layer_values[0];
    uv[1] *= options.layer_values[1];
    std::memcpy(vertex + second->Offset, uv, 8);
  }
  carrier->UnlockVertexBuffer();
  refresh_drawable(mesh);
}
