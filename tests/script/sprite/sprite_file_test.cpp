// The sprite file reader: the tags, the sections, the animation compiler and
// the checks that refuse a broken file.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "script/sprite/sprite_file.h"
#include "spr_json.h"

namespace {

// A failed conversion is only recorded and the bytes are returned all the same: the fatal ASSERT
// form needs a void function.
std::vector<uint8_t> Build(const std::string& json)
{
  const spr_json_result_t r = spr_from_json(json);
  EXPECT_TRUE(r.ok) << r.error;
  return r.bytes;
}

// Runs the reader with a sound loader that accepts each name, so a refusal comes from the file
// itself. The message is copied out on success too, when the caller passes a place for it.
bool Read(const std::vector<uint8_t>& bytes, SpriteFile& file, std::string* error = nullptr)
{
  std::string text;
  auto loads = [](std::string_view, int32_t) { return true; };
  const bool ok = ReadSpriteFile(bytes.data(), bytes.size(), loads, file, text);
  if (error) *error = text;
  return ok;
}

// Both strings go into the JSON unescaped, so neither may hold a quote or a backslash.
std::string OneAnimation(const std::string& tag, const std::string& text)
{
  return R"({"tag":")" + tag + R"(","animations":[{"name":"a","text":")" + text + R"("}]})";
}

// The code words of the first animation, behind its name.
std::vector<uint16_t> Code(const SpriteFile& file)
{
  // The record's first word is its length in bytes, counted from the record's own start; halved,
  // it steps over 16-bit words to the end. The code begins behind the name, at SpriteCodeStart.
  const SpriteAnimation& a = file.animations.at(0);
  const uint32_t end = a.record + file.program[a.record] / 2;
  return {file.program.begin() + SpriteCodeStart(a), file.program.begin() + end};
}

// Short names let an expected program be read as one line of words: {L, 1, E, X} is a list holding
// frame 1, then the end.
constexpr uint16_t L = SpriteCodeList, E = SpriteCodeListEnd, X = SpriteCodeEnd, S = SpriteCodeDuration,
                   M = SpriteCodeMove, V = SpriteCodeEvent, O = SpriteCodeSound;

TEST(SpriteFile, EveryTagLoadsAndOthersAreRefused)
{
  for (const char* tag : {"SPA2", "SPA3", "SPA4", "SPA5", "SPX0", "SPX3", "SPX4", "SPX5"}) {
    SpriteFile file;
    ASSERT_TRUE(Read(Build(OneAnimation(tag, "p1")), file)) << tag;
    // The third letter alone decides the coordinate kind here: SPA files give 0, SPX files 1.
    EXPECT_EQ(file.coordinate_kind, tag[2] == 'X' ? 1 : 0) << tag;
    EXPECT_EQ(Code(file), (std::vector<uint16_t>{L, 1, E, X})) << tag;
  }
  std::vector<uint8_t> bytes = Build(OneAnimation("SPA5", "p1"));
  for (const char* tag : {"SPA6", "SPX2", "SPA1", "SPQ5", "XPA5"}) {
    // Only the four tag bytes of a readable file are overwritten, so the refusal can come from
    // nothing but the tag.
    std::memcpy(bytes.data(), tag, 4);
    SpriteFile file;
    EXPECT_FALSE(Read(bytes, file)) << tag;
  }
}

TEST(SpriteFile, AnimationTextsCompile)
{
  struct Case {
    const char* text;
    std::vector<uint16_t> code;
    uint32_t total_time, frames;
  };
  // A frame lasts 20 unless s sets another duration: p1-4 gives 4 × 20 = 80, s40p1,2 gives 2 × 40
  // = 80. A falling range such as 3-1 keeps its first frame only. A move closes the open list, so
  // E stands before M. Letters become event numbers from a = 0 to Z = 25, and a sound in brackets
  // becomes its slot. "p1 #" loses its code but keeps the time and frame already counted, while
  // "np1" counts nothing.
  const Case cases[] = {
      {"p1-4", {L, 1, 2, 3, 4, E, X}, 80, 4},
      {"p3-1", {L, 3, E, X}, 20, 1},
      {"s40p1,2", {S, 40, L, 1, 2, E, X}, 80, 2},
      {"p1,2m10,-4", {L, 1, 2, E, M, 10, uint16_t(-4), X}, 40, 2},
      {"pa1(se01)2", {L, V, 0, 1, O, 0, 2, E, X}, 40, 2},
      {"P 5 , Z", {L, 5, V, 25, E, X}, 20, 1},
      {"p1 #", {X}, 20, 1},
      {"np1", {X}, 0, 0},
      {"p2.5", {L, 2, E, X}, 20, 1},
  };
  for (const Case& c : cases) {
    SpriteFile file;
    ASSERT_TRUE(Read(Build(OneAnimation("SPA4", c.text)), file)) << c.text;
    EXPECT_EQ(Code(file), c.code) << c.text;
    EXPECT_EQ(file.animations[0].total_time, c.total_time) << c.text;
    EXPECT_EQ(file.animations[0].frame_count, c.frames) << c.text;
  }
}

TEST(SpriteFile, FloatMovesTakeThreeAxes)
{
  SpriteFile file;
  ASSERT_TRUE(Read(Build(OneAnimation("SPX4", "p1m1.5,-2.25 3")), file));
  const std::vector<uint16_t> code = Code(file);
  // Eleven words are L, 1, E, M, six for the move and X. The size is asserted first because the
  // loop below indexes up to word 9.
  ASSERT_EQ(code.size(), 11u);
  float move[3];
  for (int axis = 0; axis < 3; ++axis) {
    // Each axis is a 32-bit float split into two words, low half first, at 4 + 2 × axis: 1.5 is
    // 0x3FC00000, so words 4 and 5 are 0x0000 and 0x3FC0. The bits are joined as an integer and
    // then copied into the float unchanged.
    const uint32_t bits = uint32_t(code[4 + 2 * axis]) | uint32_t(code[5 + 2 * axis]) << 16;
    std::memcpy(&move[axis], &bits, 4);
  }
  EXPECT_EQ(move[0], 1.5f);
  EXPECT_EQ(move[1], -2.25f);
  EXPECT_EQ(move[2], 3.0f);
}

TEST(SpriteFile, DurationsDoNotCarryAndTheFirstOfTwoNamesIsFound)
{
  SpriteFile file;
  ASSERT_TRUE(Read(Build(R"({"tag":"SPA2","animations":[{"name":"walk","text":"s40p1"},
      {"name":"WALK","text":"p1,2"},{"name":"Run","text":"p1"}]})"),
                   file));
  // Two frames at the default 20 make 40; had the s40 of the animation before carried over, it
  // would be 80.
  EXPECT_EQ(file.animations[1].total_time, 40u);
  // Names are keyed in upper case, so "walk" and "WALK" collide and index 0 stays.
  EXPECT_EQ(file.animation_names.at("WALK"), 0);
  EXPECT_EQ(file.animation_names.at("RUN"), 2);
}

// The loader is offered the next free slot, and a refusal leaves that slot free for the next name.
// s0 takes slot 0, s1 is refused at slot 1, s2 then gets slot 1, and s64 fills the last of the 64.
// That makes 65 calls; s65 and "bad" are not tried.
TEST(SpriteFile, SoundsStopAtSixtyFourAndFailedOnesWriteNothing)
{
  std::string text = "p";
  for (int i = 0; i < 66; ++i) text += "(s" + std::to_string(i) + ")";
  const std::vector<uint8_t> bytes = Build(OneAnimation("SPA2", text + "(bad)"));
  SpriteFile file;
  std::string error;
  int calls = 0, filled = 0;
  auto loads = [&](std::string_view name, int32_t slot) {
    ++calls;
    EXPECT_EQ(slot, filled);
    if (name == "s1") return false;
    ++filled;
    return true;
  };
  ASSERT_TRUE(ReadSpriteFile(bytes.data(), bytes.size(), loads, file, error));
  EXPECT_EQ(file.sound_count, 64);
  EXPECT_EQ(calls, 65);  // the failed one gave no slot
}

TEST(SpriteFile, ListsOfEachVersion)
{
  SpriteFile file;
  // In SPA3 the value 2147450879 ends a list: the first list comes out empty although a 5 follows,
  // the second keeps just its 1.
  ASSERT_TRUE(Read(Build(R"({"tag":"SPA3","lists":[[2147450879,5],[1,2147450879],[3,4]]})"), file));
  EXPECT_EQ(file.lists, (std::vector<std::vector<int32_t>>{{}, {1}, {3, 4}}));
  // SPA4 lists have lengths of their own. Reading into the same object also shows that the earlier
  // three lists are replaced, not added to.
  ASSERT_TRUE(Read(Build(R"({"tag":"SPA4","lists":[[],[7,8,9]]})"), file));
  EXPECT_EQ(file.lists, (std::vector<std::vector<int32_t>>{{}, {7, 8, 9}}));
}

TEST(SpriteFile, CellExtrasFindTheirCellWithinTheFrame)
{
  const std::string cells = R"("textures":[{"file":"a.png"}],"cells":[
      {"texture":0,"frame":1,"source":[0,0,4,4]},{"texture":0,"frame":2,"source":[1,2,3,4],"offset":[-5,6]},
      {"texture":0,"frame":2,"source":[0,0,1,1]}])";
  SpriteFile file;
  // An extra's index counts cells within its frame: frame 2, index 1 is the second cell of that
  // frame, cells[2]. Extras for the absent frame 9 or for a second cell of frame 1 match nothing
  // and do not make the read fail.
  ASSERT_TRUE(Read(Build(R"({"tag":"SPA5",)" + cells + R"(,"extras":[
      {"frame":2,"index":1,"rotation":[0.5,0,1],"scale":[2,3,1]},
      {"frame":9,"index":0,"rotation":[1,1,1],"scale":[1,1,1]},
      {"frame":1,"index":1,"rotation":[1,1,1],"scale":[1,1,1]}]})"),
                   file));
  // Width and height are turned into far edges: the source 1,2,3,4 ends at 1 + 3 = 4 and 2 + 4 =
  // 6.
  EXPECT_EQ(file.cells[1].source[2], 4);
  EXPECT_EQ(file.cells[1].source[3], 6);
  EXPECT_EQ(file.cells[1].offset_x, -5);
  EXPECT_EQ(file.cells[2].rotation[0], 0.5f);
  EXPECT_EQ(file.cells[2].scale[1], 3.0f);
  // Cells without a matching extra keep rotation 0 and scale 1.
  for (int i : {0, 1}) {
    EXPECT_EQ(file.cells[size_t(i)].rotation[0], 0.0f) << i;
    EXPECT_EQ(file.cells[size_t(i)].scale[0], 1.0f) << i;
  }
  ASSERT_TRUE(Read(Build(R"({"tag":"SPA5",)" + cells + "}"), file));  // extras offset 0
}

// Header counts patched after writing: offsets of the four counts.
void Patch16(std::vector<uint8_t>& bytes, size_t at, int16_t value)
{
  // Low byte first: 2000, or 0x07D0, is stored as D0 07, and -1 as FF FF.
  bytes[at] = uint8_t(value);
  bytes[at + 1] = uint8_t(uint16_t(value) >> 8);
}

TEST(SpriteFile, BrokenFilesAreRefusedWithAReason)
{
  const std::string one_cell =
      R"({"tag":"SPA4","textures":[{"file":"a.png"}],"lists":[[1]],"cells":[{"texture":0,"frame":1,"source":[0,0,4,4]}],
          "animations":[{"name":"a","text":"p1"}]})";
  const std::vector<uint8_t> good = Build(one_cell);
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  std::vector<Case> cases;
  // Each case patches its own copy of the good file, which stays whole for the last check.
  for (size_t field : {4, 6, 8, 10}) {
    cases.push_back({"negative count", good});
    Patch16(cases.back().bytes, field, -1);
  }
  cases.push_back({"cells beyond the end", good});
  Patch16(cases.back().bytes, 6, 2000);
  cases.push_back({"cell names a texture beyond the count", good});
  // Behind the 12 header bytes and the 256 of the texture name come 8 for the one list, then the
  // first cell. With one texture only index 0 is valid.
  cases.back().bytes[12 + 256 + 8] = 1;  // texture index of the first cell
  cases.push_back({"list counts beyond the end", good});
  cases.back().bytes[12 + 256] = 0xFF;
  cases.push_back({"animation text beyond the end", good});
  cases.back().bytes[good.size() - 3] = 0xFF;  // high byte of the last entry's text length
  // 200 bytes end inside the texture name, which runs to byte 268; the case below is one byte
  // short of the header.
  cases.push_back({"truncated", std::vector<uint8_t>(good.begin(), good.begin() + 200)});
  cases.push_back({"header only", std::vector<uint8_t>(good.begin(), good.begin() + 11)});

  std::vector<uint8_t> many = Build(OneAnimation("SPA2", "p1"));
  Patch16(many, 4, 257);
  // The padding supplies the 257 × 256 bytes the new count asks for, so that the limit on textures
  // is met rather than the end of the data.
  many.resize(many.size() + 257 * 256);
  cases.push_back({"over 256 textures", many});

  std::vector<uint8_t> extras = Build(R"({"tag":"SPA5","extras":[]})");
  extras[extras.size() - 4] = 0xFF;  // the record count
  cases.push_back({"extras beyond the end", extras});
  std::vector<uint8_t> table = Build(R"({"tag":"SPA5"})");
  table[12 + 12 + 1] = 0xFF;  // the cell section's offset
  cases.push_back({"section offset beyond the end", table});

  // Either range alone fits: 20000 words are 40000 bytes. Together they need 80000.
  cases.push_back({"program over 65536 bytes", Build(OneAnimation("SPA2", "p1-20000p1-20000"))});
  cases.push_back({"frame number in the code words", Build(OneAnimation("SPA2", "p65280"))});
  // The range starts below 65280, the frame number refused above, and crosses it, so checking the
  // first number alone would let it through.
  cases.push_back({"range into the code words", Build(OneAnimation("SPA2", "p65270-65300"))});

  for (const Case& c : cases) {
    SpriteFile file;
    std::string error;
    EXPECT_FALSE(Read(c.bytes, file, &error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
  SpriteFile file;
  // The unpatched file still reads, which ties the refusals of its copies to the patches.
  EXPECT_TRUE(Read(good, file));
}

}  // namespace
