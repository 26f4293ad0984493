// sprite_pictures OUTDIR   draws the pictures of the demo sprites:
//   message.png          the message window frame (1280 x 200)
//   message_buttons.png  eight buttons in four states, 72 x 24 each: a row
//                        per button (SKIP AUTO LOG MENU SAVE QSAVE LOAD
//                        QLOAD), each showing its word, a column per state
//                        (enabled, hovered, pressed, disabled)
//   mode.png             the click-wait cursor, 16 x 16 cells: standard,
//                        auto and skip colours, each in four phases
//   voice.png            the voice mark, two 24 x 24 cells
//   sparkle.png          a glowing star in four phases, 32 x 32 cells
//   MsgBack.png          the message window's back picture (1280 x 200),
//                        white for the window colour to tint
//   walker.png           a small figure of the field scenes, 32 x 48 cells:
//                        a row per view direction (toward the viewer, its
//                        side, away, its other side), standing and two
//                        running steps in the columns
//   unit_ch001.png       the battle's sprite unit, 32 x 48 cells: a row per
//                        drawn direction (toward the viewer, turning through
//                        its side to away from it), standing, two running
//                        steps and two strokes of a blow in the columns
//   face_aria.png, face_bran.png
//                        the two speakers' faces beside the text (200 x 220)
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

struct Picture {
  Picture(int w, int h) : width(w), height(h), pixels(size_t(w) * size_t(h), 0) {}
  // ARGB over what is there.
  void Blend(int x, int y, uint32_t argb)
  {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    uint32_t& p = pixels[size_t(y) * size_t(width) + size_t(x)];
    const double a = double(argb >> 24) / 255.0, b = double(p >> 24) / 255.0;
    const double out = a + b * (1 - a);
    uint32_t result = uint32_t(std::lround(out * 255)) << 24;
    for (int shift : {0, 8, 16}) {
      const double c = double((argb >> shift) & 0xFF), d = double((p >> shift) & 0xFF);
      const double mixed = out > 0 ? (c * a + d * b * (1 - a)) / out : 0;
      result |= uint32_t(std::lround(mixed)) << shift;
    }
    p = result;
  }
  void Fill(int x0, int y0, int w, int h, uint32_t argb)
  {
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x) Blend(x, y, argb);
  }
  void Frame(int x0, int y0, int w, int h, int thickness, uint32_t argb)
  {
    Fill(x0, y0, w, thickness, argb);
    Fill(x0, y0 + h - thickness, w, thickness, argb);
    Fill(x0, y0 + thickness, thickness, h - 2 * thickness, argb);
    Fill(x0 + w - thickness, y0 + thickness, thickness, h - 2 * thickness, argb);
  }
  // A round glow: full colour inside r0, fading out at r1.
  void Glow(double cx, double cy, double r0, double r1, uint32_t rgb)
  {
    for (int y = int(cy - r1) - 1; y <= int(cy + r1) + 1; ++y)
      for (int x = int(cx - r1) - 1; x <= int(cx + r1) + 1; ++x) {
        const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
        const double a = d <= r0 ? 1.0 : d >= r1 ? 0.0 : (r1 - d) / (r1 - r0);
        if (a > 0) Blend(x, y, uint32_t(std::lround(a * 255)) << 24 | (rgb & 0xFFFFFF));
      }
  }
  // A triangle pointing down, its top edge at y0.
  void DownTriangle(int cx, int y0, int half, uint32_t argb)
  {
    for (int row = 0; row < half; ++row) Fill(cx - (half - row), y0 + row, 2 * (half - row), 1, argb);
  }
  bool Write(const std::filesystem::path& path) const
  {
    std::vector<uint8_t> rgba;
    rgba.reserve(pixels.size() * 4);
    for (uint32_t p : pixels)
      rgba.insert(rgba.end(), {uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p), uint8_t(p >> 24)});
    return stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) != 0;
  }
  int width, height;
  std::vector<uint32_t> pixels;
};

Picture MessageFrame()
{
  Picture p(1280, 200);
  for (int y = 0; y < 200; ++y) p.Fill(0, y, 1280, 1, uint32_t(0x90 + y / 4) << 24 | 0x101830);
  p.Frame(8, 8, 1264, 184, 2, 0xC0A0B8E0);
  p.Fill(200, 30, 260, 2, 0xA0A0B8E0);  // under the speaker's name, right of the face
  return p;
}

// The capital letters of the buttons' words, 5 x 7 dots, a row of five
// bits per line, the left dot in the highest bit.
struct Letter {
  char c;
  uint8_t rows[7];
};
constexpr Letter kLetters[] = {
    {'A', {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}}, {'D', {0x1E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1E}},
    {'E', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}}, {'G', {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F}},
    {'I', {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}}, {'K', {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}},
    {'L', {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}}, {'M', {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}},
    {'N', {0x11, 0x19, 0x15, 0x13, 0x11, 0x11, 0x11}}, {'O', {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}},
    {'P', {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10}}, {'Q', {0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D}},
    {'S', {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}}, {'T', {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}},
    {'U', {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}}, {'V', {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04}},
};

// A word in the dot letters, each dot `dot` pixels square, centred on
// (cx, cy).
void Word(Picture& p, const std::string& word, int cx, int cy, int dot, uint32_t argb)
{
  const int pitch = 6 * dot, width = int(word.size()) * pitch - dot;
  int x = cx - width / 2;
  const int y = cy - 7 * dot / 2;
  for (const char c : word) {
    const auto letter =
        std::find_if(std::begin(kLetters), std::end(kLetters), [c](const Letter& l) { return l.c == c; });
    if (letter != std::end(kLetters))
      for (int row = 0; row < 7; ++row)
        for (int column = 0; column < 5; ++column)
          if (letter->rows[row] >> (4 - column) & 1) p.Fill(x + column * dot, y + row * dot, dot, dot, argb);
    x += pitch;
  }
}

Picture MessageButtons()
{
  Picture p(4 * 72, 8 * 24);
  const uint32_t hues[8] = {0x3080E0, 0x30B060, 0xC09030, 0x9060C0, 0xC04848, 0xE06060, 0x4890C8, 0x60B0E0};
  const char* const words[8] = {"SKIP", "AUTO", "LOG", "MENU", "SAVE", "QSAVE", "LOAD", "QLOAD"};
  for (int button = 0; button < 8; ++button)
    for (int state = 0; state < 4; ++state) {
      const int x = state * 72, y = button * 24;
      uint32_t face = hues[button];
      if (state == 1) face = ((face & 0xFEFEFE) >> 1) + 0x7F7F7F;  // hovered: lighter
      if (state == 2) face = (face & 0xFEFEFE) >> 1;               // pressed: darker
      if (state == 3) face = 0x606060;                             // disabled: grey
      p.Fill(x + 2, y + 2, 68, 20, 0xE0000000 | face);
      p.Frame(x + 2, y + 2, 68, 20, 1, state == 3 ? 0x80909090 : 0xFFFFFFFF);
      // The word: pressed it sinks a pixel, disabled it is dim.
      const int sunk = state == 2 ? 1 : 0;
      Word(p, words[button], x + 36 + sunk, y + 12 + sunk, 2, state == 3 ? 0xFFA8A8A8 : 0xFFFFFFFF);
    }
  return p;
}

Picture ModeCursor()
{
  Picture p(4 * 16, 3 * 16);
  const uint32_t colours[3] = {0xFFFFFFFF, 0xFF60E080, 0xFFF0A040};
  for (int kind = 0; kind < 3; ++kind)
    for (int phase = 0; phase < 4; ++phase)
      p.DownTriangle(phase * 16 + 8, kind * 16 + 3 + (phase == 1 || phase == 2 ? 2 : 0), 6, colours[kind]);
  return p;
}

Picture VoiceMark()
{
  Picture p(48, 24);
  for (int phase = 0; phase < 2; ++phase) {
    const int x = phase * 24;
    p.Fill(x + 4, 8, 5, 8, 0xFFFFFFFF);
    for (int row = 0; row < 12; ++row) p.Fill(x + 9, 6 + row, 5 - std::abs(row - 6) / 2 + 1, 1, 0xFFFFFFFF);
    for (int wave = 0; wave <= phase; ++wave) p.Frame(x + 15 + 3 * wave, 7 - 2 * wave, 2, 10 + 4 * wave, 1, 0xFFFFFFFF);
  }
  return p;
}

Picture Sparkle()
{
  Picture p(4 * 32, 32);
  for (int phase = 0; phase < 4; ++phase) {
    const double cx = phase * 32 + 16, cy = 16, size = 6 + 2 * (phase % 2);
    p.Glow(cx, cy, 2, size + 6, 0xFFE890);
    p.Fill(int(cx) - 1, int(cy - size - 4), 2, int(2 * size + 8), 0xC0FFFFFF);
    p.Fill(int(cx - size - 4), int(cy) - 1, int(2 * size + 8), 2, 0xC0FFFFFF);
  }
  return p;
}

Picture Walker()
{
  Picture p(3 * 32, 4 * 48);
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 3; ++column) {
      const int x = column * 32, y = row * 48;
      const int stride = column == 0 ? 0 : (column == 1 ? 4 : -4);
      p.Fill(x + 11 - stride, y + 34, 4, 14, 0xFF303860);  // legs
      p.Fill(x + 17 + stride, y + 34, 4, 14, 0xFF303860);
      p.Fill(x + 9, y + 16, 14, 19, 0xFF4060B0);  // body
      p.Glow(x + 16, y + 10, 6, 8, 0xF0D0B8);     // head
      // The face shows the direction: both eyes toward the viewer, one at
      // the side, none from behind.
      if (row == 0)
        for (int side : {-1, 1}) p.Fill(x + 15 + side * 3, y + 9, 2, 2, 0xFF202020);
      if (row == 1 || row == 3) p.Fill(x + (row == 1 ? 20 : 10), y + 9, 2, 2, 0xFF202020);
      if (row == 2) p.Fill(x + 10, y + 4, 12, 5, 0xFF503020);
    }
  return p;
}

Picture UnitFigure()
{
  Picture p(5 * 32, 5 * 48);
  for (int row = 0; row < 5; ++row)
    for (int column = 0; column < 5; ++column) {
      const int x = column * 32, y = row * 48;
      const int stride = column == 1 ? 4 : (column == 2 ? -4 : 0);
      p.Fill(x + 11 - stride, y + 34, 4, 14, 0xFF502828);  // legs
      p.Fill(x + 17 + stride, y + 34, 4, 14, 0xFF502828);
      p.Fill(x + 9, y + 16, 14, 19, 0xFFB04040);  // body
      p.Glow(x + 16, y + 10, 6, 8, 0xF0D0B8);     // head
      // The arm lifts for the first stroke of the blow and swings down for the second.
      if (column == 3) p.Fill(x + 22, y + 4, 4, 14, 0xFFB04040);
      if (column == 4) p.Fill(x + 22, y + 26, 9, 4, 0xFFB04040);
      // The eyes follow the direction: both toward the viewer, then one
      // sliding to the side, none from behind.
      if (row == 0)
        for (int side : {-1, 1}) p.Fill(x + 15 + side * 3, y + 9, 2, 2, 0xFF202020);
      if (row == 1) p.Fill(x + 18, y + 9, 2, 2, 0xFF202020);
      if (row == 2) p.Fill(x + 20, y + 9, 2, 2, 0xFF202020);
      if (row == 3) p.Fill(x + 21, y + 6, 2, 2, 0xFF202020);
      if (row == 4) p.Fill(x + 10, y + 4, 12, 5, 0xFF503020);
    }
  return p;
}

Picture MessageBack()
{
  Picture p(1280, 200);
  for (int y = 0; y < 200; ++y) p.Fill(0, y, 1280, 1, uint32_t(0x30 + y * 3 / 5) << 24 | 0xF0F4FF);
  return p;
}

// A round face with hair of the colour and two eyes.
Picture Face(uint32_t hair, uint32_t eyes)
{
  Picture p(200, 220);
  p.Glow(100, 150, 96, 100, hair);     // hair behind the head
  p.Glow(100, 130, 70, 73, 0xF0D0B8);  // the face
  for (int x = 30; x < 170; ++x)       // the fringe
    for (int y = 50; y < 80 - std::abs(x - 100) / 4; ++y) p.Blend(x, y, 0xFF000000 | hair);
  for (int side : {-1, 1}) {
    p.Glow(100 + side * 26, 128, 9, 11, 0xFFFFFF);
    p.Glow(100 + side * 26, 130, 5, 7, eyes);
  }
  p.Fill(88, 168, 24, 3, 0xFFC06070);  // the mouth
  return p;
}

}  // namespace

int main(int argc, char** argv)
{
  if (argc != 2) {
    std::fputs("usage: sprite_pictures OUTDIR\n", stderr);
    return 2;
  }
  const std::filesystem::path out = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(out, ec);
  const std::pair<const char*, Picture> pictures[] = {
      {"message.png", MessageFrame()},
      {"message_buttons.png", MessageButtons()},
      {"mode.png", ModeCursor()},
      {"voice.png", VoiceMark()},
      {"sparkle.png", Sparkle()},
      {"walker.png", Walker()},
      {"unit_ch001.png", UnitFigure()},
      {"MsgBack.png", MessageBack()},
      {"face_aria.png", Face(0xC04060, 0x306040)},
      {"face_bran.png", Face(0x405890, 0x604020)},
  };
  for (const auto& [name, picture] : pictures) {
    if (!picture.Write(out / name)) {
      std::fprintf(stderr, "sprite_pictures: cannot write %s\n", (out / name).c_str());
      return 1;
    }
  }
  return 0;
}
