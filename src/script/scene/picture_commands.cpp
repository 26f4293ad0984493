/*
 * Turns script picture requests into scene objects: names, priorities, sizes and paths are settled
 * here, then handed to the scene's create calls. Each command ends by recording its object's name
 * in SceneState().current_layer. LayerOrCurrent reads that name back, so a command given no layer
 * acts on the name recorded last.
 */
#include "script/scene/picture_commands.h"

#include <cmath>

#include "foundation/data_name.h"
#include "foundation/format.h"
#include "script/scene/scene_draw.h"
#include "script/scene/scene_layers.h"
#include "script/scene/scene_objects.h"
#include "script/scene/scene_state.h"
#include "script/script_services.h"
#include "shell/main_window.h"

namespace {

int32_t PriorityFor(bool named, int32_t priority) { return priority >= 0 ? priority : (named ? 1 : 0); }

}  // namespace

std::u16string PicturePath(const std::u16string& picture)
{
  // The prefix is three characters long: "..\ev\a" becomes "ev\a", while "ev01" becomes
  // "visual\ev01".
  if (picture.starts_with(u"..\\")) return picture.substr(3);
  return u"visual\\" + picture;
}

std::u16string LayerOrCurrent(const std::u16string& name) { return name.empty() ? SceneState().current_layer : name; }

void SetLayerPicture(const std::u16string& picture, const std::u16string& layer, uint8_t alpha, uint8_t red,
                     uint8_t green, uint8_t blue, int32_t priority, double width, double height)
{
  const std::u16string name = layer.empty() ? u"BG" : layer;
  // What counts is whether the caller gave a name, not the name in use: an explicit "BG" defaults
  // to 1, an empty name to 0.
  priority = PriorityFor(!layer.empty(), priority);
  if (picture.empty()) {
    // Alpha 255, red 16, green 32 and blue 48 pack to 0xFF102030. The casts come before the shifts
    // because a uint8_t would otherwise be promoted to a signed int, which cannot hold 255 << 24.
    const uint32_t color = uint32_t(alpha) << 24 | uint32_t(red) << 16 | uint32_t(green) << 8 | blue;
    CreateColorLayer(name.c_str(), color, priority, width < 0 ? 1280.0f : std::trunc(float(width)),
                     height < 0 ? 720.0f : std::trunc(float(height)));
    SceneState().current_layer = name;
    return;
  }
  std::u16string path;
  // The first character exists, since an empty picture has returned above. A "#" name is a layer
  // and no file, so it gets no folder and no gallery mark.
  if (picture[0] == u'#') {
    path = picture == u"#" ? u"#BG" : picture;
  } else {
    scenario_gallery()->mark_seen(picture.c_str());
    path = PicturePath(picture);
  }
  CreatePictureLayer(path.c_str(), priority, width < 0 ? 1.0f : float(width), height < 0 ? 1.0f : float(height), false,
                     0, name.c_str());
  SceneState().current_layer = name;
}

std::u16string CreateSpriteLayer(const std::u16string& file, const std::u16string& name, double x, double y,
                                 const std::string& animation, bool loop)
{
  const std::u16string upper = upper_data_name(file);
  // The counter moves on only for unnamed sprites.
  const std::u16string sprite_name = name.empty() ? format_wide(u"sp%04d", SceneState().sprite_counter++) : name;
  if (CSprite* sprite = CreateSpriteObject(sprite_name.c_str(), upper.c_str())) {
    const main_window::game_area_t& area = main_window::game_area;
    // At scale 1.5 with the area starting at 0, an x of 0.5 lands on 960.
    sprite->x = float(x * 1280 * area.scale + area.rect.left);
    sprite->y = float(y * 720 * area.scale + area.rect.top);
    sprite->base_position[0] = sprite->x;
    sprite->base_position[1] = sprite->y;
    if (!animation.empty()) sprite->PlayByName(animation.c_str(), loop ? 24u : 8u, 0);
  }
  // The name becomes current and is returned even when no sprite could be created.
  SceneState().current_layer = sprite_name;
  return sprite_name;
}

void CaptureCommand(const std::u16string& layer, const std::u16string& source, int32_t priority, double scale,
                    double hold)
{
  DrawScene(1.0f);
  CaptureToLayer(layer.empty() ? nullptr : layer.c_str(), source.empty() ? nullptr : source.c_str(), float(scale),
                 priority < 0 ? 1 : priority);
  ScenarioSceneState& state = SceneState();
  state.current_layer = layer.empty() ? u"BG" : layer;
  // Without a hold this command leaves the live capture fields as they are, including those set by
  // an earlier one.
  if (hold <= 0) return;
  state.live_capture_layer = state.current_layer;
  state.live_capture_period = hold;
  state.live_capture_elapsed = 0;
}
