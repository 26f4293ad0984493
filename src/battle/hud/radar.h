// The battle map of the head-up display: the floor's radar picture with a
// coloured marker for every actor shown on the radar, and rings that pulse
// once a second from some of them. Mode 1 hides it, mode 2 shows the
// corner map at a fixed zoom, mode 3 the full-screen map fitted to the
// floor.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "runtime/advancer.h"
#include "runtime/draw.h"

namespace tobiro::graphic {
class file_texture_t;
}

namespace tobiro::Interface {

class implement_t;
struct actor_t;

inline constexpr std::int32_t kRadarKinds = 14;

// A quarter of the marker atlas: u, v of the upper-left, upper-right,
// lower-left and lower-right corners.
using radar_picture_t = std::array<std::array<float, 2>, 4>;

struct radar_style_t {
  std::uint32_t colour = 0;
  float size = 0.0f;
  std::int32_t ripple_limit = 0;
  const radar_picture_t* picture = nullptr;
  bool blink = false;
};

// The style of a radar kind; kinds outside the table take kind 0's, which
// has no picture and no ripples.
const radar_style_t& radar_style(std::int32_t kind);

struct radar_ripple_t {
  std::weak_ptr<actor_t> actor;
  double age = 0.0;
  float x = 0.0f, y = 0.0f, z = 0.0f;
  const radar_style_t* style = nullptr;
};

// Pre-transformed: position in back-buffer pixels, rhw, colour, u, v.
struct radar_vertex_t {
  float x, y, z, rhw;
  std::uint32_t colour;
  float u, v;
};
static_assert(sizeof(radar_vertex_t) == 28);

class radar_t : public draw::node_t, public advancer::node_t {
 public:
  static constexpr std::int32_t kPriority = 0x7FFF8009;
  static constexpr std::int32_t kHidden = 1;
  static constexpr std::int32_t kCorner = 2;
  static constexpr std::int32_t kFull = 3;

  explicit radar_t(implement_t& stage);
  ~radar_t() override;

  // 0 asks for the corner map. Coming back from hidden repaints the floor
  // picture, so that cells seen meanwhile show.
  void set_mode(std::int32_t mode);
  // The actors are gathered from the stage again before the next drawing,
  // so that one erased while a command still holds it leaves the map.
  void forget_actors();
  // Lets the kind start its ripples again.
  void reset_ripples(std::int32_t kind);

  void advance(const inputter::state_t& state) override;
  void draw(const draw::draw_state_t& state) override;

  implement_t* stage;
  bool held = false;
  std::int32_t mode = kHidden;
  float zoom = 0.0f;
  double pulse_clock = 10.0;
  double blink_clock = 0.0;
  float corner_zoom;
  float fit_limit;
  float fit_share;
  std::array<std::int32_t, kRadarKinds> ripple_counts{};
  std::shared_ptr<graphic::file_texture_t> texture;
  std::int32_t seen_stamp = 0;
  std::vector<std::weak_ptr<actor_t>> actors;
  std::deque<radar_ripple_t> ripples;
  std::vector<radar_vertex_t> vertices;
  std::vector<std::uint16_t> indices;

 private:
  void build_quads(float cell, float ox, float oy, std::int32_t width, std::int32_t height);
  void render();
};

}  // namespace tobiro::Interface
