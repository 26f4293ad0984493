// The model files' own data: names for the materials of each mesh, a
// placement of the whole model and animation events per set.
#include <cstring>

#include "backends/d3d_app.h"
#include "backends/d3d_object.h"
#include "foundation/log.h"

namespace {

// Tells the parser the layout of the naming block: a count followed by that many strings. The GUID
// inside must stay equal to kMeshMaterialName, by which LoadMeshChildData recognises the block.
const char kMeshMaterialNameTemplate[] =
    "xof 0303txt 0032\ntemplate MeshMaterialName {\n <DC475F64-B932-4f21-95D2-9254B8D0157D>\n DWORD nMaterials;\n"
    " array STRING names[nMaterials];\n}";

GUID guid_of(const char* text)
{
  GUID g;
  xfile::parse_guid(text, &g);
  return g;
}

const GUID kMeshMaterialName = guid_of("DC475F64-B932-4f21-95D2-9254B8D0157D");
const GUID kObjectPlacement = guid_of("DC2BED6E-02A4-41C5-98E9-A38269DE0459");
const GUID kAnimationEvents = guid_of("46787183-A277-4CCB-B4FB-FA4ECA5676F6");

// Asks twice: the first call yields the length with its closing zero, the second fills the buffer.
// The zero is then cut off, so "abc" reports 4 and ends as 3 characters, while a reported 0 gives
// an empty string.
std::string name_of(ID3DXFileData* data)
{
  size_t size = 0;
  data->GetName(nullptr, &size);
  std::string name(size, '\0');
  data->GetName(name.data(), &size);
  name.resize(size ? size - 1 : 0);
  return name;
}

}  // namespace

// Adds one entry to names_ for the materials met before the first mesh, then one per mesh in the
// order met. names_ is expected to be empty at the call, because names_[0] is read below as that
// first entry.
HRESULT AllocateHierarchy::LoadMaterialNames(const uint8_t* bytes, size_t size)
{
  ID3DXFile* file = nullptr;
  HRESULT hr = D3DXFileCreate(&file);
  if (SUCCEEDED(hr)) hr = file->RegisterTemplates(kMeshMaterialNameTemplate, sizeof kMeshMaterialNameTemplate - 1);
  ID3DXFileEnumObject* objects = nullptr;
  const D3DXF_FILELOADMEMORY memory{bytes, size};
  if (SUCCEEDED(hr)) hr = file->CreateEnumObject(&memory, D3DXF_FILELOAD_FROMMEMORY, &objects);
  names_.push_back({"", {}});
  if (SUCCEEDED(hr)) {
    // Depth first in file order, without recursion.
    std::vector<ID3DXFileData*> stack;
    size_t count = 0;
    objects->GetChildren(&count);
    // Pushed last to first, so that the first child is popped first.
    for (size_t i = count; i-- > 0;) {
      ID3DXFileData* d = nullptr;
      if (SUCCEEDED(objects->GetChild(i, &d))) stack.push_back(d);
    }
    while (!stack.empty()) {
      ID3DXFileData* d = stack.back();
      stack.pop_back();
      GUID type;
      d->GetType(&type);
      // Objects of other types are released without looking inside, so materials nested in them
      // are not collected.
      const bool enter = type == TID_D3DRMMesh || type == TID_D3DRMFrame || type == TID_D3DRMMeshMaterialList;
      if (type == TID_D3DRMMaterial) {
        std::vector<std::string>& names = names_.back().names;
        std::string name = name_of(d);
        if (d->IsReference()) name = d->node().name;
        // Pushed before the lookup, so size() already equals k: with top-level names "a" and "b",
        // an unnamed second material makes size() 2 and takes index 1, "b".
        names.push_back(name);
        // The k-th unnamed material of a mesh borrows the k-th top-level material's name.
        if (name.empty() && names_[0].names.size() >= names.size()) names.back() = names_[0].names[names.size() - 1];
      } else if (type == TID_D3DRMMesh) {
        names_.push_back({name_of(d), {}});
      }
      if (enter) {
        size_t children = 0;
        d->GetChildren(&children);
        for (size_t i = children; i-- > 0;) {
          ID3DXFileData* c = nullptr;
          if (SUCCEEDED(d->GetChild(i, &c))) stack.push_back(c);
        }
      }
      // Each stacked object carries the reference that GetChild added; it ends here, after the
      // children have been fetched.
      d->Release();
    }
  }
  if (objects) objects->Release();
  if (file) file->Release();
  if (FAILED(hr)) log_hresult("AllocateHierarchy::LoadMaterialNames", hr);
  return hr;
}

// Answers S_OK in every case, so a block that is unreadable, too short or of another type leaves
// the object as it was and does not stop the load.
HRESULT D3DObjLoadUserData::LoadTopLevelData(ID3DXFileData* data)
{
  GUID type;
  const void* bytes = nullptr;
  size_t size = 0;
  if (FAILED(data->GetType(&type)) || FAILED(data->Lock(&size, &bytes))) return S_OK;
  if (type == kObjectPlacement) {
    // Nine floats: scale in 0 to 2, degrees about X, Y and Z in 3 to 5, translation in 6 to 8.
    if (size >= 36) {
      float v[9];
      std::memcpy(v, bytes, sizeof v);
      constexpr float kDegree = 0.017453292f;
      D3DXMATRIX s, ry, rx, rz, t;
      D3DXMatrixScaling(&s, v[0], v[1], v[2]);
      D3DXMatrixRotationY(&ry, v[4] * kDegree);
      D3DXMatrixRotationX(&rx, v[3] * kDegree);
      D3DXMatrixRotationZ(&rz, v[5] * kDegree);
      D3DXMatrixTranslation(&t, v[6], v[7], v[8]);
      // Row vectors are multiplied from the left, so this scales first, turns about Y, X and Z in
      // that order and moves last. Any other place for the translation would have it scaled or
      // rotated too.
      object_->base = s * ry * rx * rz * t;
    } else {
      debug_log("D3DObjLoadUserData: ObjectPlacement of %u bytes ignored", unsigned(size));
    }
  } else if (type == kAnimationEvents) {
    const auto* p = static_cast<const uint8_t*>(bytes);
    const void* nul = std::memchr(p, 0, size);
    if (nul) {
      // Counts the zero as well: for "run" the zero sits at 3, name_end is 4 and the event data
      // starts at offset 4.
      const size_t name_end = size_t(static_cast<const uint8_t*>(nul) - p) + 1;
      object_->SetEvents(reinterpret_cast<const char*>(p), p + name_end, size - name_end);
    } else {
      debug_log("D3DObjLoadUserData: AnimationEvents without a set name ignored");
    }
  }
  data->Unlock();
  return S_OK;
}

HRESULT D3DObjLoadUserData::LoadFrameChildData(D3DXFRAME*, ID3DXFileData*) { return S_OK; }

// Stores names into slots that must already exist. The cast is unchecked, so the container has to
// have been allocated as a D3DMesh.
HRESULT D3DObjLoadUserData::LoadMeshChildData(D3DXMESHCONTAINER* container, ID3DXFileData* data)
{
  GUID type;
  HRESULT hr = data->GetType(&type);
  if (FAILED(hr)) {
    log_hresult("D3DObjLoadUserData::LoadMeshChildData", hr);
    return hr;
  }
  if (type != kMeshMaterialName) return S_OK;
  const void* bytes = nullptr;
  size_t size = 0;
  if (FAILED(hr = data->Lock(&size, &bytes))) {
    log_hresult("D3DObjLoadUserData::LoadMeshChildData", hr);
    return hr;
  }
  if (size < 4) {
    data->Unlock();
    log_hresult("D3DObjLoadUserData::LoadMeshChildData", E_FAIL);
    return E_FAIL;
  }
  auto* mesh = static_cast<D3DMesh*>(container);
  const auto* p = static_cast<const uint8_t*>(bytes);
  const uint8_t* end = p + size;
  uint32_t count;
  std::memcpy(&count, p, 4);
  p += 4;
  // The count comes from the file, so the mesh's slots cap it: 5 names for 3 slots store 3, and 2
  // names leave the third slot unchanged.
  const uint32_t n = std::min<uint32_t>(count, uint32_t(mesh->material_names.size()));
  for (uint32_t i = 0; i < n && p < end; ++i) {
    const void* nul = std::memchr(p, 0, size_t(end - p));
    // A name cut off by the end of the block is not a name.
    if (!nul) break;
    mesh->material_names[i] = reinterpret_cast<const char*>(p);
    p = static_cast<const uint8_t*>(nul) + 1;
  }
  return data->Unlock();
}
