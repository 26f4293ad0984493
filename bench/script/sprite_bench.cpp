// Advancing a thousand playing sprites, as the frame driver does once a
// frame (target: under 0.5 ms).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "foundation/resource_paths.h"
#include "platform/module.h"
#include "script/sprite/sprite.h"
#include "spr_json.h"

namespace {

// The file is written once, by the static's initialiser on the first call; later calls only hand
// back the name chosen by whether the JSON converted.
const char16_t* WalkingSprite()
{
  static const bool written = [] {
    init_path_tables(u"maker\\product");
    const spr_json_result_t r =
        spr_from_json(R"({"tag":"SPA4","animations":[{"name":"walk","text":"s50p1a2,3b4m16,0p5-8m0,-16"}]})");
    const auto folder = std::filesystem::path(program_folder()) / "sprite";
    std::filesystem::create_directories(folder);
    // The temporary stream closes at the end of this statement, so the file is complete before a
    // sprite is created from it.
    std::ofstream(folder / "bench_walk.spr", std::ios::binary)
        .write(reinterpret_cast<const char*>(r.bytes.data()), std::streamsize(r.bytes.size()));
    return r.ok;
  }();
  return written ? u"bench_walk" : u"";
}

void BM_UpdateAllSprites(benchmark::State& state)
{
  std::vector<std::unique_ptr<ISprite>> sprites;
  for (int64_t i = 0; i < state.range(0); ++i) {
    sprites.emplace_back(ISprite::Create(WalkingSprite(), 1));
    if (!sprites.back()) {
      state.SkipWithError("the sprite did not load");
      return;
    }
    // The last argument grows by 0.001 a sprite, from 0 to 0.999 over a thousand, so the sprites
    // do not all start alike.
    sprites.back()->PlayByName("walk", ISprite::FLAG_PLAYING | ISprite::FLAG_LOOP, 0.001 * double(i));
  }
  // The call names no sprite: the vector only keeps them alive while it runs.
  for (auto _ : state) ISprite::UpdateAll(1.0 / 60.0);
}
BENCHMARK(BM_UpdateAllSprites)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
