// Drawing a field model's material subset with the options its material
// text gave: which passes it joins, depth, cull and blend handling, texture
// scrolling and animation, the second texture layer, facing the camera,
// see-through fading, and the hand-over to the material effect for normal
// maps, water and reflection. The routines are the callbacks a material
// record carries (the field renderer picks them at load).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "backends/field_model.h"
#include "backends/material_extend.h"

class D3DEffect;
struct MaterialEffectRecord;

// What the field renderer draws now (the pass flags it sets).
enum field_pass_flag : std::uint32_t {
  field_pass_reflection = 0x20,
  field_pass_reflection_or_water = 0x4000020,
  field_pass_shadow_caster = 0x10000000,
  field_pass_shadow_receiver = 0x20000000,
};

// The renderer's state that the material routines read.
struct field_material_inputs {
  std::uint32_t pass_flags = 0;
  double scene_time = 0.0;
  // Set while the renderer draws mirrored (front faces change winding).
  bool flip_winding = false;
  MaterialEffectRecord* shader = nullptr;  // null while material shaders are off
  D3DTexture* reflection_texture = nullptr;
  D3DTexture* under_water_texture = nullptr;
  // The point see-through fading keeps visible instead of the camera's look-at.
  bool has_see_through_focus = false;
  D3DXVECTOR3 see_through_focus{0.0f, 0.0f, 0.0f};
  // The shadow passes: the effect drawing them, the shadow's strength, and
  // the routine that hands it each drawn part's matrices.
  D3DEffect* shadow_effect = nullptr;
  float shadow_strength = 0.7f;
  void (*shadow_object_matrices)() = nullptr;
};
extern field_material_inputs field_material;

// A subset's options as the renderer keeps them: a copy of the matching
// text entry and what drawing adds.
struct SFieldMaterialExtend : SCommonMaterialExtend {
  std::int32_t own_blend_mode = blend_copy;
  // Filled at load for "@bump": the colour of every vertex of the mesh.
  std::vector<std::uint32_t> saved_vertex_colors;
  // "@normal_light": the light direction the normals were last turned against.
  bool normals_turned = false;
  D3DXVECTOR3 turned_light_direction{0.0f, 0.0f, 0.0f};
  // The normal map this routine made, apart from the layer texture of
  // "@multi" in the mesh's second-texture slot.
  texture_ref normal_map_texture;
  // The field clock at the last see-through step: the object's meshes and
  // their records are shared by every model of it, so one step a frame.
  double see_through_clock = -1.0;
};

// The draw callback of an ordinary subset.
int DrawMaterialSubset(CModel* model, D3DObjectFrame* frame, D3DMesh* mesh, D3DMeshMaterialRecord* record,
                       void* context);
// The draw callback of "@clip" subsets: the subset with whatever state is set.
int DrawMaterialPlain(CModel* model, D3DObjectFrame* frame, D3DMesh* mesh, D3DMeshMaterialRecord* record,
                      void* context);
// The callbacks of "@trans" subsets.
HRESULT UpdateSeeThrough(CModel* model, D3DObjectFrame* frame, D3DMesh* mesh, D3DMeshMaterialRecord* record,
                         void* context, double step);
int DrawSeeThrough(CModel* model, D3DObjectFrame* frame, D3DMesh* mesh, D3DMeshMaterialRecord* record, void* context);

// The pieces of the routine, on their own for the renderer and for tests.
bool material_drawn_in_pass(std::uint32_t flags, std::uint32_t pass_flags);
// The frame of an animation of n frames taking `period` seconds at `time`.
std::size_t animation_frame(double time, std::size_t frames, float period);
// The texture offsets of a scroll of (u, v) per second; a period other than
// 0 swings it back and forth.
D3DXVECTOR2 scroll_offsets(float u, float v, float period, double time);
// The material technique of a normal-mapped subset.
std::int32_t normal_map_technique(std::uint32_t flags, const SCommonMaterialExtend& options, bool have_reflection,
                                  bool have_cube, bool have_under_water);
// One frame of see-through fading: down toward the minimum while hidden,
// up to 1 otherwise, at 2 per second.
float see_through_opacity(float opacity, bool hiding, double step, float minimum);
