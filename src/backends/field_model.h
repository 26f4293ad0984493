#pragma once
// CModel: a model placed in a field map. It owns a world and a local matrix,
// its own clock and speed, and attaches to every material of every mesh a
// material record through which the field's material definitions animate
// and draw that material. Drawing goes by render pass (0..31) and, within a
// pass, by draw level in ascending order; a mask selects records. Every
// model stands in one process-wide list, which the field map walks.
// Main thread only.
#include <climits>
#include <cstdint>
#include <memory>
#include <vector>

#include "backends/d3d_object.h"
#include "foundation/service_slot.h"

class CModel;

constexpr int32_t kModelRenderPasses = 32;
// The draw level that stands for every level of a pass.
constexpr int32_t kAllDrawLevels = INT_MAX;

using CModelUpdateCallback = HRESULT (*)(CModel* model, D3DObjectFrame* frame, D3DMesh* mesh,
                                         D3DMeshMaterialRecord* record, void* context, double step);
// Nonzero: the record is drawn and the model draws nothing more for it.
using CModelRecordDrawCallback = int (*)(CModel* model, D3DObjectFrame* frame, D3DMesh* mesh,
                                         D3DMeshMaterialRecord* record, void* context);
// Called before (phase 1) and after (phase 0) each drawing; nonzero before
// skips the drawing.
using CModelDrawCallback = int (*)(CModel* model, int phase, int32_t pass, int32_t level, uint32_t mask, void* context,
                                   void* user);

struct D3DMeshMaterialRecord {
  uint32_t material_index = 0;
  int32_t render_pass = 1;
  int32_t draw_level = 0;
  uint32_t mask = 0;
  // Every vertex the material's faces use, once each; empty: the material
  // takes part in nothing.
  std::vector<uint16_t> vertices;
  D3DXVECTOR3 centre{0.0f, 0.0f, 0.0f};
  CModelUpdateCallback update = nullptr;
  CModelRecordDrawCallback draw = nullptr;
  std::shared_ptr<void> owned;
};

// Kept as the object's model data by the first model that loads it.
struct CModelBounds {
  D3DXVECTOR3 min;
  D3DXVECTOR3 max;
  D3DXVECTOR3 centre;
  float radius;
  int32_t highest_level[kModelRenderPasses];
  // The refresh of the draw levels that last counted this object: the
  // models that share it need no second count.
  uint64_t refreshed_in = 0;
};

struct CModelDrawItem {
  float x, y, z;
  CModel* model;
  D3DObjectFrame* frame;
  D3DMesh* mesh;
  D3DMeshMaterialRecord* record;
};

struct CModelDrawList {
  std::vector<CModelDrawItem> items;
  D3DXMATRIX matrix;
};

// What the current draw or update works on.
struct CModelSelection {
  int32_t pass = 0;
  int32_t level = kAllDrawLevels;
  uint32_t mask = ~0u;
  void* context = nullptr;
  double step = 0.0;
};
extern CModelSelection model_selection;

class CModel {
 public:
  enum : uint32_t { FLAG_DRAWN = 1, FLAG_UPDATED = 2, FLAG_FIELD_CLOCK = 4, FLAG_MIRRORED = 8 };

  CModel();
  CModel(const CModel&) = delete;
  CModel& operator=(const CModel&) = delete;
  virtual ~CModel();
  void AddRef() { ++refs; }
  int32_t Release();

  // Shares a loaded static object, copies an animated one (or any with
  // `private_copy`), else loads the file.
  HRESULT Load(const char16_t* path, void* context, const D3DXMATRIX* load_matrix, bool private_copy,
               uint32_t load_flags);
  void SetMatrix(const D3DXMATRIX& matrix);
  HRESULT Update(double elapsed, void* context);
  HRESULT Draw(int32_t pass, int32_t level, uint32_t mask, void* context);
  // Appends draw items for the current selection.
  HRESULT Collect(CModelDrawList* list);
  bool IsVisible() const;
  void UpdateDrawLevels(D3DObjectFrame* frame);
  // Cross-fades to the named animation set; an unknown name is logged and
  // changes nothing.
  HRESULT SetAnimationByName(const char* name, double period);
  CModelBounds* bounds() const;

  // The object's destroy callback: drops the material records this object's
  // meshes keep and the bounds.
  static void ReleaseMaterialData(D3DObject* object, void* argument);
  static const std::vector<CModel*>& all();

  int32_t refs = 1;
  D3DObject* object = nullptr;
  D3DXMATRIX world;
  D3DXMATRIX local;
  double time = 0.0;
  double speed = 1.0;
  uint32_t flags = FLAG_DRAWN | FLAG_UPDATED;
  CModelDrawCallback draw_callback = nullptr;
  void* draw_user = nullptr;

 private:
  HRESULT PrepareMaterials(void* context);
  HRESULT DrawLevel(int32_t level);
  void PlaceFrames();
};

// The models lie apart in memory, and a walk over the list missed the cache
// at its first read of each one: a walk at index `at` has the model two
// ahead fetched while it works on the current one.
inline void prefetch_model_ahead(const std::vector<CModel*>& models, size_t at)
{
  if (at + 2 >= models.size()) return;
  const CModel* ahead = models[at + 2];
  __builtin_prefetch(ahead);
  __builtin_prefetch(&ahead->flags);
}

// Widens the box by every mesh of the frame's subtree, in world space.
HRESULT ComputeBoundingBoxMesh(D3DObject* object, D3DObjectFrame* frame, D3DXVECTOR3* min, D3DXVECTOR3* max);

// Seconds the field updates have stepped.
extern double field_clock;
// Fills a record from the field's material definitions, for every material
// with faces that CModel::Load meets. The game installs the field's
// definitions; without them a material keeps render pass 1, level 0 and no
// callbacks, and every mask meets it.
class field_materials_t {
 public:
  virtual ~field_materials_t() = default;
  virtual HRESULT fill(CModel* model, D3DObjectFrame* frame, D3DMesh* mesh, D3DMeshMaterialRecord* record,
                       void* context) = 0;
};

// Without material definitions every material stays in pass 1 and meets
// every mask.
class null_field_materials_t : public field_materials_t {
 public:
  HRESULT fill(CModel* model, D3DObjectFrame* frame, D3DMesh* mesh, D3DMeshMaterialRecord* record,
               void* context) override;
};
service_slot<field_materials_t>& field_materials();
// While set, refresh_model_draw_levels does nothing.
extern bool model_draw_levels_suspended;
// Recomputes every model's highest draw level per pass and, per pass, the
// highest over all models.
void refresh_model_draw_levels();
// The highest draw level of the pass over all models, -1 when none.
int32_t field_highest_draw_level(int32_t pass);

// The orders the field renderer sorts draw lists by (both stable).
void sort_by_draw_level(std::vector<CModelDrawItem>& items);
void sort_far_first(std::vector<CModelDrawItem>& items);
