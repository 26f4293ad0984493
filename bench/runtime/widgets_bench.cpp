// Widget frames: 200 numbers of the battle's image font changing every
// frame (target: under 1 ms of CPU), and 500 font texts that do not change
// (target: under 0.3 ms). The targets are for the widgets' own work, the
// runs with argument 0; argument 1 adds their draw calls through the
// device, whose cost on a software rasteriser is the driver's.
#include <benchmark/benchmark.h>

#include "backends/graphics_defaults.h"
#include "backends/render_state.h"
#include "backends/text_startup.h"
#include "fld_json.h"
#include "foundation/resource_paths.h"
#include "platform/module.h"
#include "runtime/widget/font_text.h"
#include "runtime/widget/image_text.h"
#include "support/offscreen_device.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

using namespace tobiro;

namespace {

// Both benchmarks share one lazily built scene: the tables and the digit image go into the program
// folder, the path tables are set, and then the device and the text engine start. Each benchmark
// builds its widgets and one draw state before timing. In an iteration it calls prepare on each
// widget and, with argument 1, draw as well. BeginScene and EndScene enclose the whole timing loop
// instead of single frames, so their cost is not measured.
std::string read(const std::filesystem::path& p)
{
  std::ifstream in(p, std::ios::binary);
  return std::string{std::istreambuf_iterator<char>(in), {}};
}

// The demo tables and images in the program folder, and the device.
struct widget_scene {
  widget_scene()
  {
    // The last argument 0 keeps a driver already set in the environment. SDL reads the variable
    // when its video part starts, so this has to come before the device is created.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    const std::u16string& folder = program_folder();
    const std::filesystem::path root(std::string(folder.begin(), folder.end()));
    std::filesystem::create_directories(root / "bmp");
    std::filesystem::create_directories(root / "data");
    std::filesystem::copy_file(std::filesystem::path(GAME_DATA_SOURCES) / ".." / "bmp" / "bt_digits.png",
                               root / "bmp" / "bt_digits.png", std::filesystem::copy_options::overwrite_existing);
    for (const char* table : {"btImage", "btChCode"}) {
      const std::filesystem::path sources(GAME_DATA_SOURCES);
      // Each table is built from two JSON texts, its data and its layout: btImage.fld.json and
      // btImage.layout.json become data/btImage.dat.
      const fld_json_result_t r = fld_from_json(read(sources / (std::string(table) + ".fld.json")),
                                                read(sources / (std::string(table) + ".layout.json")));
      // The stream is a temporary, so the file is flushed and closed at the end of this statement,
      // before anything later can open it.
      std::ofstream(root / "data" / (std::string(table) + ".dat"), std::ios::binary)
          .write(reinterpret_cast<const char*>(r.bytes.data()), std::streamsize(r.bytes.size()));
    }
    init_path_tables(u"TallimoWorks\\dorvani_3_trial");
    create_offscreen_device();
    text_engine::Initialize();
  }
};

// The local static is built on the first call and kept until exit. The library may call a
// benchmark several times with growing iteration counts, and all those calls share this one
// device.
void scene() { static widget_scene instance; }

draw::draw_state_t plain()
{
  draw::draw_state_t s;
  s.transform = graphic::identity_matrix();
  return s;
}

void BM_ChangingImageNumbers(benchmark::State& state)
{
  scene();
  std::vector<std::unique_ptr<widget::image_text_t>> numbers;
  // Ten columns by twenty rows: number 57 falls in column 7 and row 5, at x = 20 + 7 * 120 = 860
  // and y = 20 + 5 * 34 = 190.
  for (int i = 0; i < 200; ++i)
    numbers.push_back(std::make_unique<widget::image_text_t>(
        1, D3DXVECTOR2{float(20 + (i % 10) * 120), float(20 + (i / 10) * 34)}, 1.0, 1.0f));
  const draw::draw_state_t s = plain();
  int32_t value = 0;
  d3d_device()->BeginScene();
  for (auto _ : state) {
    graphic::state_guard_2d_t guard;
    for (auto& n : numbers) {
      // The counter runs on across widgets and frames, so the first widget shows 0, then 200, then
      // 400, and no widget keeps its number from one frame to the next. The remainder limits the
      // numbers to five digits: 99999 is followed by 0.
      n->set_number(value++ % 100000);
      n->prepare(s);
      if (state.range(0)) n->draw(s);
    }
  }
  d3d_device()->EndScene();
}
BENCHMARK(BM_ChangingImageNumbers)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_UnchangedFontTexts(benchmark::State& state)
{
  scene();
  std::vector<std::unique_ptr<widget::font_text_t>> texts;
  for (int i = 0; i < 500; ++i) {
    texts.push_back(std::make_unique<widget::font_text_t>(
        18, D3DXVECTOR2{float(10 + (i % 10) * 126), float(10 + (i / 10) * 14)}, 0xFFFFFFFFu, 1.0));
    // The last character is the column's digit, so text 57 reads "HP 7" and the 500 widgets share
    // ten different strings.
    texts.back()->set_text(u"HP " + std::u16string(1, char16_t(u'0' + i % 10)));
  }
  const draw::draw_state_t s = plain();
  // Each text is prepared once before timing, so the work for a newly set text is not counted and
  // the loop sees only unchanged ones.
  for (auto& t : texts) t->prepare(s);
  d3d_device()->BeginScene();
  for (auto _ : state) {
    graphic::state_guard_2d_t guard;
    for (auto& t : texts) {
      t->prepare(s);
      if (state.range(0)) t->draw(s);
    }
  }
  d3d_device()->EndScene();
}
BENCHMARK(BM_UnchangedFontTexts)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
