#pragma once
// Sword trails: ribbons that record, sub-step by sub-step, the segment
// between two attach points and fade and widen out behind it. A trail draws
// itself as a render node of the puppet's 3D layer and leaves its container
// once it has stopped sampling and every segment has faded.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backends/graphics_defaults.h"
#include "backends/texture_ref.h"
#include "puppet/anime_events.h"
#include "puppet/locater.h"
#include "runtime/round_shadow.h"

namespace tobiro::core {
class has_3d_t;
}

namespace tobiro::puppet {

class accessory_t;

struct trail_def_t;

class locus_t : public render::node_t {
 public:
  struct sample_t {
    D3DXVECTOR3 direction;
    float length;
    double width_progress;
    double fade_progress;
    double stamp;
  };
  using vertex_t = graphic::textured_vertex_t;

  locus_t(std::unique_ptr<locater_t> end_a, std::unique_ptr<locater_t> end_b,
          std::shared_ptr<const locus_param_t> param, texture_ref texture, uint32_t mode, float repeat);
  ~locus_t() override;

  void sample(double s);
  // False once the lifetime has run out and every segment has faded.
  bool age(double s);
  void render(const render::render_pass_t& pass) override;

  std::unique_ptr<locater_t> end_a, end_b;
  std::shared_ptr<const locus_param_t> param;
  texture_ref texture;
  uint32_t mode;
  float repeat;
  double time = 0.0;
  double lifetime;
  std::vector<sample_t> samples;
  std::vector<vertex_t> colour_strip;
  std::vector<vertex_t> white_strip;
  uint32_t first_visible = 0;
  bool visible = true;  // some segment was still fading at the last age
};

// A puppet's trails, oldest first, and the definition's trail texture once
// it has loaded.
struct loci_t {
  std::deque<std::shared_ptr<locus_t>> trails;
  struct default_texture_t {
    texture_ref texture;
    uint32_t mode = 0;
    float repeat = 1.0f;
    bool loaded = false;
  } default_texture;
};

// Starts a trail on the puppet (slot -1) or on the accessory in `slot`,
// registers it with the layer's render container and appends it to `loci`
// (made when missing). Answers the new trail, null when nothing started.
std::shared_ptr<locus_t> locus_begin(std::unique_ptr<loci_t>& loci, core::has_3d_t* layer, int32_t slot,
                                     std::shared_ptr<const locus_param_t> param, const trail_def_t& trail,
                                     const std::vector<std::string>& points,
                                     const std::vector<std::shared_ptr<accessory_t>>* accessories,
                                     const find_locater_fn& find_locater);
// One sub-step: the current trail samples, then every trail ages; finished
// trails leave the container.
void update_loci(loci_t* loci, const std::shared_ptr<locus_t>& current, double s);
// The texture "bmp\<name>" (".png", else ".jpg"), shared while anyone holds it.
texture_ref load_trail_texture(const std::u16string& name);

}  // namespace tobiro::puppet
