#pragma once
// Models loaded from model files: a frame hierarchy whose frames carry
// meshes with their materials and textures, an optional animation
// controller with two tracks and event keys, optional skin information for
// software skinning, a placement over a base matrix, a vertex alpha, copies,
// drawing and lookup by file name. Every object and mesh is listed in
// process-wide registries under the model lock; only the main thread
// creates, changes, draws and releases them.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/d3dx9_hierarchy.h"

class D3DTexture;
class D3DObject;
class DSSound;

struct D3DObjectFrame : D3DXFRAME {
  int32_t refs = 1;
  D3DXMATRIX combined;  // identity until first computed
  D3DObjectFrame();
  ~D3DObjectFrame() override;
  // A deep copy of this frame, its meshes and its sibling and child subtrees.
  HRESULT Clone(D3DObjectFrame** out) const;
};

// Per-material record the field-map model keeps on a mesh.
struct D3DMeshMaterialRecord;

struct D3DMesh : D3DXMESHCONTAINER {
  int32_t refs = 1;
  int32_t vertex_alpha = 255;
  int64_t last_vertex_color = -1;  // the colour set_mesh_vertex_color gave every vertex; -1 before
  std::vector<uint32_t> base_colors;
  std::vector<std::string> material_names;   // one per material; "" when none
  std::vector<D3DTexture*> textures;         // one per material, null when none
  std::vector<D3DTexture*> second_textures;  // allocated by the field-map model
  std::vector<int32_t> texture_flags;        // 1 when the texture's file name begins with '@'
  D3DMeshMaterialRecord* material_records = nullptr;
  int32_t material_record_users = 0;
  ID3DXMesh* skin_source = nullptr;
  std::vector<D3DXATTRIBUTERANGE> attribute_groups;
  std::vector<D3DXMATRIX*> bone_matrices;

  D3DMesh();
  ~D3DMesh() override;
  void AddRef() { ++refs; }
  int32_t Release();

  HRESULT SetMaterials(const char16_t* base_path, const D3DXMATERIAL* materials, uint32_t count);
  HRESULT SetMaterialNames(const std::vector<std::string>& names);
  HRESULT SetAlpha(int32_t alpha);
  HRESULT Clone(D3DMesh** out) const;
  static HRESULT SetWorldTransform(const D3DObjectFrame* frame, const D3DMesh* mesh);
  static HRESULT SkinNow(D3DMesh* mesh);
  // The drawable mesh.
  ID3DXMesh* mesh() const { return MeshData.pMesh; }
};

// The events of one animation set: kind 0 plays the sound in `sound`;
// other kinds reach the owner's callback, whose data points at the event.
struct D3DObjectEvent {
  uint32_t time;  // source ticks
  uint32_t kind;
  uint32_t value;
  DSSound* sound = nullptr;  // kind 0: the loaded sound effect, or null
};
struct D3DObjectEventRecord {
  uint32_t end_mode = 0;
  // Each event's callback key carries a pointer to the event itself.
  std::vector<D3DObjectEvent> events;
  D3DObjectEventRecord() = default;
  D3DObjectEventRecord(const D3DObjectEventRecord& other);  // the copy holds its own sound references
  D3DObjectEventRecord& operator=(const D3DObjectEventRecord&) = delete;
  ~D3DObjectEventRecord();
};

class D3DObjectHandler : public ID3DXAnimationCallbackHandler {
 public:
  explicit D3DObjectHandler(D3DObject* object) : object_(object) {}
  HRESULT HandleCallback(uint32_t track, void* data) override;

 private:
  D3DObject* object_;
};

using D3DObjectEventCallback = void (*)(D3DObject* object, const char* set_name, void* data, void* argument);
using D3DObjectDestroyCallback = void (*)(D3DObject* object, void* argument);
using D3DMeshVisitor = int (*)(D3DObject* object, D3DObjectFrame* frame, D3DMesh* mesh, void* argument);

class D3DObject {
 public:
  enum : uint32_t {
    FLAG_PLACEMENT_CHANGED = 1,
    FLAG_ANIMATION_CHANGED = 2,
    FLAG_MATRICES_STALE = 4,
    FLAG_SETS_CARRY_EVENTS = 0x1000000,
  };

  int32_t refs = 1;
  uint32_t flags = FLAG_ANIMATION_CHANGED | FLAG_MATRICES_STALE;
  std::unique_ptr<std::u16string> file_name;
  std::u16string name_key;
  std::unique_ptr<std::u16string> source_path;
  ID3DXAnimationController* controller = nullptr;
  double animation_time = 0;
  int32_t current_track = 0;
  std::map<std::string, int32_t> set_index;
  int32_t track_active[2] = {0, 0};
  D3DXVECTOR3 position{0, 0, 0};
  D3DXVECTOR3 scale{1, 1, 1};
  D3DXVECTOR3 rotation{0, 0, 0};
  std::unique_ptr<std::map<std::string, std::unique_ptr<D3DObjectEventRecord>>> event_table;
  std::unique_ptr<D3DObjectHandler> handler;
  D3DObjectEventCallback event_callback = nullptr;
  void* event_argument = nullptr;
  int32_t current_set = -1;
  double current_period = 0;
  D3DObjectFrame* root = nullptr;
  D3DXMATRIX base;
  D3DXMATRIX world;
  std::unique_ptr<uint8_t[]> model_data;
  D3DObjectDestroyCallback destroy_callback = nullptr;
  void* destroy_argument = nullptr;
  // A copy keeps the object it was copied from alive: its animation sets
  // point at the source's event records.
  D3DObject* copied_from = nullptr;

  D3DObject();
  D3DObject(const D3DObject&) = delete;
  D3DObject& operator=(const D3DObject&) = delete;

  static HRESULT Create(D3DObject** out, const char16_t* path, uint32_t load_flags);
  HRESULT Load(const char16_t* path, uint32_t load_flags);
  static D3DObject* FindByName(const char16_t* name);
  // FindByName that also takes a reference while the registry is locked, so
  // a model whose last reference is being dropped on another thread is
  // never handed out; null for such a model.
  static D3DObject* AcquireByName(const char16_t* name);
  void AddRef() { ++refs; }
  int32_t Release();
  HRESULT SetName(const char16_t* name);
  int ForEachMeshContainer(D3DObjectFrame* frame, D3DMeshVisitor fn, void* argument);
  // Argument of CollectMaterial: the material to find, the index found and the meshes that have it.
  struct MaterialQuery {
    const char* name;
    int32_t found = -1;
    std::vector<D3DMesh*> meshes;
  };
  static int CollectMaterial(D3DObject* object, D3DObjectFrame* frame, D3DMesh* mesh, void* query);
  D3DObjectFrame* FindFrame(const char* suffix);
  HRESULT LinkBones();
  static void ReleaseAll();

  // Animation.
  HRESULT SetAnimation(int32_t set, double transition);
  HRESULT ResetAnimation();
  void AdvanceAnimation(double elapsed);
  int32_t FindAnimationSet(const char* name);
  double GetAnimationPeriod(int32_t set);
  HRESULT AssignEvent();
  void SetEvents(const char* set_name, const uint8_t* record, size_t size);
  void OnAnimationCallback(uint32_t track, void* data);
  // The animation set with that name (lower case, as the set index holds it).
  void BuildSetIndex();

  // Placement, drawing, vertex alpha and copies.
  void Update(double elapsed);
  void UpdateFrameMatrices(D3DObjectFrame* frame, const D3DXMATRIX& parent);
  HRESULT Render();
  HRESULT SetAlpha(int32_t alpha);
  D3DObject* Duplicate();

  // Skinning: one mesh now, or queued while a field update runs.
  static HRESULT SkinMeshContainer(D3DMesh* mesh, std::vector<D3DXMATRIX>& buffer);
  static HRESULT UpdateSkinning(D3DObject* object, D3DMesh* mesh);
  static void FinishSkinning();

  static std::vector<D3DObject*> all();
  static size_t mesh_count();

 private:
  ~D3DObject();
  HRESULT BuildEventSets();
};

// The byte offset of the element of that usage and index in the mesh's
// vertex layout, or -1 when it has none.
int32_t FindVertexElementOffset(ID3DXMesh* mesh, uint8_t usage, uint8_t index);
// Gives every vertex of the mesh that colour when the mesh has a colour
// element and the colour differs from the last one given.
bool set_mesh_vertex_color(D3DMesh* mesh, uint32_t argb);

// The hierarchy allocator bound to the object being loaded.
class AllocateHierarchy : public ID3DXAllocateHierarchy {
 public:
  struct MaterialNames {
    std::string mesh;
    std::vector<std::string> names;
  };
  explicit AllocateHierarchy(D3DObject* object) : object_(object) {}
  HRESULT LoadMaterialNames(const uint8_t* bytes, size_t size);
  HRESULT CreateFrame(const char* name, D3DXFRAME** out) override;
  HRESULT CreateMeshContainer(const char* name, const D3DXMESHDATA* mesh, const D3DXMATERIAL* materials,
                              const D3DXEFFECTINSTANCE* effects, uint32_t material_count, const uint32_t* adjacency,
                              ID3DXSkinInfo* skin, D3DXMESHCONTAINER** out) override;
  HRESULT DestroyFrame(D3DXFRAME* frame) override;
  HRESULT DestroyMeshContainer(D3DXMESHCONTAINER* mesh) override;
  const std::vector<MaterialNames>& material_names() const { return names_; }

 private:
  D3DObject* object_;
  std::vector<MaterialNames> names_;
};

// The loader's hooks for the model files' own templates.
class D3DObjLoadUserData : public ID3DXLoadUserData {
 public:
  explicit D3DObjLoadUserData(D3DObject* object) : object_(object) {}
  HRESULT LoadTopLevelData(ID3DXFileData* data) override;
  HRESULT LoadFrameChildData(D3DXFRAME* frame, ID3DXFileData* data) override;
  HRESULT LoadMeshChildData(D3DXMESHCONTAINER* mesh, ID3DXFileData* data) override;

 private:
  D3DObject* object_;
};

// Field updates raise this; while it is at least 1 skinning is queued.
extern int32_t field_update_depth;
