#pragma once
// Field maps: the stage models of battles and field scenes. Every field map
// owns one CModel; all of them share one field state (the render features
// their materials asked for, the renderer's targets and effects, the water
// plane of the reflections, the pass mask). The first map made resets the
// state, the last one destroyed releases it.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "backends/field_map.h"
#include "backends/field_model.h"
#include "backends/xfile_extend.h"
#include "dungeon/field/field_state.h"

class CFieldMap {
 public:
  CFieldMap();
  CFieldMap(const CFieldMap&) = delete;
  CFieldMap& operator=(const CFieldMap&) = delete;
  void AddRef() { ++refs; }
  int32_t Release();

  // Loads the model; `parser` (may be null) names the materials' options,
  // `context` travels with it. Returns the model, or null when loading
  // failed (the map then has no model).
  CModel* Load(const char16_t* path, const CXFileExtend* parser, void* context, const D3DXMATRIX* transform,
               bool private_copy, uint32_t mesh_options);
  // Gives the model up and empties the name; the map stays in the list.
  void Unload();

  int32_t refs = 1;
  CModel* model = nullptr;
  std::u16string name;

 private:
  ~CFieldMap();
};

// Every field map in creation order.
const std::vector<CFieldMap*>& field_maps();
// The material text beside a model ("x" turned into "txt"), or null when
// there is none.
std::unique_ptr<CXFileExtend> load_xfile_extend(const char16_t* model_path);
// The first map whose model came from this path (compared without case).
CFieldMap* find_field_map(const char16_t* path);
// The frame's update of everything the renderer draws; null: the first map.
void update_field_maps(CFieldMap* map, double dt);
