#pragma once
// Meshes in the shape the model code calls them: a vertex buffer in a
// flexible vertex format or a vertex declaration, 16- or 32-bit triangle
// indices, one attribute (material id) per face and an attribute table.
// Vertex and index data live in the device's buffers, so creation in the
// default pool counts against video memory as any buffer does.
#include <cstdint>
#include <vector>

#include "platform/d3d9.h"

enum : uint8_t {
  D3DDECLTYPE_FLOAT1 = 0,
  D3DDECLTYPE_FLOAT2 = 1,
  D3DDECLTYPE_FLOAT3 = 2,
  D3DDECLTYPE_FLOAT4 = 3,
  D3DDECLTYPE_D3DCOLOR = 4,
  D3DDECLTYPE_UBYTE4 = 5,
  D3DDECLTYPE_UNUSED = 17,
};
enum : uint8_t { D3DDECLMETHOD_DEFAULT = 0 };
enum : uint8_t {
  D3DDECLUSAGE_POSITION = 0,
  D3DDECLUSAGE_BLENDWEIGHT = 1,
  D3DDECLUSAGE_BLENDINDICES = 2,
  D3DDECLUSAGE_NORMAL = 3,
  D3DDECLUSAGE_PSIZE = 4,
  D3DDECLUSAGE_TEXCOORD = 5,
  D3DDECLUSAGE_TANGENT = 6,
  D3DDECLUSAGE_BINORMAL = 7,
  D3DDECLUSAGE_POSITIONT = 9,
  D3DDECLUSAGE_COLOR = 10,
};

struct D3DVERTEXELEMENT9 {
  uint16_t Stream;
  uint16_t Offset;
  uint8_t Type;
  uint8_t Method;
  uint8_t Usage;
  uint8_t UsageIndex;
};
constexpr D3DVERTEXELEMENT9 D3DDECL_END() { return {0xFF, 0, D3DDECLTYPE_UNUSED, 0, 0, 0}; }
constexpr uint32_t MAX_FVF_DECL_SIZE = 65;

// Mesh creation options.
enum : uint32_t {
  D3DXMESH_32BIT = 0x001,
  D3DXMESH_VB_SYSTEMMEM = 0x010,
  D3DXMESH_VB_MANAGED = 0x020,
  D3DXMESH_VB_WRITEONLY = 0x040,
  D3DXMESH_VB_DYNAMIC = 0x080,
  D3DXMESH_IB_SYSTEMMEM = 0x100,
  D3DXMESH_IB_MANAGED = 0x200,
  D3DXMESH_IB_WRITEONLY = 0x400,
  D3DXMESH_IB_DYNAMIC = 0x800,
  D3DXMESH_SYSTEMMEM = 0x110,
  D3DXMESH_MANAGED = 0x220,
};

struct D3DXATTRIBUTERANGE {
  uint32_t AttribId;
  uint32_t FaceStart;
  uint32_t FaceCount;
  uint32_t VertexStart;
  uint32_t VertexCount;
};

// A declaration of the vertex format; false when it has none.
bool D3DXDeclaratorFromFVF(uint32_t fvf, D3DVERTEXELEMENT9 out[MAX_FVF_DECL_SIZE]);
// The vertex format of a declaration; fails when the declaration's layout
// is not one a vertex format can say.
HRESULT D3DXFVFFromDeclarator(const D3DVERTEXELEMENT9* decl, uint32_t* fvf);
uint32_t D3DXGetDeclVertexSize(const D3DVERTEXELEMENT9* decl, uint32_t stream);
uint32_t D3DXGetDeclLength(const D3DVERTEXELEMENT9* decl);  // elements before the end mark
// The first element of that usage and index, or null.
const D3DVERTEXELEMENT9* FindVertexElement(const D3DVERTEXELEMENT9* decl, uint8_t usage, uint8_t index);

class ID3DXMesh : public D3DUnknown {
 public:
  uint32_t GetNumFaces() const { return faces_; }
  uint32_t GetNumVertices() const { return vertices_; }
  uint32_t GetFVF() const { return fvf_; }
  HRESULT GetDeclaration(D3DVERTEXELEMENT9 out[MAX_FVF_DECL_SIZE]) const;
  uint32_t GetNumBytesPerVertex() const { return stride_; }
  uint32_t GetOptions() const { return options_; }
  HRESULT GetDevice(IDirect3DDevice9Ex** out);

  HRESULT LockVertexBuffer(uint32_t flags, void** data);
  HRESULT UnlockVertexBuffer();
  HRESULT LockIndexBuffer(uint32_t flags, void** data);
  HRESULT UnlockIndexBuffer();
  HRESULT LockAttributeBuffer(uint32_t flags, uint32_t** data);
  HRESULT UnlockAttributeBuffer();
  HRESULT GetAttributeTable(D3DXATTRIBUTERANGE* table, uint32_t* size) const;
  HRESULT SetAttributeTable(const D3DXATTRIBUTERANGE* table, uint32_t size);

  HRESULT CloneMeshFVF(uint32_t options, uint32_t fvf, IDirect3DDevice9Ex* device, ID3DXMesh** out);
  HRESULT CloneMesh(uint32_t options, const D3DVERTEXELEMENT9* decl, IDirect3DDevice9Ex* device, ID3DXMesh** out);
  // Draws the faces of one attribute id with the device's current states.
  HRESULT DrawSubset(uint32_t attribute);

 private:
  friend HRESULT D3DXCreateMesh(uint32_t, uint32_t, uint32_t, const D3DVERTEXELEMENT9*, IDirect3DDevice9Ex*,
                                ID3DXMesh**);
  ID3DXMesh() = default;
  ~ID3DXMesh() override;
  // Faces of one attribute id as runs, each with the vertices its faces use
  // (all of them without an attribute table), into runs_.
  struct face_run {
    uint32_t face_start, face_count, vertex_start, vertex_count;
  };
  void find_runs(uint32_t attribute);
  void order_table();

  IDirect3DDevice9Ex* device_ = nullptr;
  IDirect3DVertexBuffer9* vb_ = nullptr;
  IDirect3DIndexBuffer9* ib_ = nullptr;
  std::vector<uint32_t> attributes_;
  std::vector<D3DXATTRIBUTERANGE> table_;
  // The table's entries by attribute id (in table order within one id), so
  // that a model of many subsets finds each one's ranges without a walk of
  // the whole table for every draw.
  std::vector<uint32_t> table_order_;
  std::vector<face_run> runs_;           // the last find_runs, kept to spare an allocation per draw
  std::vector<D3DVERTEXELEMENT9> decl_;  // ends with the end mark
  uint32_t fvf_ = 0;                     // 0 when the declaration has no vertex format
  uint32_t stride_ = 0;
  uint32_t faces_ = 0;
  uint32_t vertices_ = 0;
  uint32_t options_ = 0;
};

HRESULT D3DXCreateMeshFVF(uint32_t faces, uint32_t vertices, uint32_t options, uint32_t fvf, IDirect3DDevice9Ex* device,
                          ID3DXMesh** out);
HRESULT D3DXCreateMesh(uint32_t faces, uint32_t vertices, uint32_t options, const D3DVERTEXELEMENT9* decl,
                       IDirect3DDevice9Ex* device, ID3DXMesh** out);

// Per-vertex normals: each vertex the normalised sum of the normals of the
// faces that use it, larger faces weighing more. Needs three-float position
// and normal elements.
HRESULT D3DXComputeNormals(ID3DXMesh* mesh);
// Per-vertex tangents and binormals: the directions in which the texture
// coordinates of that stage grow in u and in v, summed over the vertex's
// faces and made square to its normal. Needs position, normal, a two-float
// texture-coordinate set and three-float tangent and binormal elements.
HRESULT D3DXComputeTangent(ID3DXMesh* mesh, uint32_t texture_stage, uint32_t tangent_index, uint32_t binormal_index);
