// effectview ID [--kind K] [--value V] [--seconds S] [--png OUT]
// effectview --shot ID T1,T2,... OUT.png
// effectview --window [ID]
// effectview --bolt|--beam [--seconds S] --png OUT
// Spawns one effect id at the origin with scale 1 through a recording
// catalogue and prints, one line each in the order they happened, the
// catalogue calls with their arguments, the sounds and the group-2 flag,
// then the call whose effect the spawn returned ("returns CFireBall") or
// "returns null".
// With --png it spawns the id once more through the game's catalogue on an
// offscreen 1280x720 device, advances the effects by S seconds (0 when not
// given) in 1/60 s steps and writes the frame, every effect layer drawn
// added onto it, with the camera at (0, 3, -8) looking at the origin.
// The effect images come from the archives beside the game (one folder above
// this program). --bolt and --beam draw a demo scene of lightning or of a
// beam trail in place of an id (lightning_demos.h); they need --png.
// --model puts up the procedural model demo instead of an id, prints a line
// per model and, with --png, draws it likewise.
// --shot spawns the id the same way and writes one frame at each of the
// times (seconds, ascending), to OUT.png for a single time and otherwise to
// OUT-T.png for each time T.
// --window plays the id (1 when not given) over and over in a window, with
// keys for the id, the scale, the variant and the two extra words
// (effect_window.h).
// Exit status 0, 1 when the picture failed, 2 for a bad command line.

#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "backends/d3d_app.h"
#include "backends/d3d_object.h"
#include "backends/device_lifetime.h"
#include "effects/effect_spawner.h"
#include "effects/effect_table.h"
#include "effects/effect_view.h"
#include "effects/catalogue/game_catalogue.h"
#include "effects/recording_catalogue.h"
#include "effect_window.h"
#include "lightning_demos.h"
#include "model_demo.h"
#include "offscreen_frame.h"

using tobiro::effects::CEffect;
using tobiro::effects::clear_all_effects;
using tobiro::effects::update_all_effects;

namespace {

using namespace tobiro::effects;

using offscreen_frame::kHeight;
using offscreen_frame::kWidth;
constexpr double kFrameStep = 1.0 / 60.0;

template <class T>
bool parse(std::string_view text, T& out)
{
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

int usage()
{
  std::fputs(
      "usage: effectview ID [--kind K] [--value V] [--seconds S] [--png OUT]\n"
      "       effectview --shot ID T1,T2,... OUT.png\n"
      "       effectview --window [ID]\n"
      "       effectview --bolt|--beam [--seconds S] --png OUT\n"
      "       effectview --model [--seconds S] [--png OUT]\n",
      stderr);
  return 2;
}

struct arguments {
  EffectSpawnParam block;
  double seconds = 0.0;
  std::string png;
  const effect_demo* demo = nullptr;
  bool model = false;
};

bool parse_arguments(int argc, char** argv, arguments& args)
{
  if (argc < 2) return false;
  args.model = std::string_view(argv[1]) == "--model";
  args.demo = find_lightning_demo(argv[1]);
  if (!args.model && !args.demo && !parse(std::string_view(argv[1]), args.block.id)) return false;
  for (int i = 2; i < argc; i += 2) {
    if (i + 1 >= argc) return false;
    const std::string_view option = argv[i];
    const std::string_view operand = argv[i + 1];
    float number = 0;
    if (option == "--kind") {
      if (!parse(operand, args.block.variant)) return false;
    } else if (option == "--value") {
      if (!parse(operand, number)) return false;
      args.block.set_value(number);
    } else if (option == "--seconds") {
      if (!parse(operand, args.seconds) || !(args.seconds >= 0.0)) return false;
    } else if (option == "--png") {
      args.png = operand;
    } else {
      return false;
    }
  }
  return !args.demo || !args.png.empty();
}

void set_camera()
{
  const D3DXVECTOR3 eye(0, 3, -8), at(0, 0, 0), up(0, 1, 0);
  D3D_SetLookAt(&eye, &at, &up);
  D3D_SetPerspective(0.785398f, float(kWidth) / float(kHeight), 1.0f, 100.0f);
  const D3DVIEWPORT9 viewport{0, 0, kWidth, kHeight, 0.0f, 1.0f};
  D3D_SetViewport(&viewport);
}

// Spawns through the game's catalogue (or puts the demo up), runs the
// effects for the seconds asked and draws every layer.
void draw_effects(const arguments& args)
{
  set_camera();
  game_catalogue catalogue;
  if (args.demo)
    args.demo->start();
  else if (args.model)
    put_up_model_demo();
  else
    effect_spawn(args.block, catalogue);
  // The first update starts the effects, which put up their billboards; the
  // second starts the billboards' managers. Both are zero steps.
  update_all_effects(0.0);
  update_all_effects(0.0);
  for (double t = 0.0; t + kFrameStep / 2 < args.seconds; t += kFrameStep) {
    if (args.demo) args.demo->frame(t + kFrameStep);
    update_all_effects(kFrameStep);
  }
  render_effects();
}

int write_picture(const arguments& args)
{
  ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
  // Mesa's shader cache writes from a thread that may outlive main.
  ::setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
  offscreen_frame::mount_game_archives();
  if (!offscreen_frame::create_device("effectview")) return 1;
  draw_effects(args);
  int status = 0;
  if (!args.png.empty() && !offscreen_frame::write_back_buffer(args.png)) {
    std::fprintf(stderr, "effectview: %s could not be written\n", args.png.c_str());
    status = 1;
  }
  clear_all_effects();
  D3DObject::ReleaseAll();
  D3DApp::Destroy();
  return status;
}

// "OUT.png" for one time, "OUT-T.png" for each of several.
std::string shot_path(const std::string& out, std::string_view time, bool several)
{
  if (!several) return out;
  const std::size_t dot = out.rfind('.');
  const std::size_t slash = out.rfind('/');
  const bool has_extension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  const std::string stem = has_extension ? out.substr(0, dot) : out;
  const std::string extension = has_extension ? out.substr(dot) : ".png";
  return stem + "-" + std::string(time) + extension;
}

// effectview --shot ID T1,T2,... OUT.png
int write_shots(int argc, char** argv)
{
  EffectSpawnParam block;
  if (argc != 5 || !parse(std::string_view(argv[2]), block.id)) return usage();
  std::vector<std::pair<std::string, double>> times;
  for (std::string_view list = argv[3]; !list.empty();) {
    const std::size_t comma = list.find(',');
    const std::string_view item = list.substr(0, comma);
    double t = 0.0;
    if (!parse(item, t) || !(t >= 0.0) || (!times.empty() && t < times.back().second)) return usage();
    times.emplace_back(std::string(item), t);
    list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
  }
  if (times.empty()) return usage();
  ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
  ::setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
  offscreen_frame::mount_game_archives();
  if (!offscreen_frame::create_device("effectview")) return 1;
  set_camera();
  game_catalogue catalogue;
  effect_spawn(block, catalogue);
  update_all_effects(0.0);
  update_all_effects(0.0);
  int status = 0;
  double clock = 0.0;
  for (const auto& [text, t] : times) {
    for (; clock + kFrameStep / 2 < t; clock += kFrameStep) update_all_effects(kFrameStep);
    render_effects();
    const std::string path = shot_path(argv[4], text, times.size() > 1);
    if (!offscreen_frame::write_back_buffer(path)) {
      std::fprintf(stderr, "effectview: %s could not be written\n", path.c_str());
      status = 1;
    }
  }
  clear_all_effects();
  D3DObject::ReleaseAll();
  D3DApp::Destroy();
  return status;
}

}  // namespace

int main(int argc, char** argv)
{
  if (argc > 1 && std::string_view(argv[1]) == "--shot") return write_shots(argc, argv);
  if (argc > 1 && std::string_view(argv[1]) == "--window") {
    int id = 1;
    if (argc > 3 || (argc == 3 && !parse(std::string_view(argv[2]), id))) return usage();
    return run_effect_window(id);
  }
  arguments args;
  if (!parse_arguments(argc, argv, args)) return usage();
  if (args.demo || args.model) return write_picture(args);
  recording_catalogue recorder;
  CEffect* made = effect_spawn(args.block, recorder);
  for (const recorded_entry& entry : recorder.entries()) std::printf("%s\n", describe(entry).c_str());
  const recorded_entry* returned = recorder.call_of(made);
  std::printf("returns %s\n", returned ? returned->name.c_str() : "null");
  std::fflush(stdout);
  return args.png.empty() ? 0 : write_picture(args);
}
