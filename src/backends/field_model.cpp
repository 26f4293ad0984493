/*
 * Loads, places, animates and draws models on top of D3DObject, which several models may share.
 * Load finds or creates the object and, if it has none yet, builds its bounds and the per-material
 * records of its meshes. Update then advances the animation and runs the records' update
 * callbacks, while Draw and Collect pick records by pass, level and mask. Those choices travel in
 * the global model_selection, which Collect reads but does not set. The highest draw level of each
 * pass is cached per object and over all models, and is refreshed as models load and go.
 */
#include "backends/field_model.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <new>

#include "backends/d3d_app.h"
#include "backends/d3d_texture.h"
#include "backends/geometry_helpers.h"
#include "backends/skinning_pool.h"
#include "foundation/log.h"
#include "foundation/null_object_slot.h"
#include "foundation/ordered_registry.h"
#include "foundation/slot_listing.h"
#include "foundation/string_cast.h"

// Draw sets the pass, level, mask and context here. Update replaces the mask, context and step
// too, so a caller of Collect must set its selection after any Update.
CModelSelection model_selection;
double field_clock = 0.0;
// While true, refresh_model_draw_levels does nothing, which spares a batch of loads a walk over
// all models each time. The cached levels are then stale until a refresh runs after it is cleared.
bool model_draw_levels_suspended = false;

namespace {

// Starting a minimum here and a maximum at its negative lets the first real box replace both.
constexpr float kFloatMax = 3.4028235e38f;

// A field holds a model on each of its cells: they leave in constant time.
ordered_registry<CModel>& models()
{
  // Built on first use, so a model constructed during static initialisation still finds its list.
  static ordered_registry<CModel> list;
  return list;
}

// Returns a pointer into the given path, not a copy. Both separators count, and a path ending in
// one gives an empty string.
const char16_t* file_part(const char16_t* path)
{
  const char16_t* part = path;
  for (const char16_t* p = path; *p; ++p)
    if (*p == u'\\' || *p == u'/') part = p + 1;
  return part;
}

// Update may leave skinning work pending; it has to be finished before vertices are read or drawn.
void finish_pending_skinning()
{
  if (skinning_pending()) D3DObject::FinishSkinning();
}

// A material that no part of the mesh uses has no vertices. PrepareMaterials never passes such a
// record to fill, so its other fields must not be relied on.
bool takes_part(const D3DMeshMaterialRecord& record) { return !record.vertices.empty(); }

bool valid_pass(int32_t pass) { return pass >= 0 && pass < kModelRenderPasses; }

// Every record of the meshes of a subtree, with its frame and mesh; stops
// when `fn` fails.
template <typename Fn>
HRESULT for_each_record(D3DObject* object, D3DObjectFrame* frame, Fn&& fn)
{
  // The visitor is a plain function without captures, so the functor and the result reach it
  // through this struct. Returning 1 continues the walk and 0 ends it.
  struct Walk {
    Fn* fn;
    HRESULT result = S_OK;
  } walk{&fn};
  object->ForEachMeshContainer(
      frame,
      [](D3DObject*, D3DObjectFrame* f, D3DMesh* mesh, void* arg) -> int {
        auto* w = static_cast<Walk*>(arg);
        if (!mesh->material_records) return 1;
        // Starts anew for each mesh and is handed on by reference, so the functor sets the world
        // transform once per mesh, and only if one of its records is wanted.
        bool placed = false;
        for (uint32_t i = 0; i < mesh->NumMaterials; ++i) {
          w->result = (*w->fn)(f, mesh, mesh->material_records[i], placed);
          if (FAILED(w->result)) return 0;
        }
        return 1;
      },
      &walk);
  return walk.result;
}

// Swaps clockwise and counter-clockwise culling while it lives.
class CullSwapGuard {
 public:
  explicit CullSwapGuard(bool mirrored)
  {
    IDirect3DDevice9Ex* device = d3d_device();
    if (!mirrored || !device || FAILED(device->GetRenderState(D3DRS_CULLMODE, &old_))) return;
    // With culling off there is nothing to swap; swapped_ stays false and the destructor leaves
    // the state alone.
    if (old_ == D3DCULL_CW || old_ == D3DCULL_CCW) {
      device->SetRenderState(D3DRS_CULLMODE, old_ == D3DCULL_CW ? D3DCULL_CCW : D3DCULL_CW);
      swapped_ = true;
    }
  }
  ~CullSwapGuard()
  {
    if (swapped_) d3d_device()->SetRenderState(D3DRS_CULLMODE, old_);
  }
  // A copy would restore the cull mode a second time, so the guard cannot be copied.
  CullSwapGuard(const CullSwapGuard&) = delete;
  CullSwapGuard& operator=(const CullSwapGuard&) = delete;

 private:
  DWORD old_ = 0;
  bool swapped_ = false;
};

// Passing the same point as both a and b widens the box by that point.
void widen(D3DXVECTOR3* min, D3DXVECTOR3* max, const D3DXVECTOR3& a, const D3DXVECTOR3& b)
{
  min->x = std::min(min->x, a.x);
  min->y = std::min(min->y, a.y);
  min->z = std::min(min->z, a.z);
  max->x = std::max(max->x, b.x);
  max->y = std::max(max->y, b.y);
  max->z = std::max(max->z, b.z);
}

// -1 means nothing to draw in the pass: a loop from level 0 up to it runs no times.
std::array<int32_t, kModelRenderPasses> highest_levels = [] {
  std::array<int32_t, kModelRenderPasses> none;
  none.fill(-1);
  return none;
}();

}  // namespace

HRESULT null_field_materials_t::fill(CModel*, D3DObjectFrame*, D3DMesh*, D3DMeshMaterialRecord* record, void*)
{
  // All bits set, so the record passes any non-zero mask.
  record->mask = ~0u;
  return S_OK;
}

service_slot<field_materials_t>& field_materials()
{
  return null_object_slot<field_materials_t, null_field_materials_t>();
}
const slot_listing listed_field_materials{field_materials};

void refresh_model_draw_levels()
{
  if (model_draw_levels_suspended) return;
  // Numbers the refreshes. Each bounds is stamped with the number, so an object shared by three
  // models is measured for the first and skipped for the other two.
  static uint64_t refreshes = 0;
  ++refreshes;
  highest_levels.fill(-1);
  const std::vector<CModel*>& list = models().items();
  for (size_t i = 0; i < list.size(); ++i) {
    prefetch_model_ahead(list, i);
    CModel* model = list[i];
    CModelBounds* b = model->bounds();
    if (!b || b->refreshed_in == refreshes) continue;
    b->refreshed_in = refreshes;
    // UpdateDrawLevels only raises levels, so they must be cleared first or a level no longer in
    // use would stay.
    std::fill(std::begin(b->highest_level), std::end(b->highest_level), -1);
    model->UpdateDrawLevels(model->object->root);
    for (int32_t pass = 0; pass < kModelRenderPasses; ++pass)
      highest_levels[pass] = std::max(highest_levels[pass], b->highest_level[pass]);
  }
}

int32_t field_highest_draw_level(int32_t pass) { return valid_pass(pass) ? highest_levels[pass] : -1; }

CModel::CModel()
{
  D3DXMatrixIdentity(&world);
  D3DXMatrixIdentity(&local);
  // Registered before anything is loaded, so walks over the list must expect models without an
  // object or bounds.
  models().add(this);
}

CModel::~CModel()
{
  if (object) {
    // The records are freed here only by the last holder, and only when no destroy callback is set
    // to do it.
    if (object->refs == 1 && !object->destroy_callback) ReleaseMaterialData(object, nullptr);
    object->Release();
    object = nullptr;
  }
  // Must come before the refresh, which would otherwise count this model's levels again.
  models().remove(this);
  refresh_model_draw_levels();
}

int32_t CModel::Release()
{
  // The count is copied because the model may be gone by the return. Models must come from new, as
  // the last release deletes them.
  const int32_t left = --refs;
  if (left == 0) delete this;
  return left;
}

const std::vector<CModel*>& CModel::all() { return models().items(); }

CModelBounds* CModel::bounds() const
{
  // The bounds sit in the object's raw byte block, so models sharing an object share them. Null
  // until Load has built them.
  return object && object->model_data ? reinterpret_cast<CModelBounds*>(object->model_data.get()) : nullptr;
}

HRESULT CModel::Load(const char16_t* path, void* context, const D3DXMATRIX* load_matrix, bool private_copy,
                     uint32_t load_flags)
{
  // The old object goes first, so a null path or a failed create leaves the model empty rather
  // than with its former object.
  if (object) {
    object->Release();
    object = nullptr;
  }
  finish_pending_skinning();
  if (!path) return E_INVALIDARG;
  if (D3DObject* found = D3DObject::FindByName(file_part(path))) {
    // An object with an animation controller has a pose of its own, so each model needs its own
    // copy; one without is shared by reference. The copy's event callback is cleared so that it
    // does not report to the original's listener.
    if (private_copy || found->controller) {
      object = found->Duplicate();
      if (object) {
        object->event_callback = nullptr;
        object->event_argument = nullptr;
      }
    } else {
      found->AddRef();
      object = found;
    }
  }
  // Also reached when duplicating failed, in which case the file is loaded afresh.
  if (!object) {
    const HRESULT hr = D3DObject::Create(&object, path, load_flags);
    if (FAILED(hr)) {
      object = nullptr;
      return hr;
    }
    if (!object) return E_FAIL;
  }
  local = object->base;
  // Vectors are rows here, so the object's base matrix applies first and load_matrix after it.
  if (load_matrix) local = local * *load_matrix;
  // The data is already there from an earlier load of the shared object.
  if (object->model_data) return S_OK;

  // The bounds are measured in the pose at time zero under an identity world, which keeps them in
  // the object's own space. IsVisible applies local and world later.
  object->AdvanceAnimation(0.0);
  D3DXMatrixIdentity(&object->world);
  object->UpdateFrameMatrices(object->root, object->world);
  object->model_data.reset(new uint8_t[sizeof(CModelBounds)]);
  // Built inside a byte array that is later freed as bytes, without a destructor call, so
  // CModelBounds must not gain members that need one.
  auto* b = new (object->model_data.get()) CModelBounds;
  b->min = D3DXVECTOR3(kFloatMax, kFloatMax, kFloatMax);
  b->max = D3DXVECTOR3(-kFloatMax, -kFloatMax, -kFloatMax);
  b->centre = D3DXVECTOR3(0, 0, 0);
  b->radius = 0.0f;
  std::fill(std::begin(b->highest_level), std::end(b->highest_level), -1);
  const HRESULT hr = PrepareMaterials(context);
  refresh_model_draw_levels();
  // Valid only now that PrepareMaterials has widened the box. A box from (-1, 0, -1) to (1, 2, 1)
  // gives centre (0, 1, 0) and radius about 1.73, half its diagonal, so the sphere encloses it.
  b->centre = (b->min + b->max) * 0.5f;
  const D3DXVECTOR3 span = b->max - b->min;
  b->radius = D3DXVec3Length(&span) * 0.5f;
  object->destroy_callback = &CModel::ReleaseMaterialData;
  object->destroy_argument = nullptr;
  return hr;
}

HRESULT CModel::PrepareMaterials(void* context)
{
  struct Walk {
    CModel* model;
    void* context;
    HRESULT result = S_OK;
  } walk{this, context};
  object->ForEachMeshContainer(
      object->root,
      [](D3DObject*, D3DObjectFrame* frame, D3DMesh* mesh, void* arg) -> int {
        auto* w = static_cast<Walk*>(arg);
        // A mesh can serve several objects. The first builds the records, later ones only count
        // themselves in, and ReleaseMaterialData counts them out.
        if (++mesh->material_record_users >= 2) return 1;
        if (mesh->attribute_groups.empty()) {
          uint32_t size = 0;
          // The first call asks only for the number of groups; the second fills the resized table.
          mesh->mesh()->GetAttributeTable(nullptr, &size);
          mesh->attribute_groups.resize(size);
          if (size) mesh->mesh()->GetAttributeTable(mesh->attribute_groups.data(), &size);
        }
        if (mesh->second_textures.size() < mesh->NumMaterials)
          mesh->second_textures.resize(mesh->NumMaterials, nullptr);
        if (!mesh->material_records) mesh->material_records = new D3DMeshMaterialRecord[mesh->NumMaterials];
        CModelBounds* b = w->model->bounds();
        if (!b) {
          w->result = E_FAIL;
          return 0;
        }
        // The frame's transform and the skinned vertices must be in place before the box below is
        // taken, since it is measured through the app's world matrix.
        D3DMesh::SetWorldTransform(frame, mesh);
        D3DMesh::SkinNow(mesh);
        D3DXVECTOR3 lo, hi;
        if (SUCCEEDED(MeshBoundingBox(mesh->mesh(), &lo, &hi, &g_d3d_app->world))) widen(&b->min, &b->max, lo, hi);
        for (uint32_t i = 0; i < mesh->NumMaterials; ++i) {
          D3DMeshMaterialRecord& record = mesh->material_records[i];
          record.material_index = i;
          CollectSubsetVertices(mesh->mesh(), mesh->attribute_groups, i, &record.vertices);
          if (record.vertices.empty()) continue;
          record.centre = D3DXVECTOR3(0, 0, 0);
          // Stays in the mesh's own space, with no matrix applied; Collect transforms it. If
          // measuring fails, the origin set above remains.
          if (SUCCEEDED(IndexedBoundingBox(mesh->mesh(), record.vertices, &lo, &hi))) record.centre = (lo + hi) * 0.5f;
          // The installed materials decide the record's mask and may set its pass, level and
          // callbacks, so levels are gathered only afterwards.
          w->result = field_materials()->fill(w->model, frame, mesh, &record, w->context);
          if (FAILED(w->result)) return 0;
        }
        for (uint32_t i = 0; i < mesh->NumMaterials; ++i) {
          const D3DMeshMaterialRecord& record = mesh->material_records[i];
          if (takes_part(record) && valid_pass(record.render_pass))
            b->highest_level[record.render_pass] = std::max(b->highest_level[record.render_pass], record.draw_level);
        }
        return 1;
      },
      &walk);
  return walk.result;
}

void CModel::ReleaseMaterialData(D3DObject* object, void*)
{
  object->ForEachMeshContainer(
      object->root,
      [](D3DObject*, D3DObjectFrame*, D3DMesh* mesh, void*) -> int {
        // The last user frees the records; until then other objects may still be drawing with
        // them.
        if (mesh->material_records && --mesh->material_record_users <= 0) {
          delete[] mesh->material_records;
          mesh->material_records = nullptr;
          mesh->material_record_users = 0;
        }
        return 1;
      },
      nullptr);
  object->model_data.reset();
  // Cleared so that the release cannot run twice for the same object.
  object->destroy_callback = nullptr;
}

void CModel::SetMatrix(const D3DXMATRIX& matrix)
{
  // Kept even without an object, so a placement given before Load takes effect at the next
  // PlaceFrames.
  world = matrix;
  if (!object) return;
  object->world = local * matrix;
  object->flags |= D3DObject::FLAG_MATRICES_STALE;
}

void CModel::PlaceFrames()
{
  // Models sharing an object also share its frame matrices, which hold whatever model was placed
  // last. Update, Draw and Collect therefore place again before using them.
  object->world = local * world;
  object->UpdateFrameMatrices(object->root, object->world);
}

HRESULT CModel::Update(double elapsed, void* context)
{
  double step = elapsed;
  if (flags & FLAG_FIELD_CLOCK) {
    // Catches up with the shared clock and ignores elapsed: from time 10.0 to clock 10.5 the step
    // is 0.5. If the clock went back, the step is 0 and time simply follows it.
    step = std::max(0.0, field_clock - time);
    time = field_clock;
  } else {
    time += elapsed * speed;
  }
  if (!object) return S_OK;
  object->AdvanceAnimation(step);
  PlaceFrames();
  model_selection.context = context;
  model_selection.mask = ~0u;
  model_selection.step = step * speed;
  struct Walk {
    CModel* model;
    HRESULT result = S_OK;
  } walk{this};
  object->ForEachMeshContainer(
      object->root,
      [](D3DObject* o, D3DObjectFrame* frame, D3DMesh* mesh, void* arg) -> int {
        auto* w = static_cast<Walk*>(arg);
        // Comes before the record check, so meshes without records are skinned too.
        D3DObject::UpdateSkinning(o, mesh);
        if (!mesh->material_records) return 1;
        bool placed = false;
        for (uint32_t i = 0; i < mesh->NumMaterials; ++i) {
          D3DMeshMaterialRecord& record = mesh->material_records[i];
          if (!takes_part(record) || !record.update || !(record.mask & model_selection.mask)) continue;
          if (!placed) D3DMesh::SetWorldTransform(frame, mesh);
          placed = true;
          w->result = record.update(w->model, frame, mesh, &record, model_selection.context, model_selection.step);
          if (FAILED(w->result)) return 0;
        }
        return 1;
      },
      &walk);
  return walk.result;
}

HRESULT CModel::Draw(int32_t pass, int32_t level, uint32_t mask, void* context)
{
  // Being out of sight is not an error, and the draw callback is not told.
  if (!object || !IsVisible()) return S_OK;
  model_selection.pass = pass;
  model_selection.level = level;
  model_selection.mask = mask;
  model_selection.context = context;
  PlaceFrames();
  finish_pending_skinning();
  // Called with 1 before drawing and 0 after. A non-zero answer here replaces the normal drawing,
  // and then the closing call is not made.
  if (draw_callback && draw_callback(this, 1, pass, level, mask, context, draw_user)) return S_OK;
  HRESULT hr = S_OK;
  {
    // The inner scope restores the cull mode before the closing callback runs.
    CullSwapGuard cull(flags & FLAG_MIRRORED);
    if (level == kAllDrawLevels) {
      const CModelBounds* b = bounds();
      // A highest level of 2 draws levels 0, 1 and 2 in turn; -1 draws nothing. The first failure
      // ends the loop.
      const int32_t highest = b && valid_pass(pass) ? b->highest_level[pass] : -1;
      for (int32_t l = 0; l <= highest && SUCCEEDED(hr); ++l) hr = DrawLevel(l);
    } else {
      hr = DrawLevel(level);
    }
  }
  if (draw_callback) draw_callback(this, 0, pass, level, mask, context, draw_user);
  return hr;
}

HRESULT CModel::DrawLevel(int32_t level)
{
  IDirect3DDevice9Ex* device = d3d_device();
  if (!device) return E_FAIL;
  return for_each_record(object, object->root,
                         [&](D3DObjectFrame* frame, D3DMesh* mesh, D3DMeshMaterialRecord& record, bool& placed) {
                           if (!takes_part(record) || !(record.mask & model_selection.mask) ||
                               record.draw_level != level || record.render_pass != model_selection.pass)
                             return S_OK;
                           if (!placed) D3DMesh::SetWorldTransform(frame, mesh);
                           placed = true;
                           // A non-zero answer means the callback has drawn the subset itself.
                           if (record.draw && record.draw(this, frame, mesh, &record, model_selection.context))
                             return S_OK;
                           const uint32_t i = record.material_index;
                           device->SetMaterial(&mesh->pMaterials[i].MatD3D);
                           D3DTexture* texture = i < mesh->textures.size() ? mesh->textures[i] : nullptr;
                           // A missing texture sets null, so the previous subset's texture does
                           // not carry over. A failure here is only logged and the subset is still
                           // drawn.
                           const HRESULT set = device->SetTexture(0, texture ? texture->texture : nullptr);
                           if (FAILED(set)) log_hresult("D3D_SetTexture", set);
                           return mesh->mesh()->DrawSubset(i);
                         });
}

// Gathers records instead of drawing them, so they can be sorted together with those of other
// models.
HRESULT CModel::Collect(CModelDrawList* list)
{
  if (!object || !IsVisible()) return S_OK;
  PlaceFrames();
  CullSwapGuard cull(flags & FLAG_MIRRORED);
  return for_each_record(object, object->root,
                         [&](D3DObjectFrame* frame, D3DMesh* mesh, D3DMeshMaterialRecord& record, bool& placed) {
                           if (!takes_part(record) || !(record.mask & model_selection.mask) ||
                               record.render_pass != model_selection.pass ||
                               (model_selection.level != kAllDrawLevels && record.draw_level != model_selection.level))
                             return S_OK;
                           if (!placed) D3DMesh::SetWorldTransform(frame, mesh);
                           placed = true;
                           // Computed now, while the frames still hold this model's placement. The
                           // list's matrix decides what z means; with a view matrix it is the
                           // depth that sort_far_first needs.
                           const D3DXMATRIX to_list = g_d3d_app->world * list->matrix;
                           D3DXVECTOR3 at;
                           D3DXVec3TransformCoord(&at, &record.centre, &to_list);
                           // Bare pointers without a reference: the list must be used before the
                           // model or its meshes go away.
                           list->items.push_back({at.x, at.y, at.z, this, frame, mesh, &record});
                           return S_OK;
                         });
}

bool CModel::IsVisible() const
{
  const CModelBounds* b = bounds();
  if (!b || !g_d3d_app || !g_d3d_app->device) return false;
  const D3DXMATRIX to_view = local * world * g_d3d_app->view;
  D3DXVECTOR3 c;
  D3DXVec3TransformCoord(&c, &b->centre, &to_view);
  const float z = c.z, r = b->radius;
  const float near_plane = g_d3d_app->perspective[2], far_plane = g_d3d_app->perspective[3];
  // Tests the bounding sphere, not its centre. With a far plane of 100 and radius 5, a centre at
  // 104 is kept because its near side is at 99.
  if (near_plane > z + r || z - r > far_plane) return false;
  IDirect3DDevice9Ex* device = g_d3d_app->device;
  DWORD fog = FALSE, fog_end = 0;
  if (SUCCEEDED(device->GetRenderState(D3DRS_FOGENABLE, &fog)) && fog &&
      SUCCEEDED(device->GetRenderState(D3DRS_FOGEND, &fog_end))) {
    // The fog end is a float stored as the bits of a DWORD. A sphere wholly beyond it is skipped;
    // if either state cannot be read, the test is left out.
    if (state_float(fog_end) < z - r) return false;
  }
  // q, the per-device widening, is 0 here: k = 1.
  const float k = 1.0f;
  const D3DVIEWPORT9& vp = g_d3d_app->viewport;
  // A view-space point on the screen, as pixels from the viewport's centre.
  const auto project = [&](float x, float y, float depth, float* sx, float* sy) {
    const D3DXMATRIX& p = g_d3d_app->projection;
    // The fourth component of a row vector times the projection. Zero would divide by zero, so
    // such a point is put at the centre; y is negated because screen y runs downwards.
    const float w = x * p._14 + y * p._24 + depth * p._34 + p._44;
    const float px = x * p._11 + y * p._21 + depth * p._31 + p._41;
    const float py = x * p._12 + y * p._22 + depth * p._32 + p._42;
    *sx = w != 0.0f ? px / w * float(vp.Width) * 0.5f : 0.0f;
    *sy = w != 0.0f ? -py / w * float(vp.Height) * 0.5f : 0.0f;
  };
  float tx, ty, u, w;
  // Sizes the margin at the sphere's nearest depth, where it looks largest. Clamping to the planes
  // keeps a sphere around the camera from being projected behind it.
  project(r * k, -r * k, std::max(near_plane, std::min(far_plane, z - r)), &tx, &ty);
  project(c.x, c.y, std::max(near_plane, std::min(far_plane, z)), &u, &w);
  u += float(vp.X) + float(vp.Width) * 0.5f;
  w += float(vp.Y) + float(vp.Height) * 0.5f;
  // The margin is a size: a mirrored projection (the reflection's) turns its
  // sign, which would narrow the screen instead of widening it.
  tx = std::fabs(tx);
  ty = std::fabs(ty);
  const float width = float(g_d3d_app->present.BackBufferWidth);
  const float height = float(g_d3d_app->present.BackBufferHeight);
  // With a width of 800 and a margin of 50, a centre between -50 and 850 counts as visible.
  return -tx < u && u < width + tx && -ty < w && w < height + ty;
}

// Takes in the subtree of the given frame and never lowers a level, so a caller wanting fresh
// values clears them first.
void CModel::UpdateDrawLevels(D3DObjectFrame* frame)
{
  CModelBounds* b = bounds();
  if (!b) return;
  for_each_record(object, frame, [&](D3DObjectFrame*, D3DMesh*, D3DMeshMaterialRecord& record, bool&) {
    if (takes_part(record) && valid_pass(record.render_pass))
      b->highest_level[record.render_pass] = std::max(b->highest_level[record.render_pass], record.draw_level);
    return S_OK;
  });
}

HRESULT CModel::SetAnimationByName(const char* name, double period)
{
  const int32_t set = object ? object->FindAnimationSet(name) : -1;
  // A model without an object ends here too, with the requested name written to the log.
  if (set < 0) {
    const char* text = name ? name : "";
    const auto wide = tobiro::string_convert<char16_t>(text, std::strlen(text));
    log_resource_error(E_FAIL, wide.c_str());
    return E_FAIL;
  }
  return object->SetAnimation(set, period);
}

// Widens the box it is given, so the caller must start it inverted or with a box to extend. The
// result is in world space, using the frames as they were last placed.
HRESULT ComputeBoundingBoxMesh(D3DObject* object, D3DObjectFrame* frame, D3DXVECTOR3* min, D3DXVECTOR3* max)
{
  finish_pending_skinning();
  struct Walk {
    D3DXVECTOR3* min;
    D3DXVECTOR3* max;
    HRESULT result = S_OK;
  } walk{min, max};
  object->ForEachMeshContainer(
      frame,
      [](D3DObject*, D3DObjectFrame* f, D3DMesh* mesh, void* arg) -> int {
        auto* w = static_cast<Walk*>(arg);
        finish_pending_skinning();
        D3DXVECTOR3 lo, hi;
        w->result = MeshBoundingBox(mesh->mesh(), &lo, &hi, nullptr);
        if (FAILED(w->result)) return 0;
        if (SUCCEEDED(D3DMesh::SetWorldTransform(f, mesh)) && SUCCEEDED(D3DMesh::SkinNow(mesh))) {
          // All eight corners: under a rotation the two extreme corners alone
          // do not bound the turned box.
          const D3DXVECTOR3 corners[2] = {lo, hi};
          lo = D3DXVECTOR3(kFloatMax, kFloatMax, kFloatMax);
          hi = D3DXVECTOR3(-kFloatMax, -kFloatMax, -kFloatMax);
          for (int i = 0; i < 8; ++i) {
            // The low three bits of i choose the side on each axis: 5 is binary 101 and takes x
            // and z from hi and y from lo.
            const D3DXVECTOR3 corner(corners[i & 1].x, corners[(i >> 1) & 1].y, corners[(i >> 2) & 1].z);
            D3DXVECTOR3 moved;
            D3DXVec3TransformCoord(&moved, &corner, &g_d3d_app->world);
            widen(&lo, &hi, moved, moved);
          }
        } else if (logging_enabled) {
          // Here lo and hi still hold the mesh's own box, which is added without the transform.
          debug_log("ComputeBoundingBoxMesh: warning.");
        }
        widen(w->min, w->max, lo, hi);
        return 1;
      },
      &walk);
  return walk.result;
}

void sort_by_draw_level(std::vector<CModelDrawItem>& items)
{
  // Stable, so records of one level keep their order: after sort_far_first, each level stays
  // sorted from far to near.
  std::stable_sort(items.begin(), items.end(), [](const CModelDrawItem& a, const CModelDrawItem& b) {
    return a.record->draw_level < b.record->draw_level;
  });
}

void sort_far_first(std::vector<CModelDrawItem>& items)
{
  // Records at equal depth keep the order in which they were collected, so they do not swap places
  // between frames.
  std::stable_sort(items.begin(), items.end(),
                   [](const CModelDrawItem& a, const CModelDrawItem& b) { return a.z > b.z; });
}
