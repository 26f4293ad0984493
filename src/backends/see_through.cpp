// See-through fading: a subset that stands between the camera and what it
// looks at fades toward its minimum opacity, and back when it no longer does.
#include <cmath>
#include <cstring>

#include "backends/d3d_app.h"
#include "backends/d3d_texture.h"
#include "backends/geometry_helpers.h"
#include "backends/material_draw.h"
#include "backends/material_effect.h"
#include "platform/d3dx9_mesh.h"

namespace {

// The record keeps ownership; the cast is unchecked, so the owned object must be an
// SFieldMaterialExtend. Null passes through, and both callers test for it.
SFieldMaterialExtend* options_of(D3DMeshMaterialRecord* record)
{
  return static_cast<SFieldMaterialExtend*>(record->owned.get());
}

// Copies the bytes out because a vertex buffer gives no float alignment to rely on. With stride 32
// and offset 0, index 3 reads the 12 bytes from 96.
D3DXVECTOR3 position_at(const uint8_t* vertices, uint32_t stride, int32_t offset, uint32_t index)
{
  float p[3];
  std::memcpy(p, vertices + size_t(index) * stride + size_t(offset), sizeof p);
  return {p[0], p[1], p[2]};
}

// Whether the ray meets one of the faces of the subset's material.
bool ray_hits_subset(ID3DXMesh* mesh, uint32_t material, const D3DXVECTOR3& origin, const D3DXVECTOR3& direction)
{
  const int32_t offset = FindVertexElementOffset(mesh, D3DDECLUSAGE_POSITION, 0);
  // A negative offset means the vertices carry no position, so there is nothing to test and no
  // buffer gets locked.
  if (offset < 0) return false;
  uint8_t* vertices = nullptr;
  void* indices = nullptr;
  uint32_t* attributes = nullptr;
  bool hit = false;
  // The locks are nested so that each one that succeeded is undone once, in reverse order, even
  // when a later lock fails.
  if (SUCCEEDED(mesh->LockVertexBuffer(0, reinterpret_cast<void**>(&vertices)))) {
    if (SUCCEEDED(mesh->LockIndexBuffer(0, &indices))) {
      if (SUCCEEDED(mesh->LockAttributeBuffer(0, &attributes))) {
        // The mesh option decides the index width; reading 16-bit indices as 32-bit would merge
        // two corners into one. Face 4 uses entries 12 to 14 in either case.
        const bool wide = (mesh->GetOptions() & D3DXMESH_32BIT) != 0;
        const uint32_t count = mesh->GetNumVertices();
        const uint32_t stride = mesh->GetNumBytesPerVertex();
        for (uint32_t face = 0; face < mesh->GetNumFaces() && !hit; ++face) {
          if (attributes[face] != material) continue;
          uint32_t corner[3];
          for (uint32_t k = 0; k < 3; ++k) {
            corner[k] = wide ? static_cast<const uint32_t*>(indices)[face * 3 + k]
                             : static_cast<const uint16_t*>(indices)[face * 3 + k];
          }
          // A face with an index past the vertex count is skipped, since reading its position
          // would leave the locked buffer.
          if (corner[0] >= count || corner[1] >= count || corner[2] >= count) continue;
          hit = RayHitsTriangle(origin, direction, position_at(vertices, stride, offset, corner[0]),
                                position_at(vertices, stride, offset, corner[1]),
                                position_at(vertices, stride, offset, corner[2]));
        }
        mesh->UnlockAttributeBuffer();
      }
      mesh->UnlockIndexBuffer();
    }
    mesh->UnlockVertexBuffer();
  }
  return hit;
}

// Writes one alpha into the vertices listed for the subset. A mesh without a vertex colour is left
// alone, so there the fade has no effect on the vertices.
void write_vertex_alpha(ID3DXMesh* mesh, const std::vector<uint16_t>& subset, float alpha)
{
  const int32_t offset = FindVertexElementOffset(mesh, D3DDECLUSAGE_COLOR, 0);
  uint8_t* vertices = nullptr;
  if (offset < 0 || FAILED(mesh->LockVertexBuffer(0, reinterpret_cast<void**>(&vertices)))) return;
  // Clamped before the cast, because converting a float outside 0 to 255 to a byte is undefined.
  // An alpha of 0.5 gives 127.5 and is cut to 127.
  const float scaled = std::fmin(std::fmax(alpha * 255.0f, 0.0f), 255.0f);
  const uint8_t byte = static_cast<uint8_t>(scaled);
  const uint32_t stride = mesh->GetNumBytesPerVertex();
  for (uint16_t v : subset) {
    // The alpha byte is the highest of the little-endian ARGB word.
    if (v < mesh->GetNumVertices()) vertices[size_t(v) * stride + size_t(offset) + 3] = byte;
  }
  mesh->UnlockVertexBuffer();
}

}  // namespace

// Moves the subset's opacity one step and picks the pass it is drawn in. The world transform must
// already be set on the device, since the ray is tested in the mesh's own space.
HRESULT UpdateSeeThrough(CModel*, D3DObjectFrame*, D3DMesh* mesh, D3DMeshMaterialRecord* record, void*, double step)
{
  IDirect3DDevice9Ex* device = d3d_device();
  SFieldMaterialExtend* options = options_of(record);
  if (device == nullptr || options == nullptr || mesh->mesh() == nullptr) return S_OK;
  // A record is stepped once per clock value, so further calls in the same tick don't fade it
  // faster.
  if (options->see_through_clock == field_clock) return S_OK;
  options->see_through_clock = field_clock;

  D3DXMATRIX world, inverse;
  device->GetTransform(D3DTS_WORLD, &world);
  bool hiding = false;
  // A world matrix that can't be inverted leaves `hiding` false, so the subset counts as not in
  // the way.
  if (D3DXMatrixInverse(&inverse, nullptr, &world) != nullptr) {
    const D3DXVECTOR3 focus =
        field_material.has_see_through_focus ? field_material.see_through_focus : g_d3d_app->look_at;
    D3DXVECTOR3 origin, through;
    D3DXVec3TransformCoord(&origin, &focus, &inverse);
    D3DXVec3TransformCoord(&through, &g_d3d_app->eye, &inverse);
    // The ray starts at the focus and points to the eye; its length is the distance between them,
    // not 1.
    const D3DXVECTOR3 direction = through - origin;
    const D3DXVECTOR3 lo(options->see_through_min[0], options->see_through_min[1], options->see_through_min[2]);
    const D3DXVECTOR3 hi(options->see_through_max[0], options->see_through_max[1], options->see_through_max[2]);
    // The box test comes first because it is cheap; the face test behind it locks three buffers
    // and runs only when the box is hit.
    hiding = RayHitsBox(origin, direction, lo, hi) &&
             ray_hits_subset(mesh->mesh(), record->material_index, origin, direction);
  }
  const float before = options->trans_current_opacity;
  const float now = see_through_opacity(before, hiding, step, options->trans_minimum_opacity);
  // Anything below full opacity has to be blended; at 1 the subset returns to its own mode.
  record->render_pass = now >= 1.0f ? options->own_blend_mode : blend_alpha;
  // A steady opacity skips the vertex write. Otherwise the scale is applied to the written alpha
  // only: opacity 0.5 with scale 0.5 writes 63, while the stored opacity stays 0.5.
  if (now != before) {
    options->trans_current_opacity = now;
    write_vertex_alpha(mesh->mesh(), record->vertices, now * options->trans_opacity_scale);
  }
  return S_OK;
}

int DrawSeeThrough(CModel* model, D3DObjectFrame* frame, D3DMesh* mesh, D3DMeshMaterialRecord* record, void* context)
{
  IDirect3DDevice9Ex* device = d3d_device();
  SFieldMaterialExtend* options = options_of(record);
  if (device == nullptr || options == nullptr) return 1;
  const uint32_t pass = field_material.pass_flags;
  // Shadow passes and fully opaque subsets take the ordinary draw, so the blend states of a shadow
  // pass aren't replaced by the ones below.
  if ((pass & (field_pass_shadow_caster | field_pass_shadow_receiver)) || options->trans_current_opacity >= 1.0f) {
    return DrawMaterialSubset(model, frame, mesh, record, context);
  }
  uint32_t cull = 0;
  device->GetRenderState(D3DRS_CULLMODE, &cull);
  if (options->own_blend_mode == blend_copy) {
    // Depth first, so the faded subset hides what lies behind it only once.
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    // Zero times the source plus one times the target leaves the colour as it was, so this draw
    // changes depth alone.
    device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ZERO);
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
    device->SetRenderState(D3DRS_ZWRITEENABLE, TRUE);
    // With the alpha test on, faded pixels could be rejected and would leave no depth.
    device->SetRenderState(D3DRS_ALPHATESTENABLE, FALSE);
    const uint32_t index = record->material_index;
    if (index < mesh->NumMaterials && mesh->pMaterials != nullptr) device->SetMaterial(&mesh->pMaterials[index].MatD3D);
    D3DTexture* texture = index < mesh->textures.size() ? mesh->textures[index] : nullptr;
    device->SetTexture(0, texture != nullptr ? texture->texture : nullptr);
    MaterialEffectRecord* shader = field_material.shader;
    // The technique is ended below only if it was begun here; otherwise the mesh is drawn without
    // it.
    const bool through_shader = shader != nullptr && (pass & field_pass_reflection_or_water) == 0 &&
                                SUCCEEDED(BeginMaterialTechnique(*shader, technique_default_map));
    if (through_shader)
      SetMaterialParameters(*shader, texture, nullptr, nullptr, nullptr, nullptr, kDefaultWaterWave, kDefaultUnderWave,
                            kDefaultHeightScale);
    if (mesh->mesh() != nullptr) mesh->mesh()->DrawSubset(index);
    if (through_shader) EndMaterialTechnique(*shader);
    device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    // Depth is already in place from the first draw. The visible pixels now have equal depth, so
    // the depth test must let equal values pass.
    device->SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
    DrawMaterialSubset(model, frame, mesh, record, context);
  } else {
    // Solid pixels first with depth, then the see-through ones over them.
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    device->SetRenderState(D3DRS_ZWRITEENABLE, TRUE);
    device->SetRenderState(D3DRS_ALPHATESTENABLE, TRUE);
    DrawMaterialSubset(model, frame, mesh, record, context);
    // LESS is the complement of GREATEREQUAL, so the two draws split the pixels at the alpha
    // reference and none is blended twice by both.
    device->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_LESS);
    device->SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
    DrawMaterialSubset(model, frame, mesh, record, context);
    // Put back because the first draw of the next faded subset counts on this comparison.
    device->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL);
  }
  device->SetRenderState(D3DRS_CULLMODE, cull);
  return 1;
}
