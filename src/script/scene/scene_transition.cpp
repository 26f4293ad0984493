/*
 * Attaches a rule picture to a scene entry and, where pixel shader 2.0 is available, the
 * transition effect that draws it. The entry's old references are released before new ones are
 * stored, so an empty rule simply takes the transition away.
 */
#include "script/scene/scene_transition.h"

#include "backends/d3d_effect.h"
#include "foundation/resource_paths.h"
#include "script/scene/picture_commands.h"
#include "script/scene/scene_objects.h"
#include "shell/shell_utilities.h"

namespace {

constexpr int kShaderPathKind = 12;
constexpr int kPicturePathKind = 17;

// Every entry shares the one effect while any holds it.
D3DEffect* TransitionEffect()
{
  const char16_t* path = make_resource_path(resource_path_kinds, kShaderPathKind, u"transition");
  if (!path) return nullptr;
  // Either way the caller gets one reference of its own, which the entry later releases.
  if (D3DEffect* shared = D3DEffect::Find(path)) {
    shared->AddRef();
    return shared;
  }
  D3DEffect* effect = nullptr;
  return SUCCEEDED(D3DEffect::Create(&effect, path)) ? effect : nullptr;
}

void ReleaseRuleEffect(SceneObjectEntry& entry)
{
  if (entry.rule_effect) entry.rule_effect->Release();
  entry.rule_effect = nullptr;
  // The technique handle belongs to the effect and must not outlive it.
  entry.rule_technique = nullptr;
}

}  // namespace

void SetTransition(const std::u16string& layer, const std::u16string& rule, float time)
{
  SceneObjectEntry* entry = FindSceneEntry(LayerOrCurrent(layer));
  if (!entry) return;
  ReleaseRuleEffect(*entry);
  // A time of 0 or below leaves the entry without an effect, with just the rule picture and the
  // value.
  if (!rule.empty() && time > 0 && HasPixelShader20()) {
    entry->rule_effect = TransitionEffect();
    if (entry->rule_effect) entry->rule_technique = entry->rule_effect->effect->GetTechniqueByName("universal");
  }
  if (entry->rule_texture) entry->rule_texture->Release();
  entry->rule_texture = nullptr;
  if (!rule.empty()) {
    const std::u16string name = u"trans\\" + rule;
    const char16_t* path = make_resource_path(resource_path_kinds, kPicturePathKind, name.c_str());
    if (path && FAILED(D3DTexture::GetByPath(&entry->rule_texture, path, 0, 0, D3DFMT_UNKNOWN, D3DPOOL_MANAGED)))
      entry->rule_texture = nullptr;
    if (entry->layer) {
      // Layer quads are built with one set of texture coordinates; the rule picture needs a second
      // beside it.
      entry->layer->ConvertToTwoTexCoords();
      entry->layer->rule_refresh = 1;
    }
  }
  entry->rule_value = time;
}
