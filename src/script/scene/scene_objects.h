#pragma once
// The scenario scene: a list of named objects (picture layers, sprites and
// animated characters), each with its queue of timed actions, drawn by
// priority.
#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "backends/d3d_plane.h"
#include "script/live2d/lapp_model.h"
#include "script/scene/scene_action.h"
#include "script/sprite/sprite.h"

class D3DEffect;

// One step of an animation pattern: show a page, wait, or go on with one
// of some patterns chosen at random.
struct AnimationStep {
  enum : int32_t { Frame = 0, Wait = 1, Branch = 2 };
  int32_t kind = Frame;
  double time = 0;  // seconds
  int32_t page = 0;
  double minimum = 0, maximum = 0;  // the wait's bounds, seconds
  std::vector<std::string> names;   // the patterns of a branch
  double chosen = 0;                // the wait drawn when the pattern starts
};
using AnimationPattern = std::vector<AnimationStep>;

// A picture layer: a plane with its own texture.
class CLayer : public D3DPlane {
 public:
  ~CLayer() override;

  SceneActionQueue actions;
  float picture_scale[2] = {1.0f, 1.0f};
  float shake[2] = {};
  float base_position[2] = {};  // what the shake moves around
  double shake_clock = 0;
  float scroll[2] = {};  // texture units per second
  int32_t rule_refresh = 0;
  int32_t mosaic_block = 0;  // 2 and more: a mosaic layer
  float layer_width = 0, layer_height = 0;
  D3DTexture* source_texture = nullptr;  // copied into the own texture while dirty
  uint8_t source_dirty = 0;
  std::map<std::string, AnimationPattern> patterns;
  std::string pattern_name;  // the pattern playing, "" none
  int32_t pattern_frame = -1;
  double pattern_elapsed = 0;
  int32_t moved = 0;  // set when move actions were merged into the queue
  float base_scale = 1.0f;
  int32_t stand_position = 0;  // the place a standing picture stands at
  // How strongly a picture-layer link lights up while hovered and after.
  float highlight_rate[2] = {};
};

// A sprite of the scene.
class CSprite : public ISprite {
 public:
  std::u16string name;
  SceneActionQueue actions;
  float shake[2] = {};
  float base_position[2] = {};
  double shake_clock = 0;
};

// An animated character of the scene.
class CL2DModel : public LAppModel {
 public:
  std::u16string name;
  SceneActionQueue actions;
  float shake[2] = {};
  float base_position[2] = {};  // what the shake moves around
  double shake_clock = 0;
  int32_t moved = 0;           // set when move actions were merged into the queue
  int32_t stand_position = 0;  // the place a standing figure stands at
};

struct SceneObjectEntry {
  int32_t kind = 0;  // 0 layers, 1 standing pictures, 2 sprites, 3 standing figures, 4 background figures
  int32_t priority = 0;
  std::u16string name;
  CLayer* layer = nullptr;     // one reference
  CSprite* sprite = nullptr;   // owned
  CL2DModel* model = nullptr;  // handed back to the character manager when the entry goes
  uint8_t no_thumbnail = 0;
  // A rule transition: the rule picture, and the effect that draws it where
  // shaders are used (one reference each, or none).
  D3DEffect* rule_effect = nullptr;
  const char* rule_technique = nullptr;
  D3DTexture* rule_texture = nullptr;
  // The effect's edge width; without an effect, below 0 the rule picture
  // only darkens the object, from 0 on it reveals the object as its alpha
  // grows.
  float rule_value = 0;
};

using SceneObjectList = std::list<SceneObjectEntry>;
// In insertion order; sorted into drawing order each frame.
SceneObjectList& SceneObjects();

// Lookups, names without regard to case; the first match in list order.
SceneObjectEntry* FindSceneEntry(std::u16string_view prefix);  // a name beginning with it
CLayer* FindLayer(std::u16string_view name);
CSprite* FindSprite(std::u16string_view name);
SceneObjectEntry* FindEntryOfLayer(const CLayer* layer);
SceneObjectEntry* FindEntryByName(std::u16string_view name);

// Removes the entries of the name; none removes all; "*NAME" removes every
// entry except those named NAME (and one named "*NAME").
void ClearSceneObjects(const char16_t* pattern);
// Releases the entry's objects, keeping the entry.
void ReleaseEntryObjects(SceneObjectEntry& entry);

// Mode 0 replaces the target, 1 puts the source before it, 2 after it,
// others add nothing; the source is emptied in every case.
void MergeActions(SceneActionQueue& target, SceneActionQueue& source, int32_t mode);
// The same, then marks the layer moved when its queue holds a move.
void MergeLayerActions(CLayer& layer, SceneActionQueue& source, int32_t mode);

void SetPlaneAlpha(D3DPlane& plane, uint8_t alpha);

// Sorts the list stably by priority; among entries of one priority the
// layers take their places in descending x.
void SortSceneObjects();

// Names of standing figures begin with "s_", compared as data names.
bool IsStandName(std::u16string_view name);
