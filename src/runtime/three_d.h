#pragma once
// The 3D layer of a core: an orbit camera and a perspective that glide
// toward targets, camera shakes, a field map with its field objects, a
// container of 3D nodes, the round-shadow batches, the effect layers and two
// callbacks through which the core's own 2D nodes are drawn between the 3D
// passes. A core with a 3D layer hands it to its constructor; its draw then
// goes through the layer.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backends/field_setting.h"
#include "backends/graphics_defaults.h"
#include "runtime/advancer.h"
#include "runtime/debug_overlay.h"
#include "runtime/inputter.h"
#include "runtime/round_shadow.h"

class CFieldMap;
class CModel;
class D3DObject;

namespace tobiro::graphic {
class auto_invert_texture01_t;
}  // namespace tobiro::graphic

namespace tobiro::core {

class core_t;

struct camera_move_t {
  D3DXVECTOR3 at;
  D3DXVECTOR3 eye;
  float speed[3];
};

struct shake_entry_t {
  float amplitude;
  float start;
  double elapsed;
  double duration;
};

class field_view_t {
 public:
  field_view_t();

  // The targets, copied before their first write while shared.
  graphic::raw_camera_t& camera_target_for_write();
  _FLDPERS& perspective_target_for_write();

  void set_look_at(const D3DXVECTOR3& at, const graphic::raw_camera_t& speeds);
  void set_look_at(const D3DXVECTOR3& at, float speed);
  void set_look_at_from(const D3DXVECTOR3& at, const graphic::raw_camera_t& record);
  void move_to(const D3DXVECTOR3& at, const float eye_speeds[3]);
  void finish_move();
  int32_t find_free_light() const;
  bool set_light(uint32_t index, const D3DLIGHT9& light);

  // Glides, moves and shakes by one frame step.
  void update(double dt);
  // The view (with the shake, which leaves the global random sequence
  // alone), the perspective, the identity world and the viewport.
  void apply();

  SFieldSetting loaded;
  SFieldSetting live;
  std::shared_ptr<graphic::raw_camera_t> camera_target;
  std::unique_ptr<camera_move_t> move;
  std::shared_ptr<graphic::raw_camera_t> owner_camera_speeds;
  std::shared_ptr<_FLDPERS> perspective_target;
  std::shared_ptr<_FLDPERS> owner_perspective_speeds;
  std::vector<shake_entry_t> shakes;
};

// What a map-load callback fills.
struct field_work_t {
  field_view_t& view;
  CFieldMap* map;
  std::vector<CModel*>& objects;
};

class has_3d_t {
 public:
  enum LAYER : int32_t { behind = 0, front = 1 };

  // Runs its function when released, then releases the older ones: the
  // newest registered runs first.
  struct rendered_function_t {
    std::function<void()> function;
    std::shared_ptr<rendered_function_t> previous;
    ~rendered_function_t();
  };

  class implement_t;

  has_3d_t();
  ~has_3d_t();
  has_3d_t(const has_3d_t&) = delete;
  has_3d_t& operator=(const has_3d_t&) = delete;

  void activate(core_t& core);
  void draw(const std::function<void()>& before, const std::function<void(LAYER)>& layer);
  // Runs after the next 3D draw.
  void after_render(std::function<void()> function);

  std::shared_ptr<implement_t> impl;
  implement_t* raw = nullptr;
  std::shared_ptr<rendered_function_t> rendered;
  core_t* owner = nullptr;
  std::unique_ptr<field_view_t>* view = nullptr;
  render::container_t* renders = nullptr;
  SHADOW::list_t* shadows = nullptr;
};

class has_3d_t::implement_t : public advancer::node_t, public inputter::node_t, public debugdraw::supplier_t {
 public:
  implement_t();
  ~implement_t() override;

  void advance(const inputter::state_t& state) override;
  void input(inputter::state_t&) override {}
  const char16_t* line(size_t i) override;

  void draw(const std::function<void()>& before, const std::function<void(LAYER)>& layer);
  bool load_map(const std::function<bool(field_work_t&)>& callback);
  void backup_models(std::vector<std::shared_ptr<void>>& out);
  // Installed as the draw callback of the field objects while the inverted
  // colours are on; returns 0 so that drawing goes on.
  static int field_object_draw_hook(CModel* model, int phase, int32_t pass, int32_t level, uint32_t mask, void* context,
                                    void* user);
  // The field map's pass hook: the layer's own passes between the field's.
  static int pass_hook(int32_t pass, uint32_t mask, CFieldMap* map, void* context);

  core_t* owner = nullptr;
  // The owner core's process, read by the effect filter.
  bool (*owner_under_script)(const core_t&) = nullptr;
  CFieldMap* field_map = nullptr;
  std::vector<CModel*> field_objects;
  bool fog = false;
  std::function<void(LAYER)> stored_layer;
  int32_t frame = 0;
  std::u16string line_cache[2];
  int32_t shadow_step = 1;
  std::weak_ptr<void> pause_owner;
  std::weak_ptr<std::optional<graphic::auto_invert_texture01_t>> invert;
  SHADOW::list_t shadows;
  render::container_t renders;
  std::unique_ptr<field_view_t> view;

 private:
  void render_pass(int32_t pass);
  void pass_and_layer(int32_t pass, int32_t effect_layer);
  void update_effects(double dt, uint32_t filter);
};

}  // namespace tobiro::core
