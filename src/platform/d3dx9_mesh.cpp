/*
 * Builds triangle meshes whose vertices and indices live in device buffers, and translates between
 * vertex formats and element declarations. A mesh keeps its declaration and, when one describes
 * the same layout, the equivalent vertex format; that result decides how it is drawn later.
 * Drawing one attribute id first gathers runs of faces, from the attribute table if it has entries
 * and otherwise from the per-face ids, then issues one draw call per run. Cloning creates a second
 * mesh through the same creation path and carries over matching elements, indices, ids and table.
 */
#include "platform/d3dx9_mesh.h"

#include <algorithm>
#include <cstring>

namespace {

// Byte size of one element. A type outside the list counts as 0 bytes, so it adds nothing to an
// offset or a stride.
uint32_t decl_type_size(uint8_t type)
{
  switch (type) {
    case D3DDECLTYPE_FLOAT1:
      return 4;
    case D3DDECLTYPE_FLOAT2:
      return 8;
    case D3DDECLTYPE_FLOAT3:
      return 12;
    case D3DDECLTYPE_FLOAT4:
      return 16;
    case D3DDECLTYPE_D3DCOLOR:
    case D3DDECLTYPE_UBYTE4:
      return 4;
    default:
      return 0;
  }
}

bool is_end(const D3DVERTEXELEMENT9& e) { return e.Stream == 0xFF; }

// System memory wins when both bits are set, and the default pool is used when neither is. The
// index buffer has its own pair of bits, so the two buffers of one mesh can sit in different
// pools.
D3DPOOL vertex_pool(uint32_t options)
{
  if (options & D3DXMESH_VB_SYSTEMMEM) return D3DPOOL_SYSTEMMEM;
  if (options & D3DXMESH_VB_MANAGED) return D3DPOOL_MANAGED;
  return D3DPOOL_DEFAULT;
}
D3DPOOL index_pool(uint32_t options)
{
  if (options & D3DXMESH_IB_SYSTEMMEM) return D3DPOOL_SYSTEMMEM;
  if (options & D3DXMESH_IB_MANAGED) return D3DPOOL_MANAGED;
  return D3DPOOL_DEFAULT;
}

}  // namespace

// Packs the elements in a fixed order with no gaps, each starting where the last one ended.
// Position, normal and one two-float set give offsets 0, 12 and 24, a 32-byte vertex. `out` may be
// partly written when this returns false.
bool D3DXDeclaratorFromFVF(uint32_t fvf, D3DVERTEXELEMENT9 out[MAX_FVF_DECL_SIZE])
{
  uint32_t n = 0;
  uint16_t off = 0;
  const auto add = [&](uint8_t type, uint8_t usage, uint8_t index) {
    // The element takes the running offset before it is advanced, so the order of the add calls is
    // the memory layout.
    out[n++] = {0, off, type, D3DDECLMETHOD_DEFAULT, usage, index};
    off = uint16_t(off + decl_type_size(type));
  };
  switch (fvf & D3DFVF_POSITION_MASK) {
    case D3DFVF_XYZ:
      add(D3DDECLTYPE_FLOAT3, D3DDECLUSAGE_POSITION, 0);
      break;
    case D3DFVF_XYZRHW:
      add(D3DDECLTYPE_FLOAT4, D3DDECLUSAGE_POSITIONT, 0);
      break;
    default:
      return false;
  }
  if (fvf & D3DFVF_NORMAL) add(D3DDECLTYPE_FLOAT3, D3DDECLUSAGE_NORMAL, 0);
  if (fvf & D3DFVF_PSIZE) add(D3DDECLTYPE_FLOAT1, D3DDECLUSAGE_PSIZE, 0);
  if (fvf & D3DFVF_DIFFUSE) add(D3DDECLTYPE_D3DCOLOR, D3DDECLUSAGE_COLOR, 0);
  if (fvf & D3DFVF_SPECULAR) add(D3DDECLTYPE_D3DCOLOR, D3DDECLUSAGE_COLOR, 1);
  const uint32_t sets = (fvf & D3DFVF_TEXCOUNT_MASK) >> D3DFVF_TEXCOUNT_SHIFT;
  if (sets > 8) return false;
  for (uint32_t i = 0; i < sets; ++i) {
    static const uint8_t types[4] = {D3DDECLTYPE_FLOAT2, D3DDECLTYPE_FLOAT3, D3DDECLTYPE_FLOAT4, D3DDECLTYPE_FLOAT1};
    // Each texture-coordinate set has a two-bit size code from bit 16 up. Code 0 means two floats,
    // 1 three, 2 four and 3 one, hence the order of the table.
    add(types[(fvf >> (16 + i * 2)) & 3], D3DDECLUSAGE_TEXCOORD, uint8_t(i));
  }
  out[n] = D3DDECL_END();
  return true;
}

// The count stops at 64 even when no end mark turns up, so the elements plus their end mark fit in
// MAX_FVF_DECL_SIZE entries.
uint32_t D3DXGetDeclLength(const D3DVERTEXELEMENT9* decl)
{
  uint32_t n = 0;
  while (n < MAX_FVF_DECL_SIZE - 1 && !is_end(decl[n])) ++n;
  return n;
}

// The furthest end of any element in the stream, not the sum of sizes, so gaps count and the
// elements may come in any order. Three floats at offset 0 and a colour at offset 16 give 20. A
// stream without elements gives 0.
uint32_t D3DXGetDeclVertexSize(const D3DVERTEXELEMENT9* decl, uint32_t stream)
{
  uint32_t size = 0;
  for (uint32_t i = 0, n = D3DXGetDeclLength(decl); i < n; ++i)
    if (decl[i].Stream == stream) size = std::max(size, uint32_t(decl[i].Offset) + decl_type_size(decl[i].Type));
  return size;
}

const D3DVERTEXELEMENT9* FindVertexElement(const D3DVERTEXELEMENT9* decl, uint8_t usage, uint8_t index)
{
  for (uint32_t i = 0, n = D3DXGetDeclLength(decl); i < n; ++i)
    if (decl[i].Usage == usage && decl[i].UsageIndex == index) return &decl[i];
  return nullptr;
}

// On failure `fvf` is left unwritten. Gaps, a different element order or a repeated element are
// caught by the comparison at the end rather than in the loop.
HRESULT D3DXFVFFromDeclarator(const D3DVERTEXELEMENT9* decl, uint32_t* fvf)
{
  // Build the format the elements name, then accept it only when its own
  // declaration is the same layout.
  uint32_t f = 0;
  uint32_t tex = 0;
  const uint32_t n = D3DXGetDeclLength(decl);
  for (uint32_t i = 0; i < n; ++i) {
    const D3DVERTEXELEMENT9& e = decl[i];
    switch (e.Usage) {
      case D3DDECLUSAGE_POSITION:
        f |= D3DFVF_XYZ;
        break;
      case D3DDECLUSAGE_POSITIONT:
        f |= D3DFVF_XYZRHW;
        break;
      case D3DDECLUSAGE_NORMAL:
        f |= D3DFVF_NORMAL;
        break;
      case D3DDECLUSAGE_PSIZE:
        f |= D3DFVF_PSIZE;
        break;
      case D3DDECLUSAGE_COLOR:
        // Any index but 0 is taken as specular here; an index of 2 or more then fails the
        // comparison, since the rebuilt declaration has index 1.
        f |= e.UsageIndex == 0 ? D3DFVF_DIFFUSE : D3DFVF_SPECULAR;
        break;
      case D3DDECLUSAGE_TEXCOORD: {
        // The inverse of the size table in D3DXDeclaratorFromFVF: one float is code 3, two floats
        // code 0.
        static const uint32_t codes[4] = {3, 0, 1, 2};  // FLOAT1..FLOAT4
        if (e.Type > D3DDECLTYPE_FLOAT4) return D3DERR_INVALIDCALL;
        f |= codes[e.Type] << (16 + e.UsageIndex * 2);
        // The format stores only a count of sets, so the highest index decides it. With set 1 but
        // no set 0 the count is 2, the rebuilt declaration has an extra element, and the lengths
        // differ.
        tex = std::max(tex, uint32_t(e.UsageIndex) + 1);
        break;
      }
      default:
        return D3DERR_INVALIDCALL;
    }
  }
  f |= tex << D3DFVF_TEXCOUNT_SHIFT;
  D3DVERTEXELEMENT9 back[MAX_FVF_DECL_SIZE];
  if (!D3DXDeclaratorFromFVF(f, back) || D3DXGetDeclLength(back) != n) return D3DERR_INVALIDCALL;
  // The element struct has no padding (two 16-bit and four 8-bit fields), so a byte comparison is
  // a comparison of all fields.
  for (uint32_t i = 0; i < n; ++i)
    if (std::memcmp(&back[i], &decl[i], sizeof back[i]) != 0) return D3DERR_INVALIDCALL;
  *fvf = f;
  return S_OK;
}

HRESULT D3DXCreateMesh(uint32_t faces, uint32_t vertices, uint32_t options, const D3DVERTEXELEMENT9* decl,
                       IDirect3DDevice9Ex* device, ID3DXMesh** out)
{
  if (!out || !decl || !device || faces == 0 || vertices == 0) return D3DERR_INVALIDCALL;
  *out = nullptr;
  const bool wide = (options & D3DXMESH_32BIT) != 0;
  // 16-bit indices reach vertices 0 to 65535, so 0x10000 vertices is the most they can address.
  if (!wide && vertices > 0x10000) return D3DERR_INVALIDCALL;
  const uint32_t stride = D3DXGetDeclVertexSize(decl, 0);
  // The products are taken in 64 bits so that they cannot wrap before the test; past it, the
  // 32-bit sizes passed to the buffer calls below are exact.
  if (stride == 0 || uint64_t(vertices) * stride > 0x7FFFFFFF || uint64_t(faces) * 3 * (wide ? 4 : 2) > 0x7FFFFFFF)
    return E_OUTOFMEMORY;
  auto* mesh = new ID3DXMesh();
  // The extra element is the end mark, which the functions that walk decl_ rely on to stop.
  mesh->decl_.assign(decl, decl + D3DXGetDeclLength(decl) + 1);
  // A layout without a vertex format is still a valid mesh; the 0 sends DrawSubset down its
  // repacking path.
  if (FAILED(D3DXFVFFromDeclarator(decl, &mesh->fvf_))) mesh->fvf_ = 0;
  mesh->stride_ = stride;
  mesh->faces_ = faces;
  mesh->vertices_ = vertices;
  mesh->options_ = options;
  mesh->attributes_.assign(faces, 0);
  HRESULT hr = device->CreateVertexBuffer(vertices * stride, 0, mesh->fvf_, vertex_pool(options), &mesh->vb_, nullptr);
  if (SUCCEEDED(hr))
    hr = device->CreateIndexBuffer(faces * 3 * (wide ? 4 : 2), 0, wide ? D3DFMT_INDEX32 : D3DFMT_INDEX16,
                                   index_pool(options), &mesh->ib_, nullptr);
  if (FAILED(hr)) {
    mesh->Release();
    return hr;
  }
  // The device is stored together with its AddRef and only after both buffers exist, so a mesh
  // dropped on the failure path holds no device reference to give back.
  mesh->device_ = device;
  device->AddRef();
  *out = mesh;
  return S_OK;
}

HRESULT D3DXCreateMeshFVF(uint32_t faces, uint32_t vertices, uint32_t options, uint32_t fvf, IDirect3DDevice9Ex* device,
                          ID3DXMesh** out)
{
  D3DVERTEXELEMENT9 decl[MAX_FVF_DECL_SIZE];
  if (!D3DXDeclaratorFromFVF(fvf, decl)) return D3DERR_INVALIDCALL;
  return D3DXCreateMesh(faces, vertices, options, decl, device, out);
}

ID3DXMesh::~ID3DXMesh()
{
  d3d_release(vb_);
  d3d_release(ib_);
  d3d_release(device_);
}

// Copies the end mark too, at most MAX_FVF_DECL_SIZE elements in all.
HRESULT ID3DXMesh::GetDeclaration(D3DVERTEXELEMENT9 out[MAX_FVF_DECL_SIZE]) const
{
  std::copy(decl_.begin(), decl_.end(), out);
  return S_OK;
}

// The caller receives its own reference and must release it.
HRESULT ID3DXMesh::GetDevice(IDirect3DDevice9Ex** out)
{
  device_->AddRef();
  *out = device_;
  return S_OK;
}

HRESULT ID3DXMesh::LockVertexBuffer(uint32_t flags, void** data) { return vb_->Lock(0, 0, data, flags); }
HRESULT ID3DXMesh::UnlockVertexBuffer() { return vb_->Unlock(); }
HRESULT ID3DXMesh::LockIndexBuffer(uint32_t flags, void** data) { return ib_->Lock(0, 0, data, flags); }
HRESULT ID3DXMesh::UnlockIndexBuffer() { return ib_->Unlock(); }
// Hands out the mesh's own storage, so writes take effect at once and the unlock has nothing to
// do. DrawSubset reads these ids only while the attribute table is empty.
HRESULT ID3DXMesh::LockAttributeBuffer(uint32_t, uint32_t** data)
{
  *data = attributes_.data();
  return S_OK;
}
HRESULT ID3DXMesh::UnlockAttributeBuffer() { return S_OK; }

// `size` is the capacity on entry and the full entry count on return. With room for 2 of 5
// entries, 2 are copied and `size` becomes 5; a null `table` just asks for the count.
HRESULT ID3DXMesh::GetAttributeTable(D3DXATTRIBUTERANGE* table, uint32_t* size) const
{
  if (!size) return D3DERR_INVALIDCALL;
  if (table) std::copy_n(table_.begin(), std::min<size_t>(*size, table_.size()), table);
  *size = uint32_t(table_.size());
  return S_OK;
}

HRESULT ID3DXMesh::SetAttributeTable(const D3DXATTRIBUTERANGE* table, uint32_t size)
{
  // All ranges are checked before anything changes, so a rejected table leaves the old one in
  // force. The 64-bit sums keep a huge start from wrapping round to a small end.
  for (uint32_t i = 0; i < size; ++i)
    if (uint64_t(table[i].FaceStart) + table[i].FaceCount > faces_ ||
        uint64_t(table[i].VertexStart) + table[i].VertexCount > vertices_)
      return D3DERR_INVALIDCALL;
  table_.assign(table, table + size);
  // table_order_ holds indices into table_, so it must be rebuilt whenever the table is replaced.
  order_table();
  return S_OK;
}

// Sorts indices and leaves the table itself in the caller's order. Ids 2, 0, 2 give the order 1,
// 0, 2; the stable sort keeps the two entries of id 2 in sequence.
void ID3DXMesh::order_table()
{
  table_order_.resize(table_.size());
  for (uint32_t i = 0; i < table_order_.size(); ++i) table_order_[i] = i;
  std::stable_sort(table_order_.begin(), table_order_.end(),
                   [&](uint32_t a, uint32_t b) { return table_[a].AttribId < table_[b].AttribId; });
}

HRESULT ID3DXMesh::CloneMeshFVF(uint32_t options, uint32_t fvf, IDirect3DDevice9Ex* device, ID3DXMesh** out)
{
  D3DVERTEXELEMENT9 decl[MAX_FVF_DECL_SIZE];
  if (!D3DXDeclaratorFromFVF(fvf, decl)) return D3DERR_INVALIDCALL;
  return CloneMesh(options, decl, device, out);
}

HRESULT ID3DXMesh::CloneMesh(uint32_t options, const D3DVERTEXELEMENT9* decl, IDirect3DDevice9Ex* device,
                             ID3DXMesh** out)
{
  ID3DXMesh* copy = nullptr;
  // A mesh with 32-bit indices keeps them in its clone even when `options` does not ask for them.
  const uint32_t wide_options = options | (options_ & D3DXMESH_32BIT);
  HRESULT hr = D3DXCreateMesh(faces_, vertices_, wide_options, decl, device ? device : device_, &copy);
  if (FAILED(hr)) return hr;
  // Elements present in both layouts are copied; new ones start at zero.
  const std::vector<uint8_t>& src = vb_->bytes();
  void* dst_bytes = nullptr;
  copy->LockVertexBuffer(0, &dst_bytes);
  auto* dst = static_cast<uint8_t*>(dst_bytes);
  std::memset(dst, 0, size_t(vertices_) * copy->stride_);
  for (uint32_t e = 0, n = D3DXGetDeclLength(copy->decl_.data()); e < n; ++e) {
    const D3DVERTEXELEMENT9& to = copy->decl_[e];
    const D3DVERTEXELEMENT9* from = FindVertexElement(decl_.data(), to.Usage, to.UsageIndex);
    if (!from) continue;
    // The smaller size bounds the copy: three floats into two keep the first two, and two into
    // three leave the last at zero.
    const uint32_t bytes = std::min(decl_type_size(from->Type), decl_type_size(to.Type));
    for (uint32_t v = 0; v < vertices_; ++v)
      std::memcpy(dst + size_t(v) * copy->stride_ + to.Offset, src.data() + size_t(v) * stride_ + from->Offset, bytes);
  }
  copy->UnlockVertexBuffer();
  void* idx = nullptr;
  copy->LockIndexBuffer(0, &idx);
  const std::vector<uint8_t>& from_idx = ib_->bytes();
  std::memcpy(idx, from_idx.data(), from_idx.size());
  copy->UnlockIndexBuffer();
  copy->attributes_ = attributes_;
  copy->table_ = table_;
  copy->table_order_ = table_order_;
  *out = copy;
  return S_OK;
}

// The result stays in runs_ until the next call. Without a table, ids 0, 1, 1, 0 give one run for
// id 1 (start 1, count 2) and two runs for id 0.
void ID3DXMesh::find_runs(uint32_t attribute)
{
  runs_.clear();
  if (!table_.empty()) {
    // The binary search needs table_order_ sorted by id; it lands on the first entry of the id,
    // and the loop walks on while the id matches.
    const auto first = std::lower_bound(table_order_.begin(), table_order_.end(), attribute,
                                        [&](uint32_t entry, uint32_t id) { return table_[entry].AttribId < id; });
    for (auto it = first; it != table_order_.end() && table_[*it].AttribId == attribute; ++it) {
      const D3DXATTRIBUTERANGE& r = table_[*it];
      if (r.FaceCount) runs_.push_back({r.FaceStart, r.FaceCount, r.VertexStart, r.VertexCount});
    }
    return;
  }
  for (uint32_t f = 0; f < faces_;) {
    if (attributes_[f] != attribute) {
      ++f;
      continue;
    }
    const uint32_t start = f;
    while (f < faces_ && attributes_[f] == attribute) ++f;
    runs_.push_back({start, f - start, 0, vertices_});
  }
}

// An id that no face uses draws nothing and counts as success. The first failing device call ends
// the drawing, and its result is returned.
HRESULT ID3DXMesh::DrawSubset(uint32_t attribute)
{
  find_runs(attribute);
  const std::vector<face_run>& runs = runs_;
  if (runs.empty()) return S_OK;
  const bool wide = (options_ & D3DXMESH_32BIT) != 0;
  if (fvf_) {
    HRESULT hr = device_->SetFVF(fvf_);
    if (SUCCEEDED(hr)) hr = device_->SetStreamSource(0, vb_, 0, stride_);
    if (SUCCEEDED(hr)) hr = device_->SetIndices(ib_);
    // Each run names only the vertices it uses, so the device moves no more.
    for (const face_run& run : runs) {
      if (FAILED(hr)) break;
      hr = device_->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, run.vertex_start, run.vertex_count, run.face_start * 3,
                                         run.face_count);
    }
    return hr;
  }
  // A layout no vertex format can say (such as a colour added after the
  // texture coordinates, or tangents): draw a copy of the vertices in a
  // format's order, with the two-float texture-coordinate sets that follow
  // on from set 0.
  uint32_t fvf = 0;
  for (uint32_t i = 0, n = D3DXGetDeclLength(decl_.data()); i < n; ++i) {
    const D3DVERTEXELEMENT9& e = decl_[i];
    if (e.Usage == D3DDECLUSAGE_POSITION)
      fvf |= D3DFVF_XYZ;
    else if (e.Usage == D3DDECLUSAGE_NORMAL && e.Type == D3DDECLTYPE_FLOAT3)
      fvf |= D3DFVF_NORMAL;
    else if (e.Usage == D3DDECLUSAGE_COLOR && e.UsageIndex == 0 && e.Type == D3DDECLTYPE_D3DCOLOR)
      fvf |= D3DFVF_DIFFUSE;
  }
  uint32_t sets = 0;
  // Stops at the first set that is absent or not two floats, so sets 0 and 2 without 1 yield only
  // set 0.
  while (sets < 8) {
    const D3DVERTEXELEMENT9* e = FindVertexElement(decl_.data(), D3DDECLUSAGE_TEXCOORD, uint8_t(sets));
    if (!e || e->Type != D3DDECLTYPE_FLOAT2) break;
    ++sets;
  }
  // Two-float sets have size code 0, so the count alone describes them.
  fvf |= sets << D3DFVF_TEXCOUNT_SHIFT;
  D3DVERTEXELEMENT9 target[MAX_FVF_DECL_SIZE];
  if (!D3DXDeclaratorFromFVF(fvf, target)) return D3DERR_INVALIDCALL;
  const uint32_t stride = D3DXGetDeclVertexSize(target, 0);
  std::vector<uint8_t> packed(size_t(vertices_) * stride);
  const std::vector<uint8_t>& src = vb_->bytes();
  // Moves each kept element to its packed place: position at 0, texture coordinates at 12 and
  // colour at 20 become position at 0, colour at 12 and coordinates at 16, with a stride of 24.
  // Vertex numbers do not change, so the index data is used as it is.
  for (uint32_t e = 0, n = D3DXGetDeclLength(target); e < n; ++e) {
    const D3DVERTEXELEMENT9* from = FindVertexElement(decl_.data(), target[e].Usage, target[e].UsageIndex);
    const uint32_t bytes = decl_type_size(target[e].Type);
    for (uint32_t v = 0; v < vertices_; ++v)
      std::memcpy(packed.data() + size_t(v) * stride + target[e].Offset,
                  src.data() + size_t(v) * stride_ + from->Offset, bytes);
  }
  HRESULT hr = device_->SetFVF(fvf);
  const std::vector<uint8_t>& idx = ib_->bytes();
  for (const face_run& run : runs) {
    if (FAILED(hr)) break;
    // The index pointer is moved to the run's first face: face 10 with 16-bit indices starts at
    // byte 60.
    hr = device_->DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, 0, vertices_, run.face_count,
                                         idx.data() + size_t(run.face_start) * 3 * (wide ? 4 : 2),
                                         wide ? D3DFMT_INDEX32 : D3DFMT_INDEX16, packed.data(), stride);
  }
  return hr;
}
