// A field scene's objects stepped with their tween tracks (target: a
// thousand under 1 ms), and one easing curve from the scripts (target:
// under 2 µs).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "dungeon/field/objects/scene_object.h"
#include "dungeon/field/objects/tween_tracks.h"
#include "quiet_log.h"
#include "script/script_engine.h"

namespace {

// Times two per-step costs of a field scene: advancing objects that carry running tween tracks,
// and calling one easing function that lives in a script. Both benchmarks work on process-wide
// state, the object and track lists or the current script engine, so each clears or rebuilds it
// before its timed loop. The key builder gives all target components the same value, as the cost
// matters here and not the motion.
ferrow::TweenKey Tween(int32_t type, double start, double duration, float value)
{
  ferrow::TweenKey key;
  key.type = type;
  key.start = start;
  key.duration = duration;
  for (float& t : key.target) t = value;
  return key;
}

void BM_UpdateObjectsWithTracks(benchmark::State& state)
{
  using namespace ferrow;
  scene_objects().clear();
  tween_tracks().clear();
  for (int64_t i = 0; i < state.range(0); ++i) {
    auto object = std::make_shared<CObject>();
    object->id = int32_t(i);
    scene_objects().push_back(object);
    TweenTrack track;
    track.object = object;
    // Long keys, so that every step interpolates all of them.
    track.keys = {Tween(key_position, 0.0, 1e6, 10.0f), Tween(key_angles, 0.0, 1e6, 3.0f),
                  Tween(key_color, 0.0, 1e6, 0.5f), Tween(key_scale, 1.0, 1e6, 2.0f)};
    tween_tracks().push_back(std::move(track));
  }
  for (auto _ : state)
    for (const std::shared_ptr<CObject>& object : scene_objects()) object->Update(1.0 / 60.0);
  scene_objects().clear();
  tween_tracks().clear();
}
BENCHMARK(BM_UpdateObjectsWithTracks)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_ScriptEasing(benchmark::State& state)
{
  const QuietLog quiet;
  // Dropping the engine first means ease_in is loaded into a new one, whatever ran before.
  DestroyScriptEngine();
  EnsureScriptEngine(nullptr, nullptr);
  const std::string code = "function ease_in(p) return p * p end\n";
  if (!RunScriptChunk(CurrentScriptEngine()->lua, code.data(), code.size(), u"easing")) {
    state.SkipWithError("the easing function did not load");
    return;
  }
  const std::string name = "ease_in";
  double p = 0.0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ferrow::EvaluateEasing(name, p));
    // The argument climbs from 0 to 1 in steps of 0.001 and wraps, so the calls see about a
    // thousand inputs.
    p = p < 1.0 ? p + 0.001 : 0.0;
  }
  DestroyScriptEngine();
}
BENCHMARK(BM_ScriptEasing)->Unit(benchmark::kMicrosecond);

}  // namespace
