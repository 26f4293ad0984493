// A stage whose effect spawns and aura bursts are recorded with the
// effect group flag and the sound levels in force at the time, over the
// effect tables of this program (every case writes the same bytes).
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "battle/kit/stage_kit.h"
#include "battle/stage/aura_emitters.h"
#include "battle/stage/stage_effects.h"
#include "effects/effect_spawn_param.h"
#include "effects/effect_table.h"
#include "shell/volume_levels.h"

namespace effects_kit {

struct spawn_t {
  tobiro::effects::EffectSpawnParam block;
  bool group2;
  int sound_effect;
  int voice;
};

struct spawn_recorder_t : tobiro::Interface::stage_effects_t {
  tobiro::effects::CEffect* spawn(const tobiro::effects::EffectSpawnParam& block) override
  {
    spawns.push_back(
        {block, tobiro::effects::effect_group2_flag(), GetOutputLevels().sound_effect, GetOutputLevels().voice});
    if (throw_on_spawn) throw std::runtime_error("spawn failed");
    return nullptr;
  }
  tobiro::effects::spawned_effect spawn_held(const tobiro::effects::EffectSpawnParam& block) override
  {
    spawn(block);
    return {};
  }
  void restore_view() override { ++restores; }

  std::vector<spawn_t> spawns;
  int restores = 0;
  bool throw_on_spawn = false;
};

struct burst_t {
  std::string kind;
  D3DXVECTOR3 at;
  float width;
  float height;
  std::int32_t extra;
  bool group2;
};

struct burst_recorder_t : tobiro::Interface::aura_bursts_t {
  void smoke_burst(const D3DXVECTOR3& p, float w, float h) override { add("smoke", p, w, h, 0); }
  void watery_burst(const D3DXVECTOR3& p, float w, float h) override { add("watery", p, w, h, 0); }
  void red_burst(const D3DXVECTOR3& p, float w, float h) override { add("red", p, w, h, 0); }
  void evasion_burst(const D3DXVECTOR3& p, float w, float h) override { add("evasion", p, w, h, 0); }
  void element_burst(const D3DXVECTOR3& p, float w, float h, std::int32_t e) override { add("element", p, w, h, e); }
  void pulse_burst(const D3DXVECTOR3& p, float w, float h, std::int32_t c) override { add("pulse", p, w, h, c); }
  void add(const char* kind, const D3DXVECTOR3& p, float w, float h, std::int32_t extra)
  {
    bursts.push_back({kind, p, w, h, extra, tobiro::effects::effect_group2_flag()});
  }
  std::vector<burst_t> bursts;
};

// Effect rows by id: 1 plain, 2 one self-segment, 3 last-to-first with
// mirrored values, 4 the player's id as value b, 5 no value flags with an
// integer value a, 6 silent.
inline const char* kit_effect_records()
{
  return R"([
    {"id": 1, "effect": 100, "scale": 1.0, "value_a": 1.5, "value_b": 2.5},
    {"id": 2, "effect": 101, "flags0": 16, "scale": 1.0, "start_radius": 1.0, "value_a": 0.0, "value_b": 0.0},
    {"id": 3, "effect": 102, "flags1": 192, "flags2": 1, "scale": 1.0, "value_a": 4.0, "value_b": 6.0},
    {"id": 4, "effect": 103, "flags0": 192, "flags1": 4, "flags2": 12, "scale": 1.0, "value_a": 9.0},
    {"id": 6, "effect": 104, "flags2": 32, "scale": 1.0, "value_a": 0.0, "value_b": 0.0},
    {"id": 7, "effect": 65537, "scale": 1.0, "value_a": 0.5, "value_b": 1.0}
  ])";
}

// One-shot rows: 1 by the volume factor, 2 with neither height rule, 3 and
// 4 the stage's own numbers, 5 a plain effect 1.5 above the unit, 6 muted,
// 38 the resident aura's effect.
inline const char* kit_singly_records()
{
  return R"([
    {"id": 1, "effect": 200, "height": "nan", "scale": "nan", "height_factor": 1.0, "scale_factor": 1.0},
    {"id": 2, "effect": 201, "height": "nan", "scale": 2.0, "height_factor": "nan", "scale_factor": "nan"},
    {"id": 3, "effect": 65537, "height": 0.0, "scale": 1.0, "height_factor": "nan", "scale_factor": "nan"},
    {"id": 4, "effect": 65538, "height": 0.0, "scale": 1.0, "height_factor": "nan", "scale_factor": "nan"},
    {"id": 5, "effect": 202, "height": 1.5, "scale": 3.0, "height_factor": "nan", "scale_factor": "nan"},
    {"id": 6, "effect": 203, "height": 0.0, "scale": 1.0, "height_factor": "nan", "scale_factor": "nan",
     "flags": 1},
    {"id": 38, "effect": 204, "height": 2.0, "scale": 1.5, "height_factor": "nan", "scale_factor": "nan"}
  ])";
}

inline void use_kit_effect_tables()
{
  static const bool written = [] {
    fixture::write_table("btEffect", "effect", kit_effect_records());
    fixture::write_table("btSingly", "singly", kit_singly_records());
    return true;
  }();
  (void)written;
  fld_unload(tobiro::data::effect_table());
  fld_unload(tobiro::data::singly_table());
}

class EffectStage : public battle_kit::StageFixture {
 protected:
  EffectStage()
      : spawns_installed(tobiro::Interface::stage_effects(), spawns),
        bursts_installed(tobiro::Interface::aura_bursts(), bursts)
  {
    use_kit_effect_tables();
    tobiro::stratum::set_current_floor_size(10, 8);
    SetEffectSoundLevels(8000, 7000);
  }

  spawn_recorder_t spawns;
  burst_recorder_t bursts;
  scoped_install<tobiro::Interface::stage_effects_t> spawns_installed;
  scoped_install<tobiro::Interface::aura_bursts_t> bursts_installed;
};

}  // namespace effects_kit
