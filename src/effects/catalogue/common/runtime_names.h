#pragma once
// The effect runtime's names as the catalogue's classes write them: its
// effects, billboards, world quads and models, the tweens that animate them,
// the effect random numbers, textures, sounds and view.
#include "effects/billboard.h"
#include "effects/effect.h"
#include "effects/effect_model.h"
#include "effects/effect_random.h"
#include "effects/effect_sounds.h"
#include "effects/effect_textures.h"
#include "effects/effect_view.h"
#include "effects/tweens.h"
#include "effects/world_quad.h"

namespace efEffect {

using tobiro::effects::argb_to_colour;
using tobiro::effects::BillboardParam;
using tobiro::effects::CBBSprite;
using tobiro::effects::CBillboard;
using tobiro::effects::CEffect;
using tobiro::effects::CEffectModel;
using tobiro::effects::colour_to_argb;
using tobiro::effects::CPrimitive;
using tobiro::effects::CPRSprite;
using tobiro::effects::dir_from_angles;
using tobiro::effects::ease_flicker;
using tobiro::effects::effect_frand;
using tobiro::effects::effect_from_handle;
using tobiro::effects::effect_handle;
using tobiro::effects::effect_r;
using tobiro::effects::effect_rand_range;
using tobiro::effects::effect_random_state;
using tobiro::effects::effect_u32;
using tobiro::effects::effect_view;
using tobiro::effects::float4_t;
using tobiro::effects::kEffectOwnedElsewhere;
using tobiro::effects::kRegisterAppend;
using tobiro::effects::kRegisterAppendIfLow;
using tobiro::effects::kRegisterNone;
using tobiro::effects::kRegisterReuse;
using tobiro::effects::kTrackPosition;
using tobiro::effects::load_effect_texture;
using tobiro::effects::make_billboard_param;
using tobiro::effects::ModelParam;
using tobiro::effects::play_se;
using tobiro::effects::random_ground_direction;
using tobiro::effects::random_unit_vector;
using tobiro::effects::screen_rect_t;
using tobiro::effects::seed_effect_random;
using tobiro::effects::sprite_animation_t;
using tobiro::effects::tween_bezier_arc;
using tobiro::effects::tween_bezier_quadratic;
using tobiro::effects::tween_double_hop;
using tobiro::effects::tween_fade;
using tobiro::effects::tween_float;
using tobiro::effects::tween_float2;
using tobiro::effects::tween_float2_within;
using tobiro::effects::tween_float3;
using tobiro::effects::tween_float3_add;
using tobiro::effects::tween_float3_arch;
using tobiro::effects::tween_float4;
using tobiro::effects::tween_float4_add;
using tobiro::effects::tween_float_add;
using tobiro::effects::tween_float_within;
using tobiro::effects::tween_orbit;
using tobiro::effects::tween_pop_size;
using tobiro::effects::TweenFn;
using tobiro::effects::uv_rect_t;
using tobiro::effects::xorshift_uniform_real;

}  // namespace efEffect
