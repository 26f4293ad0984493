// The floor's 3D stage, assembled against a recording loader: which pieces
// are loaded, where and with which letters.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "backends/field_setting.h"
#include "drawn_tiles.h"
#include "dungeon/field_assembly.h"
#include "dungeon/field_loader.h"
#include "dungeon/stratum.h"
#include "foundation/resource_paths.h"
#include "foundation/utf_text.h"
#include "platform/product_identity.h"

namespace tobiro::stratum {
namespace {

// The logical path of a file of the field-model folder.
std::u16string model_path(const std::string& name) { return resource_path_ansi(21, name.c_str()); }

// Equality is exact on the floats too, so two stages compare equal only when their positions match
// without any tolerance.
struct piece_t {
  std::string file;  // the file name without folder
  int x, y;          // the cell it stands on
  float X, Y, Z;
  bool operator==(const piece_t&) const = default;
};

// Knows a set of files and records every load in order.
struct recording_loader : field_loader {
  // The size must be that of the floor being assembled, in cells, because load uses it to turn
  // world positions back into cells.
  recording_loader(int w, int h) : width(w), height(h) {}
  SFieldSetting& settings() override { return scene; }
  // Reports only whether the file is known and leaves the scene untouched, so the values found
  // there afterwards do not come from a parsed text.
  bool load_settings(const std::u16string& path) override { return files.count(path) > 0; }
  bool exists(const std::u16string& path) override { return files.count(path) > 0; }
  bool load(const std::u16string& path, const D3DXMATRIX& at) override
  {
    const std::string whole = u16_to_utf8(path);
    // Undoes the placement of a piece: cells are 5 units wide and the floor is centred on the
    // origin. On a floor 9 wide, X = -17.5 gives -3.5 + 4.5 = 1. Rows run against Z, and rounding
    // takes away the float error.
    const int x = int(std::lround(at._41 / 5.0f + float(width) * 0.5f));
    const int y = int(std::lround(-at._43 / 5.0f + float(height) * 0.5f - 1.0f));
    // Recorded before the result is known, so attempts that fail are in the list as well. The
    // tests of fallback pieces depend on seeing both the failed load and its replacement.
    pieces.push_back({whole.substr(whole.find_last_of('\\') + 1), x, y, at._41, at._42, at._43});
    // A name in both sets exists but does not load, which is a different case from a name that is
    // missing altogether.
    return files.count(path) > 0 && !failing.count(path);
  }
  void add(const std::string& name) { files.insert(model_path(name)); }
  // The letters of every kind-k tile piece in order.
  std::string letters(int kind) const
  {
    char stem[16];
    std::snprintf(stem, sizeof stem, "set_%02d", kind);
    std::string out;
    // A length of 9 admits just the six characters of the stem, one letter and ".x", as in
    // "set_05a.x", so index 6 is the letter.
    for (const piece_t& p : pieces)
      if (p.file.size() == 9 && p.file.starts_with(stem)) out += p.file[6];
    return out;
  }

  int width, height;
  SFieldSetting scene;
  std::set<std::u16string> files, failing;
  std::vector<piece_t> pieces;
};

class FieldAssemblyTest : public ::testing::Test {
 protected:
  void SetUp() override { init_path_tables(kMakerAndProduct); }
  implement_t& floor_of(const std::vector<std::string>& rows)
  {
    // Drops the floor of the previous call, so a reference returned earlier must not be used after
    // calling this again.
    holder_ = {};
    EXPECT_TRUE(build_with(holder_, {}, [&](ROGUE::CRogueMap& m) { draw_tiles(m, rows); }));
    return *holder_.floor;
  }
  // A model set "set" with these letters for every tile kind, and its
  // environment text.
  static void tile_set(recording_loader& loader, const std::string& letters)
  {
    loader.add("set\\set_env.txt");
    // Every kind gets every letter: "abc" registers 45 models, so no piece lacks a variant.
    for (int kind = 0; kind <= 14; ++kind)
      for (char c : letters) {
        char name[32];
        std::snprintf(name, sizeof name, "set\\set_%02d%c", kind, c);
        loader.add(name);
      }
  }

  stratum_holder holder_;
  const std::uint32_t seed_[4] = {11, 22, 33, 44};
};

// '#' is a closed cell, a digit a room cell and a blank a corridor cell. The drawing is 9 by 4,
// the size the loaders for it must be given.
const std::vector<std::string> rooms_and_corridor = {
    "#########",  //
    "#00#  11#",  //
    "#00 ##11#",  //
    "#########",
};

TEST_F(FieldAssemblyTest, TheSameInputsGiveTheSameStageAndAnotherSeedOnlyOtherLetters)
{
  implement_t& floor = floor_of(rooms_and_corridor);
  recording_loader first(9, 4), again(9, 4), other(9, 4);
  for (recording_loader* l : {&first, &again, &other}) tile_set(*l, "abc");
  const std::uint32_t other_seed[4] = {5, 6, 7, 8};
  EXPECT_TRUE(floor.load_field(first, seed_, 2, "set"));
  EXPECT_TRUE(floor.load_field(again, seed_, 2, "set"));
  EXPECT_TRUE(floor.load_field(other, other_seed, 2, "set"));
  EXPECT_EQ(first.pieces, again.pieces);
  // Has to stop the test on a mismatch, as the loop below indexes both lists by the length of the
  // first.
  ASSERT_EQ(first.pieces.size(), other.pieces.size());
  bool letters_differ = false;
  for (size_t i = 0; i < first.pieces.size(); ++i) {
    // Works on copies, so the recorded lists keep their letters. Once the letter is cut,
    // "set_05a.x" and "set_05c.x" both read "set_05.x", and the comparison covers the kind, the
    // cell and the exact position.
    piece_t a = first.pieces[i], b = other.pieces[i];
    letters_differ = letters_differ || a.file != b.file;
    // The letter stands before ".x".
    a.file.erase(a.file.size() - 3, 1);
    b.file.erase(b.file.size() - 3, 1);
    EXPECT_EQ(a, b) << i;
  }
  EXPECT_TRUE(letters_differ);
  // The inner cells first, row by row: a room floor, then the walls shaped
  // by their open neighbours.
  EXPECT_EQ(first.pieces[0].file.substr(0, 6), "set_05");
  EXPECT_EQ(first.pieces[0].x, 1);
  EXPECT_EQ(first.pieces[0].y, 1);
  EXPECT_FLOAT_EQ(first.pieces[0].Y, -0.05f);
  // Seven inner cells make a row, so index 2 is cell (3, 1): the '#' with a room cell to its west
  // and a corridor cell to its east.
  EXPECT_EQ(first.pieces[2].file.substr(0, 6), "set_14") << "closed between two open cells";
}

TEST_F(FieldAssemblyTest, VariantsAreCountedFromLetterAUpToTheFirstGap)
{
  implement_t& floor = floor_of({"########", "#00#11##", "#00#11##", "########"});
  recording_loader loader(8, 4);
  loader.add("set\\set_env.txt");
  // Kind 5 has a, b and d: the missing c ends the count at two, so d must never turn up. Kind 6
  // has no a and therefore counts as having no variants.
  for (const char* name : {"set\\set_05a", "set\\set_05b", "set\\set_05d", "set\\set_06b", "set\\set_14a"})
    loader.add(name);
  EXPECT_TRUE(floor.load_field(loader, seed_, 0, "set"));
  const std::string letters = loader.letters(5);
  EXPECT_EQ(letters.size(), 8u) << "the open cells";
  EXPECT_EQ(letters.find_first_not_of("ab"), std::string::npos) << letters;
  EXPECT_EQ(loader.letters(6), "") << "b without a counts nothing";
  // The inner rows are six cells wide, so index 5 is cell (6, 1), whose western neighbour is a
  // room cell.
  EXPECT_EQ(loader.pieces[5].file, "set_14a.x") << "the wall open to the west falls back to the solid piece";

  // Without solid pieces such a cell stays empty and the stage is incomplete.
  recording_loader bare(8, 4);
  bare.add("set\\set_env.txt");
  bare.add("set\\set_05a");
  EXPECT_FALSE(floor.load_field(bare, seed_, 0, "set"));
  // Just the eight open cells were attempted. With no variant of the solid piece, neither the
  // closed cells nor the border cause a load.
  EXPECT_EQ(bare.pieces.size(), 8u);
}

TEST_F(FieldAssemblyTest, LettersFollowTheEnvironmentMode)
{
  implement_t& floor = floor_of(rooms_and_corridor);
  // Only the floor piece has two variants: every other piece takes none.
  const auto loader_with_two_floors = [] {
    recording_loader loader(9, 4);
    tile_set(loader, "a");
    loader.add("set\\set_05b");
    return loader;
  };
  recording_loader halves = loader_with_two_floors();
  floor.load_field(halves, seed_, 2, "set");
  // Replays the assembly's random draws from the same seed. This works only because the kind 5
  // pieces are the only ones that draw; one more draw elsewhere would shift all the letters after
  // it.
  xorshift128_state_t engine{11, 22, 33, 44};
  std::string expected;
  for (size_t i = 0; i < halves.letters(5).size(); ++i) {
    // The first output is the low half and the second the high half of a 64-bit number, scaled to
    // the range 0 to 1. The high half decides: x2 = 0x80000000 with x1 = 0 gives exactly 0.5 and
    // so 'b'. Swapping the two draws would change the letters.
    const double x1 = xorshift128_step(engine), x2 = xorshift128_step(engine);
    expected += (x1 + x2 * 4294967296.0) / 18446744073709551616.0 < 0.5 ? 'a' : 'b';
  }
  EXPECT_EQ(halves.letters(5), expected) << "two engine outputs a piece";

  recording_loader turns = loader_with_two_floors();
  floor.load_field(turns, seed_, 1, "set");
  engine = {11, 22, 33, 44};
  int draws = 1;
  int index = int(xorshift128_below(engine, 2));
  // Letter a is drawn again, up to four draws in all, counting the one above. Draws of 0, 0, 1
  // stop at the third with 'b'; 'a' remains only after four zeros in a row.
  for (; index == 0 && draws < 4; ++draws) index = int(xorshift128_below(engine, 2));
  EXPECT_EQ(turns.letters(5)[0], index == 0 ? 'a' : 'b') << "drawn against letter a";

  recording_loader single(9, 4);
  tile_set(single, "a");
  floor.load_field(single, seed_, 2, "set");
  for (const piece_t& p : single.pieces) EXPECT_EQ(p.file[p.file.size() - 3], 'a') << p.file;
}

TEST_F(FieldAssemblyTest, CorridorCellsGetCorridorPiecesShapedByTheirNeighbours)
{
  implement_t& floor = floor_of({"#######", "#0   1#", "#######"});
  // Keeps the five inner cells of the middle row and drops the border around them. Load order is
  // preserved, so a replacement shows up right after the piece it stands in for.
  const auto names = [](const recording_loader& l) {
    std::vector<std::string> out;
    for (const piece_t& p : l.pieces)
      if (p.y == 1 && p.x >= 1 && p.x <= 5) out.push_back(p.file);
    return out;
  };
  recording_loader shaped(7, 3);
  tile_set(shaped, "a");
  for (const char* name : {"set\\set_bg01a", "set\\set_bg01b", "set\\set_bg01c", "set\\set_bg05a"}) shaped.add(name);
  // Cell 2 continues only to the east and takes b, cell 3 continues both ways and takes a, cell 4
  // continues only to the west and takes c. For these pieces the letter is a shape, not a random
  // variant.
  EXPECT_TRUE(floor.load_field(shaped, seed_, 2, "set"));
  // Straight pieces by which end leads on into the corridor.
  EXPECT_EQ(names(shaped),
            (std::vector<std::string>{"set_05a.x", "set_bg01b.x", "set_bg01a.x", "set_bg01c.x", "set_05a.x"}));

  recording_loader plain(7, 3);
  tile_set(plain, "a");
  plain.add("set\\set_bg05a");
  EXPECT_TRUE(floor.load_field(plain, seed_, 2, "set"));
  EXPECT_EQ(names(plain),
            (std::vector<std::string>{"set_05a.x", "set_bg05a.x", "set_bg05a.x", "set_bg05a.x", "set_05a.x"}));

  recording_loader without_set(7, 3);
  tile_set(without_set, "a");
  without_set.add("set\\set_bg01a");
  // Falling back to the room floor still counts as a complete stage, unlike a piece that fails to
  // load.
  EXPECT_TRUE(floor.load_field(without_set, seed_, 2, "set"));
  EXPECT_EQ(names(without_set), (std::vector<std::string>(5, "set_05a.x"))) << "shaped pieces need piece 5";

  // A shaped piece that fails gives way to piece 5 at the same place.
  recording_loader failing(7, 3);
  tile_set(failing, "a");
  for (const char* name : {"set\\set_bg01a", "set\\set_bg01b", "set\\set_bg05a"}) failing.add(name);
  // Two kinds of failure meet here: bg01a exists but will not load, and bg01c was never added.
  // Both are attempted, both are followed by bg05a, and the result is false although every cell
  // ends up covered.
  failing.failing.insert(model_path("set\\set_bg01a"));
  EXPECT_FALSE(floor.load_field(failing, seed_, 2, "set"));
  EXPECT_EQ(names(failing), (std::vector<std::string>{"set_05a.x", "set_bg01b.x", "set_bg01a.x", "set_bg05a.x",
                                                      "set_bg01c.x", "set_bg05a.x", "set_05a.x"}));
}

TEST_F(FieldAssemblyTest, TheBorderRingsTheFloorAndTheWaterLiesUnderIt)
{
  implement_t& small = floor_of({"#####", "#000#", "#000#", "#000#", "#####"});
  recording_loader loader(5, 5);
  tile_set(loader, "a");
  EXPECT_TRUE(small.load_field(loader, seed_, 2, "set"));
  ASSERT_GE(loader.pieces.size(), 9u);
  for (size_t i = 0; i < 9; ++i) {
    EXPECT_EQ(loader.pieces[i].x, 1 + int(i % 3));
    EXPECT_EQ(loader.pieces[i].y, 1 + int(i / 3));
  }
  // Top rows -4..0 and bottom rows 4..5 over x -5..9; the sides over rows -3..4.
  const auto strip = [&](size_t from, int x0, int x1, int y0, int y1) {
    size_t i = from;
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x, ++i) {
        // Leaves before reading past the end; the shorter index returned then fails the final
        // count.
        if (i >= loader.pieces.size()) return i;
        EXPECT_EQ(loader.pieces[i].x, x) << i;
        EXPECT_EQ(loader.pieces[i].y, y) << i;
        EXPECT_EQ(loader.pieces[i].file, "set_14a.x");
      }
    return i;
  };
  // The four strips hold 75, 30, 48 and 48 pieces, which with the 9 inner cells makes 210. The
  // side strips run over rows the top and bottom strips have already covered, so those corner
  // cells are recorded twice.
  size_t next = strip(9, -5, 9, -4, 0);
  next = strip(next, -5, 9, 4, 5);
  next = strip(next, -5, 0, -3, 4);
  next = strip(next, 4, 9, -3, 4);
  EXPECT_EQ(next, loader.pieces.size());

  implement_t& wide = floor_of(std::vector<std::string>(30, std::string(40, '#')));
  recording_loader water(40, 30);
  water.add("set\\set_env.txt");
  water.add("set\\set_water01a");
  water.add("set\\set_14a");
  EXPECT_TRUE(wide.load_field(water, seed_, 2, "set"));
  std::vector<piece_t> tiles;
  for (const piece_t& p : water.pieces)
    if (p.file == "set_water01a.x") tiles.push_back(p);
  ASSERT_EQ(tiles.size(), 9u * 7u);
  // Water tiles stand 30 units apart, the width of six cells, and start outside the floor, whose
  // own left edge is at -100.
  EXPECT_FLOAT_EQ(tiles[0].X, -130.0f);
  EXPECT_FLOAT_EQ(tiles[0].Y, 0.0f);
  EXPECT_FLOAT_EQ(tiles[0].Z, 87.5f);
  EXPECT_FLOAT_EQ(tiles[1].X, -100.0f);
}

TEST_F(FieldAssemblyTest, TheFieldRecordsFlagsChooseTheMargins)
{
  const struct {
    std::uint32_t flags;
    border_margins_t m;
  } cases[] = {{0, {6, 5, 6, 2}}, {0x4, {6, 7, 6, 1}}, {0x10, {7, 8, 7, 1}}, {0x14, {7, 8, 7, 1}}};
  for (const auto& c : cases) {
    const border_margins_t m = border_margins(c.flags);
    EXPECT_EQ(m.left, c.m.left) << c.flags;
    EXPECT_EQ(m.top, c.m.top) << c.flags;
    EXPECT_EQ(m.right, c.m.right) << c.flags;
    EXPECT_EQ(m.bottom, c.m.bottom) << c.flags;
  }
}

TEST_F(FieldAssemblyTest, WithoutAnEnvironmentTextTheStageIsIncompleteUnderAFallbackView)
{
  implement_t& floor = floor_of(rooms_and_corridor);
  recording_loader loader(9, 4);
  tile_set(loader, "a");
  loader.files.erase(model_path("set\\set_env.txt"));
  // A value no default has, so the zero read back below shows that the assembly resets the scene
  // even when the text is missing.
  loader.scene.camera.yaw = 1.0f;
  EXPECT_FALSE(floor.load_field(loader, seed_, 2, "set"));
  EXPECT_FLOAT_EQ(loader.scene.camera.yaw, 0.0f) << "the settings start from their defaults";
  // The fallback pitch and field of view are 50 and 25 degrees in radians.
  EXPECT_FLOAT_EQ(loader.scene.camera.pitch, 0.87266463f);
  EXPECT_FLOAT_EQ(loader.scene.camera.distance, 70.0f);
  EXPECT_FLOAT_EQ(loader.scene.perspective.fov, 0.43633232f);
  EXPECT_FALSE(loader.pieces.empty()) << "the pieces are still placed";
}

}  // namespace
}  // namespace tobiro::stratum
