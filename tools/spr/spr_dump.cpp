/*
 * Reads a sprite file through ReadSpriteFile and prints its sections in turn: header counts,
 * textures, lists, cells and animations. Sound names are collected by a callback while the file is
 * read, and code_text later looks them up by slot when it turns an animation's 16-bit code words
 * back into text. The reading must therefore be finished before the first animation is printed.
 */
#include "spr_dump.h"

#include <cstring>
#include <string_view>
#include <vector>

#include "script/sprite/sprite_file.h"

namespace {

// Six significant digits hide the noise of widening a float: 0.1f, which is 0.10000000149 as a
// double, prints as 0.1.
std::string number(double v)
{
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%g", v);
  return buffer;
}

// Walks the program from the animation's start, where each code word decides how many words to
// consume. The result starts with a space for each code, ready to follow the colon in the caller's
// line.
std::string code_text(const SpriteFile& file, const SpriteAnimation& animation, const std::vector<std::string>& sounds)
{
  std::string out;
  const auto& p = file.program;
  // Reading beyond the program yields the end code, so a program that breaks off stops the loops
  // instead of being read out of bounds. The operand reads below rely on this too.
  auto word = [&](size_t at) { return at < p.size() ? p[at] : uint16_t(SpriteCodeEnd); };
  size_t at = SpriteCodeStart(animation);
  for (;;) {
    const uint16_t w = word(at);
    if (w == SpriteCodeEnd) break;
    if (w == SpriteCodeDuration) {
      out += " s" + std::to_string(word(at + 1));
      at += 2;
    } else if (w == SpriteCodeList) {
      out += " p[";
      std::string items;
      // The start of the loop steps over the list code itself. The end code also stops it, for a
      // list that is never closed.
      for (++at; word(at) != SpriteCodeListEnd && word(at) != SpriteCodeEnd;) {
        const uint16_t item = word(at);
        if (!items.empty()) items += ' ';
        if (item == SpriteCodeEvent) {
          // Events become letters that repeat after 26: 0 gives a, 25 gives z and 26 gives a
          // again.
          items += char('a' + word(at + 1) % 26);
          at += 2;
        } else if (item == SpriteCodeSound) {
          const uint16_t slot = word(at + 1);
          // A slot without a recorded name is shown by its number.
          items += "(" + (slot < sounds.size() ? sounds[slot] : std::to_string(slot)) + ")";
          at += 2;
        } else {
          items += std::to_string(item);
          ++at;
        }
      }
      out += items + "]";
      ++at;
    } else if (w == SpriteCodeMove) {
      // Coordinate kind 1 stores three floats of two words each, low word first, so a move takes 1
      // + 6 = 7 words. The words 0x0000 and 0x3F80 join to 0x3F800000, which is 1. Other kinds
      // store two signed 16-bit numbers in 3 words, where 65535 prints as -1.
      if (file.coordinate_kind == 1) {
        out += " m";
        for (int axis = 0; axis < 3; ++axis) {
          const uint32_t bits = uint32_t(word(at + 1 + 2 * axis)) | uint32_t(word(at + 2 + 2 * axis)) << 16;
          float f;
          std::memcpy(&f, &bits, sizeof f);
          out += (axis ? "," : "") + number(f);
        }
        at += 7;
      } else {
        out += " m" + std::to_string(int16_t(word(at + 1))) + "," + std::to_string(int16_t(word(at + 2)));
        at += 3;
      }
    } else {
      // An unknown word is printed with a question mark and skipped alone, so the rest of the
      // program still shows.
      out += " ?" + std::to_string(w);
      ++at;
    }
  }
  return out;
}

}  // namespace

bool dump_sprite(const uint8_t* data, size_t size, std::string& text, std::string& error)
{
  std::vector<std::string> sounds;
  SpriteFile file;
  // The names are appended in the order the reader reports them, which makes a name's position its
  // slot number. They are copied into strings because the views need not outlive the call.
  auto record_sound = [&](std::string_view name, int32_t) {
    sounds.emplace_back(name);
    return true;
  };
  if (!ReadSpriteFile(data, size, record_sound, file, error)) return false;
  text = std::string("tag ") + file.tag + " textures " + std::to_string(file.texture_count) + " cells " +
         std::to_string(file.cell_count) + " lists " + std::to_string(file.list_count) + " animations " +
         std::to_string(file.animation_count) + " sounds " + std::to_string(file.sound_count) + "\n";
  for (size_t i = 0; i < file.textures.size(); ++i)
    text += "texture " + std::to_string(i) + " \"" + file.textures[i].name + "\" blend " +
            std::to_string(file.textures[i].blend) + "\n";
  for (size_t i = 0; i < file.lists.size(); ++i) {
    text += "list " + std::to_string(i) + ":";
    for (int32_t v : file.lists[i]) text += " " + std::to_string(v);
    text += "\n";
  }
  for (size_t i = 0; i < file.cells.size(); ++i) {
    const SpriteCell& c = file.cells[i];
    text += "cell " + std::to_string(i) + " frame " + std::to_string(c.frame) + " texture " +
            std::to_string(c.texture) + " source " + std::to_string(c.source[0]) + " " + std::to_string(c.source[1]) +
            " " + std::to_string(c.source[2]) + " " + std::to_string(c.source[3]) + " offset " +
            std::to_string(c.offset_x) + " " + std::to_string(c.offset_y);
    // Rotation and scale are printed only when they change something, that is when a rotation is
    // not 0 or a scale is not 1.
    if (c.rotation[0] != 0 || c.rotation[1] != 0 || c.rotation[2] != 0 || c.scale[0] != 1 || c.scale[1] != 1 ||
        c.scale[2] != 1)
      text += " rotation " + number(c.rotation[0]) + " " + number(c.rotation[1]) + " " + number(c.rotation[2]) +
              " scale " + number(c.scale[0]) + " " + number(c.scale[1]) + " " + number(c.scale[2]);
    text += "\n";
  }
  for (size_t i = 0; i < file.animations.size(); ++i) {
    const SpriteAnimation& a = file.animations[i];
    text += "animation " + std::to_string(i) + " \"" + a.name + "\" time " + std::to_string(a.total_time) + " frames " +
            std::to_string(a.frame_count) + ":" + code_text(file, a, sounds) + "\n";
  }
  return true;
}
