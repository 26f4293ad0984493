#pragma once
// The effect test harness: a fixed camera over a grey ground grid, a fixed
// random seed and a clock the test drives. Effects are spawned by id through
// the game's catalogue (or built directly), stepped, drawn into a 320x180
// picture, and watched by a probe that writes down every billboard, every
// effect entering the table and every effect sound, in order.
#include <cstdint>
#include <string>
#include <vector>

#include "effects/effect_catalogue.h"
#include "effects/effect_observer.h"
#include "effects/effect_spawn_param.h"

namespace tobiro::effects {
class CBillboard;
class CEffect;
}  // namespace tobiro::effects

namespace effect_kit {

// A billboard or world primitive as its maker left it.
struct element_record {
  int kind = 0;
  std::string texture;  // the image name asked for, loaded or not
  double lifetime = 0.0;
  double start_time = 0.0;  // negative: a start delay
  std::string tracks;       // the animated properties, e.g. "position size opacity"
  int depth_test = 1;
  bool primitive = false;  // a world quad rather than a screen billboard
  friend bool operator==(const element_record&, const element_record&) = default;
};

// An effect as it entered the effect table.
struct entry_record {
  std::string class_name;  // e.g. "efEffect::CExplode"
  int layer = 0;
  int group = 0;
  bool owned_elsewhere = false;  // flag 0x4
  friend bool operator==(const entry_record&, const entry_record&) = default;
};

struct sound_record {
  std::string name;
  int volume = 0;
  double delay = 0.0;
  friend bool operator==(const sound_record&, const sound_record&) = default;
};

struct probe_record {
  std::vector<element_record> elements;
  std::vector<entry_record> entries;
  std::vector<sound_record> sounds;
  friend bool operator==(const probe_record&, const probe_record&) = default;
};

// Watches billboards, table entries and sounds while it lives.
class effect_probe final : public tobiro::effects::effect_observer {
 public:
  effect_probe();
  ~effect_probe() override;
  effect_probe(const effect_probe&) = delete;
  effect_probe& operator=(const effect_probe&) = delete;

  void billboard_emitted(const tobiro::effects::CBillboard& billboard, std::u16string_view texture) override;
  void sound_played(std::u16string_view name, int volume_percent, double delay) override;
  // Completes the billboards emitted since the last settle (their tracks,
  // depth byte and delay are set after they are handed over) and writes
  // down the effects that entered the table since.
  void settle();

  const probe_record& record() const { return record_; }
  std::vector<std::string> sound_names() const;
  std::vector<std::string> textures() const;

 private:
  struct pending {
    const tobiro::effects::CBillboard* billboard;
    std::size_t index;
  };
  probe_record record_;
  std::vector<pending> pending_;
  std::vector<std::uint64_t> seen_serials_;
  scoped_install<tobiro::effects::effect_observer> watching_;
};

// The world the effects play in. One harness at a time.
class effect_harness {
 public:
  // Seeds the process-wide and the effect generators with `seed`, empties the effect table
  // and installs the probe and the game's catalogue.
  explicit effect_harness(std::uint32_t seed = 20261215u);
  ~effect_harness();
  effect_harness(const effect_harness&) = delete;
  effect_harness& operator=(const effect_harness&) = delete;

  // Spawns an id with the block (its id replaced by `id`); the effect the id
  // hands back, if any.
  tobiro::effects::CEffect* spawn(int id, tobiro::effects::EffectSpawnParam block = {});
  // One frame of dt seconds: every effect advances (the first update of a
  // new effect gets dt 0).
  void step(double dt);
  // Steps at dt until nothing is alive or `limit` seconds have passed; the
  // seconds it took.
  double run_until_idle(double dt, double limit = 30.0);
  // The scene (grid, then the drawn effect layers 0..15) drawn and read
  // back at 320x180, ARGB row by row; empty without a device (tests that
  // look at pixels run on the offscreen device fixture).
  std::vector<std::uint32_t> frame();

  // Effects and billboards still alive.
  int live_effects() const;
  int live_billboards() const;

  effect_probe& probe() { return probe_; }
  tobiro::effects::effect_catalogue& catalogue();

  // The screen pixel (in the 320x180 frame) a world point lands on.
  struct pixel_at {
    int x, y;
  };
  pixel_at screen_of(float x, float y, float z) const;

 private:
  effect_probe probe_;
};

// True while the effect is in the effect table.
bool alive(const tobiro::effects::CEffect* effect);
// Steps at dt (first a frame of 0) until the effect leaves the table or
// `limit` seconds have passed; the seconds it took.
double life_of(effect_harness& harness, const tobiro::effects::CEffect* effect, double dt = 1.0 / 60.0,
               double limit = 10.0);

}  // namespace effect_kit
