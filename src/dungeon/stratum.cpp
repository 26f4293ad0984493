/*
 * Builds a floor from a generated map and answers route queries on it. The constructor collects
 * the rooms' doorways, walks the corridor tiles from them, and turns corridors and doorway pairs
 * into a graph held in flat arrays; each stage reads what the one before stored, so their order is
 * fixed. For one query, route joins its two end cells to that graph and returns the waypoints.
 * Graph edges point into the stored corridors, which must not change while the graph is in use.
 */
#include "dungeon/stratum.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "foundation/log.h"

namespace tobiro::stratum {
namespace {

using ROGUE::RogueTip;

// Starting distance of the nodes in route; a path this long or longer is never taken, as only
// smaller sums replace it.
constexpr std::int32_t unreachable = 16777215;
// The corridor walk enumerates paths through the corridor network; records
// beyond any sensible floor could make that explode, so it has a budget.
constexpr long long corridor_step_budget = 1 << 22;
// Every path found is kept, its cells twice (in walking order and sorted):
// an open area between rooms joins them by far more paths than steps, so
// the cells the floor's corridors keep have a budget of their own, each
// corridor counted with what its record costs besides its cells.
constexpr long long corridor_cell_budget = 1 << 22;
constexpr long long corridor_record_cells = 16;

RogueTip make_outside_tile()
{
  RogueTip tip;
  tip.room = -1;
  return tip;
}

// The second room fills the upper half and the first the lower, so 2 and 5 give
// 0x0000000500000002. The -1 of a dead end becomes 0xFFFFFFFF in the upper half.
std::uint64_t corridor_key(std::int32_t a, std::int32_t b)
{
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(b)) << 32) | static_cast<std::uint32_t>(a);
}

int manhattan(grid_no a, grid_no b)
{
  const horizontal_t<int> pa = grid_point_of(a);
  const horizontal_t<int> pb = grid_point_of(b);
  return std::abs(pa.x - pb.x) + std::abs(pa.y - pb.y);
}

// Keeps one edge per ordered pair of cells. A shorter edge replaces the stored one, and an edge
// without a path replaces one with a path even if it is longer: a corridor edge of 3 gives way to
// a room edge of 5. Edges without a path are not dropped for avoided cells in route.
void add_edge(route_graph& g, grid_no u, grid_no v, std::int32_t distance, const std::vector<grid_no>* path)
{
  auto& edges = g[u];
  const auto it = edges.find(v);
  if (it == edges.end()) {
    edges.emplace(v, route_edge{distance, path});
  } else if (distance < it->second.distance || (it->second.path && !path)) {
    it->second = route_edge{distance, path};
  }
}

bool open_side(std::int32_t side) { return side == 2 || side == 3 || side == ROGUE::side_forced; }

}  // namespace

implement_t::implement_t(const map_generator& generate, drawer_containers containers)
    : map_(std::make_shared<ROGUE::CRogueMap>()), containers_(containers)
{
  generate(*map_);
  const ROGUE::CRogueMap& m = *map_;
  set_current_floor_size(static_cast<std::uint32_t>(m.W), static_cast<std::uint32_t>(m.H));
  width_ = current_floor_width();
  height_ = current_floor_height();
  cells_ = current_floor_cells();
  room_count_ = static_cast<std::uint32_t>(m.rooms.size());
  collect_doorways();
  find_corridors();
  build_graph();
  map_->create_radar(0, true);
}

void implement_t::collect_doorways()
{
  const ROGUE::CRogueMap& m = *map_;
  room_rects_.clear();
  doorways_.clear();
  for (std::uint32_t i = 0; i < room_count_; ++i) {
    if (i < m.tile_rooms.size()) {
      const ROGUE::RogueRoom& t = m.tile_rooms[i];
      room_rects_.push_back({t.x, t.y, t.x + t.w, t.y + t.h});
    } else {
      // An empty rectangle keeps the index equal to the room number when the map has no tile
      // rectangle for it.
      room_rects_.push_back({0, 0, 0, 0});
    }
    // This rectangle counts blocks, unlike tile_rooms above; a corner block is asked once for each
    // of its outer sides.
    const ROGUE::RogueRoom& r = m.rooms[i];
    std::vector<grid_no> cells;
    const auto take = [&](int bx, int by, int side) {
      if (!m.on_grid(bx, by)) return;
      const ROGUE::RogueBlock& b = m.blocks[static_cast<std::size_t>(bx + by * m.BW)];
      if (open_side(b.sides[static_cast<std::size_t>(side)]))
        cells.push_back(grid_no_of(b.doorways[static_cast<std::size_t>(side)]));
    };
    for (int c = r.x; c < r.x + r.w; ++c) {
      take(c, r.y, ROGUE::side_up);
      take(c, r.y + r.h - 1, ROGUE::side_down);
    }
    for (int row = r.y; row < r.y + r.h; ++row) {
      take(r.x, row, ROGUE::side_left);
      take(r.x + r.w - 1, row, ROGUE::side_right);
    }
    std::sort(cells.begin(), cells.end());
    cells.erase(std::remove(cells.begin(), cells.end(), no_cell), cells.end());
    doorways_.push_back(std::move(cells));
  }
}

void implement_t::find_corridors()
{
  corridors_.clear();
  // This budget is shared by the walks from all doorways, while the step budget starts afresh for
  // each doorway.
  corridor_cells_left_ = corridor_cell_budget;
  for (std::uint32_t s = 0; s < room_count_; ++s)
    for (grid_no d : doorways_[s]) walk_corridors(static_cast<int>(s), grid_point_of(d));
}

// Walks every path of corridor tiles from a doorway. Cells entered by earlier
// branches of a point stay marked while its later branches run and are
// unmarked when the point is left; a room tile reached away from the start
// ends a corridor, a point without any way on ends a dead end.
void implement_t::walk_corridors(int room, horizontal_t<int> start)
{
  static constexpr horizontal_t<int> steps[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
  // One point of the walk, kept on an explicit stack so that long corridors do not deepen the call
  // stack. undo_mark is the length of the undo list on entry; whatever lies beyond it was marked
  // from this point.
  struct frame {
    horizontal_t<int> p;
    horizontal_t<int> prev;
    bool has_prev;
    int next_step;
    bool exit;
    std::size_t undo_mark;
  };
  std::vector<std::uint8_t> visited(cells_, 0);
  std::vector<grid_no> undo;
  std::vector<horizontal_t<int>> walk;
  std::vector<frame> stack;
  stack.push_back({start, {}, false, 0, false, 0});
  walk.push_back(start);
  long long budget = corridor_step_budget;
  while (!stack.empty()) {
    frame& f = stack.back();
    if (f.next_step == 4) {
      if (!f.exit) record_corridor(room, -1, walk);
      while (undo.size() > f.undo_mark) {
        visited[static_cast<std::size_t>(undo.back())] = 0;
        undo.pop_back();
      }
      walk.pop_back();
      stack.pop_back();
      continue;
    }
    const horizontal_t<int> q{f.p.x + steps[f.next_step].x, f.p.y + steps[f.next_step].y};
    ++f.next_step;
    // The step back is no way on, so it must not set exit; otherwise dead ends would go unnoticed.
    if (f.has_prev && q == f.prev) continue;
    const RogueTip& tip = tile_at(q);
    if (tip.kind == ROGUE::kind_solid || tip.room > 0) {
      if (tip.room > 0) {
        f.exit = true;
        const auto r = static_cast<std::uint32_t>(tip.room - 1);
        // A room tile beside the start ends no corridor, so a doorway's own room does not count as
        // reached. It has still set exit, so such a doorway alone is no dead end either.
        if (r < room_count_ && !(f.p == start)) record_corridor(room, static_cast<int>(r), walk);
      }
      continue;
    }
    // Set before the mark is tested: a way on that another branch has used still keeps this point
    // from being a dead end.
    f.exit = true;
    const grid_no qn = grid_no_of(q);
    auto& mark = visited[static_cast<std::size_t>(qn)];
    if (mark) continue;
    mark = 1;
    // Noted before the new frame takes undo.size(), so the mark belongs to the current point and
    // is lifted with it, not when q itself is finished.
    undo.push_back(qn);
    if (--budget < 0) throw std::length_error("corridor walk too long");
    const horizontal_t<int> from = f.p;
    stack.push_back({q, from, true, 0, false, undo.size()});
    walk.push_back(q);
  }
}

// Stores a corridor in the same direction whichever end it was walked from: the lower room comes
// first, and between two ends at the same room the one with the smaller y, then the smaller x. A
// walk from room 3 to room 1 is reversed and stored as 1 to 3. Dead ends keep their walking order.
void implement_t::record_corridor(int room_s, int room_r, const std::vector<horizontal_t<int>>& walk)
{
  corridor_cells_left_ -= static_cast<long long>(walk.size()) + corridor_record_cells;
  if (corridor_cells_left_ < 0) throw std::length_error("corridors too many");
  stratum_corridor c;
  c.cells.reserve(walk.size());
  for (const horizontal_t<int>& p : walk) c.cells.push_back(grid_no_of(p));
  const horizontal_t<int>& first = walk.front();
  const horizontal_t<int>& last = walk.back();
  const bool first_before_last = first.y < last.y || (first.y == last.y && first.x < last.x);
  if (room_r == -1 || room_s < room_r || (room_s == room_r && first_before_last)) {
    c.room_a = room_s;
    c.room_b = room_r;
  } else {
    c.room_a = room_r;
    c.room_b = room_s;
    std::reverse(c.cells.begin(), c.cells.end());
  }
  c.cell_a = c.cells.front();
  c.cell_b = c.cells.back();
  c.sorted = c.cells;
  std::sort(c.sorted.begin(), c.sorted.end());
  corridors_.emplace(corridor_key(c.room_a, c.room_b), std::move(c));
}

void implement_t::build_graph()
{
  graph_.clear();
  for (const auto& [key, c] : corridors_) {
    if (c.room_b == -1) continue;
    // The length counts cells, not steps: a straight corridor of 4 cells costs 4, though its ends
    // are 3 apart.
    const auto d = static_cast<std::int32_t>(c.cells.size());
    add_edge(graph_, c.cell_a, c.cell_b, d, &c.sorted);
    add_edge(graph_, c.cell_b, c.cell_a, d, &c.sorted);
  }
  // Doorways of one room are joined directly. This runs after the corridors, so for a pair joined
  // both ways the room edge ends up stored.
  for (const std::vector<grid_no>& doors : doorways_) {
    for (grid_no d1 : doors) {
      for (grid_no d2 : doors) {
        if (d1 == d2) continue;
        const std::int32_t d = manhattan(d1, d2);
        add_edge(graph_, d1, d2, d, nullptr);
        add_edge(graph_, d2, d1, d, nullptr);
      }
    }
  }
  room_ends_.assign(room_count_, {});
  cell_ends_.clear();
  for (const auto& [key, corridor] : corridors_) {
    // Dead ends are listed here too, so a cell inside one can still be joined to its doorway.
    for (grid_no c : corridor.sorted) cell_ends_.push_back({c, {corridor.cell_a, corridor.cell_b}});
    if (corridor.room_a == corridor.room_b) continue;
    if (static_cast<std::uint32_t>(corridor.room_a) < room_count_)
      room_ends_[static_cast<std::size_t>(corridor.room_a)].push_back(corridor.cell_a);
    if (static_cast<std::uint32_t>(corridor.room_b) < room_count_)
      room_ends_[static_cast<std::size_t>(corridor.room_b)].push_back(corridor.cell_b);
  }
  std::stable_sort(cell_ends_.begin(), cell_ends_.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  nodes_.clear();
  edges_.clear();
  // There is one entry more than there are nodes: the edges of node i run from entry i up to entry
  // i + 1. Nodes with 2 and 1 edges give 0, 2, 3.
  edge_begin_.assign(1, 0);
  // All nodes are listed before any edge because node_index searches nodes_, and that search needs
  // graph_ to iterate in ascending cell order. Edges were added in both directions, so each target
  // is a node itself.
  for (const auto& [u, targets] : graph_) nodes_.push_back(u);
  for (const auto& [u, targets] : graph_) {
    for (const auto& [v, edge] : targets) edges_.push_back({v, node_index(v), edge.distance, edge.path});
    edge_begin_.push_back(static_cast<std::uint32_t>(edges_.size()));
  }
}

int implement_t::room_of(grid_no cell) const
{
  const RogueTip& tip = tile_at(grid_point_of(cell));
  // Tiles number rooms from 1. A 0 wraps round to 0xFFFFFFFF and the outside tile's -1 to
  // 0xFFFFFFFE, so both fail the comparison.
  const auto r = static_cast<std::uint32_t>(tip.room - 1);
  return r < room_count_ ? static_cast<int>(r) : -1;
}

h_rect_t<int> implement_t::room_rect(int room) const
{
  if (static_cast<std::size_t>(room) >= room_rects_.size()) return {0, 0, 0, 0};
  return room_rects_[static_cast<std::size_t>(room)];
}

const std::vector<grid_no>& implement_t::room_doorways(int room) const
{
  static const std::vector<grid_no> none;
  if (static_cast<std::size_t>(room) >= doorways_.size()) return none;
  return doorways_[static_cast<std::size_t>(room)];
}

const RogueTip& implement_t::tile_at(horizontal_t<int> p) const
{
  static const RogueTip outside = make_outside_tile();
  if (static_cast<std::uint32_t>(p.x) >= width_ || static_cast<std::uint32_t>(p.y) >= height_) return outside;
  return map_->tiles[static_cast<std::size_t>(p.x) + static_cast<std::size_t>(p.y) * width_];
}

int implement_t::node_index(grid_no cell) const
{
  const auto it = std::lower_bound(nodes_.begin(), nodes_.end(), cell);
  return (it != nodes_.end() && *it == cell) ? static_cast<int>(it - nodes_.begin()) : -1;
}

// Works as if on a copy of the graph: edges whose corridor holds an avoided
// cell are dropped (and with them nodes left without edges), the two cells
// are joined to the graph, distances to the target are relaxed depth-first
// from it taking each node's edges in ascending order of their target, and
// the route follows the recorded next nodes from the start.
std::vector<grid_no> implement_t::route(grid_no from, grid_no to, const std::vector<grid_no>& avoid) const
{
  const int room = room_of(from);
  if (room != -1 && room == room_of(to)) return {from, to};

  const auto base_count = static_cast<int>(nodes_.size());
  std::vector<std::uint8_t> removed;
  std::vector<std::uint32_t> alive_edges;
  if (!avoid.empty()) {
    removed.assign(edges_.size(), 0);
    alive_edges.resize(nodes_.size());
    for (int u = 0; u < base_count; ++u) {
      std::uint32_t alive = 0;
      for (std::uint32_t e = edge_begin_[static_cast<std::size_t>(u)]; e < edge_begin_[static_cast<std::size_t>(u) + 1];
           ++e) {
        const std::vector<grid_no>* path = edges_[e].path;
        bool drop = false;
        if (path) {
          for (grid_no cell : avoid) {
            if (std::binary_search(path->begin(), path->end(), cell)) {
              drop = true;
              break;
            }
          }
        }
        removed[e] = drop;
        alive += drop ? 0 : 1;
      }
      // A node with no edge left no longer counts as a node below, so connect joins it again if it
      // is an end of the route.
      alive_edges[static_cast<std::size_t>(u)] = alive;
    }
  }

  // Cells that are not base nodes get indexes after the base nodes.
  std::vector<grid_no> extra_cells;
  const auto index_of = [&](grid_no cell) {
    const int base = node_index(cell);
    if (base >= 0) return base;
    const auto it = std::find(extra_cells.begin(), extra_cells.end(), cell);
    if (it != extra_cells.end()) return base_count + static_cast<int>(it - extra_cells.begin());
    extra_cells.push_back(cell);
    return base_count + static_cast<int>(extra_cells.size()) - 1;
  };
  struct extra_edge {
    int from;
    grid_no to;
    int to_index;
    std::int32_t distance;
  };
  std::vector<extra_edge> extra;
  // Cells linked by an earlier connect count as well, so the target is not joined again if joining
  // the start already reached it.
  const auto is_node = [&](grid_no cell) {
    const int base = node_index(cell);
    if (base >= 0 && (avoid.empty() || alive_edges[static_cast<std::size_t>(base)] > 0)) return true;
    return std::any_of(extra.begin(), extra.end(), [&](const extra_edge& e) { return e.to == cell; });
  };
  const auto link_cells = [&](grid_no c, grid_no end) {
    const std::int32_t d = std::max(1, manhattan(c, end));
    const int ci = index_of(c);
    const int ei = index_of(end);
    extra.push_back({ci, end, ei, d});
    extra.push_back({ei, c, ci, d});
  };
  const auto connect = [&](grid_no c) {
    if (is_node(c)) return;
    const int e = room_of(c);
    if (e == -1) {
      // A corridor cell can lie on several corridors and is linked to both ends of each; a cell on
      // none gets no link.
      auto it = std::lower_bound(cell_ends_.begin(), cell_ends_.end(), c,
                                 [](const auto& entry, grid_no v) { return entry.first < v; });
      for (; it != cell_ends_.end() && it->first == c; ++it) {
        link_cells(c, it->second.first);
        link_cells(c, it->second.second);
      }
      return;
    }
    for (grid_no end : room_ends_[static_cast<std::size_t>(e)]) link_cells(c, end);
  };
  connect(from);
  connect(to);
  // One edge per pair, the shortest.
  std::sort(extra.begin(), extra.end(), [](const extra_edge& a, const extra_edge& b) {
    if (a.from != b.from) return a.from < b.from;
    if (a.to != b.to) return a.to < b.to;
    return a.distance < b.distance;
  });
  extra.erase(std::unique(extra.begin(), extra.end(),
                          [](const extra_edge& a, const extra_edge& b) { return a.from == b.from && a.to == b.to; }),
              extra.end());

  // index_of may still add a cell that connect could not link, so total has to be computed after
  // both calls.
  const int target = index_of(to);
  const int start = index_of(from);
  const std::size_t total = nodes_.size() + extra_cells.size();
  std::vector<std::int32_t> distance(total, unreachable);
  std::vector<int> next(total, -1);
  std::vector<std::uint32_t> extra_begin(total + 1, 0);
  // Counts per node become start offsets: with three nodes, edges from nodes 0, 0 and 2 give 0, 2,
  // 2, 3, so node 1 has an empty range.
  for (const extra_edge& e : extra) ++extra_begin[static_cast<std::size_t>(e.from) + 1];
  for (std::size_t i = 0; i < total; ++i) extra_begin[i + 1] += extra_begin[i];
  distance[static_cast<std::size_t>(target)] = 0;

  // Takes the stored and the temporary edges of u as one list ascending by target. A neighbour is
  // followed only when its distance strictly shrinks, which ends the recursion and leaves ties
  // with the route found first. If u lies 4 from the target and the edge costs 3, a neighbour at 9
  // drops to 7 and gets u as its next node.
  const auto relax = [&](auto& self, int u) -> void {
    std::uint32_t b = 0, b_end = 0;
    if (u < base_count) {
      b = edge_begin_[static_cast<std::size_t>(u)];
      b_end = edge_begin_[static_cast<std::size_t>(u) + 1];
    }
    const extra_edge* x = extra.data() + extra_begin[static_cast<std::size_t>(u)];
    const extra_edge* const x_end = extra.data() + extra_begin[static_cast<std::size_t>(u) + 1];
    while (true) {
      while (b < b_end && !removed.empty() && removed[b]) ++b;
      const bool take_base = b < b_end && (x == x_end || edges_[b].to < x->to);
      if (!take_base && x == x_end) return;
      int v;
      std::int32_t d;
      if (take_base) {
        v = edges_[b].to_index;
        d = edges_[b].distance;
        ++b;
      } else {
        v = x->to_index;
        d = x->distance;
        ++x;
      }
      const std::int32_t through = distance[static_cast<std::size_t>(u)] + d;
      if (through < distance[static_cast<std::size_t>(v)]) {
        distance[static_cast<std::size_t>(v)] = through;
        next[static_cast<std::size_t>(v)] = u;
        self(self, v);
      }
    }
  };
  relax(relax, target);

  const auto cell_of = [&](int i) {
    return i < base_count ? nodes_[static_cast<std::size_t>(i)] : extra_cells[static_cast<std::size_t>(i - base_count)];
  };
  std::vector<grid_no> waypoints{from};
  // The relaxing began at the target, so next leads towards it. The target's own entry stays -1,
  // since nothing is below its 0, and that ends the loop.
  for (int at = start; next[static_cast<std::size_t>(at)] >= 0;) {
    at = next[static_cast<std::size_t>(at)];
    waypoints.push_back(cell_of(at));
  }
  // An unreached start has no next node, so only from is listed and the result is empty. When both
  // cells are the same corridor cell, that single cell is the route.
  if (waypoints.back() != to) return {};
  return waypoints;
}

std::vector<std::string> implement_t::dump_lines() const
{
  std::vector<std::string> lines = map_->dump_lines();
  lines.push_back("grid        " + std::to_string(width_));
  for (std::uint32_t y = 0; y < height_; ++y) {
    std::string row(8, ' ');
    for (std::uint32_t x = 0; x < width_; ++x) {
      const RogueTip& tip = map_->tiles[x + y * width_];
      if (tip.kind == ROGUE::kind_solid) {
        row += '#';
      } else if (tip.open == 0) {
        row += 'X';
      } else if (tip.kind == ROGUE::kind_room) {
        // Rooms print from 0, so a tile of room 11 prints 10; two digits make the row one
        // character wider.
        row += std::to_string(tip.room - 1);
      } else {
        row += ' ';
      }
    }
    lines.push_back(std::move(row));
  }
  return lines;
}

void implement_t::dump_grid() const
{
  if (!logging_enabled) return;
  for (const std::string& line : dump_lines()) debug_log("%s", line.c_str());
}

// Refuses to replace a floor already held. If the build throws, the assignment never happens, so
// the holder stays empty and the caller gets false.
bool build_with(stratum_holder& holder, drawer_containers containers, const map_generator& generate)
{
  if (holder.floor) return false;
  try {
    holder.floor = std::make_unique<implement_t>(generate, containers);
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace tobiro::stratum
