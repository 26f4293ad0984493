/*
 * Puts an entry's rule picture on texture stage 1 before the object draws itself, and clears the
 * stage afterwards. BeginRuleStage has three ways: the entry's effect when it has a technique, an
 * alpha test when rule_value is 0 or more, and otherwise a plain modulate stage. EndRuleStage
 * repeats the same tests to know what to undo, so the effect, technique and rule_value must not
 * change in between. The alpha test keeps the object's colour in a single global, so a draw has to
 * end before the next begins.
 */
#include "script/scene/rule_stage.h"

#include <cmath>
#include <cstring>

#include "backends/d3d_app.h"
#include "backends/d3d_effect.h"
#include "backends/texture_stages.h"
#include "foundation/log.h"
#include "script/scene/scene_objects.h"
#include "shell/main_window.h"

namespace {

constexpr float kWideScreen = 1.7777778f;
constexpr size_t kSecondSetOffset = 28;  // the second texture coordinates of a two-set vertex

// The object's colour before the alpha test path made it opaque.
D3DCOLOR g_saved_color = 0;

// The rule picture spans the layer once: its used part over the quad, for a
// plain layer widened or heightened so that it keeps the 16:9 shape on
// other screens.
void RefreshRuleCoordinates(CLayer& layer, const D3DTexture& rule)
{
  // This 0 and the final -1 are both below the 1 that BeginRuleStage looks for, so the work is
  // done once per arming, even for a layer that fails the test below.
  layer.rule_refresh = 0;
  if (layer.fvf == D3DPlane::FVF_TWO_SETS && layer.vertex_count == 4 && rule.width && rule.height) {
    // Content 1280 wide in a texture 2048 wide gives 0.625. The test above rules out a division by
    // zero.
    const float used_u = float(rule.content_width) / float(rule.width);
    const float used_v = float(rule.content_height) / float(rule.height);
    float u_margin = 0, v_margin = 0;
    if (layer.mosaic_block < 2 && main_window::screen_height > 0) {
      // A 2560 x 1080 screen has an aspect of about 2.37, a third wider than 16:9, so u_margin is
      // about 0.167. With used_u at 0.625 the coordinates then run from about -0.104 to 0.729.
      const float aspect = float(main_window::screen_width) / float(main_window::screen_height);
      if (aspect > kWideScreen)
        u_margin = (aspect / kWideScreen - 1) * 0.5f;
      else
        v_margin = ((1 - aspect / kWideScreen) * 0.5f) / aspect;
    }
    // The smallest x and y are searched for, so the order of the four vertices does not matter.
    float left = INFINITY, top = INFINITY;
    for (uint32_t i = 0; i < 4; ++i) {
      float xy[2];
      std::memcpy(xy, &layer.vertex_copy[i * layer.vertex_stride], sizeof xy);
      left = std::fmin(left, xy[0]);
      top = std::fmin(top, xy[1]);
    }
    for (uint32_t i = 0; i < 4; ++i) {
      uint8_t* vertex = &layer.vertex_copy[i * layer.vertex_stride];
      float xy[2];
      std::memcpy(xy, vertex, sizeof xy);
      // The exact comparison holds because left and top are copies of these very values; a vertex
      // that is not on the minimum belongs to the opposite edge.
      const float uv[2] = {xy[0] > left ? used_u * (1 + u_margin) : -used_u * u_margin,
                           xy[1] > top ? used_v * (1 + v_margin) : -used_v * v_margin};
      std::memcpy(vertex + kSecondSetOffset, uv, sizeof uv);
    }
    // A full rebuild starts from the vertices as made: the layer's colour
    // of now goes back on them.
    layer.flags |= D3DPlane::FLAG_COLOR_DIRTY;
    layer.Update(true);
  }
  layer.rule_refresh = -1;
}

// The layer wins where there is one; without it the sprite pointer must be valid.
D3DCOLOR& ObjectColor(SceneObjectEntry& entry) { return entry.layer ? entry.layer->color : entry.sprite->color; }

void SetObjectColor(SceneObjectEntry& entry, D3DCOLOR color)
{
  ObjectColor(entry) = color;
  if (entry.layer) entry.layer->flags |= D3DPlane::FLAG_COLOR_DIRTY;
}

uint32_t RuleCoordinateSet(const SceneObjectEntry& entry)
{
  // Objects without a second set read the rule through their first texture coordinates.
  return entry.layer && entry.layer->fvf == D3DPlane::FVF_TWO_SETS ? 1 : 0;
}

}  // namespace

RuleDraw BeginRuleStage(IDirect3DDevice9Ex* device, SceneObjectEntry& entry)
{
  // The rule texture must exist: it is dereferenced here and again when it is bound below.
  if (entry.layer && entry.layer->rule_refresh >= 1) RefreshRuleCoordinates(*entry.layer, *entry.rule_texture);
  RuleDraw draw = RuleDraw::OwnBlend;
  if (entry.rule_effect && entry.rule_technique) {
    ID3DXEffect* effect = entry.rule_effect->effect;
    // The technique has to be chosen before the effect begins, and the parameters set before
    // BeginPass, which sends them to the device.
    effect->SetTechnique(entry.rule_technique);
    entry.rule_effect->Begin();
    effect->SetFloat("Smooth", entry.rule_value);
    // Only a layer can lack a texture here; a sprite always counts as textured.
    effect->SetFloat("Textured", entry.layer && !entry.layer->texture ? 0.0f : 1.0f);
    effect->BeginPass(0);
  } else if (entry.rule_value >= 0) {
    // The reference grows past the largest alpha while the object is fully
    // transparent: then nothing of it shows yet.
    const D3DCOLOR color = ObjectColor(entry);
    // The more opaque the object, the lower the bar: alpha 255 gives 0 and every pixel passes, 128
    // gives 127, 1 gives 254 and 0 gives 256.
    const double reference = std::trunc((1.0 - double(color >> 24) / 255.0) * 256.0);
    // Nothing has been set up yet and g_saved_color still belongs to an earlier draw. A skipped
    // entry must therefore not go through EndRuleStage, which would write that colour onto it.
    if (reference > 255) return RuleDraw::Skip;
    device->SetRenderState(D3DRS_ALPHATESTENABLE, TRUE);
    device->SetRenderState(D3DRS_ALPHAREF, uint32_t(reference));
    device->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL);
    // One and zero make a passing pixel replace what lies beneath, so the rule uncovers the object
    // with a hard edge instead of blending it.
    device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ONE);
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ZERO);
    // The colour passes through unchanged; only the alpha is multiplied by that of the rule
    // picture, and the product is what the alpha test sees.
    device->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    device->SetTextureStageState(1, D3DTSS_COLORARG1, D3DTA_CURRENT);
    device->SetTextureStageState(1, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    device->SetTextureStageState(1, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    device->SetTextureStageState(1, D3DTSS_ALPHAARG2, D3DTA_CURRENT);
    device->SetTextureStageState(1, D3DTSS_TEXCOORDINDEX, RuleCoordinateSet(entry));
    // The object's alpha is already in the reference. Left in the colour it would lower the tested
    // alpha as well and count twice.
    g_saved_color = color;
    SetObjectColor(entry, color | 0xFF000000u);
    draw = RuleDraw::KeepBlend;
  } else {
    SetModulateStage(device, 1, D3DTA_CURRENT);
    device->SetTextureStageState(1, D3DTSS_TEXCOORDINDEX, RuleCoordinateSet(entry));
  }
  // All ways but the skipped one bind the rule here; a failure is logged and the draw goes on.
  const HRESULT hr = device->SetTexture(1, entry.rule_texture->texture);
  if (FAILED(hr)) log_hresult("D3D_SetTexture", hr);
  return draw;
}

void EndRuleStage(IDirect3DDevice9Ex* device, SceneObjectEntry& entry)
{
  if (entry.rule_effect && entry.rule_technique) {
    entry.rule_effect->effect->EndPass();
    entry.rule_effect->End();
  } else {
    if (entry.rule_value >= 0) {
      device->SetRenderState(D3DRS_ALPHATESTENABLE, FALSE);
      SetObjectColor(entry, g_saved_color);
    }
    device->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
    // A stage's default coordinate set is its own number, so stage 1 goes back to 1.
    device->SetTextureStageState(1, D3DTSS_TEXCOORDINDEX, 1);
  }
  // Binding null also gives up the reference the device holds on the rule texture.
  const HRESULT hr = device->SetTexture(1, nullptr);
  if (FAILED(hr)) log_hresult("D3D_SetTexture", hr);
}
