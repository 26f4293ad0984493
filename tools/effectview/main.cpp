// effectview ID [--kind K] [--value V]
// Spawns one effect id at the origin with scale 1 through a recording
// catalogue and prints, one line each in the order they happened, the
// catalogue calls with their arguments, the sounds and the group-2 flag,
// then the call whose effect the spawn returned ("returns CFireBall") or
// "returns null". Exit status 0, or 2 for a bad command line.

#include <charconv>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "effects/effect_spawner.h"
#include "effects/recording_catalogue.h"

namespace {

using namespace tobiro::effects;

template <class T>
bool parse(std::string_view text, T& out)
{
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

int usage()
{
  std::fputs("usage: effectview ID [--kind K] [--value V]\n", stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv)
{
  if (argc < 2) return usage();
  EffectSpawnParam block;
  if (!parse(argv[1], block.id)) return usage();
  for (int i = 2; i < argc; i += 2) {
    if (i + 1 >= argc) return usage();
    const std::string_view option = argv[i];
    const std::string_view operand = argv[i + 1];
    if (option == "--kind") {
      if (!parse(operand, block.variant)) return usage();
    } else if (option == "--value") {
      float value = 0;
      if (!parse(operand, value)) return usage();
      block.set_value(value);
    } else {
      return usage();
    }
  }
  recording_catalogue recorder;
  CEffect* made = effect_spawn(block, recorder);
  for (const recorded_entry& entry : recorder.entries()) std::printf("%s\n", describe(entry).c_str());
  const recorded_entry* returned = recorder.call_of(made);
  std::printf("returns %s\n", returned ? returned->name.c_str() : "null");
  return 0;
}
