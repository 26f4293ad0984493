/*
 * Loads a field model into a holder and fades it by rewriting the alpha in its meshes' vertex
 * colours. The setters store the two end opacities and the ease, then apply walks the meshes with
 * fade_whole when the ease is null and with fade_along_axis otherwise. The alpha lives in the
 * model, not in the holder, so holders sharing one loaded model also share its fade; loading with
 * `fresh` avoids that.
 */
#include "effects/effect_map_model.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "foundation/data_name.h"
#include "foundation/log.h"
#include "foundation/resource_paths.h"
#include "foundation/utf_text.h"
#include "platform/d3dx9_mesh.h"

namespace tobiro::effects {

namespace {

constexpr float kFloatMax = 3.4028235e38f;
constexpr uint32_t kFieldModelLoadFlags = 0x110;

uint8_t opacity_byte(float opacity)
{
  // 0.5 gives trunc(127.5) = 127. NaN fails both comparisons below and gives 0.
  const float scaled = std::trunc(opacity * 255.0f);
  return scaled >= 255.0f ? 255 : (scaled > 0.0f ? uint8_t(scaled) : 0);
}

// Adds no reference: a caller that keeps the result must call AddRef.
CModel* loaded_model_of(const std::u16string& path)
{
  for (CModel* m : CModel::all())
    if (m->object != nullptr && m->object->source_path && same_data_name(*m->object->source_path, path)) return m;
  return nullptr;
}

// Each vertex's alpha becomes its saved alpha times the holder's opacity at
// its place along the axis; the mesh gets a colour element when it has none.
int fade_along_axis(D3DObject*, D3DObjectFrame*, D3DMesh* mesh, void* argument)
{
  const auto& holder = *static_cast<const EffectMapModel*>(argument);
  // Setting the alpha it already has adds the colour element (white) and
  // saves the colours without changing them.
  if (FAILED(mesh->SetAlpha(mesh->vertex_alpha))) return 1;
  // Looked up only after SetAlpha, which may have changed the vertex layout. A skinned mesh is
  // written in its source vertices, and SkinNow then carries the colours over.
  ID3DXMesh* carrier = mesh->pSkinInfo ? mesh->skin_source : mesh->mesh();
  const int32_t colour = FindVertexElementOffset(carrier, D3DDECLUSAGE_COLOR, 0);
  const int32_t position = FindVertexElementOffset(carrier, D3DDECLUSAGE_POSITION, 0);
  if (colour < 0 || position < 0) return 1;
  void* data = nullptr;
  if (FAILED(carrier->LockVertexBuffer(0, &data))) return 1;
  auto* bytes = static_cast<uint8_t*>(data);
  const uint32_t stride = carrier->GetNumBytesPerVertex(), count = carrier->GetNumVertices();
  // The saved colours are taken once per vertex count and every fade starts from them, so repeated
  // fades do not multiply up.
  if (mesh->base_colors.size() != count) {
    mesh->base_colors.resize(count);
    for (uint32_t v = 0; v < count; ++v) std::memcpy(&mesh->base_colors[v], bytes + size_t(v) * stride + colour, 4);
  }
  const int axis = std::clamp(holder.axis, 0, 2);
  // Reads x, y and z as an array of three floats, which is why the axis is clamped to 0..2 first.
  const float low = (&holder.box_min.x)[axis], span = (&holder.box_max.x)[axis] - low;
  for (uint32_t v = 0; v < count; ++v) {
    float p[3];
    std::memcpy(p, bytes + size_t(v) * stride + position, sizeof p);
    // A box with no extent along the axis puts every vertex at place 0 instead of dividing by
    // zero.
    const float c = span > 0.0f ? (p[axis] - low) / span : 0.0f;
    // With ends 0 and 1 and a linear ease, a vertex a quarter of the way up gets 0.25, and a saved
    // alpha of 200 becomes 50.
    float f = holder.ease(c) * (holder.alpha_at_max - holder.alpha_at_min) + holder.alpha_at_min;
    f = std::isnan(f) ? 0.0f : std::clamp(f, 0.0f, 1.0f);
    const uint32_t base = mesh->base_colors[v];
    const uint32_t alpha = std::min<uint32_t>(255, uint32_t(float(base >> 24) * f));
    const uint32_t argb = alpha << 24 | (base & 0x00FFFFFFu);
    std::memcpy(bytes + size_t(v) * stride + colour, &argb, 4);
  }
  carrier->UnlockVertexBuffer();
  if (mesh->pSkinInfo) D3DMesh::SkinNow(mesh);
  // The vertices no longer hold one alpha or one colour: the next uniform
  // opacity or colour must be written in full.
  mesh->vertex_alpha = -1;
  mesh->last_vertex_color = -1;
  return 1;
}

int fade_whole(D3DObject*, D3DObjectFrame*, D3DMesh* mesh, void* argument)
{
  mesh->SetAlpha(*static_cast<const uint8_t*>(argument));
  return 1;
}

}  // namespace

EffectMapModel::~EffectMapModel()
{
  if (model != nullptr) model->Release();
}

bool EffectMapModel::load(const char16_t* name, int resource_kind, bool fresh)
{
  return load_field_model(*this, name, resource_kind, fresh);
}

bool load_field_model(EffectMapModel& holder, const char16_t* name, int resource_kind, bool fresh)
{
  // The old model goes before the name is checked, so a failed load also leaves the holder empty.
  if (holder.model != nullptr) holder.model->Release();
  holder.model = nullptr;
  if (name == nullptr || !stays_below(name)) {
    debug_log_utf8("load_field_model: refused \"%s\": effect models stay inside the resource folders",
                   name ? u16_to_utf8(name).c_str() : "");
    return false;
  }
  const char16_t* made = make_resource_path(resource_path_kinds, resource_kind, name);
  const std::u16string path = made != nullptr ? made : u"";
  if (path.empty()) return false;
  CModel* model = fresh ? nullptr : loaded_model_of(path);
  if (model != nullptr) {
    // A shared model needs a reference for this holder; a new one already carries the reference
    // that the holder takes over.
    model->AddRef();
  } else {
    model = new CModel();
    if (FAILED(model->Load(path.c_str(), nullptr, nullptr, fresh, kFieldModelLoadFlags))) {
      model->Release();
      return false;
    }
  }
  holder.model = model;
  // The box starts inside out, so the first point measured sets both corners.
  holder.box_min = D3DXVECTOR3(kFloatMax, kFloatMax, kFloatMax);
  holder.box_max = D3DXVECTOR3(-kFloatMax, -kFloatMax, -kFloatMax);
  ComputeBoundingBoxMesh(model->object, model->object->root, &holder.box_min, &holder.box_max);
  return true;
}

void EffectMapModel::set_alpha(float a)
{
  // apply rewrites vertex colours mesh by mesh, so an unchanged opacity returns before it.
  if (alpha_at_min == a && alpha_at_max == a) return;
  alpha_at_min = alpha_at_max = a;
  // Clearing the ease is what moves apply from the gradient back to one opacity.
  ease = nullptr;
  apply();
}

void EffectMapModel::set_alpha_gradient(float from, float to)
{
  if (alpha_at_min == from && alpha_at_max == to) return;
  alpha_at_min = from;
  alpha_at_max = to;
  // The gradient set here runs along y, whatever axis the holder had before.
  axis = 1;
  ease = ease_linear;
  apply();
}

void EffectMapModel::apply()
{
  if (model == nullptr || model->object == nullptr) return;
  D3DObject* object = model->object;
  if (ease == nullptr) {
    // Without an ease both ends are equal, so the lower one stands for the whole model.
    uint8_t alpha = opacity_byte(alpha_at_min);
    object->ForEachMeshContainer(object->root, fade_whole, &alpha);
  } else {
    object->ForEachMeshContainer(object->root, fade_along_axis, this);
  }
}

}  // namespace tobiro::effects
