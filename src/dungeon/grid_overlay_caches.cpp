// The floor's overlay getters: each returns the overlay still held for the
// same request, or makes one and remembers it weakly.
#include <map>
#include <tuple>
#include <utility>

#include "dungeon/grid_overlays.h"
#include "runtime/pre_shared.h"

namespace tobiro::stratum {
namespace {

constexpr std::uint32_t dir_colour = 0xffff8000u;
constexpr std::uint32_t oblique_colour = 0xffffff00u;

// Orders rectangles by left, top, right and bottom in turn, so two of them share a map entry only
// when all four sides are equal.
struct rect_order {
  bool operator()(const h_rect_t<int>& a, const h_rect_t<int>& b) const
  {
    return std::tie(a.left, a.top, a.right, a.bottom) < std::tie(b.left, b.top, b.right, b.bottom);
  }
};

// The first live entry that matches; expired entries met on the way are
// dropped.
template <class T, class Match>
std::shared_ptr<T> find_live(std::vector<std::weak_ptr<T>>& list, const Match& match)
{
  for (auto it = list.begin(); it != list.end();) {
    // Locking yields a shared pointer, so the overlay cannot be destroyed while match looks at it
    // or before it is returned.
    if (std::shared_ptr<T> held = it->lock()) {
      if (match(*held)) return held;
      ++it;
    } else {
      it = list.erase(it);
    }
  }
  return nullptr;
}

template <class T>
std::shared_ptr<T> remember(std::vector<std::weak_ptr<T>>& list, std::shared_ptr<T> made)
{
  // The list takes only a weak reference, so the overlay does not live on because of the cache.
  list.push_back(made);
  return made;
}

}  // namespace

// Only segments is held strongly: the grid's points are kept when the grid overlay itself is gone,
// and a new one can reuse them. The other members are weak, so an entry expires with its overlay
// and a later request builds a new one.
struct implement_t::overlay_caches {
  std::shared_ptr<const overlay_points> segments;
  std::weak_ptr<grid_line_t> grid;
  std::vector<std::weak_ptr<raw_grid_pts_t>> markers;
  std::vector<std::weak_ptr<raw_grid_box_t>> boxes;
  std::vector<std::weak_ptr<raw_grid_dir_t>> rays;
  std::vector<std::weak_ptr<grid_dir_t>> dirs;
  std::vector<std::weak_ptr<grid_oblique_t>> obliques;
  std::map<h_rect_t<int>, std::weak_ptr<grid_enclosed_t>, rect_order> frames;
};

implement_t::overlay_caches& implement_t::overlay_cache()
{
  // Created on the first request, so a floor that shows no overlays has no caches.
  if (!overlays_) overlays_ = std::make_shared<overlay_caches>();
  return *overlays_;
}

std::shared_ptr<implement_t::grid_line_t> implement_t::get_grid_line()
{
  overlay_caches& caches = overlay_cache();
  if (std::shared_ptr<grid_line_t> held = caches.grid.lock()) return held;
  if (!caches.segments) caches.segments = std::make_shared<const overlay_points>(floor_segments(*this));
  // The overlays whose constructor starts with a shared pointer to themselves are made through
  // pre_shared::make; the others use std::make_shared.
  std::shared_ptr<grid_line_t> made = pre_shared::make<grid_line_t>(*this, caches.segments);
  caches.grid = made;
  return made;
}

std::shared_ptr<implement_t::raw_grid_pts_t> implement_t::get_grid_pts(std::vector<horizontal_t<int>>&& cells,
                                                                       std::uint32_t colour)
{
  overlay_caches& caches = overlay_cache();
  // The cells are compared in order, so the same cells listed differently count as another
  // request. The colour is part of the key too, so two colours over the same cells are two
  // overlays.
  if (auto held = find_live(caches.markers,
                            [&](const raw_grid_pts_t& o) { return o.colour() == colour && o.cells() == cells; }))
    return held;
  // cells may be moved only now, after the search has compared against it.
  return remember(caches.markers, pre_shared::make<raw_grid_pts_t>(*this, std::move(cells), colour));
}

std::shared_ptr<implement_t::raw_grid_box_t> implement_t::get_grid_box(std::vector<horizontal_t<int>>&& cells)
{
  overlay_caches& caches = overlay_cache();
  if (auto held = find_live(caches.boxes, [&](const raw_grid_box_t& o) { return o.cells() == cells; })) return held;
  return remember(caches.boxes, pre_shared::make<raw_grid_box_t>(*this, std::move(cells)));
}

std::shared_ptr<implement_t::raw_grid_dir_t> implement_t::get_grid_ray(horizontal_t<int> start, int dir,
                                                                       std::uint32_t colour)
{
  overlay_caches& caches = overlay_cache();
  // Overlays that start in the same cell with the same direction and colour share one ray,
  // including those requested by grid_dir_t and grid_oblique_t.
  if (auto held = find_live(caches.rays, [&](const raw_grid_dir_t& o) {
        return o.colour() == colour && o.dir() == dir && o.start() == start;
      }))
    return held;
  return remember(caches.rays, pre_shared::make<raw_grid_dir_t>(*this, start, dir, colour));
}

std::shared_ptr<implement_t::grid_dir_t> implement_t::get_grid_dir(const h_rect_t<int>& rect, int dir)
{
  overlay_caches& caches = overlay_cache();
  if (auto held = find_live(caches.dirs, [&](const grid_dir_t& o) { return o.dir() == dir && o.rect() == rect; }))
    return held;
  // Constructing the overlay calls get_grid_ray, which changes caches.rays but not the list
  // searched here; the new entry is added once construction is done.
  return remember(caches.dirs, std::make_shared<grid_dir_t>(*this, rect, dir));
}

std::shared_ptr<implement_t::grid_oblique_t> implement_t::get_grid_oblique(const h_rect_t<int>& rect)
{
  overlay_caches& caches = overlay_cache();
  if (auto held = find_live(caches.obliques, [&](const grid_oblique_t& o) { return o.rect() == rect; })) return held;
  return remember(caches.obliques, std::make_shared<grid_oblique_t>(*this, rect));
}

std::shared_ptr<implement_t::grid_enclosed_t> implement_t::get_grid_enclosed(const h_rect_t<int>& rect)
{
  overlay_caches& caches = overlay_cache();
  // The lookup inserts an empty entry for a new rectangle. References into a std::map stay valid
  // when other entries are added, so entry can be filled after the frame is built.
  std::weak_ptr<grid_enclosed_t>& entry = caches.frames[rect];
  if (std::shared_ptr<grid_enclosed_t> held = entry.lock()) return held;
  std::shared_ptr<grid_enclosed_t> made = std::make_shared<grid_enclosed_t>(*this, rect);
  entry = made;
  // This has to follow the assignment to entry; before it, the new entry would still count as
  // expired and be removed as well.
  std::erase_if(caches.frames, [](const auto& e) { return e.second.expired(); });
  return made;
}

// Casts rays from the cells along the side that faces dir, or from the one corner cell for a
// diagonal. For left 2, top 3, right 5, bottom 6, direction 0 starts at (2, 3), (3, 3) and (4, 3),
// while direction 1 starts at (4, 3) alone. right and bottom are exclusive, so the last column and
// row are one less.
implement_t::grid_dir_t::grid_dir_t(implement_t& floor, const h_rect_t<int>& rect, int dir) : dir_(dir), rect_(rect)
{
  const auto ray = [&](int x, int y) { rays_.push_back(floor.get_grid_ray({x, y}, dir, dir_colour)); };
  switch (dir) {
    case 0:
      for (int x = rect.left; x < rect.right; ++x) ray(x, rect.top);
      break;
    case 1:
      ray(rect.right - 1, rect.top);
      break;
    case 2:
      for (int y = rect.top; y < rect.bottom; ++y) ray(rect.right - 1, y);
      break;
    case 3:
      ray(rect.right - 1, rect.bottom - 1);
      break;
    case 4:
      for (int x = rect.left; x < rect.right; ++x) ray(x, rect.bottom - 1);
      break;
    case 5:
      ray(rect.left, rect.bottom - 1);
      break;
    case 6:
      for (int y = rect.top; y < rect.bottom; ++y) ray(rect.left, y);
      break;
    case 7:
      ray(rect.left, rect.top);
      break;
    // Any other value, such as -1 for no direction, leaves the overlay without rays.
    default:
      break;
  }
}

// Uses the same corner cells as the diagonal cases of grid_dir_t, but in another colour, so the
// two kinds never share a ray. For a rectangle of one cell all four rays start in that cell.
implement_t::grid_oblique_t::grid_oblique_t(implement_t& floor, const h_rect_t<int>& rect)
    : rect_(rect),
      rays_{floor.get_grid_ray({rect.right - 1, rect.top}, 1, oblique_colour),
            floor.get_grid_ray({rect.right - 1, rect.bottom - 1}, 3, oblique_colour),
            floor.get_grid_ray({rect.left, rect.bottom - 1}, 5, oblique_colour),
            floor.get_grid_ray({rect.left, rect.top}, 7, oblique_colour)}
{
}

}  // namespace tobiro::stratum
