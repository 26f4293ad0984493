// The floor's 3D stage: one model piece on every inner cell, chosen by the
// cell and its eight neighbours, a band of solid pieces around the floor and
// a water plane of large tiles under it. The variant letters are drawn from
// an engine seeded with the floor's seed, so the same floor, model set and
// mode always give the same stage.
#include "dungeon/field_assembly.h"

#include <array>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <map>

#include "backends/field_setting.h"
#include "dungeon/field_loader.h"
#include "dungeon/floor_random.h"
#include "dungeon/room_tables.h"
#include "dungeon/stratum.h"
#include "foundation/resource_paths.h"

namespace tobiro::stratum {

namespace {

constexpr int kFieldModelPath = 21;
// Also the highest piece number: the scan in run and both per-kind arrays cover 0 up to this
// value.
constexpr int kSolidPiece = 14;
constexpr int kFloorPiece = 5;
constexpr int kMaxLetters = 26;

// Camera and view of a stage whose environment text is missing.
constexpr float kFallbackPitch = 0.87266463f;
constexpr float kFallbackDistance = 70.0f;
constexpr float kFallbackFov = 0.43633232f;

D3DXMATRIX translation(float x, float y, float z)
{
  D3DXMATRIX m;
  D3DXMatrixTranslation(&m, x, y, z);
  return m;
}

// Letters are drawn from one engine in a fixed order, the inner cells row by row and then the
// border strips. Adding, dropping or reordering a draw changes later letters for the same seed.
// The seed must point to four values.
class assembly_t {
 public:
  assembly_t(const implement_t& floor, field_loader& loader, const std::uint32_t* seed, int mode,
             const field_path_parts& parts, const border_margins_t& margins)
      : floor_(floor),
        loader_(loader),
        mode_(mode),
        folder_(parts.folder),
        name_(parts.name),
        margins_(margins),
        width_(int(floor.width())),
        height_(int(floor.height()))
  {
    engine_ = {seed[0], seed[1], seed[2], seed[3]};
  }

  bool run(bool settings_loaded)
  {
    // Starts from the settings' outcome and can only turn false afterwards, when a piece is
    // missing or fails to load. Placing goes on regardless.
    result_ = settings_loaded;
    // Counts letters from a up to the first gap, so files a, b and d count as two and d is not
    // used.
    for (int kind = 0; kind <= kSolidPiece; ++kind) {
      while (count_[kind] < kMaxLetters && loader_.exists(tile_path(kind, 'a' + count_[kind]))) ++count_[kind];
    }
    corridors_ = loader_.exists(corridor_path(5, 'a'));
    shaped_corridors_ = loader_.exists(corridor_path(1, 'a'));
    const bool water = loader_.exists(water_path());
    bool any = false;
    for (int n : count_) any = any || n > 0;
    // Without a single numbered piece nothing is placed, not even water or corridors, and the
    // result is just that of the settings.
    if (!any) return result_;
    // Leaves out the outermost ring, so that the neighbour lookups stay on the floor; the border
    // strips fill that ring.
    for (int y = 1; y <= height_ - 2; ++y)
      for (int x = 1; x <= width_ - 2; ++x) place_cell(x, y);
    if (count_[kSolidPiece] > 0) place_border();
    if (water) place_water();
    return result_;
  }

 private:
  std::u16string path_of(const char* format, ...) const
  {
    char name[512];
    va_list ap;
    va_start(ap, format);
    std::vsnprintf(name, sizeof name, format, ap);
    va_end(ap);
    return resource_path_ansi(kFieldModelPath, name);
  }
  std::u16string tile_path(int kind, int letter) const
  {
    return path_of("%s\\%s_%02d%c", folder_.c_str(), name_.c_str(), kind, letter);
  }
  std::u16string corridor_path(int piece, int letter) const
  {
    return path_of("%s\\%s_bg%02d%c", folder_.c_str(), name_.c_str(), piece, letter);
  }
  std::u16string water_path() const { return path_of("%s\\%s_water%02d%c", folder_.c_str(), name_.c_str(), 1, 'a'); }

  const ROGUE::RogueTip& tile(int x, int y) const { return floor_.tile_at({x, y}); }
  bool open(int x, int y) const { return tile(x, y).open != 0; }
  // Does not test whether the cell is open; callers that need an open corridor cell ask for that
  // separately.
  bool corridor(int x, int y) const { return tile(x, y).kind != ROGUE::kind_solid && tile(x, y).room <= 0; }
  // Open, a corridor cell, and its diagonal neighbour open but no corridor.
  bool mouth(int ax, int ay, int dx, int dy) const
  {
    return open(ax, ay) && open(dx, dy) && corridor(ax, ay) && !corridor(dx, dy);
  }

  // Centres the floor on the origin at 5 units per cell, with growing y running towards negative
  // Z. On a 10 by 10 floor cell (5, 4) lands at X and Z 0, and (5, 5) at Z -5.
  static D3DXMATRIX cell_place(int x, int y, int w, int h)
  {
    return translation((float(x) - float(w) * 0.5f) * 5.0f, -0.05f, (float(y) - (float(h) * 0.5f - 1.0f)) * -5.0f);
  }

  int letter(int kind)
  {
    // Must be above 0, since the draws below use the range 0 to n - 1. place_cell and run check
    // this before any tile is placed.
    const int n = count_[kind];
    int index = 0;
    if (mode_ >= 2) {
      if (n > 1) {
        const double x1 = xorshift128_step(engine_);
        const double x2 = xorshift128_step(engine_);
        // Joins two draws into one fraction, the second as the high half. Below 0.5 the letter
        // stays a; otherwise it is one of the others. A kind with a single letter draws nothing,
        // unlike in the other modes.
        const double u = (x1 + x2 * 4294967296.0) / 18446744073709551616.0;
        if (u >= 0.5) index = n == 2 ? 1 : random_between(engine_, 1, n - 1);
      }
    } else if (mode_ == 1) {
      index = random_between(engine_, 0, n - 1);
      if (n >= 2) {
        const int last = last_[kind];
        // Redraws at most three times to avoid the kind's previous letter, so a repeat remains
        // possible. The stored letters start at 0, so the first pick also tends away from a.
        for (int again = 0; again < 3 && index == last; ++again) index = random_between(engine_, 0, n - 1);
      }
      last_[kind] = index;
    } else {
      index = random_between(engine_, 0, n - 1);
    }
    return 'a' + index;
  }

  void place_tile(int kind, int x, int y)
  {
    const int chosen = letter(kind);
    if (!loader_.load(tile_path(kind, chosen), cell_place(x, y, width_, height_))) result_ = false;
  }

  // Chooses the wall piece from the open sides, as bits north 1, east 2, south 4, west 8. Only
  // south open gives 4 and piece 2; south and east give 6 and piece 10. Diagonals count only when
  // no side is open, and the first open one wins. Opposite sides, or three and more, give the
  // solid piece.
  int wall_kind(int x, int y) const
  {
    const bool n = open(x, y - 1), s = open(x, y + 1), w = open(x - 1, y), e = open(x + 1, y);
    const int bits = (n ? 1 : 0) | (e ? 2 : 0) | (s ? 4 : 0) | (w ? 8 : 0);
    switch (bits) {
      case 0:
        if (open(x + 1, y + 1)) return 1;
        if (open(x - 1, y + 1)) return 3;
        if (open(x + 1, y - 1)) return 7;
        if (open(x - 1, y - 1)) return 9;
        return kSolidPiece;
      case 4:
        return 2;
      case 2:
        return 4;
      case 8:
        return 6;
      case 1:
        return 8;
      case 2 | 4:
        return 10;
      case 8 | 4:
        return 11;
      case 1 | 2:
        return 12;
      case 1 | 8:
        return 13;
      default:
        return kSolidPiece;
    }
  }

  // Keeps a room's wall straight beside a corridor opening. With the room to the west and the
  // corridor mouth to the south, wall_kind would see two open sides and choose corner piece 11;
  // here the corridor side is ignored and the result is 6.
  int mouth_kind(int x, int y) const
  {
    if (open(x - 1, y) && (mouth(x, y + 1, x - 1, y + 1) || mouth(x, y - 1, x - 1, y - 1))) return 6;
    if (open(x + 1, y) && (mouth(x, y + 1, x + 1, y + 1) || mouth(x, y - 1, x + 1, y - 1))) return 4;
    if (open(x, y - 1) && (mouth(x + 1, y, x + 1, y - 1) || mouth(x - 1, y, x - 1, y - 1))) return 8;
    if (open(x, y + 1) && (mouth(x + 1, y, x + 1, y + 1) || mouth(x - 1, y, x - 1, y + 1))) return 2;
    return kSolidPiece;
  }

  bool near_corridor(int x, int y) const
  {
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (corridor(x + dx, y + dy)) return true;
    return false;
  }

  void place_cell(int x, int y)
  {
    int kind;
    if (open(x, y)) {
      // Without corridor models a corridor cell takes the ordinary floor piece.
      if (corridor(x, y) && corridors_) {
        place_corridor(x, y);
        return;
      }
      kind = kFloorPiece;
    } else if (corridors_ && near_corridor(x, y)) {
      kind = mouth_kind(x, y);
    } else {
      kind = wall_kind(x, y);
    }
    // A kind without models falls back to the solid piece. If that is missing too, the cell stays
    // empty and the stage is reported as incomplete.
    if (count_[kind] == 0) kind = kSolidPiece;
    if (count_[kind] == 0) {
      result_ = false;
      return;
    }
    place_tile(kind, x, y);
  }

  // The letter of a straight corridor piece by whether its ends are
  // corridor cells: a for both or neither, c for the first only, b for the
  // second only.
  static int end_letter(bool first, bool second) { return first == second ? 'a' : (first ? 'c' : 'b'); }

  void place_corridor(int x, int y)
  {
    // Piece 5a serves dead ends, crossings and isolated cells, and each corridor cell when the
    // shaped pieces are absent.
    int piece = 5, chosen = 'a';
    if (shaped_corridors_) {
      const bool n = open(x, y - 1), s = open(x, y + 1), w = open(x - 1, y), e = open(x + 1, y);
      const int bits = (n ? 1 : 0) | (e ? 2 : 0) | (s ? 4 : 0) | (w ? 8 : 0);
      // Two adjacent open sides select a bend, piece 3, and three open sides a junction, piece 4;
      // the letter gives the turn. East and south give 6 and so 3a.
      static const std::map<int, std::pair<int, int>> shaped = {
          {2 | 4, {3, 'a'}},     {4 | 8, {3, 'b'}},     {1 | 2, {3, 'c'}},     {1 | 8, {3, 'd'}},
          {1 | 4 | 8, {4, 'a'}}, {1 | 2 | 4, {4, 'b'}}, {2 | 4 | 8, {4, 'c'}}, {1 | 2 | 8, {4, 'd'}},
      };
      if (bits == (1 | 4)) {
        piece = 2;
        chosen = end_letter(corridor(x, y - 1), corridor(x, y + 1));
      } else if (bits == (2 | 8)) {
        piece = 1;
        chosen = end_letter(corridor(x - 1, y), corridor(x + 1, y));
      } else if (const auto it = shaped.find(bits); it != shaped.end()) {
        piece = it->second.first;
        chosen = it->second.second;
      }
    }
    const D3DXMATRIX at = cell_place(x, y, width_, height_);
    if (loader_.load(corridor_path(piece, chosen), at)) return;
    // The plain piece fills the gap, but the result stays false even when it loads.
    result_ = false;
    loader_.load(corridor_path(5, 'a'), at);
  }

  // The upper bounds are exclusive, so a strip with x0 = x1 is empty.
  void place_strip(int x0, int x1, int y0, int y1)
  {
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) place_tile(kSolidPiece, x, y);
  }

  void place_border()
  {
    const border_margins_t& m = margins_;
    const int w = width_, h = height_;
    // The strips include the floor's outermost ring. With a left margin of 6 they begin at x = -5,
    // six cells before the first inner cell.
    place_strip(1 - m.left, w - 1 + m.right, 1 - m.top, 1);
    place_strip(1 - m.left, w - 1 + m.right, h - 1, h - 1 + m.bottom);
    place_strip(1 - m.left, 1, 2 - m.top, h - 2 + m.bottom);
    place_strip(w - 1, w - 1 + m.right, 2 - m.top, h - 2 + m.bottom);
  }

  void place_water()
  {
    const border_margins_t& m = margins_;
    const float wt = float(width_ + m.left + m.right), ht = float(height_ + m.top + m.bottom);
    // Each tile spans 6 cells, and rounding up covers a partial one: a total width of 22 cells
    // needs 4 tiles. Water draws no letters, and its load results do not affect the outcome.
    const int nx = int(std::ceil(wt / 6.0f)), ny = int(std::ceil(ht / 6.0f));
    const std::u16string path = water_path();
    for (int j = 0; j < ny; ++j)
      for (int i = 0; i < nx; ++i)
        loader_.load(path,
                     translation((float(6 * i) - wt * 0.5f) * 5.0f, 0.0f, (float(6 * j) - (ht * 0.5f - 1.0f)) * -5.0f));
  }

  const implement_t& floor_;
  field_loader& loader_;
  const int mode_;
  const std::string folder_, name_;
  const border_margins_t margins_;
  const int width_, height_;
  xorshift128_state_t engine_{};
  std::array<int, kSolidPiece + 1> count_{};
  std::array<int, kSolidPiece + 1> last_{};
  bool corridors_ = false;
  bool shaped_corridors_ = false;
  bool result_ = true;
};

}  // namespace

fieldinf_t field_loader::field_record(std::string_view key) { return find_fieldinf(key); }

border_margins_t border_margins(std::uint32_t flags)
{
  // The flags are tested in order, so 0x10 wins when both bits are set.
  if (flags & 0x10) return {7, 8, 7, 1};
  if (flags & 0x04) return {6, 7, 6, 1};
  return {6, 5, 6, 2};
}

bool implement_t::load_field(field_loader& loader, const std::uint32_t* seed, int mode, std::string_view model_name)
{
  const field_path_parts parts = split_field_path(model_name);
  // Must come before the assembly is built, because the border margins are taken from this
  // record's flags.
  field_ = loader.field_record(parts.key);
  char env[512];
  std::snprintf(env, sizeof env, "%s\\%s_env.txt", parts.folder.c_str(), parts.name.c_str());
  const bool settings_loaded = loader.load_settings(resource_path_ansi(kFieldModelPath, env));
  if (!settings_loaded) {
    SFieldSetting& s = loader.settings();
    // Resets all settings first, so nothing from a partly read file survives beside the fallback
    // camera. The stage is still built, but the method returns false.
    s = SFieldSetting();
    s.camera.pitch = kFallbackPitch;
    s.camera.distance = kFallbackDistance;
    s.perspective.fov = kFallbackFov;
  }
  assembly_t assembly(*this, loader, seed, mode, parts, border_margins(field_.flags));
  return assembly.run(settings_loaded);
}

}  // namespace tobiro::stratum
