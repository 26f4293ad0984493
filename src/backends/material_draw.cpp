/*
 * Draws one material subset of a mesh, either through the material effect or with fixed-function
 * texture stages. DrawMaterialSubset reads the pass flags, clock and shared textures from
 * field_material, sets up the device from the record's options, picks the drawing path and then
 * undoes the transform, fog, lighting and bias changes. Both paths and the shadow passes end in
 * draw_with_depth_and_cull, which may draw the subset twice. The device state has to be complete
 * before the effect parameters are set, because the effect code reads transforms, material and
 * lights back from the device. The small calculations for frames, scrolling, fading and technique
 * choice touch no device state.
 */
#include "backends/material_draw.h"

#include <cmath>
#include <cstring>

#include "backends/d3d_app.h"
#include "backends/d3d_effect.h"
#include "backends/d3d_texture.h"
#include "backends/material_effect.h"
#include "backends/render_state.h"
#include "backends/state_scope.h"
#include "backends/texture_stages.h"
#include "foundation/log.h"

field_material_inputs field_material;

namespace {

constexpr double kTurn = 6.283185307179586;
// The layer stage turns its texture a little so two scrolling layers never line up.
constexpr float kLayerTurn = 0.0628f;

// The cast is unchecked, so the record's owned object has to be an SFieldMaterialExtend; a record
// that owns nothing gives null.
SFieldMaterialExtend* options_of(D3DMeshMaterialRecord* record)
{
  return static_cast<SFieldMaterialExtend*>(record->owned.get());
}

void draw_subset(D3DMesh* mesh, D3DMeshMaterialRecord* record)
{
  if (mesh->mesh() != nullptr) mesh->mesh()->DrawSubset(record->material_index);
}

void set_texture(IDirect3DDevice9Ex* device, uint32_t stage, D3DTexture* texture)
{
  const HRESULT hr = device->SetTexture(stage, texture != nullptr ? texture->texture : nullptr);
  if (FAILED(hr)) log_hresult("D3D_SetTexture", hr);
}

D3DTexture* subset_texture(D3DMesh* mesh, uint32_t index)
{
  return index < mesh->textures.size() ? mesh->textures[index] : nullptr;
}

// Null means the mesh has no such slot, while a slot that exists may itself hold a null texture;
// callers have to check both.
D3DTexture** second_slot(D3DMesh* mesh, uint32_t index)
{
  return index < mesh->second_textures.size() ? &mesh->second_textures[index] : nullptr;
}

// The depth, cull and blend handling around the subset's draw.
void draw_with_depth_and_cull(IDirect3DDevice9Ex* device, D3DMesh* mesh, D3DMeshMaterialRecord* record,
                              const SCommonMaterialExtend& options, bool mirrored, bool flip)
{
  // Every state given here is put back after the draw.
  state_scope_t states;
  if (options.z_test != kMaterialNotGiven) {
    // W-buffering is ordinary depth testing here.
    states.render(D3DRS_ZENABLE, options.z_test != 0 ? TRUE : FALSE);
  }
  if (options.z_write != kMaterialNotGiven) {
    states.render(D3DRS_ZWRITEENABLE, options.z_write != 0 ? TRUE : FALSE);
    // A source factor of zero and a destination factor of one leave the colour as source * 0 +
    // target * 1, while depth is still written.
    if (options.z_write == 2) {
      // Depth only: the colour blends to what is there already.
      states.render(D3DRS_ALPHABLENDENABLE, TRUE);
      states.render(D3DRS_SRCBLEND, D3DBLEND_ZERO);
      states.render(D3DRS_DESTBLEND, D3DBLEND_ONE);
    }
  }
  // These name the faces to cull, not the faces to draw: culling the front leaves the back
  // visible. Mirroring and flipping each reverse the winding, so when both are set they cancel and
  // front is D3DCULL_CW again.
  const uint32_t front = (mirrored != flip) ? D3DCULL_CCW : D3DCULL_CW;
  const uint32_t back = front == D3DCULL_CW ? D3DCULL_CCW : D3DCULL_CW;
  // Giving the cull mode its present value enters it in the scope, so the direct SetRenderState
  // calls below are undone on every return.
  states.render(D3DRS_CULLMODE, current_render_state(device, D3DRS_CULLMODE));
  const int32_t blend = record->render_pass;
  if (options.cull == kMaterialNotGiven) {
    if (blend >= blend_alpha0 && blend <= blend_alpha3) {
      // Back faces first, so the near side blends over the far side.
      device->SetRenderState(D3DRS_CULLMODE, front);
      draw_subset(mesh, record);
      device->SetRenderState(D3DRS_CULLMODE, back);
      draw_subset(mesh, record);
    } else if (blend == blend_copya && options.z_write != 2) {
      {
        // The first draw leaves the colour alone and lays down the subset's depth where depth
        // writing is on. The inner scope closes before the second draw, which therefore blends
        // normally against that depth. With z_write 2 the outer scope already masks the colour, so
        // this branch is not taken.
        state_scope_t depth_only;
        depth_only.render(D3DRS_ALPHABLENDENABLE, TRUE);
        depth_only.render(D3DRS_SRCBLEND, D3DBLEND_ZERO);
        depth_only.render(D3DRS_DESTBLEND, D3DBLEND_ONE);
        draw_subset(mesh, record);
      }
      draw_subset(mesh, record);
    } else {
      draw_subset(mesh, record);
    }
    return;
  }
  // Given modes 12 and 13 draw both sides in two steps: 12 draws back faces and then front faces,
  // 13 the reverse. Other values go to the device as D3D cull modes.
  switch (options.cull) {
    case 12:
      device->SetRenderState(D3DRS_CULLMODE, front);
      draw_subset(mesh, record);
      device->SetRenderState(D3DRS_CULLMODE, back);
      draw_subset(mesh, record);
      return;
    case 13:
      device->SetRenderState(D3DRS_CULLMODE, back);
      draw_subset(mesh, record);
      device->SetRenderState(D3DRS_CULLMODE, front);
      draw_subset(mesh, record);
      return;
    default: {
      uint32_t mode = static_cast<uint32_t>(options.cull);
      // A flipped pass reverses the winding, so CW (2) becomes CCW (3) and the other way round;
      // D3DCULL_NONE needs no change.
      if (flip && (mode == D3DCULL_CW || mode == D3DCULL_CCW)) mode = mode == D3DCULL_CW ? D3DCULL_CCW : D3DCULL_CW;
      device->SetRenderState(D3DRS_CULLMODE, mode);
      draw_subset(mesh, record);
      return;
    }
  }
}

// "@normal_light": every normal of the subset points against light 0.
void turn_normals_to_light(IDirect3DDevice9Ex* device, D3DMesh* mesh, D3DMeshMaterialRecord* record,
                           SFieldMaterialExtend& options)
{
  BOOL enabled = FALSE;
  if (FAILED(device->GetLightEnable(0, &enabled)) || !enabled) return;
  D3DLIGHT9 light{};
  device->GetLight(0, &light);
  const D3DXVECTOR3 direction(light.Direction.x, light.Direction.y, light.Direction.z);
  if (options.normals_turned && std::memcmp(&direction, &options.turned_light_direction, sizeof direction) == 0) {
    return;
  }
  ID3DXMesh* m = mesh->mesh();
  const int32_t offset = m != nullptr ? FindVertexElementOffset(m, D3DDECLUSAGE_NORMAL, 0) : -1;
  if (offset < 0) return;
  uint8_t* vertices = nullptr;
  if (FAILED(m->LockVertexBuffer(0, reinterpret_cast<void**>(&vertices)))) return;
  // A light's direction points away from the light, so its reverse faces it: a light shining along
  // (0, -1, 0) gives normals of (0, 1, 0).
  const float reverse[3] = {-direction.x, -direction.y, -direction.z};
  const uint32_t stride = m->GetNumBytesPerVertex();
  for (uint16_t v : record->vertices) {
    // Indices beyond the vertex count are skipped to keep the copy inside the locked buffer.
    if (v < m->GetNumVertices()) std::memcpy(vertices + size_t(v) * stride + size_t(offset), reverse, sizeof reverse);
  }
  m->UnlockVertexBuffer();
  options.normals_turned = true;
  options.turned_light_direction = direction;
}

// Sets one texture matrix for each stage below scroll_mode, so mode 0 sets none.
// SetMaterialParameters later reads these matrices and flags back from the device.
void set_scroll_transforms(IDirect3DDevice9Ex* device, const SFieldMaterialExtend& options, double time)
{
  const D3DXVECTOR2 offset =
      scroll_offsets(options.scroll_values[0], options.scroll_values[1], options.scroll_values[2], time);
  for (int32_t stage = 0; stage < options.scroll_mode; ++stage) {
    D3DXMATRIX m;
    D3DXMatrixIdentity(&m);
    if (stage > 0) {
      D3DXMATRIX scale, turn;
      if (options.animation_frames.empty()) {
        D3DXMatrixScaling(&scale, 0.6f, 0.5f, 1.0f);
      } else {
        D3DXMatrixScaling(&scale, 0.98f, 0.98f, 1.0f);
      }
      D3DXMatrixRotationZ(&turn, kLayerTurn);
      D3DXMatrixMultiply(&m, &scale, &turn);
    }
    // With two texture coordinates the third row holds the translation. It is written after the
    // multiplication so that every stage moves by the same offset, neither scaled nor turned.
    m._31 = offset.x;
    m._32 = offset.y;
    device->SetTransform(D3DTS_TEXTURE0 + uint32_t(stage), &m);
    device->SetTextureStageState(uint32_t(stage), D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_COUNT2);
  }
}

// "@trace": the rotation that turns the subset toward the camera.
D3DXMATRIX facing_rotation(uint32_t flags)
{
  D3DXMATRIX rotation;
  D3DXMatrixIdentity(&rotation);
  if (g_d3d_app == nullptr) return rotation;
  const D3DXVECTOR3 view = g_d3d_app->look_at - g_d3d_app->eye;
  if (flags & material_trace_y) D3DXMatrixRotationY(&rotation, std::atan2(view.x, view.z));
  if (flags & material_trace_x) {
    D3DXVECTOR3 axis, unit_view, unit_up;
    D3DXVec3Cross(&axis, &view, &g_d3d_app->up);
    D3DXVec3Normalize(&unit_view, &view);
    D3DXVec3Normalize(&unit_up, &g_d3d_app->up);
    // Rounding can push the dot product just past 1 or -1, where acos would return NaN.
    const float between = std::acos(std::fmax(-1.0f, std::fmin(1.0f, D3DXVec3Dot(&unit_view, &unit_up))));
    // A view parallel to the up vector has no cross product to turn about, so the tilt is left
    // out.
    if (D3DXVec3Dot(&axis, &axis) > 0.0f) {
      D3DXVec3Normalize(&axis, &axis);
      D3DXMATRIX tilt;
      D3DXMatrixRotationAxis(&tilt, &axis, between - 1.5707964f);
      D3DXMatrixMultiply(&rotation, &rotation, &tilt);
    }
  }
  return rotation;
}

// The normal map beside the model's file, made on first use.
void load_normal_map(CModel* model, D3DMeshMaterialRecord* record, SFieldMaterialExtend& options)
{
  if (options.normal_map_texture) return;
  std::u16string path;
  if (model != nullptr && model->object != nullptr && model->object->source_path) path = *model->object->source_path;
  const size_t cut = path.find_last_of(u"\\/");
  path = (cut == std::u16string::npos ? std::u16string() : path.substr(0, cut + 1)) + options.normal_map_name;
  D3DTexture* texture = nullptr;
  if (FAILED(D3DTexture::GetByPath(&texture, path.c_str(), 0, 0, D3DFMT_UNKNOWN, D3DPOOL_MANAGED)) ||
      texture == nullptr) {
    record->mask &= ~material_normalmap;
    return;
  }
  options.normal_map_texture = texture_ref(texture);
}

// Puts back what the layer set-up changes in the stages, so the next subset does not inherit a
// second layer, its coordinate index or the doubled alpha of stage 0.
void reset_stages(IDirect3DDevice9Ex* device)
{
  device->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
  device->SetTextureStageState(1, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
  device->SetTexture(1, nullptr);
  device->SetTextureStageState(1, D3DTSS_TEXCOORDINDEX, 1);
  device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
}

}  // namespace

// Reflecting and under-water materials stay out of the reflection and water passes. Of the rest,
// those marked caster-off are left out of reflection, and those marked caster-on are drawn in
// reflection alone.
bool material_drawn_in_pass(std::uint32_t flags, std::uint32_t pass_flags)
{
  if ((pass_flags & field_pass_reflection_or_water) && (flags & (material_reflect | material_water_under))) {
    return false;
  }
  // Only bit 0x20 means reflection; a pass with just the other bit of the combined mask falls
  // through to the last rule.
  if (pass_flags & field_pass_reflection) return (flags & material_reflect_caster_off) == 0;
  return (flags & material_reflect_caster_on) == 0;
}

std::size_t animation_frame(double time, std::size_t frames, float period)
{
  // Without a period, or at a time beyond reach, there is no frame to step
  // to: the first stands.
  if (frames == 0 || !(period > 0.0f)) return 0;
  // With 4 frames over 2 seconds, time 1.5 gives frame 3 and time 2.5 gives step 5, which wraps to
  // 1. Time -0.5 gives step -1, which wraps to 3. The steps stay in double until wrapped because
  // converting a value too large for the integer type is undefined.
  const double at = std::floor(time * double(frames) / double(period));
  if (!std::isfinite(at)) return 0;
  const double wrapped = std::fmod(at, double(frames));
  return std::size_t(wrapped < 0.0 ? wrapped + double(frames) : wrapped);
}

D3DXVECTOR2 scroll_offsets(float u, float v, float period, double time)
{
  double s = time;
  if (period != 0.0f) {
    // Reducing the time by the period first keeps the angle small and exact on a long-running
    // clock. With period 4 and u 0.5, the offset is 0.5 at time 0, 0 at time 1 and -0.5 at time 2.
    s = std::cos(kTurn * std::fmod(time, double(period)) / double(period));
    if (s < 0.0) {
      s = -s;
      u = -u;
      v = -v;
    }
  }
  const double du = double(u) * s;
  const double dv = double(v) * s;
  // Dropping whole turns keeps the offsets between -1 and 1 with their sign, so float precision
  // does not fade as time grows: 0.25 per second after 5 seconds gives 1.25, stored as 0.25.
  return {float(du - std::trunc(du)), float(dv - std::trunc(dv))};
}

// Water is decided first, and its under-water forms need both a wave value other than 0 and the
// texture. A reflection or cube map counts only when the flag and its texture are both there;
// otherwise the height value chooses between parallax and plain normal mapping.
std::int32_t normal_map_technique(std::uint32_t flags, const SCommonMaterialExtend& options, bool have_reflection,
                                  bool have_cube, bool have_under_water)
{
  const bool reflects = ((flags & material_reflect) && have_reflection) || ((flags & material_cubemap) && have_cube);
  if (flags & material_water) {
    if (options.water_values[1] != 0.0f && have_under_water) {
      return reflects ? technique_water_under_map : technique_under_map;
    }
    return technique_water_map;
  }
  if (reflects) return technique_reflect_map;
  return options.normal_map_value != 0.0f ? technique_parallax_map : technique_normal_map;
}

float see_through_opacity(float opacity, bool hiding, double step, float minimum)
{
  // A step of 0.1 changes the opacity by 0.2, so hiding takes 0.9 to 0.7, and 0.3 with a minimum
  // of 0.2 stops at 0.2.
  const float change = float(2.0 * step);
  if (hiding) return std::fmax(opacity - change, minimum);
  return std::fmin(opacity + change, 1.0f);
}

int DrawMaterialPlain(CModel*, D3DObjectFrame*, D3DMesh* mesh, D3DMeshMaterialRecord* record, void*)
{
  draw_subset(mesh, record);
  return 1;
}

// Both early returns come before the first device change, so they have nothing to undo. Code added
// after the fog and lighting changes has to reach the restoring lines at the end.
int DrawMaterialSubset(CModel* model, D3DObjectFrame*, D3DMesh* mesh, D3DMeshMaterialRecord* record, void*)
{
  IDirect3DDevice9Ex* device = d3d_device();
  SFieldMaterialExtend* options = options_of(record);
  if (device == nullptr || options == nullptr) return 1;
  const uint32_t pass = field_material.pass_flags;
  if (!material_drawn_in_pass(record->mask, pass)) return 1;
  const uint32_t index = record->material_index;

  // Set only if the state was on at entry, so the end of the routine does not switch on fog or
  // lighting that the caller had off.
  const bool fog_off = (record->mask & material_fog_disable) && current_render_state(device, D3DRS_FOGENABLE);
  const bool light_off = (record->mask & material_light_disable) && current_render_state(device, D3DRS_LIGHTING);
  if (fog_off) device->SetRenderState(D3DRS_FOGENABLE, FALSE);
  if (light_off) device->SetRenderState(D3DRS_LIGHTING, FALSE);

  const double time = field_material.scene_time;
  D3DTexture* texture = subset_texture(mesh, index);
  if (!options->animation_frames.empty()) {
    texture =
        options->animation_frames[animation_frame(time, options->animation_frames.size(), options->animation_value)]
            .get();
  }
  if (record->mask & material_normal_light) turn_normals_to_light(device, mesh, record, *options);

  if (index < mesh->NumMaterials && mesh->pMaterials != nullptr) device->SetMaterial(&mesh->pMaterials[index].MatD3D);
  // The render state takes the float's bits, not a converted integer. A z_bias of 1 becomes
  // -1/65536, which pulls the subset toward the viewer.
  if (options->z_bias != 0.0f) device->SetRenderState(D3DRS_DEPTHBIAS, float_state(-options->z_bias / 65536.0f));
  set_scroll_transforms(device, *options, time);

  const bool facing = (record->mask & (material_trace_x | material_trace_y | material_trace_z)) != 0;
  D3DXMATRIX saved_world;
  if (facing) {
    device->GetTransform(D3DTS_WORLD, &saved_world);
    const D3DXMATRIX rotation = facing_rotation(record->mask);
    D3DXMATRIX turned;
    // The rotation comes before the world matrix, so the subset turns about its own origin and is
    // then placed in the world.
    D3DXMatrixMultiply(&turned, &rotation, &saved_world);
    device->SetTransform(D3DTS_WORLD, &turned);
  }
  const bool mirrored = model != nullptr && (model->flags & CModel::FLAG_MIRRORED);
  const bool flip = field_material.flip_winding;

  if (pass & (field_pass_shadow_caster | field_pass_shadow_receiver)) {
    const bool caster = (pass & field_pass_shadow_caster) != 0;
    const uint32_t needed = caster ? material_shadow_caster : material_shadow_receiver;
    ID3DXEffect* shadow = field_material.shadow_effect != nullptr ? field_material.shadow_effect->effect : nullptr;
    if ((record->mask & needed) && shadow != nullptr) {
      shadow->SetTexture("SceneTex", texture != nullptr ? texture->texture : nullptr);
      if (!caster) {
        // Opacity 1 with strength 0.7 gives 0.3, and opacity 0.5 gives 0.65, so a fading subset
        // receives a weaker shadow.
        shadow->SetFloat("LightAmbient", 1.0f - options->trans_current_opacity * field_material.shadow_strength);
      }
      if (field_material.shadow_object_matrices != nullptr) field_material.shadow_object_matrices();
      // Parameters changed inside an active effect pass reach the device only through
      // CommitChanges, so it has to come before the draw.
      shadow->CommitChanges();
      draw_with_depth_and_cull(device, mesh, record, *options, mirrored, flip);
    }
  } else {
    MaterialEffectRecord* shader = field_material.shader;
    const bool special_pass = (pass & field_pass_reflection_or_water) != 0;
    const bool normal_mapped =
        tobiro::graphic::shader_drawing_switch != 0 && (record->mask & material_normalmap) && shader != nullptr;
    if (normal_mapped) load_normal_map(model, record, *options);
    // The flag is tested again because load_normal_map clears it on failure. Dropping the texture
    // here lets the branch below test the texture alone.
    if (!(normal_mapped && (record->mask & material_normalmap))) options->normal_map_texture = texture_ref();
    bool effect_begun = false;
    bool drawn = false;
    if (!special_pass && shader != nullptr && options->normal_map_texture) {
      D3DTexture* reflection = (record->mask & material_reflect) ? field_material.reflection_texture : nullptr;
      D3DTexture* cube = (record->mask & material_cubemap) ? options->cube_map_texture.get() : nullptr;
      D3DTexture* under = ((record->mask & material_water) && options->water_values[1] != 0.0f)
                              ? field_material.under_water_texture
                              : nullptr;
      const int32_t technique =
          normal_map_technique(record->mask, *options, reflection != nullptr, cube != nullptr, under != nullptr);
      // If the technique cannot begin, drawn stays false and the subset is still drawn through the
      // texture stages below.
      if (SUCCEEDED(BeginMaterialTechnique(*shader, technique))) {
        SetMaterialParameters(*shader, texture, options->normal_map_texture.get(), reflection, cube, under,
                              options->water_values[0], options->water_values[1], options->normal_map_value);
        draw_with_depth_and_cull(device, mesh, record, *options, mirrored, flip);
        EndMaterialTechnique(*shader);
        drawn = true;
      }
    } else if (!special_pass && shader != nullptr && texture != nullptr) {
      const int32_t technique = options->scroll_mode >= 2 ? technique_default_map2 : technique_default_map;
      if (SUCCEEDED(BeginMaterialTechnique(*shader, technique))) {
        SetMaterialParameters(*shader, texture, nullptr, nullptr, nullptr, nullptr, kDefaultWaterWave,
                              kDefaultUnderWave, kDefaultHeightScale);
        // This effect stays open while the texture stages are set and the subset is drawn below;
        // the flag makes sure it is ended once, and only if it began.
        effect_begun = true;
      }
    }
    if (!drawn) {
      D3DTexture** slot = second_slot(mesh, index);
      D3DTexture* layer = slot != nullptr ? *slot : nullptr;
      set_texture(device, 0, texture);
      // A layer from the mesh takes precedence over the second scrolling layer, as both need stage
      // 1.
      if (layer != nullptr && (record->mask & material_multi)) {
        set_texture(device, 1, layer);
        device->SetSamplerState(1, D3DSAMP_ADDRESSU, D3DTADDRESS_WRAP);
        device->SetSamplerState(1, D3DSAMP_ADDRESSV, D3DTADDRESS_WRAP);
        SetModulateStage(device, 1, D3DTA_CURRENT);
      } else if (options->scroll_mode >= 2) {
        set_texture(device, 1, texture);
        // Stage 1 repeats the same texture, so it reads the first coordinate set; its own texture
        // matrix makes the two layers differ. MODULATE2X doubles each alpha product and caps it at
        // 1, so that two multiplied layers do not turn too faint.
        device->SetTextureStageState(1, D3DTSS_TEXCOORDINDEX, 0);
        device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE2X);
        device->SetTextureStageState(1, D3DTSS_ALPHAOP, D3DTOP_MODULATE2X);
        device->SetTextureStageState(1, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
        device->SetTextureStageState(1, D3DTSS_ALPHAARG2, D3DTA_CURRENT);
        device->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_MODULATE);
        device->SetTextureStageState(1, D3DTSS_COLORARG1, D3DTA_TEXTURE);
        device->SetTextureStageState(1, D3DTSS_COLORARG2, D3DTA_CURRENT);
        device->SetSamplerState(1, D3DSAMP_ADDRESSU, D3DTADDRESS_WRAP);
        device->SetSamplerState(1, D3DSAMP_ADDRESSV, D3DTADDRESS_WRAP);
      }
      draw_with_depth_and_cull(device, mesh, record, *options, mirrored, flip);
      reset_stages(device);
    }
    if (effect_begun) EndMaterialTechnique(*shader);
  }

  if (facing) device->SetTransform(D3DTS_WORLD, &saved_world);
  for (int32_t stage = 0; stage < options->scroll_mode; ++stage) {
    device->SetTextureStageState(uint32_t(stage), D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_DISABLE);
  }
  if (options->z_bias != 0.0f) device->SetRenderState(D3DRS_DEPTHBIAS, 0);
  if (fog_off) device->SetRenderState(D3DRS_FOGENABLE, TRUE);
  if (light_off) device->SetRenderState(D3DRS_LIGHTING, TRUE);
  return 1;
}
