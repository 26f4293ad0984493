#pragma once
// The handle of one puppet: what stage actors, HUD figures and effects keep
// and call. The handle owns the implement; the core's containers hold it
// only weakly, so the figure goes with its last handle.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "puppet/implement.h"

namespace tobiro::puppet {

class puppet_t {
 public:
  struct play_result_t {
    bool started = false;
    const anime_timing_t* timing = nullptr;
  };

  // A model ('M') or sprite ('S') puppet of an upper-cased definition name.
  // A detached puppet is added to the containers by its owner.
  puppet_t(core::has_3d_t* layer, std::int32_t kind, const std::u16string& name, float scale, std::int32_t model_option,
           bool detached);
  // Wraps an implement made elsewhere (clones and effect puppets).
  explicit puppet_t(std::shared_ptr<implement_t> made);

  std::shared_ptr<puppet_t> clone() const;

  play_result_t play(const std::string& name, const face_ex& face, double min_length);
  double anime_end_time(const std::string& name);
  std::shared_ptr<implement_t::passive_t> add_passive(const std::string& name, std::int32_t priority, bool looping,
                                                      bool allow_duplicate, const face_ex& face);
  std::shared_ptr<implement_t::passive_t> copy_passive(const implement_t::passive_t& passive);
  std::shared_ptr<implement_t::passive_t> current_passive() const;

  // Factor tokens: the factor lasts while the returned pointer lives.
  std::shared_ptr<double> add_alpha(double value);
  std::shared_ptr<color_factor_t> add_color(const color_factor_t& value);
  std::shared_ptr<float> add_height_base(float value);
  std::shared_ptr<float> add_height_offset(float value);
  void push_invert(const std::shared_ptr<bool>& flag);

  template <class T>
  static std::vector<std::shared_ptr<T>> share_factors(const std::unique_ptr<factor_list_t<T>>& list)
  {
    return list ? list->live() : std::vector<std::shared_ptr<T>>{};
  }
  template <class T>
  static void adopt_factors(std::unique_ptr<factor_list_t<T>>& list, const std::vector<std::shared_ptr<T>>& entries,
                            bool deduplicate);
  std::vector<std::shared_ptr<bool>> share_invert() const;
  void adopt_invert(const std::vector<std::shared_ptr<bool>>& entries, bool deduplicate);

  void set_body_height(float default_height, float top_offset);
  void set_mirror(bool mirror);
  void set_render_callback(implement_t::render_callback_t callback);
  void refresh(double dt);

  implement_t* operator->() const { return raw; }

  std::shared_ptr<implement_t> implement;
  implement_t* raw = nullptr;
};

// Adds an implement to its core's advancer container and its layer's render
// container.
void register_puppet(const std::shared_ptr<implement_t>& implement);
// The same with the containers given; a full advancer container throws the
// standard length error "list too long".
void register_puppet(const std::shared_ptr<implement_t>& implement, advancer::container_t* advancers,
                     render::container_t* renders);

// An effect puppet; its owner registers it and sets the handle.
std::shared_ptr<implement_t> make_effect_puppet(puppet_t* owner, core::core_t* core, core::has_3d_t* layer,
                                                std::int32_t kind, const std::u16string& name, float scale,
                                                std::int32_t effect_id, bool own_group, std::int32_t extra_int,
                                                float extra_a, float extra_b);

}  // namespace tobiro::puppet
