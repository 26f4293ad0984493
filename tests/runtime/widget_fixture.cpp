/*
 * Fills the program folder with pictures and data tables for the widget tests, and draws single
 * nodes for them. SetUp writes the PNG files first and then two binary tables, which table() makes
 * from the demo's JSON with the test's records added. The tables depend on each other by number:
 * the character codes name images 100 to 110, which the image table maps to the glyph picture.
 * draw_node then renders one node into a cleared buffer, and screen() reads the result.
 */
#include "widget_fixture.h"

#include "backends/graphics_defaults.h"
#include "backends/render_state.h"
#include "fld_json.h"
#include "support/offscreen_device.h"

#include <stb_image_write.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

namespace {

// Receives PNG data from the stb writer; ctx is the string being filled, so the output is whole
// however many pieces arrive.
void append(void* ctx, void* data, int size)
{
  static_cast<std::string*>(ctx)->append(static_cast<char*>(data), size_t(size));
}

std::string source(const std::string& file)
{
  std::ifstream in(std::string(GAME_DATA_SOURCES) + "/" + file, std::ios::binary);
  return std::string{std::istreambuf_iterator<char>(in), {}};
}

// The demo table's records followed by the test's own, so that every test
// process writes the same file.
std::string table(const char* name, const std::string& records)
{
  std::string all = source(std::string(name) + ".fld.json");
  // Cuts the demo array at its last bracket and continues it with the test's records minus their
  // opening one: "[a]" and "[b]" become "[a, b]". Both arrays need at least one record, or the
  // comma would stand alone.
  all.resize(all.rfind(']'));
  all += ", " + records.substr(1);
  const fld_json_result_t r = fld_from_json(all, source(std::string(name) + ".layout.json"));
  EXPECT_TRUE(r.ok) << name << ": " << r.error;
  return std::string(r.bytes.begin(), r.bytes.end());
}

// Glyph images 100 + code, 8 x 10 with the top at the anchor; kerning as
// the cases need it. Font 91 has the codes 0 to 10, font 92 only 0 to 5.
std::string charcode_records()
{
  std::string out = "[";
  auto glyphs = [&out](int font, int from, int to, const char* extra) {
    std::string r = "{\"font_id\": " + std::to_string(font);
    int slot = 0;
    // Slots count from 0 whatever the first code is, so codes 6 to 10 lie in slots 0 to 4 and
    // leave slot 5 free for the extra fields.
    for (int c = from; c <= to; ++c, ++slot)
      r += ", \"code" + std::to_string(slot) + "\": " + std::to_string(c) + ", \"image" + std::to_string(slot) +
           "\": " + std::to_string(100 + c) + ", \"advance" + std::to_string(slot) + "\": 10, \"width" +
           std::to_string(slot) + "\": 8";
    r += extra;
    // A length above 1 means that a record already follows the bracket, so the first one gets no
    // comma.
    out += (out.size() > 1 ? ", " : "") + r + "}";
  };
  glyphs(91, 0, 5, "");
  // Slot 5 has the code -1 and thus no glyph; it carries only the kerning of the pair 1, 1.
  glyphs(91, 6, 10, ", \"code5\": -1, \"first5\": 1, \"second5\": 1, \"offset5\": -2");
  glyphs(92, 0, 5, "");
  // A second record of font 92 that repeats code 0 and adds a kerning pair whose first code, 7,
  // the font does not have.
  glyphs(92, 0, 0, ", \"code1\": -1, \"first1\": 7, \"second1\": 3, \"offset1\": -4");
  return out + "]";
}

}  // namespace

std::string WidgetFixture::png_of(int w, int h, uint32_t (*colour)(int x, int y))
{
  std::vector<uint8_t> rgba;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const uint32_t c = colour(x, y);
      // Turns an ARGB value into the byte order R, G, B, A that the writer expects: 0xFF0000FF
      // becomes 00 00 FF FF.
      rgba.insert(rgba.end(), {uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c), uint8_t(c >> 24)});
    }
  std::string bytes;
  stbi_write_png_to_func(append, &bytes, w, h, 4, rgba.data(), w * 4);
  return bytes;
}

void WidgetFixture::SetUp()
{
  MenuFixture::SetUp();
  write_program_file("bmp/wtest_halves.png",
                     png_of(40, 20, [](int x, int) { return x < 20 ? kLeftHalf : kRightHalf; }));
  write_program_file("bmp/wtest_glyph.png", png_of(8, 10, [](int, int) { return 0xFFFFFFFFu; }));
  for (const char* demo : {"bt_digits.png", "close_button.png"})
    write_program_file(std::string("bmp/") + demo, source(std::string("../bmp/") + demo));
  // The array stays open here; the loop adds the glyph images and the bracket is appended when the
  // table is written.
  std::string images =
      R"([{"id": 1, "anchor_x": "nan", "anchor_y": "nan", "right": "nan", "bottom": "nan", "file": "wtest_halves"},
          {"id": 2, "right": 40, "bottom": 20, "file": "wtest_halves"},
          {"id": 3, "right": 8, "bottom": 8, "file": "..\\..\\outside"})";
  for (int c = 0; c <= 10; ++c)
    images += ", {\"id\": " + std::to_string(100 + c) + ", \"right\": 8, \"bottom\": 10, \"file\": \"wtest_glyph\"}";
  write_program_file("data/btImage.dat", table("btImage", images + "]"));
  write_program_file("data/btChCode.dat", table("btChCode", charcode_records()));
}

std::vector<uint32_t> WidgetFixture::screen() { return back_buffer_picture(); }

tobiro::draw::draw_state_t WidgetFixture::plain_state()
{
  tobiro::draw::draw_state_t s;
  s.transform = tobiro::graphic::identity_matrix();
  return s;
}

tobiro::draw::draw_state_t WidgetFixture::scaled_state(float f)
{
  tobiro::draw::draw_state_t s;
  // The matrix lives in a shared pointer, so it lasts as long as a state that refers to it. Only x
  // and y are scaled.
  auto m = std::make_shared<D3DXMATRIXA16>();
  D3DXMatrixScaling(m.get(), f, f, 1.0f);
  s.transform = m;
  return s;
}

void WidgetFixture::draw_node(tobiro::draw::node_t& node, const tobiro::draw::draw_state_t& state)
{
  // Cleared to opaque black, so that is_black tells untouched pixels from drawn ones.
  dev()->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL, 0xFF000000, 1.0f, 0);
  dev()->BeginScene();
  {
    // The inner block ends the guard's life before EndScene.
    tobiro::graphic::state_guard_2d_t guard;
    node.prepare(state);
    node.draw(state);
  }
  dev()->EndScene();
}
