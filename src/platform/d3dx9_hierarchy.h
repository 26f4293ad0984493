#pragma once
// Loading a model file into a frame hierarchy: frames with their transforms,
// meshes with materials, adjacency and skin information made through the
// caller's allocator, the animation sets in a controller, and the caller's
// hooks for data objects of templates the loader does not know.
#include <cstdint>
#include <string>

#include "platform/d3dx9_anim.h"
#include "platform/d3dx9_mesh.h"
#include "platform/d3dx9_skin.h"
#include "platform/d3dx9_xfile.h"

struct D3DXMATERIAL {
  D3DMATERIAL9 MatD3D;
  char* pTextureFilename;
};

enum D3DXMESHDATATYPE : uint32_t { D3DXMESHTYPE_MESH = 1, D3DXMESHTYPE_PMESH = 2, D3DXMESHTYPE_PATCHMESH = 3 };
struct D3DXMESHDATA {
  D3DXMESHDATATYPE Type;
  ID3DXMesh* pMesh;
};

struct D3DXEFFECTINSTANCE;

struct D3DXMESHCONTAINER {
  char* Name = nullptr;
  D3DXMESHDATA MeshData{D3DXMESHTYPE_MESH, nullptr};
  D3DXMATERIAL* pMaterials = nullptr;
  D3DXEFFECTINSTANCE* pEffects = nullptr;
  uint32_t NumMaterials = 0;
  uint32_t* pAdjacency = nullptr;
  ID3DXSkinInfo* pSkinInfo = nullptr;
  D3DXMESHCONTAINER* pNextMeshContainer = nullptr;
  virtual ~D3DXMESHCONTAINER() = default;
};

struct D3DXFRAME {
  char* Name = nullptr;
  D3DXMATRIX TransformationMatrix;
  D3DXMESHCONTAINER* pMeshContainer = nullptr;
  D3DXFRAME* pFrameSibling = nullptr;
  D3DXFRAME* pFrameFirstChild = nullptr;
  virtual ~D3DXFRAME() = default;
};

class ID3DXAllocateHierarchy {
 public:
  virtual ~ID3DXAllocateHierarchy() = default;
  virtual HRESULT CreateFrame(const char* name, D3DXFRAME** out) = 0;
  virtual HRESULT CreateMeshContainer(const char* name, const D3DXMESHDATA* mesh, const D3DXMATERIAL* materials,
                                      const D3DXEFFECTINSTANCE* effects, uint32_t material_count,
                                      const uint32_t* adjacency, ID3DXSkinInfo* skin, D3DXMESHCONTAINER** out) = 0;
  virtual HRESULT DestroyFrame(D3DXFRAME* frame) = 0;
  virtual HRESULT DestroyMeshContainer(D3DXMESHCONTAINER* mesh) = 0;
};

class ID3DXLoadUserData {
 public:
  virtual ~ID3DXLoadUserData() = default;
  virtual HRESULT LoadTopLevelData(ID3DXFileData* data) = 0;
  virtual HRESULT LoadFrameChildData(D3DXFRAME* frame, ID3DXFileData* data) = 0;
  virtual HRESULT LoadMeshChildData(D3DXMESHCONTAINER* mesh, ID3DXFileData* data) = 0;
};

constexpr HRESULT D3DXERR_LOADEDMESHASNODATA = D3D_HR(0x88760B5A);

// Tracks and events of the controllers the loader makes.
constexpr uint32_t kLoadedAnimationTracks = 2;
constexpr uint32_t kLoadedAnimationEvents = 30;

HRESULT D3DXLoadMeshHierarchyFromXInMemory(const void* bytes, uint32_t size, uint32_t options,
                                           IDirect3DDevice9Ex* device, ID3DXAllocateHierarchy* alloc,
                                           ID3DXLoadUserData* user_data, D3DXFRAME** root,
                                           ID3DXAnimationController** controller);
// What was wrong with the last file this thread could not read ("" when none).
const std::string& D3DXLastLoadError();

HRESULT D3DXFrameDestroy(D3DXFRAME* root, ID3DXAllocateHierarchy* alloc);
// Depth first over own frame, siblings, then children; names compare exactly.
D3DXFRAME* D3DXFrameFind(D3DXFRAME* root, const char* name);
HRESULT D3DXFrameRegisterNamedMatrices(D3DXFRAME* root, ID3DXAnimationController* controller);
uint32_t D3DXFrameNumNamedMatrices(const D3DXFRAME* root);
