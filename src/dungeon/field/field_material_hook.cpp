/*
 * Sets up the draw record of each mesh material from its entry in the parsed material text. The
 * fill method drops the features the device can't draw, settles on one kind of material, picks the
 * draw and update functions, and then loads extra textures and adapts the mesh's vertices. What
 * concerns the whole model, such as feature flags and water measurements, gathers in the
 * field_load_context_t passed as context, which CFieldMap::Load reads once the model is loaded.
 */
#include "dungeon/field/field_material_hook.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "backends/d3d_app.h"
#include "backends/d3d_texture.h"
#include "backends/geometry_helpers.h"
#include "backends/material_draw.h"
#include "dungeon/field/field_state.h"
#include "dungeon/field/field_vertex_format.h"
#include "foundation/string_cast.h"
#include "shell/shell_utilities.h"

namespace {

// Water is not among these bits, so a water material without any of them also receives
// material_plain in fill.
constexpr uint32_t kKindBits = material_plain | material_poket | material_clip | material_trans;

std::u16string folder_of(const std::u16string& path)
{
  const size_t cut = path.find_last_of(u"\\/");
  // The separator stays on the end, so a file name can be appended directly.
  return cut == std::u16string::npos ? std::u16string() : path.substr(0, cut + 1);
}

std::u16string file_of(const std::u16string& path)
{
  const size_t cut = path.find_last_of(u"\\/");
  return cut == std::u16string::npos ? path : path.substr(cut + 1);
}

std::string narrow(const std::u16string& text)
{
  return std::string(tobiro::string_convert<char>(text.c_str(), text.size()).c_str());
}

std::u16string widen(const std::string& text)
{
  return std::u16string(tobiro::string_convert<char16_t>(text.c_str(), text.size()).c_str());
}

// The material's own name wins over the file name of its texture. Null means neither matched, and
// fill then uses a default entry.
const SMaterialExtendEntry* find_entry(const CXFileExtend* parser, D3DMesh* mesh, uint32_t i)
{
  if (!parser) return nullptr;
  if (i < mesh->material_names.size()) {
    if (const SMaterialExtendEntry* e = parser->find_entry(material_kind_material, mesh->material_names[i].c_str()))
      return e;
  }
  D3DTexture* texture = i < mesh->textures.size() ? mesh->textures[i] : nullptr;
  if (!texture || !texture->path) return nullptr;
  return parser->find_entry(material_kind_texture, narrow(file_of(*texture->path)).c_str());
}

D3DTexture* load_texture(const std::u16string& path)
{
  D3DTexture* texture = nullptr;
  if (FAILED(D3DTexture::GetByPath(&texture, path.c_str(), 0, 0, D3DFMT_UNKNOWN, D3DPOOL_MANAGED))) return nullptr;
  return texture;
}

// The normal of the listed vertices that points most upward (y above 0).
void keep_most_upward_normal(ID3DXMesh* mesh, const std::vector<uint16_t>& vertices, D3DXVECTOR3& kept)
{
  // Grown layouts (tangents) have no vertex format: find the normal by its element.
  const int32_t offset = FindVertexElementOffset(mesh, D3DDECLUSAGE_NORMAL, 0);
  void* data = nullptr;
  if (offset < 0 || FAILED(mesh->LockVertexBuffer(D3DLOCK_READONLY, &data)) || !data) return;
  const uint32_t stride = mesh->GetNumBytesPerVertex();
  const uint32_t count = mesh->GetNumVertices();
  for (uint16_t v : vertices) {
    if (v >= count) continue;
    D3DXVECTOR3 normal;
    std::memcpy(&normal.x, static_cast<const uint8_t*>(data) + size_t(v) * stride + size_t(offset), 12);
    // Starting from a zero vector, kept changes only for a larger y, so the result carries over
    // from mesh to mesh through load.normal. Normals pointing sideways or down never replace it.
    if (normal.y > 0.0f && normal.y > kept.y) kept = normal;
  }
  mesh->UnlockVertexBuffer();
}

void measure_water(field_load_context_t& load, D3DMesh* mesh, const D3DMeshMaterialRecord& record)
{
  for (const D3DXATTRIBUTERANGE& range : mesh->attribute_groups) {
    // Only the first range with this material's index counts, so a material adds at most one
    // surface to the count that Load divides the sums by.
    if (range.AttribId != record.material_index) continue;
    load.sum_x += record.centre.x;
    load.sum_z += record.centre.z;
    load.height += record.centre.y;
    D3DXVECTOR3 lo, hi;
    if (SUCCEEDED(IndexedBoundingBox(mesh->mesh(), record.vertices, &lo, &hi)))
      load.height = std::min(load.height, lo.y);
    ++load.surfaces;
    break;
  }
  keep_most_upward_normal(mesh->mesh(), record.vertices, load.normal);
}

}  // namespace

bool depth_has_stencil()
{
  if (!g_d3d_app) return false;
  const D3DFORMAT f = g_d3d_app->present.AutoDepthStencilFormat;
  return f == D3DFMT_D15S1 || f == D3DFMT_D24S8 || f == D3DFMT_D24X4S4;
}

// Adds the layer to the number that ends the file's stem and keeps its width with leading zeros:
// "wave09.png" with layer 1 gives "wave10.png". Without a usable number the layer itself is
// appended, so "wave.png" with layer 0 gives "wave0.png".
std::u16string layer_texture_name(const std::u16string& file, int32_t layer)
{
  const size_t dot = file.find_last_of(u'.');
  const size_t stem_end = dot == std::u16string::npos ? file.size() : dot;
  size_t digits_at = stem_end;
  while (digits_at > 0 && file[digits_at - 1] >= u'0' && file[digits_at - 1] <= u'9') --digits_at;
  const size_t digits = stem_end - digits_at;
  // More digits than a number holds count as a name without a number.
  int64_t first = 0;
  // Nine digits at most keep the sum far inside int64_t and the text inside the number buffer.
  if (digits > 0 && digits <= 9) {
    for (size_t i = digits_at; i < stem_end; ++i) first = first * 10 + (file[i] - u'0');
  } else {
    digits_at = stem_end;
  }
  char number[24];
  std::snprintf(number, sizeof number, "%0*lld", int(stem_end - digits_at), static_cast<long long>(first + layer));
  return file.substr(0, digits_at) + widen(number) + file.substr(stem_end);
}

namespace {

class definition_materials final : public field_materials_t {
 public:
  HRESULT fill(CModel* model, D3DObjectFrame* frame, D3DMesh* mesh, D3DMeshMaterialRecord* record,
               void* context) override;
};

}  // namespace

field_materials_t& field_definition_materials()
{
  static definition_materials materials;
  return materials;
}

HRESULT definition_materials::fill(CModel*, D3DObjectFrame*, D3DMesh* mesh, D3DMeshMaterialRecord* record,
                                   void* context)
{
  auto* load = static_cast<field_load_context_t*>(context);
  const uint32_t i = record->material_index;
  static const SMaterialExtendEntry default_entry;
  const SMaterialExtendEntry* found = find_entry(load ? load->parser : nullptr, mesh, i);
  const SMaterialExtendEntry& entry = found ? *found : default_entry;

  auto options = std::make_shared<SFieldMaterialExtend>();
  static_cast<SCommonMaterialExtend&>(*options) = entry;
  // The copied list is emptied because the frames loaded further down take its place; their count
  // still comes from entry.
  options->animation_frames.clear();
  options->own_blend_mode = entry.blend_mode;
  // The record shares ownership, so the options outlive this call.
  record->owned = options;
  record->render_pass = entry.blend_mode;
  record->draw_level = entry.layer;
  record->update = nullptr;
  record->draw = &DrawMaterialSubset;

  uint32_t flags = entry.flags;
  // Unsupported features are removed before any kind is chosen, so the choices below and the
  // stored mask see only what the device can draw. Without stencil bits, for example, a material
  // asking only for material_clip ends up plain.
  if (!HasPixelShader20()) flags &= ~kPixelShaderFeatures;
  if (!HasVertexShader20()) flags &= ~kVertexShaderFeatures;
  if (!depth_has_stencil()) flags &= ~uint32_t(material_poket | material_clip);

  uint32_t model_flags = 0;
  if (flags & material_trans) {
    D3DXVECTOR3 lo, hi;
    if (SUCCEEDED(IndexedBoundingBox(mesh->mesh(), record->vertices, &lo, &hi))) {
      options->see_through_min = {lo.x, lo.y, lo.z};
      options->see_through_max = {hi.x, hi.y, hi.z};
      record->update = &UpdateSeeThrough;
      record->draw = &DrawSeeThrough;
    } else {
      // Without a bounding box there are no see-through limits to store, so the flag goes and the
      // chain below can still pick another kind.
      flags &= ~uint32_t(material_trans);
    }
  }
  // One branch wins, in the order trans, poket, clip, water. Poket and clip force render pass 1
  // over the entry's blend mode, which own_blend_mode still holds.
  if (flags & material_trans) {
    model_flags |= material_trans;
  } else if (flags & material_poket) {
    record->render_pass = 1;
    model_flags |= material_poket;
  } else if (flags & material_clip) {
    record->render_pass = 1;
    record->draw = &DrawMaterialPlain;
    model_flags |= material_clip;
  } else if (flags & material_water) {
    model_flags |= material_water;
    // The under-water feature is reported only if the normal map survived the device checks above.
    if ((flags & material_water_under) && (flags & material_normalmap)) model_flags |= material_water_under;
  }
  // A material whose kind fell away is drawn as a plain one.
  if (!(flags & kKindBits)) flags |= material_plain;
  model_flags |= flags & (material_reflect | material_multi | material_bump | material_normalmap | material_cubemap);
  record->mask = flags;

  D3DTexture* texture = i < mesh->textures.size() ? mesh->textures[i] : nullptr;
  const std::u16string texture_path = texture && texture->path ? *texture->path : std::u16string();
  const std::u16string folder = folder_of(texture_path);
  if ((flags & material_multi) && !entry.layer_texture_name.empty() && i < mesh->second_textures.size()) {
    // The mesh holds a reference to the texture in this slot, so it is given up before the slot is
    // overwritten. A failed load leaves the slot null.
    if (mesh->second_textures[i]) mesh->second_textures[i]->Release();
    mesh->second_textures[i] = load_texture(folder + entry.layer_texture_name);
  }
  if ((flags & material_cubemap) && !entry.cube_map_name.empty()) {
    D3DTexture* cube = nullptr;
    if (SUCCEEDED(D3DTexture::GetCubeByPath((folder + entry.cube_map_name).c_str(), &cube)))
      options->cube_map_texture = texture_ref(cube);
  }
  if (!entry.animation_frames.empty() && !texture_path.empty()) {
    const std::u16string file = file_of(texture_path);
    // Each listed frame gets a slot even if its texture fails to load, so slot numbers keep
    // matching layer numbers.
    for (size_t layer = 0; layer < entry.animation_frames.size(); ++layer)
      options->animation_frames.emplace_back(load_texture(folder + layer_texture_name(file, int32_t(layer))));
  }
  if (HasPixelShader20()) grow_field_vertex_format(mesh, flags);
  if (flags & material_bump) save_field_vertex_colours(mesh, *options);
  if (flags & material_multi) scale_field_layer_coordinates(mesh, *record, *options);
  // This runs after the vertex format may have grown, which is why the normal is looked up by its
  // element.
  if (load && (flags & (material_water_under | material_reflect))) measure_water(*load, mesh, *record);
  // Flags are merged, not assigned, since fill runs once per material and the context collects for
  // the whole model.
  if (load) load->material_flags |= model_flags;
  return S_OK;
}
