/*
 * Loads models into trees of frames and meshes, and keeps lists of the live objects and meshes
 * plus an index of objects by name. Create runs Load, which hands the file's bytes to D3DX; D3DX
 * calls back into AllocateHierarchy to build the tree, then the bones are linked and the name is
 * registered. Objects and meshes are reference counted and take themselves off the lists in their
 * destructors. One recursive lock guards the lists and the index.
 */
#include "backends/d3d_object.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <unordered_map>

#include "backends/d3d_app.h"
#include "backends/d3d_texture.h"
#include "backends/skinning_pool.h"
#include "foundation/data_name.h"
#include "foundation/file_layer.h"
#include "foundation/held_stack.h"
#include "foundation/log.h"
#include "foundation/string_cast.h"
#include "platform/hresult.h"

namespace {

// Recursive because locked code re-enters it: an object's destructor destroys its tree, whose
// meshes lock again in their own destructors, and AcquireByName calls FindByName.
std::recursive_mutex& model_lock()
{
  static std::recursive_mutex lock;
  return lock;
}

// The pointers here are not owning. Constructors add to the two lists and destructors remove, so
// list order is creation order, which FindByName relies on. The names may hold several objects
// under one key.
struct Registries {
  std::vector<D3DObject*> objects;
  std::vector<D3DMesh*> meshes;
  // FNV-1a over the key's UTF-16 units as little-endian bytes.
  struct KeyHash {
    size_t operator()(const std::u16string& key) const
    {
      uint32_t h = 0x811C9DC5u;
      for (char16_t c : key) {
        h = (h ^ uint8_t(c)) * 16777619u;
        h = (h ^ uint8_t(c >> 8)) * 16777619u;
      }
      return h;
    }
  };
  std::unordered_multimap<std::u16string, D3DObject*, KeyHash> names;
};

Registries& registries()
{
  static Registries r;
  return r;
}

std::u16string name_key_of(const char16_t* name) { return upper_data_name(name ? name : u""); }

// Frame, mesh and material names of model files are narrow data names.
bool same_model_name(std::string_view a, std::string_view b)
{
  return upper_ansi_data_name(a) == upper_ansi_data_name(b);
}

// The copy is made with new[] because the frame and mesh destructors free Name with delete[]. Null
// stays null.
char* copy_name(const char* name)
{
  if (!name) return nullptr;
  const size_t n = std::strlen(name) + 1;
  char* copy = new char[n];
  std::memcpy(copy, name, n);
  return copy;
}

// D3DXFrameDestroy walks the tree and calls back DestroyMeshContainer and DestroyFrame. Neither
// uses the owning object, so the allocator is given null.
void destroy_hierarchy(D3DObjectFrame* root)
{
  AllocateHierarchy alloc(nullptr);
  D3DXFrameDestroy(root, &alloc);
}

}  // namespace

int32_t field_update_depth = 0;

// ---- frames ---------------------------------------------------------------------------------

D3DObjectFrame::D3DObjectFrame()
{
  D3DXMatrixIdentity(&TransformationMatrix);
  D3DXMatrixIdentity(&combined);
}

D3DObjectFrame::~D3DObjectFrame() { delete[] Name; }

// Each step pairs a source frame with the address of the link that must point to its copy, so a
// popped frame can be hooked in without knowing its parent. The first link is the local top, which
// becomes the result. Bone pointers into the source tree are not relinked here.
HRESULT D3DObjectFrame::Clone(D3DObjectFrame** out) const
{
  // Frames are copied without recursion: the depth of a hierarchy is the file's.
  struct Step {
    const D3DObjectFrame* from;
    D3DXFRAME** into;
  };
  D3DObjectFrame* top = nullptr;
  std::vector<Step> steps{{this, reinterpret_cast<D3DXFRAME**>(&top)}};
  HRESULT hr = S_OK;
  while (!steps.empty() && SUCCEEDED(hr)) {
    const Step s = steps.back();
    steps.pop_back();
    auto* copy = new D3DObjectFrame();
    copy->Name = copy_name(s.from->Name);
    copy->TransformationMatrix = s.from->TransformationMatrix;
    copy->combined = s.from->combined;
    *s.into = copy;
    // next is the address of the last link, so the copied meshes keep the order of the source
    // chain.
    D3DXMESHCONTAINER** next = &copy->pMeshContainer;
    for (const D3DXMESHCONTAINER* m = s.from->pMeshContainer; m && SUCCEEDED(hr); m = m->pNextMeshContainer) {
      D3DMesh* mesh_copy = nullptr;
      hr = static_cast<const D3DMesh*>(m)->Clone(&mesh_copy);
      if (SUCCEEDED(hr)) {
        *next = mesh_copy;
        next = &mesh_copy->pNextMeshContainer;
      }
    }
    if (s.from->pFrameFirstChild)
      steps.push_back({static_cast<const D3DObjectFrame*>(s.from->pFrameFirstChild), &copy->pFrameFirstChild});
    if (s.from->pFrameSibling)
      steps.push_back({static_cast<const D3DObjectFrame*>(s.from->pFrameSibling), &copy->pFrameSibling});
  }
  // Copies are linked in as soon as they are made, so destroying from top also frees a half-built
  // tree. The output is written only on success.
  if (FAILED(hr)) {
    if (top) destroy_hierarchy(top);
    return hr;
  }
  *out = top;
  return S_OK;
}

// ---- meshes ---------------------------------------------------------------------------------

D3DMesh::D3DMesh()
{
  std::lock_guard lock(model_lock());
  registries().meshes.push_back(this);
}

D3DMesh::~D3DMesh()
{
  std::lock_guard lock(model_lock());
  if (MeshData.pMesh) MeshData.pMesh->Release();
  d3d_release(skin_source);
  delete[] Name;
  delete[] pMaterials;
  delete[] pAdjacency;
  for (D3DTexture* t : textures)
    if (t) t->Release();
  for (D3DTexture* t : second_textures)
    if (t) t->Release();
  d3d_release(pSkinInfo);
  auto& meshes = registries().meshes;
  meshes.erase(std::remove(meshes.begin(), meshes.end(), this), meshes.end());
}

// The last reference deletes the mesh, so the pointer must not be used after a call that returns
// 0.
int32_t D3DMesh::Release()
{
  const int32_t left = --refs;
  if (left == 0) delete this;
  return left;
}

// Fills the per-material arrays, which all have count entries and share one index. A texture that
// can't be loaded leaves a null entry and does not fail the call.
HRESULT D3DMesh::SetMaterials(const char16_t* base_path, const D3DXMATERIAL* materials, uint32_t count)
{
  pMaterials = new D3DXMATERIAL[count]();
  material_names.assign(count, "");
  textures.assign(count, nullptr);
  texture_flags.assign(count, 0);
  NumMaterials = count;
  for (uint32_t i = 0; i < count; ++i) {
    pMaterials[i].MatD3D = materials[i].MatD3D;
    // The ambient colour is taken from the diffuse one, as D3DX materials read from X files carry
    // no ambient colour.
    pMaterials[i].MatD3D.Ambient = materials[i].MatD3D.Diffuse;
    pMaterials[i].pTextureFilename = nullptr;
    if (!materials[i].pTextureFilename) continue;
    std::string file = materials[i].pTextureFilename;
    const size_t slash = file.find_last_of("\\/");
    if (slash != std::string::npos) file.erase(0, slash + 1);
    // "texture#material.ext": the part after '#' names the material.
    const size_t hash = file.find('#');
    // "tree#leaf.bmp" gives the material name "leaf" and the file "tree.bmp". "#leaf.bmp" gives
    // the name alone and an empty file, so no texture is loaded. A dot before the '#' is not taken
    // as the start of the extension.
    if (hash != std::string::npos) {
      const size_t dot = file.rfind('.');
      const std::string extension = dot != std::string::npos && dot > hash ? file.substr(dot) : "";
      std::string part = file.substr(hash + 1, (dot != std::string::npos && dot > hash ? dot : file.size()) - hash - 1);
      if (!part.empty()) material_names[i] = part;
      file = hash == 0 ? "" : file.substr(0, hash) + extension;
    }
    if (file.empty()) continue;
    const auto wide = tobiro::string_convert<char16_t>(file.c_str(), file.size());
    std::u16string path = base_path ? base_path : u"";
    // Cuts the model's path back to its directory, since textures are looked up beside the model
    // and the folder stored in the material was dropped above.
    path.erase(size_t(file_name_part(path.c_str()) - path.c_str()));
    path.append(wide.c_str(), wide.length());
    D3DTexture* texture = nullptr;
    if (SUCCEEDED(D3DTexture::GetByPath(&texture, path.c_str(), 0, 0, D3DFMT_UNKNOWN, D3DPOOL_MANAGED)) && texture) {
      textures[i] = texture;
      texture_flags[i] = *file_name_part(path.c_str()) == u'@' ? 1 : 0;
    }
  }
  return S_OK;
}

// The names replace the ones SetMaterials took from the texture file names, but only when there is
// exactly one per material. Otherwise the old names stay.
HRESULT D3DMesh::SetMaterialNames(const std::vector<std::string>& names)
{
  if (names.empty() || names.size() != NumMaterials) return E_OUTOFMEMORY;
  material_names = names;
  return S_OK;
}

// ---- objects --------------------------------------------------------------------------------

D3DObject::D3DObject()
{
  D3DXMatrixIdentity(&base);
  D3DXMatrixIdentity(&world);
  std::lock_guard lock(model_lock());
  registries().objects.push_back(this);
}

D3DObject::~D3DObject()
{
  std::lock_guard lock(model_lock());
  // The callback runs first, while the tree and the other members are still intact, and with the
  // model lock held.
  if (destroy_callback) destroy_callback(this, destroy_argument);
  // A tree can be shared between objects, so only the last holder destroys it.
  if (root && --root->refs == 0) destroy_hierarchy(root);
  root = nullptr;
  d3d_release(controller);
  source_path.reset();
  file_name.reset();
  set_index.clear();
  event_table.reset();
  handler.reset();
  model_data.reset();
  auto& r = registries();
  r.objects.erase(std::remove(r.objects.begin(), r.objects.end(), this), r.objects.end());
  // Searches by pointer rather than by key, so every entry of this object goes, while others under
  // the same name stay.
  for (auto it = r.names.begin(); it != r.names.end();) {
    if (it->second == this)
      it = r.names.erase(it);
    else
      ++it;
  }
  // Released last, as this may delete the source object, whose destructor takes the same lock
  // again.
  if (copied_from) copied_from->Release();
}

int32_t D3DObject::Release()
{
  const int32_t left = --refs;
  if (left == 0) delete this;
  return left;
}

HRESULT D3DObject::Create(D3DObject** out, const char16_t* path, uint32_t load_flags)
{
  auto* object = new D3DObject();
  HRESULT hr = object->Load(path, load_flags);
  // Events are assigned only to models that came with an animation controller; others are finished
  // once loaded.
  if (SUCCEEDED(hr) && object->controller) {
    hr = object->AssignEvent();
    // Load logged its own failures; this one is the events'.
    if (FAILED(hr)) log_resource_error(hr, path);
  }
  if (FAILED(hr)) {
    object->Release();
    *out = nullptr;
    return hr;
  }
  *out = object;
  return hr;
}

// Builds the tree, links the bones and sets the name, in that order, stopping at the first
// failure. The failure is logged here, and the object is left for the caller to release. A null
// path fails like an unreadable file.
HRESULT D3DObject::Load(const char16_t* path, uint32_t load_flags)
{
  if (skinning_pending()) FinishSkinning();
  size_t size = 0;
  loaded_block bytes = path ? read_data_file(path, &size) : loaded_block();
  HRESULT hr = bytes ? S_OK : E_FAIL;
  if (SUCCEEDED(hr)) {
    // Must be set before D3DX runs, because CreateMeshContainer uses it to find the textures.
    source_path = std::make_unique<std::u16string>(path);
    AllocateHierarchy alloc(this);
    alloc.LoadMaterialNames(bytes.data(), size);
    // Flag 0x20 turns into 0x10 unless 0x40 or 0x80 is also set, in which case it is just cleared;
    // the block below does the same one digit higher. So 0x220 becomes 0x110, and 0x60 becomes
    // 0x40.
    if ((load_flags & 0x20) && !(load_flags & 0xC0))
      load_flags = (load_flags & ~0x20u) | 0x10;
    else
      load_flags &= ~0x20u;
    if ((load_flags & 0x200) && !(load_flags & 0xC00))
      load_flags = (load_flags & ~0x200u) | 0x100;
    else
      load_flags &= ~0x200u;
    D3DObjLoadUserData user(this);
    const auto load = [&](uint32_t flags) {
      D3DXFRAME* top = nullptr;
      const HRESULT r = D3DXLoadMeshHierarchyFromXInMemory(bytes.data(), uint32_t(size), flags, d3d_device(), &alloc,
                                                           &user, &top, &controller);
      root = static_cast<D3DObjectFrame*>(top);
      return r;
    };
    hr = load(load_flags);
    // After running out of memory, one more attempt is made with the missing one of 0x10 and 0x100
    // added: 0x10 is retried as 0x110. If both were already set, a retry would change nothing and
    // is skipped.
    if (hr == D3DERR_OUTOFVIDEOMEMORY || hr == E_OUTOFMEMORY) {
      const bool vb = (load_flags & 0x30) != 0, ib = (load_flags & 0x300) != 0;
      if (!(vb && ib)) hr = load(load_flags | (vb ? 0x100u : ib ? 0x10u : 0x110u));
    }
    if (FAILED(hr) && !D3DXLastLoadError().empty()) debug_log("D3DObject::Load: %s", D3DXLastLoadError().c_str());
    if (SUCCEEDED(hr)) hr = LinkBones();
    // A name that is already set at this point is kept; otherwise the file name without its
    // directory is used.
    if (SUCCEEDED(hr) && !file_name) hr = SetName(file_name_part(path));
  }
  if (FAILED(hr)) log_resource_error(hr, path);
  return hr;
}

// The returned pointer carries no reference. AcquireByName is the variant for callers that need to
// keep the object.
D3DObject* D3DObject::FindByName(const char16_t* name)
{
  std::lock_guard lock(model_lock());
  const std::u16string key = name_key_of(name);
  // The multimap keeps equal keys in insertion order only per bucket walk;
  // the first created object is the one earliest in the object list.
  D3DObject* first = nullptr;
  auto [begin, end] = registries().names.equal_range(key);
  const auto& objects = registries().objects;
  size_t best = SIZE_MAX;
  for (auto it = begin; it != end; ++it) {
    // Position in the object list decides between equal names: if the matches sit at 7 and 3, the
    // one at 3 is returned.
    const size_t at = size_t(std::find(objects.begin(), objects.end(), it->second) - objects.begin());
    if (at < best) {
      best = at;
      first = it->second;
    }
  }
  return first;
}

D3DObject* D3DObject::AcquireByName(const char16_t* name)
{
  std::lock_guard lock(model_lock());
  D3DObject* found = FindByName(name);
  // A Release that reaches zero deletes the object, but its destructor must wait for the lock, so
  // it can still be found here. Such an object is refused rather than revived.
  if (found == nullptr || found->refs <= 0) return nullptr;
  found->AddRef();
  return found;
}

// The index is touched only when the key changes, and this object's old entry is removed before
// the new one goes in. Empty keys are not indexed. A null name clears file_name and returns a
// failure code.
HRESULT D3DObject::SetName(const char16_t* name)
{
  std::lock_guard lock(model_lock());
  file_name = name ? std::make_unique<std::u16string>(name) : nullptr;
  const std::u16string key = name_key_of(name);
  if (key != name_key) {
    auto& names = registries().names;
    for (auto it = names.begin(); it != names.end();) {
      if (it->second == this)
        it = names.erase(it);
      else
        ++it;
    }
    name_key = key;
    if (!key.empty()) names.emplace(key, this);
  }
  return name ? S_OK : E_OUTOFMEMORY;
}

namespace {

// The frames a walk has still to visit. The field walks every model's tree
// several times a frame, and nearly every tree fits the held part: only a
// deep one spills into the heap.
using pending_frames = held_stack<D3DObjectFrame*, 32>;

}  // namespace

// Visits the meshes of the frame, its siblings and all their descendants. A visitor that returns
// zero ends the walk, and the result is then 0; a full walk, or a null frame, gives 1.
int D3DObject::ForEachMeshContainer(D3DObjectFrame* frame, D3DMeshVisitor fn, void* argument)
{
  pending_frames stack;
  if (frame) stack.push(frame);
  while (!stack.empty()) {
    D3DObjectFrame* f = stack.pop();
    for (D3DXMESHCONTAINER* m = f->pMeshContainer; m; m = m->pNextMeshContainer)
      if (!fn(this, f, static_cast<D3DMesh*>(m), argument)) return 0;
    if (f->pFrameFirstChild) stack.push(static_cast<D3DObjectFrame*>(f->pFrameFirstChild));
    if (f->pFrameSibling) stack.push(static_cast<D3DObjectFrame*>(f->pFrameSibling));
  }
  return 1;
}

// A visitor for ForEachMeshContainer that returns 1 so the walk goes on. It adds a mesh at most
// once, at its first matching material, and found keeps the index from the last mesh that matched.
int D3DObject::CollectMaterial(D3DObject*, D3DObjectFrame*, D3DMesh* mesh, void* query)
{
  auto* q = static_cast<MaterialQuery*>(query);
  for (size_t i = 0; i < mesh->material_names.size(); ++i)
    if (q->name && same_model_name(mesh->material_names[i], q->name)) {
      q->found = int32_t(i);
      q->meshes.push_back(mesh);
      break;
    }
  return 1;
}

// Compares the end of the name, ignoring case, so "hand" finds "Left_Hand". Siblings are pushed
// last and popped first, so a matching sibling wins over a matching child.
D3DObjectFrame* D3DObject::FindFrame(const char* suffix)
{
  const std::string upper_want = upper_ansi_data_name(suffix ? suffix : "");
  std::vector<D3DObjectFrame*> stack;
  if (root) stack.push_back(root);
  while (!stack.empty()) {
    D3DObjectFrame* f = stack.back();
    stack.pop_back();
    const std::string_view name = f->Name ? f->Name : "";
    if (upper_ansi_data_name(name).ends_with(upper_want)) return f;
    if (f->pFrameFirstChild) stack.push_back(static_cast<D3DObjectFrame*>(f->pFrameFirstChild));
    if (f->pFrameSibling) stack.push_back(static_cast<D3DObjectFrame*>(f->pFrameSibling));
  }
  return nullptr;
}

// Stores the address of each bone frame's combined matrix, so later updates of that matrix are
// seen without linking again. The pointers hold only as long as the tree does. A bone without a
// frame of its name fails the load.
HRESULT D3DObject::LinkBones()
{
  std::vector<D3DObjectFrame*> stack;
  if (root) stack.push_back(root);
  while (!stack.empty()) {
    D3DObjectFrame* f = stack.back();
    stack.pop_back();
    auto* mesh = static_cast<D3DMesh*>(f->pMeshContainer);
    if (mesh && mesh->pSkinInfo) {
      const uint32_t bones = mesh->pSkinInfo->GetNumBones();
      mesh->bone_matrices.assign(bones, nullptr);
      for (uint32_t b = 0; b < bones; ++b) {
        auto* bone = static_cast<D3DObjectFrame*>(D3DXFrameFind(root, mesh->pSkinInfo->GetBoneName(b)));
        if (!bone) return E_FAIL;
        mesh->bone_matrices[b] = &bone->combined;
      }
    }
    if (f->pFrameFirstChild) stack.push_back(static_cast<D3DObjectFrame*>(f->pFrameFirstChild));
    if (f->pFrameSibling) stack.push_back(static_cast<D3DObjectFrame*>(f->pFrameSibling));
  }
  return S_OK;
}

// Skinning is shut down before the lock is taken and the models go. Each loop releases the front
// entry until its count reaches zero and its destructor takes it off the list, so outstanding
// references do not keep anything alive. The mesh loop picks up those that outlived their trees.
void D3DObject::ReleaseAll()
{
  shutdown_skinning();
  std::lock_guard lock(model_lock());
  Registries& r = registries();
  r.names.clear();
  // Every object goes, so a copy's hold on its source is simply dropped.
  for (D3DObject* o : r.objects) o->copied_from = nullptr;
  while (!r.objects.empty()) r.objects.front()->Release();
  while (!r.meshes.empty()) r.meshes.front()->Release();
}

// Returns a copy of the list, so the caller can go through it without the lock, but the pointers
// in it hold no references.
std::vector<D3DObject*> D3DObject::all()
{
  std::lock_guard lock(model_lock());
  return registries().objects;
}

size_t D3DObject::mesh_count()
{
  std::lock_guard lock(model_lock());
  return registries().meshes.size();
}

// ---- the hierarchy allocator -------------------------------------------------------------

HRESULT AllocateHierarchy::CreateFrame(const char* name, D3DXFRAME** out)
{
  auto* frame = new D3DObjectFrame();
  frame->Name = copy_name(name);
  *out = frame;
  return S_OK;
}

// Builds one mesh from the data D3DX has read. Only plain meshes are accepted. From the first
// allocation on, a failure ends in Release, whose destructor frees whatever was set up so far.
HRESULT AllocateHierarchy::CreateMeshContainer(const char* name, const D3DXMESHDATA* data,
                                               const D3DXMATERIAL* materials, const D3DXEFFECTINSTANCE*,
                                               uint32_t material_count, const uint32_t* adjacency, ID3DXSkinInfo* skin,
                                               D3DXMESHCONTAINER** out)
{
  if (data->Type != D3DXMESHTYPE_MESH) return E_FAIL;
  auto* mesh = new D3DMesh();
  mesh->Name = copy_name(name);
  HRESULT hr = mesh->SetMaterials(object_ && object_->source_path ? object_->source_path->c_str() : nullptr, materials,
                                  material_count);
  if (SUCCEEDED(hr) && !names_.empty()) {
    // The first name set serves as the default when no set carries this mesh's name.
    const MaterialNames* chosen = &names_[0];
    for (const MaterialNames& n : names_)
      if (name && same_model_name(n.mesh, name)) {
        chosen = &n;
        break;
      }
    mesh->SetMaterialNames(chosen->names);
  }
  ID3DXMesh* m = data->pMesh;
  const uint32_t faces = m->GetNumFaces();
  // Three neighbours per face, so 100 faces take 300 entries or 1200 bytes. The array is copied
  // because the one passed in belongs to D3DX.
  mesh->pAdjacency = new uint32_t[size_t(faces) * 3];
  std::memcpy(mesh->pAdjacency, adjacency, size_t(faces) * 3 * 4);
  m->AddRef();
  mesh->MeshData = {D3DXMESHTYPE_MESH, m};
  if (SUCCEEDED(hr) && skin) {
    skin->AddRef();
    mesh->pSkinInfo = skin;
    // The reference taken above moves to skin_source, which keeps the original vertices, while a
    // clone becomes the mesh in MeshData. That pointer is cleared first so that a failed clone
    // does not release the original twice.
    mesh->skin_source = m;
    mesh->MeshData.pMesh = nullptr;
    IDirect3DDevice9Ex* device = nullptr;
    m->GetDevice(&device);
    ID3DXMesh* drawable = nullptr;
    hr = m->CloneMeshFVF(m->GetOptions(), m->GetFVF(), device, &drawable);
    // GetDevice added a reference, which is given back here.
    device->Release();
    if (SUCCEEDED(hr)) {
      mesh->MeshData.pMesh = drawable;
      uint32_t groups = 0;
      // The first call asks only for the number of groups, and the second fills the resized table.
      drawable->GetAttributeTable(nullptr, &groups);
      mesh->attribute_groups.resize(groups);
      drawable->GetAttributeTable(mesh->attribute_groups.data(), &groups);
    }
  }
  if (FAILED(hr)) {
    log_hresult("AllocateHierarchy::CreateMeshContainer", hr);
    mesh->Release();
    return hr;
  }
  *out = mesh;
  return S_OK;
}

HRESULT AllocateHierarchy::DestroyFrame(D3DXFRAME* frame)
{
  delete static_cast<D3DObjectFrame*>(frame);
  return S_OK;
}

// Drops only the tree's reference, so a mesh held elsewhere outlives its frame.
HRESULT AllocateHierarchy::DestroyMeshContainer(D3DXMESHCONTAINER* mesh)
{
  static_cast<D3DMesh*>(mesh)->Release();
  return S_OK;
}
