/*
 * Holds the one scene list and the rules for finding, removing, merging and ordering what is in
 * it. Entries carry raw pointers and have no destructor, so removal must give back their objects
 * before the list node is erased. Sorting orders the nodes by priority and then trades whole layer
 * entries between the nodes of one priority.
 */
#include "script/scene/scene_objects.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "backends/d3d_effect.h"
#include "foundation/data_name.h"
#include "script/live2d/live2d_manager.h"

bool IsStandName(std::u16string_view name) { return data_name_starts_with(name, u"s_"); }

CLayer::~CLayer()
{
  if (source_texture) source_texture->Release();
}

// A std::list keeps its nodes in place, so a pointer to an entry survives adding and removing
// others. It should not be kept across a sort, which can move another layer's data into that node.
SceneObjectList& SceneObjects()
{
  static SceneObjectList list;
  return list;
}

SceneObjectEntry* FindSceneEntry(std::u16string_view prefix)
{
  for (SceneObjectEntry& entry : SceneObjects())
    if (data_name_starts_with(entry.name, prefix)) return &entry;
  return nullptr;
}

CLayer* FindLayer(std::u16string_view name)
{
  for (SceneObjectEntry& entry : SceneObjects())
    if (entry.layer && same_data_name(entry.name, name)) return entry.layer;
  return nullptr;
}

CSprite* FindSprite(std::u16string_view name)
{
  for (SceneObjectEntry& entry : SceneObjects())
    if (entry.sprite && same_data_name(entry.name, name)) return entry.sprite;
  return nullptr;
}

// Needs a real layer: null would match the first entry that has none, such as a sprite.
SceneObjectEntry* FindEntryOfLayer(const CLayer* layer)
{
  for (SceneObjectEntry& entry : SceneObjects())
    if (entry.layer == layer) return &entry;
  return nullptr;
}

SceneObjectEntry* FindEntryByName(std::u16string_view name)
{
  for (SceneObjectEntry& entry : SceneObjects())
    if (same_data_name(entry.name, name)) return &entry;
  return nullptr;
}

void ReleaseEntryObjects(SceneObjectEntry& entry)
{
  if (entry.layer) entry.layer->Release();
  delete entry.sprite;
  if (entry.model) {
    if (LAppLive2DManager* manager = LAppLive2DManager::Instance())
      manager->ReleaseModel(entry.model);
    else
      delete entry.model;
  }
  if (entry.rule_effect) entry.rule_effect->Release();
  if (entry.rule_texture) entry.rule_texture->Release();
  // With the pointers cleared, the kept entry can be filled again, and a second release does
  // nothing.
  entry.layer = nullptr;
  entry.sprite = nullptr;
  entry.model = nullptr;
  entry.rule_effect = nullptr;
  entry.rule_technique = nullptr;
  entry.rule_texture = nullptr;
}

void ClearSceneObjects(const char16_t* pattern)
{
  SceneObjectList& list = SceneObjects();
  const std::u16string_view text = pattern ? std::u16string_view(pattern) : std::u16string_view();
  // With "*BG" the entry "BG" stays and "s_hinaro" goes; an entry literally named "*BG" goes too.
  const bool all_but = !text.empty() && text[0] == u'*';
  for (auto it = list.begin(); it != list.end();) {
    bool remove = pattern == nullptr;
    if (all_but)
      remove = !same_data_name(it->name, text.substr(1)) || same_data_name(it->name, text);
    else if (pattern)
      remove = same_data_name(it->name, text);
    if (!remove) {
      ++it;
      continue;
    }
    ReleaseEntryObjects(*it);
    it = list.erase(it);
  }
}

void MergeActions(SceneActionQueue& target, SceneActionQueue& source, int32_t mode)
{
  // With A, B in the target and C in the source, mode 0 gives C, mode 1 gives C, A, B and mode 2
  // gives A, B, C. The two queues must be different objects, since the source is cleared at the
  // end.
  if (mode == 0) {
    target = std::move(source);
  } else if (mode == 1) {
    source.insert(source.end(), std::make_move_iterator(target.begin()), std::make_move_iterator(target.end()));
    target = std::move(source);
  } else if (mode == 2) {
    target.insert(target.end(), std::make_move_iterator(source.begin()), std::make_move_iterator(source.end()));
  }
  // A moved-from container has no guaranteed content, so it is emptied explicitly.
  source.clear();
}

void MergeLayerActions(CLayer& layer, SceneActionQueue& source, int32_t mode)
{
  MergeActions(layer.actions, source, mode);
  for (const SceneAction& action : layer.actions)
    if (action.type == ActionMoveTo || action.type == ActionMoveBy) layer.moved = 1;
}

void SetPlaneAlpha(D3DPlane& plane, uint8_t alpha)
{
  // The alpha is the top byte: 0xFF204060 with an alpha of 0x80 becomes 0x80204060. The cast comes
  // before the shift to keep it unsigned.
  plane.color = (plane.color & 0x00FFFFFFu) | uint32_t(alpha) << 24;
  plane.flags |= D3DPlane::FLAG_COLOR_DIRTY;
}

void SortSceneObjects()
{
  SceneObjectList& list = SceneObjects();
  list.sort([](const SceneObjectEntry& a, const SceneObjectEntry& b) { return a.priority < b.priority; });
  // Within a run of one priority the layers trade places so that the one
  // further right comes first; sprites keep their places.
  for (auto run = list.begin(); run != list.end();) {
    // The list is sorted by now, so entries of one priority lie side by side and the first
    // different one ends the run.
    auto end = std::find_if(run, list.end(), [&](const SceneObjectEntry& e) { return e.priority != run->priority; });
    std::vector<SceneObjectEntry*> layers;
    for (auto it = run; it != end; ++it)
      if (it->layer) layers.push_back(&*it);
    if (layers.size() > 1) {
      std::vector<SceneObjectEntry> ordered;
      // Whole entries move out, are sorted and return to the same slots: a layer at x 100, a
      // sprite and a layer at x 300 become the layer at 300, the sprite and the layer at 100.
      for (SceneObjectEntry* entry : layers) ordered.push_back(std::move(*entry));
      auto right = [](const SceneObjectEntry& e) {
        const float x = e.layer->position[0];
        // NaN compares false with everything and would break the ordering stable_sort relies on,
        // so it counts as furthest left and goes last.
        return std::isnan(x) ? -std::numeric_limits<float>::infinity() : x;
      };
      std::stable_sort(ordered.begin(), ordered.end(),
                       [&](const SceneObjectEntry& a, const SceneObjectEntry& b) { return right(a) > right(b); });
      for (size_t i = 0; i < layers.size(); ++i) *layers[i] = std::move(ordered[i]);
    }
    run = end;
  }
}
