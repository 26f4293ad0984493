// The line overlays: the floor's grid, markers and rays.
#include <utility>

#include "backends/d3d_app.h"
#include "backends/render_view_state.h"
#include "backends/state_scope.h"
#include "dungeon/grid_overlay_shapes.h"
#include "dungeon/grid_overlays.h"
#include "platform/d3dx9_line.h"
#include "shell/main_window.h"

namespace tobiro::stratum {
namespace {

// Holds a line object begun for one draw, so that the drawing is ended
// whatever happens between.
class line_draw_guard_t {
 public:
  explicit line_draw_guard_t(ID3DXLine* line) : line_(line)
  {
    // The added reference keeps the line object alive until the guard is gone.
    line_->AddRef();
    began_ = SUCCEEDED(line_->Begin());
  }
  ~line_draw_guard_t()
  {
    // End is called only when Begin succeeded, and before the reference is given back.
    if (began_) line_->End();
    line_->Release();
  }
  line_draw_guard_t(const line_draw_guard_t&) = delete;
  line_draw_guard_t& operator=(const line_draw_guard_t&) = delete;

 private:
  ID3DXLine* line_;
  bool began_ = false;
};

}  // namespace

// source_ holds world-space points in consecutive groups of n, each group one connected line. The
// priority offset moves the node and both of its drawers together, so their order among themselves
// stays the same.
implement_t::base_line_t::base_line_t(const std::shared_ptr<base_line_t>& self, implement_t& floor,
                                      std::shared_ptr<const overlay_points> points, int n, std::uint32_t colour,
                                      int priority_offset, float width)
    : draw::node_t(overlay_low_priority + priority_offset, 1.0f), n_(n), source_(std::move(points)), colour_(colour)
{
  // Without a device or a line object line_ stays null; the drawers then draw nothing and the
  // destructor has nothing to undo.
  if (IDirect3DDevice9Ex* dev = d3d_device(); dev && SUCCEEDED(D3DXCreateLine(dev, &line_))) {
    line_->SetAntialias(TRUE);
    // The window scale is read only here, so an existing overlay keeps its width when the scale
    // changes later.
    line_->SetWidth(width * float(main_window::game_area.scale));
    // The callback receives a raw pointer to this object, so the destructor has to unregister it.
    D3DApplication::AddDeviceCallback(on_device, this);
  }
  projected_.resize(source_->size());
  visible_.reserve(source_->size());
  drawers_[0] = std::make_shared<drawer_t>(*this, overlay_low_priority + priority_offset, near_colour(colour), true);
  drawers_[1] =
      std::make_shared<drawer_t>(*this, overlay_faint_priority + priority_offset, faint_colour(colour), false);
  if (draw::container_t* drawers = floor.containers().drawers) {
    drawers->add(self);
    for (const auto& d : drawers_) drawers->add(d);
  }
}

implement_t::base_line_t::~base_line_t()
{
  if (!line_) return;
  // Unregistering comes first, so that no device callback can reach a line that has been released.
  D3DApplication::RemoveDeviceCallback(on_device, this);
  line_->Release();
}

void implement_t::base_line_t::on_device(int phase, int, void* self)
{
  // Needs no null test, since the callback is registered only after the line was created. A D3DX
  // line has to drop its device resources before a reset and take them up again afterwards.
  ID3DXLine* line = static_cast<base_line_t*>(self)->line_;
  if (phase == kBeforeReset)
    line->OnLostDevice();
  else
    line->OnResetDevice();
}

void implement_t::base_line_t::prepare(const draw::draw_state_t&)
{
  // The projection changes only with the view, however often it is drawn.
  if (projected_.empty() || prepared_view_ == render::view_state.stamp) return;
  prepared_view_ = render::view_state.stamp;
  const overlay_points& source = *source_;
  // The projected points serve only to decide visibility; visible_ receives the world points,
  // because DrawTransform applies the view projection itself.
  project_to_screen(source, projected_);
  visible_.clear();
  const std::size_t n = std::size_t(n_);
  for (std::size_t first = 0; first + n <= source.size(); first += n) {
    for (std::size_t i = first; i < first + n; ++i) {
      // One point on the game screen is enough to keep the whole group: a marker of five points
      // with a single visible corner is copied with all five. The break below keeps it from being
      // copied again for the next visible point.
      if (!on_game_screen(projected_[i])) continue;
      visible_.insert(visible_.end(), source.begin() + std::ptrdiff_t(first),
                      source.begin() + std::ptrdiff_t(first + n));
      break;
    }
  }
}

void implement_t::base_line_t::drawer_t::draw(const draw::draw_state_t&)
{
  ID3DXLine* line = owner_->line_;
  if (!line) return;
  state_scope_t states;
  states.render(D3DRS_ZWRITEENABLE, FALSE);
  states.render(D3DRS_ZENABLE, depth_test_ ? TRUE : FALSE);
  // Declared after states, so it is destroyed first and the line has ended before the render
  // states scope closes.
  line_draw_guard_t guard(line);
  const overlay_points& visible = owner_->visible_;
  const std::size_t n = std::size_t(owner_->n_);
  // Each group is a separate call, so the end of one marker is not joined to the start of the
  // next.
  for (std::size_t first = 0; first + n <= visible.size(); first += n)
    line->DrawTransform(&visible[first], std::uint32_t(n), &render::view_state.view_projection, colour_);
}

// Takes two points per segment and shares the segment list with its creator instead of copying it.
implement_t::grid_line_t::grid_line_t(const std::shared_ptr<grid_line_t>& self, implement_t& floor,
                                      std::shared_ptr<const overlay_points> segments)
    : base_line_t(self, floor, std::move(segments), 2, 0xffffffffu, 0, 1.0f)
{
}

// The marker points are computed in the base initialiser, before cells is moved into cells_; the
// cells are kept so that the cache can compare requests.
implement_t::raw_grid_pts_t::raw_grid_pts_t(const std::shared_ptr<raw_grid_pts_t>& self, implement_t& floor,
                                            std::vector<horizontal_t<int>>&& cells, std::uint32_t colour)
    : base_line_t(self, floor, std::make_shared<const overlay_points>(cell_markers(cells)), 5, colour, 0, 3.0f),
      cells_(std::move(cells))
{
}

// The ray's points are computed once, here. Priority offset 1 sets rays apart from the cell
// markers, which use 0.
implement_t::raw_grid_dir_t::raw_grid_dir_t(const std::shared_ptr<raw_grid_dir_t>& self, implement_t& floor,
                                            horizontal_t<int> start, int dir, std::uint32_t colour)
    : base_line_t(self, floor, std::make_shared<const overlay_points>(ray_markers(floor, start, dir)), 5, colour, 1,
                  3.0f),
      start_(start),
      dir_(dir)
{
}

}  // namespace tobiro::stratum
