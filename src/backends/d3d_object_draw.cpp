// Placing, skinning, drawing, fading and copying loaded models.
#include <algorithm>
#include <cstring>
#include <mutex>

#include "backends/d3d_app.h"
#include "backends/d3d_object.h"
#include "backends/d3d_texture.h"
#include "backends/skinning_pool.h"
#include "foundation/held_stack.h"
#include "foundation/log.h"
#include "shell/shell_utilities.h"

namespace {

// Guards immediate_buffer, which SkinNow calls share; the lock must be held from filling the
// matrices until the skinning that reads them is done.
std::mutex& immediate_lock()
{
  static std::mutex lock;
  return lock;
}

// Kept between calls to avoid an allocation per mesh. It grows to fit the largest skeleton and
// does not shrink.
std::vector<D3DXMATRIX>& immediate_buffer()
{
  static std::vector<D3DXMATRIX> buffer;
  return buffer;
}

// The bone matrices of a mesh now: offset × the frame the bone follows.
void bone_matrices(const D3DMesh* mesh, std::vector<D3DXMATRIX>& out)
{
  const uint32_t bones = mesh->pSkinInfo->GetNumBones();
  // The 64 spare entries keep slightly larger skeletons from reallocating: 100 bones in an empty
  // buffer make 164 entries. The size is therefore not the bone count.
  if (out.size() < bones) out.resize(bones + 64);
  for (uint32_t i = 0; i < bones && i < mesh->bone_matrices.size(); ++i)
    out[i] = *mesh->pSkinInfo->GetBoneOffsetMatrix(i) * *mesh->bone_matrices[i];
}

// Chooses how SetAlpha describes a new vertex layout, by declaration or by FVF code, and steers
// the same choice in Clone.
bool shaders_in_use() { return HasPixelShader20(); }

}  // namespace

// Reads the unposed vertices from skin_source and writes the posed ones to the drawable mesh. The
// source is only read, so errors do not build up from pose to pose. Both meshes need the same
// vertex layout, which is why SetAlpha rebuilds them together.
HRESULT skin_mesh(D3DMesh* mesh, const D3DXMATRIX* bones)
{
  void* src = nullptr;
  HRESULT hr = mesh->skin_source->LockVertexBuffer(D3DLOCK_READONLY, &src);
  if (FAILED(hr)) return hr;
  void* dst = nullptr;
  // Discard is valid only for dynamic buffers. The old contents are not needed, since skinning
  // writes the vertices anew.
  const uint32_t lock = (mesh->mesh()->GetOptions() & D3DXMESH_VB_DYNAMIC) ? uint32_t(D3DLOCK_DISCARD) : 0u;
  hr = mesh->mesh()->LockVertexBuffer(lock, &dst);
  if (SUCCEEDED(hr)) {
    hr = mesh->pSkinInfo->UpdateSkinnedMesh(bones, nullptr, src, dst);
    mesh->mesh()->UnlockVertexBuffer();
  }
  // The source is unlocked on this path even when the drawable could not be locked.
  mesh->skin_source->UnlockVertexBuffer();
  return hr;
}

HRESULT D3DObject::SkinMeshContainer(D3DMesh* mesh, std::vector<D3DXMATRIX>& buffer)
{
  bone_matrices(mesh, buffer);
  return skin_mesh(mesh, buffer.data());
}

HRESULT D3DMesh::SkinNow(D3DMesh* mesh)
{
  // Queued work is finished first, even for a null or unskinned mesh, so a worker and this call do
  // not write the same vertex buffer.
  if (skinning_pending()) D3DObject::FinishSkinning();
  if (!mesh || !mesh->pSkinInfo) return S_OK;
  std::lock_guard lock(immediate_lock());
  return D3DObject::SkinMeshContainer(mesh, immediate_buffer());
}

// Skins at once outside a field update and queues the work during one. Queued results are in the
// vertex buffers only after FinishSkinning, which SkinNow, Render and Duplicate see to themselves.
HRESULT D3DObject::UpdateSkinning(D3DObject* object, D3DMesh* mesh)
{
  if (field_update_depth < 1) return D3DMesh::SkinNow(mesh);
  if (!mesh || !mesh->pSkinInfo) return S_OK;
  // The bones are taken now, on the main thread: later matrix updates
  // never race with the workers.
  std::vector<D3DXMATRIX> bones;
  // A vector of its own is needed here because it moves into the queue and outlives this call,
  // unlike the shared immediate_buffer.
  bone_matrices(mesh, bones);
  // The queued job owns this reference through hold, so the object and its mesh stay alive until
  // the job lets go of it.
  object->AddRef();
  std::shared_ptr<void> hold(object, [](void* o) { static_cast<D3DObject*>(o)->Release(); });
  queue_skinning(std::move(hold), mesh, std::move(bones));
  return S_OK;
}

void D3DObject::FinishSkinning() { finish_skinning(); }

// Works in three stages: animation writes the local frame matrices, placement builds world, and
// the last stage combines both down the hierarchy. The first two raise FLAG_MATRICES_STALE, so an
// idle model costs only the flag tests. Code that changes position, scale or rotation must raise
// FLAG_PLACEMENT_CHANGED to have it take effect.
void D3DObject::Update(double elapsed)
{
  if (controller && (elapsed > 0 || (flags & FLAG_ANIMATION_CHANGED))) {
    AdvanceAnimation(elapsed);
    flags = (flags & ~uint32_t(FLAG_ANIMATION_CHANGED)) | FLAG_MATRICES_STALE;
  }
  if (flags & FLAG_PLACEMENT_CHANGED) {
    D3DXMATRIX s, ry, rx, rz, t;
    D3DXMatrixScaling(&s, scale.x, scale.y, scale.z);
    D3DXMatrixRotationY(&ry, rotation.y);
    D3DXMatrixRotationX(&rx, rotation.x);
    D3DXMatrixRotationZ(&rz, rotation.z);
    D3DXMatrixTranslation(&t, position.x, position.y, position.z);
    // Vectors are rows, so the factors apply from left to right: base, scale, the Y, X and Z
    // rotations, then translation. With an identity base and no rotation, scale 2 and position 5
    // take x = 1 to 2 and then to 7.
    world = base * s * ry * rx * rz * t;
    flags = (flags & ~uint32_t(FLAG_PLACEMENT_CHANGED)) | FLAG_MATRICES_STALE;
  }
  if (flags & FLAG_MATRICES_STALE) {
    UpdateFrameMatrices(root, world);
    flags &= ~uint32_t(FLAG_MATRICES_STALE);
  }
}

// Walks the tree with an explicit stack instead of recursion. A frame's matrix is computed before
// its child is pushed, so the pointer the child receives already refers to a finished parent
// matrix.
void D3DObject::UpdateFrameMatrices(D3DObjectFrame* frame, const D3DXMATRIX& parent)
{
  struct Step {
    D3DObjectFrame* frame;
    const D3DXMATRIX* parent;
  };
  // Every model is placed at least once a frame: the stack stays off the heap.
  held_stack<Step, 32> stack;
  if (frame) stack.push({frame, &parent});
  while (!stack.empty()) {
    const Step s = stack.pop();
    s.frame->combined = s.frame->TransformationMatrix * *s.parent;
    // A sibling hangs from the same parent, so it takes the parent's matrix and not this frame's.
    if (s.frame->pFrameSibling) stack.push({static_cast<D3DObjectFrame*>(s.frame->pFrameSibling), s.parent});
    if (s.frame->pFrameFirstChild)
      stack.push({static_cast<D3DObjectFrame*>(s.frame->pFrameFirstChild), &s.frame->combined});
  }
}

HRESULT D3DMesh::SetWorldTransform(const D3DObjectFrame* frame, const D3DMesh* mesh)
{
  D3DXMATRIX identity;
  D3DXMatrixIdentity(&identity);
  // Skinned vertices already went through the frame matrices by way of their bones; applying the
  // frame again would place them twice.
  D3D_SetTransform(D3DTS_WORLD, mesh->pSkinInfo ? &identity : &frame->combined);
  return S_OK;
}

HRESULT D3DObject::Render()
{
  // Workers may still be writing the vertex buffers that are about to be drawn.
  finish_skinning();
  struct Walk {
    IDirect3DDevice9Ex* device;
    HRESULT failure = S_OK;
  } walk{d3d_device()};
  // The visitor has no captures, so the device and the first failure travel through the argument.
  // It returns 0 after a failed draw and 1 otherwise.
  ForEachMeshContainer(
      root,
      [](D3DObject*, D3DObjectFrame* frame, D3DMesh* mesh, void* arg) -> int {
        auto* w = static_cast<Walk*>(arg);
        D3DMesh::SetWorldTransform(frame, mesh);
        D3DMesh::SkinNow(mesh);
        const auto draw = [&](uint32_t id) {
          // A group without a material is skipped as a success, so the rest of the mesh is still
          // drawn.
          if (id >= mesh->NumMaterials) return S_OK;
          HRESULT hr = w->device->SetMaterial(&mesh->pMaterials[id].MatD3D);
          if (SUCCEEDED(hr)) {
            D3DTexture* t = mesh->textures[id];
            // A null texture is set on purpose: it clears the stage, which would otherwise keep
            // the texture of the previous draw.
            hr = w->device->SetTexture(0, t ? t->texture : nullptr);
            if (FAILED(hr)) log_hresult("D3D_SetTexture", hr);
          }
          if (SUCCEEDED(hr)) hr = mesh->mesh()->DrawSubset(id);
          return hr;
        };
        HRESULT hr = S_OK;
        // A skinned mesh draws the attribute ids of its groups, other meshes run through all their
        // material indices.
        if (mesh->pSkinInfo) {
          for (const D3DXATTRIBUTERANGE& g : mesh->attribute_groups)
            if (FAILED(hr = draw(g.AttribId))) break;
        } else {
          for (uint32_t i = 0; i < mesh->NumMaterials; ++i)
            if (FAILED(hr = draw(i))) break;
        }
        if (SUCCEEDED(hr)) return 1;
        log_hresult("D3DMesh::Draw", hr);
        w->failure = hr;
        return 0;
      },
      &walk);
  if (FAILED(walk.failure)) log_hresult("D3DObject::Render", walk.failure);
  return walk.failure;
}

// Applies the alpha mesh by mesh and reports the failure that stopped it; meshes handled before
// that keep the new alpha.
HRESULT D3DObject::SetAlpha(int32_t alpha)
{
  HRESULT failure = S_OK;
  struct Args {
    int32_t alpha;
    HRESULT* failure;
  } args{alpha, &failure};
  ForEachMeshContainer(
      root,
      [](D3DObject*, D3DObjectFrame*, D3DMesh* mesh, void* arg) -> int {
        auto* a = static_cast<Args*>(arg);
        *a->failure = mesh->SetAlpha(a->alpha);
        return SUCCEEDED(*a->failure) ? 1 : 0;
      },
      &args);
  return failure;
}

// Makes sure the vertices have a colour element, rebuilding the mesh if needed, then scales the
// alpha of the base colours. For a skinned mesh the colours go to skin_source and reach the
// drawable mesh at the next skinning, which Render does before drawing.
HRESULT D3DMesh::SetAlpha(int32_t requested)
{
  const int32_t alpha = std::clamp(requested, 0, 255);
  // The mesh that carries the vertex layout: the skin source of a skinned mesh.
  ID3DXMesh*& carrier = pSkinInfo ? skin_source : MeshData.pMesh;
  D3DVERTEXELEMENT9 decl[MAX_FVF_DECL_SIZE];
  carrier->GetDeclaration(decl);
  if (!FindVertexElement(decl, D3DDECLUSAGE_COLOR, 0)) {
    IDirect3DDevice9Ex* device = nullptr;
    carrier->GetDevice(&device);
    ID3DXMesh* rebuilt = nullptr;
    HRESULT hr;
    const bool shaders = shaders_in_use();
    if (shaders) {
      // The length leaves out the end marker, so the new element overwrites that marker and a new
      // one follows. The colour goes behind the existing data: a 32-byte vertex gets it at offset
      // 32 and grows to 36 bytes.
      const uint32_t n = D3DXGetDeclLength(decl);
      decl[n] = {
          0, uint16_t(D3DXGetDeclVertexSize(decl, 0)), D3DDECLTYPE_D3DCOLOR, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_COLOR,
          0};
      decl[n + 1] = D3DDECL_END();
      hr = carrier->CloneMesh(carrier->GetOptions(), decl, device, &rebuilt);
    } else {
      hr = carrier->CloneMeshFVF(carrier->GetOptions(), carrier->GetFVF() | D3DFVF_DIFFUSE, device, &rebuilt);
    }
    // The skin info and the drawable mesh must take the same layout as the new source, because
    // skinning reads one and writes the other.
    if (SUCCEEDED(hr) && pSkinInfo) {
      if (shaders)
        pSkinInfo->SetDeclaration(decl);
      else
        pSkinInfo->SetFVF(rebuilt->GetFVF());
      ID3DXMesh* drawable = nullptr;
      hr = shaders ? MeshData.pMesh->CloneMesh(MeshData.pMesh->GetOptions(), decl, device, &drawable)
                   : MeshData.pMesh->CloneMeshFVF(MeshData.pMesh->GetOptions(), rebuilt->GetFVF(), device, &drawable);
      if (SUCCEEDED(hr)) {
        MeshData.pMesh->Release();
        MeshData.pMesh = drawable;
      }
    }
    device->Release();
    if (FAILED(hr)) {
      if (rebuilt) rebuilt->Release();
      return hr;
    }
    // carrier refers to the member itself, so the assignment replaces skin_source or
    // MeshData.pMesh.
    carrier->Release();
    carrier = rebuilt;
    // The layout is read again because the FVF route did not write the new colour element into
    // decl, and the search below relies on it.
    carrier->GetDeclaration(decl);
    const D3DVERTEXELEMENT9* color = FindVertexElement(decl, D3DDECLUSAGE_COLOR, 0);
    void* vertices = nullptr;
    carrier->LockVertexBuffer(0, &vertices);
    const uint32_t stride = carrier->GetNumBytesPerVertex();
    // The added element has no colours to take over, so the vertices start opaque white, and
    // base_colors records the same.
    const uint32_t white = 0xFFFFFFFFu;
    for (uint32_t v = 0; v < carrier->GetNumVertices(); ++v)
      std::memcpy(static_cast<uint8_t*>(vertices) + size_t(v) * stride + color->Offset, &white, 4);
    carrier->UnlockVertexBuffer();
    base_colors.assign(carrier->GetNumVertices(), white);
    // A drawable copy made before the colour existed gets it too.
    if (pSkinInfo) D3DMesh::SkinNow(this);
  }
  const D3DVERTEXELEMENT9* color = FindVertexElement(decl, D3DDECLUSAGE_COLOR, 0);
  // With the alpha unchanged or no colour element there is nothing to rewrite, and only the value
  // is stored.
  if (requested == vertex_alpha || !color) {
    vertex_alpha = alpha;
    return S_OK;
  }
  void* vertices = nullptr;
  HRESULT hr = carrier->LockVertexBuffer(0, &vertices);
  if (FAILED(hr)) return hr;
  auto* bytes = static_cast<uint8_t*>(vertices);
  const uint32_t stride = carrier->GetNumBytesPerVertex();
  const uint32_t count = carrier->GetNumVertices();
  // The original colours are saved before the first change. Later calls scale from them, so a
  // model faded to 0 can come back to its full alpha.
  if (base_colors.size() != count) {
    base_colors.resize(count);
    for (uint32_t v = 0; v < count; ++v) std::memcpy(&base_colors[v], bytes + size_t(v) * stride + color->Offset, 4);
  }
  for (uint32_t v = 0; v < count; ++v) {
    const uint32_t base = base_colors[v];
    // Only the top byte is scaled and the colour below it is kept: a base alpha of 128 at alpha 64
    // gives 128 * 64 / 255 = 32.
    const uint32_t c = ((base >> 24) * uint32_t(alpha) / 255) << 24 | (base & 0xFFFFFF);
    std::memcpy(bytes + size_t(v) * stride + color->Offset, &c, 4);
  }
  carrier->UnlockVertexBuffer();
  vertex_alpha = alpha;
  return S_OK;
}

// Copies the meshes and skin info, but shares the textures with a reference each. bone_matrices
// stays empty, since its pointers must lead to the frames of the new hierarchy; Duplicate fills it
// through LinkBones.
HRESULT D3DMesh::Clone(D3DMesh** out) const
{
  auto* copy = new D3DMesh();
  const auto clone_mesh = [&](ID3DXMesh* from, ID3DXMesh** to) -> HRESULT {
    if (!from) return S_OK;
    IDirect3DDevice9Ex* device = nullptr;
    from->GetDevice(&device);
    D3DVERTEXELEMENT9 decl[MAX_FVF_DECL_SIZE];
    from->GetDeclaration(decl);
    // A layout that no FVF code can express reports 0 and has to be cloned by its declaration,
    // with or without shaders.
    const HRESULT hr = shaders_in_use() || !from->GetFVF()
                           ? from->CloneMesh(from->GetOptions(), decl, device, to)
                           : from->CloneMeshFVF(from->GetOptions(), from->GetFVF(), device, to);
    device->Release();
    return hr;
  };
  HRESULT hr = clone_mesh(MeshData.pMesh, &copy->MeshData.pMesh);
  if (SUCCEEDED(hr)) hr = clone_mesh(skin_source, &copy->skin_source);
  if (SUCCEEDED(hr) && pSkinInfo) hr = pSkinInfo->Clone(&copy->pSkinInfo);
  if (FAILED(hr)) {
    copy->Release();
    return hr;
  }
  if (Name) {
    const size_t n = std::strlen(Name) + 1;
    copy->Name = new char[n];
    std::memcpy(copy->Name, Name, n);
  }
  copy->NumMaterials = NumMaterials;
  copy->material_names = material_names;
  // The entries start zeroed and take only MatD3D, so the copy does not share the source's texture
  // name pointers.
  copy->pMaterials = new D3DXMATERIAL[NumMaterials]();
  for (uint32_t i = 0; i < NumMaterials; ++i) copy->pMaterials[i].MatD3D = pMaterials[i].MatD3D;
  copy->textures = textures;
  for (D3DTexture* t : copy->textures)
    if (t) t->AddRef();
  copy->second_textures = second_textures;
  for (D3DTexture* t : copy->second_textures)
    if (t) t->AddRef();
  copy->texture_flags = texture_flags;
  const uint32_t faces = copy->mesh()->GetNumFaces();
  // Adjacency holds three neighbours per face: 100 faces take 300 entries, or 1200 bytes.
  copy->pAdjacency = new uint32_t[size_t(faces) * 3];
  std::memcpy(copy->pAdjacency, pAdjacency, size_t(faces) * 3 * 4);
  uint32_t groups = 0;
  // The first call only asks for the number of groups, the second fills the resized vector.
  copy->mesh()->GetAttributeTable(nullptr, &groups);
  copy->attribute_groups.resize(groups);
  copy->mesh()->GetAttributeTable(copy->attribute_groups.data(), &groups);
  copy->vertex_alpha = vertex_alpha;
  copy->base_colors = base_colors;
  *out = copy;
  return S_OK;
}

// Builds an independent model with its own frames, meshes and controller. The caller owns the one
// reference the copy starts with; null is returned on failure, after the partial copy has been
// released.
D3DObject* D3DObject::Duplicate()
{
  // Queued skinning has to finish before the vertex buffers are cloned.
  finish_skinning();
  const auto fail = [](D3DObject* copy, HRESULT hr) -> D3DObject* {
    log_hresult("D3DObject::Duplicate", hr);
    copy->Release();
    return nullptr;
  };
  auto* copy = new D3DObject();
  if (!root) return fail(copy, E_FAIL);
  copy->flags = flags;
  if (file_name) copy->SetName(file_name->c_str());
  if (source_path) copy->source_path = std::make_unique<std::u16string>(*source_path);
  HRESULT hr = root->Clone(&copy->root);
  if (SUCCEEDED(hr)) hr = copy->LinkBones();
  if (FAILED(hr)) return fail(copy, hr);
  if (controller) {
    hr = controller->CloneAnimationController(controller->GetMaxNumAnimationOutputs(),
                                              controller->GetMaxNumAnimationSets(), controller->GetMaxNumTracks(),
                                              controller->GetMaxNumEvents(), &copy->controller);
    // Ties the cloned controller to the copied frames by name, so it moves the copy's matrices.
    if (SUCCEEDED(hr)) hr = D3DXFrameRegisterNamedMatrices(copy->root, copy->controller);
    if (FAILED(hr)) return fail(copy, hr);
    copy->animation_time = animation_time;
    copy->current_track = current_track;
    // The copy starts with its tracks off and track_active at 0, so it stands still until
    // SetAnimation is called on it.
    for (uint32_t t = 0; t < copy->controller->GetMaxNumTracks(); ++t) copy->controller->SetTrackEnable(t, FALSE);
    // The copied sets' event keys point into this object's records.
    AddRef();
    copy->copied_from = this;
  }
  copy->position = position;
  copy->scale = scale;
  copy->rotation = rotation;
  if (event_table) {
    copy->event_table = std::make_unique<std::map<std::string, std::unique_ptr<D3DObjectEventRecord>>>();
    // These records hold their own sound references, but the cloned sets use the source's records
    // until AssignEvent rebuilds them on the copy.
    for (const auto& [name, record] : *event_table)
      copy->event_table->emplace(name, std::make_unique<D3DObjectEventRecord>(*record));
  }
  // A handler is tied to one object, so the copy needs its own for its events to arrive with the
  // right object.
  if (handler) copy->handler = std::make_unique<D3DObjectHandler>(copy);
  copy->event_callback = event_callback;
  copy->event_argument = event_argument;
  copy->current_set = current_set;
  copy->current_period = current_period;
  copy->base = base;
  copy->world = world;
  return copy;
}

// Offset 0 is a valid position, so a null mesh, an unreadable layout and a missing element are
// reported as -1.
int32_t FindVertexElementOffset(ID3DXMesh* mesh, uint8_t usage, uint8_t index)
{
  D3DVERTEXELEMENT9 decl[MAX_FVF_DECL_SIZE];
  if (!mesh || FAILED(mesh->GetDeclaration(decl))) return -1;
  const D3DVERTEXELEMENT9* e = FindVertexElement(decl, usage, index);
  return e ? int32_t(e->Offset) : -1;
}

// Returns true when the vertices have the colour, also when they had it already, and false without
// a colour element or when the lock fails. It writes the drawable mesh and leaves base_colors
// alone.
bool set_mesh_vertex_color(D3DMesh* mesh, uint32_t argb)
{
  ID3DXMesh* m = mesh ? mesh->mesh() : nullptr;
  const int32_t offset = FindVertexElementOffset(m, D3DDECLUSAGE_COLOR, 0);
  if (offset < 0) return false;
  // The stored colour is 64 bits wide so that its initial -1 differs from every 32-bit colour;
  // otherwise opaque white, 0xFFFFFFFF, would look already set.
  if (mesh->last_vertex_color == int64_t(argb)) return true;
  void* vertices = nullptr;
  if (FAILED(m->LockVertexBuffer(0, &vertices))) return false;
  const uint32_t stride = m->GetNumBytesPerVertex();
  for (uint32_t v = 0; v < m->GetNumVertices(); ++v)
    std::memcpy(static_cast<uint8_t*>(vertices) + size_t(v) * stride + uint32_t(offset), &argb, 4);
  m->UnlockVertexBuffer();
  mesh->last_vertex_color = argb;
  return true;
}
