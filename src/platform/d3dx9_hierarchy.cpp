/*
 * Turns the bytes of an X file into a tree of frames with meshes and, when the file has animation
 * sets, a controller that drives the frames. The text or binary is first parsed into a document of
 * nodes; a loader then walks the top-level nodes, making frames and mesh containers through the
 * caller's allocator and setting animation sets aside. The controller comes last, because it binds
 * to frames by name and needs the whole tree. Failures travel as HRESULTs, while parse errors and
 * malformed objects also leave a message in a per-thread string. The same allocator must free what
 * it made, so each error path hands the partial tree back to it.
 */
#include "platform/d3dx9_hierarchy.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

// One message per thread, so loads running on different threads do not overwrite each other's
// text.
thread_local std::string t_last_error;

// Records the message and yields the error code in one expression, so a reader can write `return
// bad(...)`. Failures that come from the device or from a callback do not pass through here and
// leave the message empty.
HRESULT bad(const std::string& what)
{
  t_last_error = what;
  return D3DXFERR_BADOBJECT;
}

// Follows a reference one step to the object it names. A reference without a target comes back as
// itself, so callers still have to look at the type.
const xfile::Node& resolved(const xfile::Node& n) { return n.reference && n.target ? *n.target : n; }

bool read_matrix(xfile::DataCursor& c, D3DXMATRIX* m)
{
  // The file holds the rows one after another: value 6 lands in m[1][2]. When the data runs short,
  // the elements read so far have already been overwritten.
  for (int i = 0; i < 16; ++i)
    if (!c.flt(&m->m[i / 4][i % 4])) return false;
  return true;
}

D3DCOLORVALUE read_color(xfile::DataCursor& c, bool alpha, bool* ok)
{
  // Alpha stays 1 for colours stored as three floats. `ok` is carried from call to call, so after
  // one short read the later calls read nothing and the failure is seen once at the end.
  D3DCOLORVALUE v{0, 0, 0, 1};
  *ok = *ok && c.flt(&v.r) && c.flt(&v.g) && c.flt(&v.b) && (!alpha || c.flt(&v.a));
  return v;
}

// One material of a mesh with the texture file name it names.
struct LoadedMaterial {
  D3DMATERIAL9 material{};
  std::string texture;
  bool has_texture = false;
};

// Reads in the file's order: diffuse with alpha, power, then specular and emissive without alpha,
// 11 floats in all. The order of the statements is the format, so they cannot be rearranged.
bool read_material(const xfile::Node& node, LoadedMaterial* out)
{
  const xfile::Node& n = resolved(node);
  xfile::DataCursor c(n.data.data(), n.data.size());
  bool ok = true;
  out->material.Diffuse = read_color(c, true, &ok);
  ok = ok && c.flt(&out->material.Power);
  out->material.Specular = read_color(c, false, &ok);
  out->material.Emissive = read_color(c, false, &ok);
  out->material.Specular.a = out->material.Emissive.a = 1.0f;
  for (const auto& child : n.children)
    if (resolved(*child).type == "TextureFilename") {
      const xfile::Node& t = resolved(*child);
      xfile::DataCursor tc(t.data.data(), t.data.size());
      // With several texture children the last one decides both the name and the flag.
      out->has_texture = tc.string(&out->texture);
    }
  return ok;
}

class Loader {
 public:
  // The device, allocator and user callbacks are borrowed and must outlive the loader; `user` may
  // be null, and then objects the loader does not know are skipped.
  Loader(IDirect3DDevice9Ex* device, ID3DXAllocateHierarchy* alloc, ID3DXLoadUserData* user, uint32_t options,
         std::shared_ptr<const xfile::Document> doc)
      : device_(device), alloc_(alloc), user_(user), options_(options), doc_(std::move(doc))
  {
  }

  HRESULT frame(const xfile::Node& node, uint32_t depth, D3DXFRAME** out);
  HRESULT loose_mesh(const xfile::Node& node, D3DXFRAME** out);
  HRESULT animation_set(const xfile::Node& node);
  HRESULT user_top(const xfile::Node& node);
  HRESULT controller(D3DXFRAME* root, ID3DXAnimationController** out);
  // Takes effect in controller(), so the tick rate may stand before or after the animation sets in
  // the file.
  void set_ticks(double ticks) { ticks_ = ticks; }

 private:
  HRESULT mesh(const xfile::Node& node, D3DXMESHCONTAINER** out);
  template <class F>
  HRESULT with_data(const xfile::Node& node, F&& f)
  {
    // The data object lives for the callback only as far as this reference goes: it is released as
    // soon as `f` returns, whatever the result.
    ID3DXFileData* data = ID3DXFileEnumObject::data_of(doc_, &node);
    const HRESULT hr = f(data);
    data->Release();
    return hr;
  }

  IDirect3DDevice9Ex* device_;
  ID3DXAllocateHierarchy* alloc_;
  ID3DXLoadUserData* user_;
  uint32_t options_;
  // The loader's node pointers, such as the bones of a mesh, point into this document, so it is
  // held for as long as the loader exists.
  std::shared_ptr<const xfile::Document> doc_;
  double ticks_ = 4800;
  // An animation set as read from the file, kept until every frame exists and the final tick rate
  // is known.
  struct PendingSet {
    std::string name;
    std::vector<D3DXAnimationKeys> animations;
  };
  std::vector<PendingSet> sets_;
};

// Builds one frame and, by recursion, everything below it. `out` is written only on success; on
// failure the frame and what already hangs on it are destroyed here, so the parent never links a
// dead child.
HRESULT Loader::frame(const xfile::Node& node, uint32_t depth, D3DXFRAME** out)
{
  D3DXFRAME* f = nullptr;
  HRESULT hr = alloc_->CreateFrame(node.name.empty() ? nullptr : node.name.c_str(), &f);
  if (FAILED(hr)) return hr;
  // A frame without a FrameTransformMatrix keeps the identity.
  D3DXMatrixIdentity(&f->TransformationMatrix);
  // These point at the link that the next mesh or child is to fill, which keeps both lists in file
  // order. The links are not cleared here, so CreateFrame has to return a frame whose mesh, child
  // and sibling pointers are null; otherwise the destroy walk would follow garbage.
  D3DXMESHCONTAINER** next_mesh = &f->pMeshContainer;
  D3DXFRAME** next_child = &f->pFrameFirstChild;
  for (const auto& child_ptr : node.children) {
    const xfile::Node& child = *child_ptr;
    // A reference inside a frame is never expanded into a mesh or frame. The user callback gets
    // the reference node itself, and only when its target was found.
    if (child.reference) {
      if (user_ && child.target)
        hr = with_data(child, [&](ID3DXFileData* d) { return user_->LoadFrameChildData(f, d); });
    } else if (child.type == "FrameTransformMatrix") {
      xfile::DataCursor c(child.data.data(), child.data.size());
      if (!read_matrix(c, &f->TransformationMatrix)) hr = bad("frame " + node.name + ": short transform");
    } else if (child.type == "Mesh") {
      hr = mesh(child, next_mesh);
      // Moves on only when a container was really made, so a callback that succeeds with none
      // leaves the link free for the next mesh.
      if (SUCCEEDED(hr) && *next_mesh) next_mesh = &(*next_mesh)->pNextMeshContainer;
    } else if (child.type == "Frame") {
      hr = frame(child, depth + 1, next_child);
      if (SUCCEEDED(hr)) next_child = &(*next_child)->pFrameSibling;
    } else if (user_) {
      hr = with_data(child, [&](ID3DXFileData* d) { return user_->LoadFrameChildData(f, d); });
    }
    if (FAILED(hr)) break;
  }
  if (FAILED(hr)) {
    D3DXFrameDestroy(f, alloc_);
    return hr;
  }
  *out = f;
  return S_OK;
}

// A mesh outside any frame gets an unnamed frame with an identity transform, since the result is a
// tree of frames. Having no name, it is not registered as an animation output.
HRESULT Loader::loose_mesh(const xfile::Node& node, D3DXFRAME** out)
{
  D3DXFRAME* f = nullptr;
  HRESULT hr = alloc_->CreateFrame(nullptr, &f);
  if (FAILED(hr)) return hr;
  D3DXMatrixIdentity(&f->TransformationMatrix);
  hr = mesh(node, &f->pMeshContainer);
  if (FAILED(hr)) {
    D3DXFrameDestroy(f, alloc_);
    return hr;
  }
  *out = f;
  return S_OK;
}

// Reads the geometry and its child objects, splits vertices where normals demand it, fills a
// device mesh, and hands that to the allocator with materials, adjacency and skin. Until the
// device mesh exists an error can simply return; after that, errors are kept in `hr` so that the
// mesh and skin are released on the way out.
HRESULT Loader::mesh(const xfile::Node& node, D3DXMESHCONTAINER** out)
{
  const std::string where = "mesh " + node.name + ": ";
  xfile::DataCursor c(node.data.data(), node.data.size());
  uint32_t vertex_count = 0, face_count = 0;
  // The product is taken in 64 bits because the count comes from the file: 357913942 vertices
  // times 12 would wrap to 8 in 32 bits and pass. Checking the size first also bounds the
  // allocation and lets the reads below go unchecked.
  if (!c.dword(&vertex_count) || uint64_t(vertex_count) * 12 > c.left()) return bad(where + "vertices beyond its data");
  std::vector<D3DXVECTOR3> positions(vertex_count);
  for (auto& p : positions) c.flt(&p.x), c.flt(&p.y), c.flt(&p.z);
  if (!c.dword(&face_count) || uint64_t(face_count) * 4 > c.left()) return bad(where + "faces beyond its data");
  std::vector<std::vector<uint32_t>> faces(face_count);
  for (auto& f : faces) {
    uint32_t n;
    if (!c.dword(&n) || uint64_t(n) * 4 > c.left()) return bad(where + "face beyond its data");
    f.resize(n);
    for (uint32_t& i : f) {
      c.dword(&i);
      // Every later use of a face index as a subscript relies on this check.
      if (i >= vertex_count) return bad(where + "face names a vertex it does not have");
    }
  }

  // The children that shape the mesh.
  std::vector<D3DXVECTOR3> normals;
  std::vector<std::vector<uint32_t>> normal_faces;
  std::vector<std::pair<float, float>> uvs;
  std::vector<uint32_t> colors;
  std::vector<LoadedMaterial> materials;
  std::vector<uint32_t> face_materials;
  std::vector<const xfile::Node*> bones, others;
  for (const auto& child_ptr : node.children) {
    const xfile::Node& child = resolved(*child_ptr);
    xfile::DataCursor d(child.data.data(), child.data.size());
    if (child.type == "MeshNormals") {
      uint32_t n, nf;
      if (!d.dword(&n) || uint64_t(n) * 12 > d.left()) return bad(where + "normals beyond their data");
      normals.resize(n);
      for (auto& v : normals) d.flt(&v.x), d.flt(&v.y), d.flt(&v.z);
      if (!d.dword(&nf) || uint64_t(nf) * 4 > d.left()) return bad(where + "normal faces beyond their data");
      normal_faces.resize(nf);
      for (auto& f : normal_faces) {
        uint32_t k;
        if (!d.dword(&k) || uint64_t(k) * 4 > d.left()) return bad(where + "normal face beyond its data");
        f.resize(k);
        for (uint32_t& i : f) {
          d.dword(&i);
          if (i >= n) return bad(where + "normal face names a normal it does not have");
        }
      }
    } else if (child.type == "MeshTextureCoords") {
      uint32_t n;
      // Texture coordinates are looked up by file vertex, so the count has to match exactly, not
      // merely fit.
      if (!d.dword(&n) || uint64_t(n) * 8 > d.left() || n != vertex_count)
        return bad(where + "texture coordinates do not match the vertices");
      uvs.resize(n);
      for (auto& uv : uvs) d.flt(&uv.first), d.flt(&uv.second);
    } else if (child.type == "MeshVertexColors") {
      uint32_t n;
      // Each entry is a vertex index and four floats, 20 bytes. The list may be sparse: vertices
      // it leaves out stay opaque white, and a repeated index takes the last colour.
      if (!d.dword(&n) || uint64_t(n) * 20 > d.left()) return bad(where + "vertex colours beyond their data");
      colors.assign(vertex_count, 0xFFFFFFFF);
      for (uint32_t k = 0; k < n; ++k) {
        uint32_t index;
        float rgba[4];
        d.dword(&index);
        for (float& f : rgba) d.flt(&f);
        if (index >= vertex_count) return bad(where + "vertex colour of a vertex it does not have");
        // Clamps, then rounds to nearest: 0.5 gives 127.5 + 0.5, which is 128, and 1.7 gives 255.
        // The bytes are packed as ARGB, although the file stores red first and alpha last.
        const auto byte = [](float f) { return uint32_t(std::clamp(f, 0.0f, 1.0f) * 255.0f + 0.5f); };
        colors[index] = byte(rgba[3]) << 24 | byte(rgba[0]) << 16 | byte(rgba[1]) << 8 | byte(rgba[2]);
      }
    } else if (child.type == "MeshMaterialList") {
      uint32_t n, nf;
      if (!d.dword(&n) || !d.dword(&nf) || uint64_t(nf) * 4 > d.left())
        return bad(where + "material list beyond its data");
      face_materials.resize(nf);
      for (uint32_t& m : face_materials) {
        d.dword(&m);
        if (m >= n) return bad(where + "face names a material it does not have");
      }
      // Materials may be inline or references to top-level ones. Those beyond the declared count
      // are ignored, while too few is an error, because face indices were checked against the
      // count and not against what was found.
      for (const auto& m : child.children)
        if (resolved(*m).type == "Material" && materials.size() < n) {
          LoadedMaterial lm;
          if (!read_material(*m, &lm)) return bad(where + "short material");
          materials.push_back(std::move(lm));
        }
      if (materials.size() != n) return bad(where + "material list names more materials than it holds");
    } else if (child.type == "SkinWeights") {
      bones.push_back(&child);
    } else if (child.type == "XSkinMeshHeader" || child.type == "VertexDuplicationIndices" ||
               child.type == "MeshFaceWraps" || child.type == "DeclData" || child.type == "FVFData") {
    } else {
      // Keeps the node as it stands in the mesh, not its resolved target, so the user callback can
      // see that it is a reference.
      others.push_back(child_ptr.get());
    }
  }
  // Normals are used only when there is a normal face for every face; otherwise the whole set is
  // dropped and the mesh gets no normal component.
  const bool use_normals = !normals.empty() && normal_faces.size() == faces.size();

  // Triangles; a corner's vertex is split when two faces give one position two normals.
  std::vector<uint32_t> original;  // final vertex → file vertex
  // Index of the normal each final vertex carries; UINT32_MAX means that no face has claimed it
  // yet.
  std::vector<uint32_t> normal_of;
  std::vector<std::vector<uint32_t>> copies(vertex_count);  // file vertex → final vertices
  // Each file vertex starts as the final vertex of the same number, and copies are appended after
  // them, so an unsplit mesh keeps its numbering.
  for (uint32_t v = 0; v < vertex_count; ++v) {
    original.push_back(v);
    normal_of.push_back(UINT32_MAX);
    copies[v].push_back(v);
  }
  // Returns the final vertex for corner k of a face. The first normal to reach a vertex claims it,
  // the same normal index reuses it, and another one adds a copy. With 10 file vertices, vertex 2
  // met with normal 5 stays 2; met again with normal 8 it becomes vertex 10. Normals are compared
  // by index, so equal vectors under different indices still split.
  const auto corner = [&](uint32_t face, uint32_t k) {
    const uint32_t v = faces[face][k];
    if (!use_normals) return v;
    const std::vector<uint32_t>& nf = normal_faces[face];
    // A normal face with fewer corners than its face repeats its last normal, and an empty one
    // uses normal 0, which exists because `use_normals` needs a non-empty list.
    const uint32_t n = k < nf.size() ? nf[k] : (nf.empty() ? 0 : nf.back());
    for (const uint32_t c : copies[v]) {
      if (normal_of[c] == UINT32_MAX) normal_of[c] = n;
      if (normal_of[c] == n) return c;
    }
    const uint32_t added = uint32_t(original.size());
    original.push_back(v);
    normal_of.push_back(n);
    copies[v].push_back(added);
    return added;
  };
  struct Triangle {
    uint32_t v[3];
    uint32_t attribute;
  };
  std::vector<Triangle> triangles;
  for (uint32_t f = 0; f < face_count; ++f) {
    // A material list shorter than the face list extends its last entry: one entry for 12 faces
    // gives all 12 that material.
    const uint32_t attribute =
        face_materials.empty() ? 0 : face_materials[std::min<size_t>(f, face_materials.size() - 1)];
    // Fans the polygon around its first corner: five corners give (0,1,2), (0,2,3) and (0,3,4).
    // Faces with fewer than three corners give nothing.
    for (uint32_t k = 1; k + 1 < faces[f].size(); ++k)
      triangles.push_back({{corner(f, 0), corner(f, k), corner(f, k + 1)}, attribute});
  }
  if (triangles.empty()) return bad(where + "no triangles");
  // Brings the triangles of one material together, so that the attribute table below needs a
  // single range for each. The stable sort keeps file order within a material.
  std::stable_sort(triangles.begin(), triangles.end(),
                   [](const Triangle& a, const Triangle& b) { return a.attribute < b.attribute; });
  if (materials.empty()) {
    // A mesh without materials draws in plain white.
    LoadedMaterial white;
    white.material.Diffuse = {1, 1, 1, 1};
    // Without materials there are no face materials either, so every triangle has attribute 0 and
    // this one entry serves them all.
    materials.push_back(white);
  }

  uint32_t fvf = D3DFVF_XYZ;
  if (use_normals) fvf |= D3DFVF_NORMAL;
  if (!colors.empty()) fvf |= D3DFVF_DIFFUSE;
  if (!uvs.empty()) fvf |= D3DFVF_TEX1;
  const uint32_t final_count = uint32_t(original.size());
  uint32_t options = options_;
  // Judged on the count after splitting, which can pass the 16-bit limit even when the file's own
  // count does not.
  if (final_count > 0xFFFF) options |= D3DXMESH_32BIT;
  ID3DXMesh* m = nullptr;
  HRESULT hr = D3DXCreateMeshFVF(uint32_t(triangles.size()), final_count, options, fvf, device_, &m);
  if (FAILED(hr)) return hr;
  D3DVERTEXELEMENT9 decl[MAX_FVF_DECL_SIZE];
  m->GetDeclaration(decl);
  const uint32_t stride = m->GetNumBytesPerVertex();
  void* vb = nullptr;
  m->LockVertexBuffer(0, &vb);
  auto* vbytes = static_cast<uint8_t*>(vb);
  // The components are written in the fixed FVF order of position, normal, diffuse, texture
  // coordinates, so the offsets must follow the flags chosen above. Position, colour and texture
  // coordinates come from the file vertex, the normal from the final one.
  for (uint32_t v = 0; v < final_count; ++v) {
    uint8_t* at = vbytes + size_t(v) * stride;
    std::memcpy(at, &positions[original[v]], 12);
    size_t off = 12;
    if (use_normals) {
      // A vertex that no triangle uses still has UINT32_MAX here, which must not be used as a
      // subscript.
      const D3DXVECTOR3 n = normal_of[v] == UINT32_MAX ? D3DXVECTOR3() : normals[normal_of[v]];
      std::memcpy(at + off, &n, 12);
      off += 12;
    }
    if (!colors.empty()) {
      std::memcpy(at + off, &colors[original[v]], 4);
      off += 4;
    }
    if (!uvs.empty()) std::memcpy(at + off, &uvs[original[v]], 8);
  }
  m->UnlockVertexBuffer();
  void* ib = nullptr;
  m->LockIndexBuffer(0, &ib);
  uint32_t* attrs = nullptr;
  m->LockAttributeBuffer(0, &attrs);
  // The index width is asked of the mesh itself, as the buffer was laid out by its options.
  const bool wide = (m->GetOptions() & D3DXMESH_32BIT) != 0;
  std::vector<D3DXATTRIBUTERANGE> table;
  for (uint32_t t = 0; t < triangles.size(); ++t) {
    const Triangle& tri = triangles[t];
    for (int k = 0; k < 3; ++k) {
      if (wide)
        static_cast<uint32_t*>(ib)[t * 3 + k] = tri.v[k];
      else
        static_cast<uint16_t*>(ib)[t * 3 + k] = uint16_t(tri.v[k]);
    }
    attrs[t] = tri.attribute;
    // Opens a new range when the attribute changes. UINT32_MAX marks a range that has no vertices
    // yet.
    if (table.empty() || table.back().AttribId != tri.attribute) table.push_back({tri.attribute, t, 0, UINT32_MAX, 0});
    D3DXATTRIBUTERANGE& r = table.back();
    ++r.FaceCount;
    const uint32_t lo = std::min({tri.v[0], tri.v[1], tri.v[2]});
    const uint32_t hi = std::max({tri.v[0], tri.v[1], tri.v[2]});
    // The end must be worked out before VertexStart moves. Triangle (4,7,5) gives start 4 and
    // count 4; adding (2,3,4) keeps the end at 8 and gives start 2 and count 6.
    const uint32_t end = r.VertexStart == UINT32_MAX ? hi + 1 : std::max(r.VertexStart + r.VertexCount, hi + 1);
    r.VertexStart = std::min(r.VertexStart, lo);
    r.VertexCount = end - r.VertexStart;
  }
  m->UnlockAttributeBuffer();
  m->UnlockIndexBuffer();
  m->SetAttributeTable(table.data(), uint32_t(table.size()));

  // Adjacency: the face across each edge, found by the same edge the other way round.
  std::map<std::pair<uint32_t, uint32_t>, uint32_t> edges;
  // When several triangles share a directed edge, emplace keeps the first of them.
  for (uint32_t t = 0; t < triangles.size(); ++t)
    for (int k = 0; k < 3; ++k) edges.emplace(std::make_pair(triangles[t].v[k], triangles[t].v[(k + 1) % 3]), t);
  std::vector<uint32_t> adjacency(triangles.size() * 3, UINT32_MAX);
  for (uint32_t t = 0; t < triangles.size(); ++t)
    for (int k = 0; k < 3; ++k) {
      // For triangles (0,1,2) and (2,1,3), edge 1→2 of the first finds 2→1 in the second, so
      // adjacency[1] is 1. Edges without a partner keep UINT32_MAX, including those along a seam
      // where the two sides use different vertex copies.
      const auto it = edges.find({triangles[t].v[(k + 1) % 3], triangles[t].v[k]});
      if (it != edges.end() && it->second != t) adjacency[t * 3 + k] = it->second;
    }

  ID3DXSkinInfo* skin = nullptr;
  if (!bones.empty()) {
    D3DXCreateSkinInfo(final_count, decl, uint32_t(bones.size()), &skin);
    for (uint32_t b = 0; b < bones.size() && SUCCEEDED(hr); ++b) {
      xfile::DataCursor d(bones[b]->data.data(), bones[b]->data.size());
      std::string name;
      uint32_t n;
      // After the name and count come n indices, n weights and a 4x4 offset matrix: 8 bytes for
      // each influence and 64 for the matrix.
      if (!d.string(&name) || !d.dword(&n) || uint64_t(n) * 8 + 64 > d.left()) {
        hr = bad(where + "skin weights beyond their data");
        break;
      }
      std::vector<uint32_t> vertices;
      std::vector<float> weights;
      std::vector<uint32_t> indices(n);
      for (uint32_t& i : indices) d.dword(&i);
      for (uint32_t i = 0; i < n; ++i) {
        float w;
        d.flt(&w);
        if (indices[i] >= vertex_count) {
          hr = bad(where + "skin weight of a vertex it does not have");
          break;
        }
        // The file weighs its own vertices, so every copy made by splitting takes the same weight.
        // Without this, copies would stay behind when the bone moves and the mesh would tear along
        // its seams.
        for (const uint32_t copy : copies[indices[i]]) {
          vertices.push_back(copy);
          weights.push_back(w);
        }
      }
      D3DXMATRIX offset;
      read_matrix(d, &offset);
      skin->SetBoneName(b, name.c_str());
      skin->SetBoneOffsetMatrix(b, &offset);
      if (SUCCEEDED(hr)) skin->SetBoneInfluence(b, uint32_t(vertices.size()), vertices.data(), weights.data());
    }
  }

  std::vector<D3DXMATERIAL> file_materials(materials.size());
  for (size_t i = 0; i < materials.size(); ++i) {
    file_materials[i].MatD3D = materials[i].material;
    // Borrows the string held in `materials`, which dies when this function returns, so the
    // pointer is good only during the CreateMeshContainer call.
    file_materials[i].pTextureFilename = materials[i].has_texture ? materials[i].texture.data() : nullptr;
  }
  D3DXMESHCONTAINER* container = nullptr;
  if (SUCCEEDED(hr)) {
    const D3DXMESHDATA data{D3DXMESHTYPE_MESH, m};
    hr = alloc_->CreateMeshContainer(node.name.empty() ? nullptr : node.name.c_str(), &data, file_materials.data(),
                                     nullptr, uint32_t(file_materials.size()), adjacency.data(), skin, &container);
  }
  // The loader gives up its own references whether or not the container was made; a container that
  // keeps the mesh or skin must hold references of its own.
  m->Release();
  if (skin) skin->Release();
  if (FAILED(hr)) return hr;
  if (user_)
    for (const xfile::Node* other : others) {
      // Runs after the container exists, since the callback receives it. If a callback fails, the
      // container is destroyed here because no frame links to it yet.
      hr = with_data(*other, [&](ID3DXFileData* d) { return user_->LoadMeshChildData(container, d); });
      if (FAILED(hr)) {
        alloc_->DestroyMeshContainer(container);
        return hr;
      }
    }
  *out = container;
  return S_OK;
}

// Collects the keys of each animation into separate scale, rotation and translation lists. No
// frame is looked up here, so a set may precede the frames it moves.
HRESULT Loader::animation_set(const xfile::Node& node)
{
  PendingSet set{node.name, {}};
  for (const auto& a_ptr : node.children) {
    const xfile::Node& a = resolved(*a_ptr);
    if (a.type != "Animation") continue;
    D3DXAnimationKeys keys;
    for (const auto& k_ptr : a.children) {
      const xfile::Node& k = *k_ptr;
      if (k.reference) {
        // The frame's name is all that is needed, whether it is referenced or written inline; the
        // last one given wins.
        keys.name = k.name;
        continue;
      }
      if (k.type == "Frame") {
        keys.name = k.name;
        continue;
      }
      if (k.type != "AnimationKey") continue;
      xfile::DataCursor c(k.data.data(), k.data.size());
      uint32_t type, count;
      if (!c.dword(&type) || !c.dword(&count) || uint64_t(count) * 8 > c.left())
        return bad("animation " + a.name + ": keys beyond their data");
      for (uint32_t i = 0; i < count; ++i) {
        uint32_t time, values;
        if (!c.dword(&time) || !c.dword(&values) || uint64_t(values) * 4 > c.left())
          return bad("animation " + a.name + ": key beyond its data");
        float v[16] = {};
        // Surplus values go into the last slot, so a count above 16 cannot write past the array.
        // The count is then refused in the switch.
        for (uint32_t j = 0; j < values; ++j) c.flt(j < 16 ? &v[j] : &v[15]);
        const float t = float(time);
        switch (type) {
          case 0:
            if (values != 4)
              return bad("animation " + a.name + ": rotation key of " + std::to_string(values) + " values");
            // The file stores w first and the quaternion takes it last: the identity 1,0,0,0
            // becomes {0,0,0,1}.
            keys.rotation.push_back({t, {v[1], v[2], v[3], v[0]}});
            break;
          case 1:
          case 2:
            if (values != 3) return bad("animation " + a.name + ": key of " + std::to_string(values) + " values");
            (type == 1 ? keys.scale : keys.translation).push_back({t, D3DXVECTOR3(v[0], v[1], v[2])});
            break;
          case 4: {
            if (values != 16)
              return bad("animation " + a.name + ": matrix key of " + std::to_string(values) + " values");
            D3DXMATRIX m;
            std::memcpy(m.m, v, sizeof v);
            D3DXVECTOR3 s, tr;
            D3DXQUATERNION q;
            // A matrix key is split into the same three lists as the other key types, each part at
            // the key's time.
            D3DXMatrixDecompose(&s, &q, &tr, &m);
            keys.scale.push_back({t, s});
            keys.rotation.push_back({t, q});
            keys.translation.push_back({t, tr});
            break;
          }
          default:
            return bad("animation " + a.name + ": key type " + std::to_string(type));
        }
      }
    }
    // An animation that names no frame has nothing to drive and is dropped.
    if (!keys.name.empty()) set.animations.push_back(std::move(keys));
  }
  sets_.push_back(std::move(set));
  return S_OK;
}

HRESULT Loader::user_top(const xfile::Node& node)
{
  if (!user_) return S_OK;
  return with_data(node, [&](ID3DXFileData* d) { return user_->LoadTopLevelData(d); });
}

// Succeeds with a null controller when the file has no animation sets. It moves the keys out of
// the pending sets, so it can run only once for each loader.
HRESULT Loader::controller(D3DXFRAME* root, ID3DXAnimationController** out)
{
  *out = nullptr;
  if (sets_.empty()) return S_OK;
  ID3DXAnimationController* c = nullptr;
  // Asks for room for at least one output, even when no frame has a name.
  HRESULT hr = D3DXCreateAnimationController(std::max(1u, D3DXFrameNumNamedMatrices(root)), uint32_t(sets_.size()),
                                             kLoadedAnimationTracks, kLoadedAnimationEvents, &c);
  if (FAILED(hr)) return hr;
  hr = D3DXFrameRegisterNamedMatrices(root, c);
  for (PendingSet& p : sets_) {
    if (FAILED(hr)) break;
    ID3DXAnimationSet* set = nullptr;
    hr = D3DXCreateKeyframedAnimationSet(p.name.c_str(), ticks_, D3DXPLAY_LOOP, std::move(p.animations), &set);
    if (SUCCEEDED(hr)) hr = c->RegisterAnimationSet(set);
    if (set) set->Release();
  }
  if (SUCCEEDED(hr)) {
    ID3DXAnimationSet* first = nullptr;
    c->GetAnimationSet(0, &first);
    // Puts the first set of the file on track 0 and enables it, so advancing the controller plays
    // it without further setup.
    c->SetTrackAnimationSet(0, first);
    c->SetTrackEnable(0, TRUE);
    first->Release();
  }
  if (FAILED(hr)) {
    c->Release();
    return hr;
  }
  *out = c;
  return S_OK;
}

}  // namespace

// The reference is to the calling thread's string and changes with that thread's next load.
const std::string& D3DXLastLoadError() { return t_last_error; }

HRESULT D3DXLoadMeshHierarchyFromXInMemory(const void* bytes, uint32_t size, uint32_t options,
                                           IDirect3DDevice9Ex* device, ID3DXAllocateHierarchy* alloc,
                                           ID3DXLoadUserData* user_data, D3DXFRAME** root,
                                           ID3DXAnimationController** controller)
{
  // Returns before the message is cleared, so after an invalid call the text of an earlier load
  // may remain.
  if (!bytes || !device || !alloc || !root) return D3DERR_INVALIDCALL;
  t_last_error.clear();
  *root = nullptr;
  if (controller) *controller = nullptr;
  auto doc = std::make_shared<xfile::Document>();
  {
    xfile::TemplateRegistry templates;
    if (!xfile::parse(static_cast<const uint8_t*>(bytes), size, templates, doc.get(), &t_last_error))
      return D3DXFERR_PARSEERROR;
  }
  Loader loader(device, alloc, user_data, options, doc);
  std::vector<D3DXFRAME*> tops;
  HRESULT hr = S_OK;
  for (const auto& node : doc->objects) {
    D3DXFRAME* f = nullptr;
    if (node->type == "Frame")
      hr = loader.frame(*node, 1, &f);
    else if (node->type == "Mesh")
      hr = loader.loose_mesh(*node, &f);
    else if (node->type == "AnimationSet")
      hr = loader.animation_set(*node);
    else if (node->type == "AnimTicksPerSecond") {
      xfile::DataCursor c(node->data.data(), node->data.size());
      uint32_t ticks = 0;
      // A missing or zero tick rate leaves the default of 4800.
      if (c.dword(&ticks) && ticks > 0) loader.set_ticks(ticks);
    } else if (node->type != "Header" && node->type != "Material")
      hr = loader.user_top(*node);
    if (f) tops.push_back(f);
    if (FAILED(hr)) break;
  }
  if (SUCCEEDED(hr) && tops.empty()) {
    t_last_error = "no frame or mesh";
    hr = D3DXERR_LOADEDMESHASNODATA;
  }
  // Chains the top frames as siblings, even after an error, so that the single destroy call below
  // reaches all of them.
  for (size_t i = 1; i < tops.size(); ++i) tops[i - 1]->pFrameSibling = tops[i];
  D3DXFRAME* top = tops.empty() ? nullptr : tops.front();
  ID3DXAnimationController* c = nullptr;
  if (SUCCEEDED(hr)) hr = loader.controller(top, &c);
  if (FAILED(hr)) {
    if (top) D3DXFrameDestroy(top, alloc);
    return hr;
  }
  *root = top;
  // The controller is built even for a caller who did not ask for it, so bad animation data fails
  // the load either way.
  if (controller)
    *controller = c;
  else if (c)
    c->Release();
  return S_OK;
}

// Destroys the root, its descendants and also its later siblings with theirs. It does not unlink
// the root, so whoever destroys part of a tree must first clear the pointer that leads to it.
HRESULT D3DXFrameDestroy(D3DXFRAME* root, ID3DXAllocateHierarchy* alloc)
{
  if (!root || !alloc) return D3DERR_INVALIDCALL;
  // Without recursion: a hierarchy's depth comes from the file.
  std::vector<D3DXFRAME*> stack{root};
  while (!stack.empty()) {
    D3DXFRAME* f = stack.back();
    stack.pop_back();
    // Both links are read before DestroyFrame, after which the frame is gone. Parents go before
    // their children, so the allocator's DestroyFrame must not free or touch child frames.
    if (f->pFrameSibling) stack.push_back(f->pFrameSibling);
    if (f->pFrameFirstChild) stack.push_back(f->pFrameFirstChild);
    for (D3DXMESHCONTAINER* m = f->pMeshContainer; m;) {
      D3DXMESHCONTAINER* next = m->pNextMeshContainer;
      alloc->DestroyMeshContainer(m);
      m = next;
    }
    alloc->DestroyFrame(f);
  }
  return S_OK;
}

// Tests a whole chain of siblings before any of their children, which decides the match when names
// repeat. A null or empty name finds a frame without a name.
D3DXFRAME* D3DXFrameFind(D3DXFRAME* root, const char* name)
{
  std::vector<D3DXFRAME*> stack;
  if (root) stack.push_back(root);
  while (!stack.empty()) {
    D3DXFRAME* f = stack.back();
    stack.pop_back();
    if (f->Name && name && std::strcmp(f->Name, name) == 0) return f;
    if (!f->Name && (!name || !*name)) return f;
    if (f->pFrameFirstChild) stack.push_back(f->pFrameFirstChild);
    if (f->pFrameSibling) stack.push_back(f->pFrameSibling);
  }
  return nullptr;
}

// Counts by the same test that the registration below uses, so a controller sized from it has room
// for each output. Repeated names count each time.
uint32_t D3DXFrameNumNamedMatrices(const D3DXFRAME* root)
{
  uint32_t n = 0;
  std::vector<const D3DXFRAME*> stack;
  if (root) stack.push_back(root);
  while (!stack.empty()) {
    const D3DXFRAME* f = stack.back();
    stack.pop_back();
    if (f->Name && *f->Name) ++n;
    if (f->pFrameFirstChild) stack.push_back(f->pFrameFirstChild);
    if (f->pFrameSibling) stack.push_back(f->pFrameSibling);
  }
  return n;
}

HRESULT D3DXFrameRegisterNamedMatrices(D3DXFRAME* root, ID3DXAnimationController* controller)
{
  if (!controller) return D3DERR_INVALIDCALL;
  std::vector<D3DXFRAME*> stack;
  if (root) stack.push_back(root);
  while (!stack.empty()) {
    D3DXFRAME* f = stack.back();
    stack.pop_back();
    if (f->Name && *f->Name) {
      // Hands over the address of the frame's own matrix, so the frames must stay alive for as
      // long as the controller may write to them. A failure stops the walk and leaves the earlier
      // outputs registered.
      const HRESULT hr = controller->RegisterAnimationOutput(f->Name, &f->TransformationMatrix);
      if (FAILED(hr)) return hr;
    }
    if (f->pFrameFirstChild) stack.push_back(f->pFrameFirstChild);
    if (f->pFrameSibling) stack.push_back(f->pFrameSibling);
  }
  return S_OK;
}
