#pragma once
// The sprite file: a tagged header, picture names with their blend modes,
// number lists, picture cells grouped into frames, optional rotation and
// scale of single cells, and named animation texts, which the reader
// compiles into 16-bit code words so that playing needs no text parsing.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "foundation/function_ref.h"

// Code words of a compiled animation. Words below SpriteCodeFirst inside a
// frame list are frame numbers.
enum SpriteCode : uint16_t {
  SpriteCodeEnd = 0xFFFF,
  SpriteCodeDuration = 0xFFFE,  // one operand: milliseconds per frame
  SpriteCodeList = 0xFFFD,      // frame list items up to SpriteCodeListEnd
  SpriteCodeMove = 0xFFFC,      // a move spread over the list before it
  SpriteCodeEvent = 0xFF03,     // one operand: event 0..25
  SpriteCodeSound = 0xFF04,     // one operand: sound slot
  SpriteCodeListEnd = 0xFF01,
  SpriteCodeFirst = 0xFF00,
};

inline constexpr int32_t kSpriteMaxTextures = 256;
inline constexpr int32_t kSpriteMaxSounds = 64;
inline constexpr size_t kSpriteProgramBytes = 65536;

// One picture rectangle placed relative to the sprite's position.
struct SpriteCell {
  uint16_t frame = 0;
  int32_t texture = 0;
  int32_t offset_x = 0, offset_y = 0;
  int32_t source[4] = {};  // left, top, right, bottom in texels
  float rotation[3] = {};  // radians
  float scale[3] = {1.0f, 1.0f, 1.0f};
};

struct SpriteAnimation {
  std::string name;         // as in the file
  uint32_t record = 0;      // word index of the record in the program
  uint32_t total_time = 0;  // milliseconds of every frame its lists show
  uint32_t frame_count = 0;
};

struct SpriteTextureEntry {
  std::string name;  // picture file beside the sprite file
  int32_t blend = 0;
};

// The contents of a sprite file, animations compiled.
struct SpriteFile {
  char tag[5] = {};
  int32_t version = 0;          // 0 for "SPX0", else 2..5
  int32_t coordinate_kind = 0;  // 0 "SPA" whole-pixel moves, 1 "SPX" float moves in three axes
  int32_t texture_count = 0, cell_count = 0, list_count = 0, animation_count = 0;
  std::vector<SpriteTextureEntry> textures;
  std::vector<std::vector<int32_t>> lists;
  std::vector<SpriteCell> cells;
  std::vector<uint16_t> program;  // the records, one after the other
  std::vector<SpriteAnimation> animations;
  std::unordered_map<std::string, int32_t> animation_names;  // upper_ansi_data_name -> first index
  int32_t sound_count = 0;                                   // sound slots filled while compiling
};

// Called for a sound an animation names while fewer than 64 are loaded;
// true when the sound went into the slot.
using SpriteSoundLoader = function_ref<bool(std::string_view name, int32_t slot)>;

// Reads and compiles a sprite file. Every count, offset, length and index is
// checked against the bytes; false with a reason for a file that breaks one.
bool ReadSpriteFile(const uint8_t* data, size_t size, SpriteSoundLoader load_sound, SpriteFile& out,
                    std::string& error);

// The first code word of an animation: behind the record's length and name.
uint32_t SpriteCodeStart(const SpriteAnimation& animation);
