#pragma once
// The particle field over a scene: one effect of layer 5 that owns its
// particles, spawns them at the settings' rate around its own camera and
// draws them in batches. Scripts make, start and delete it through
// scene_field_link_t; the settings and the camera it reads are the
// scripts' (script/scene/particle_field.h). It lives until it is deleted:
// by the scripts or with every other effect.
#include <cstdint>
#include <vector>

#include "backends/texture_ref.h"
#include "effects/effect.h"

namespace tobiro::effects {

class CBillboard;

class CSceneMgr : public CEffect {
 public:
  // Registers in layer 5, group 0x80000000 (the scene's group, which the
  // scenario and the title advance and draw) and becomes the instance.
  CSceneMgr();
  // Deletes its particles and clears the instance.
  ~CSceneMgr() override;
  // Loads the settings' picture, switches updating and drawing on and, with
  // prefill, runs the kind's steps of 0.1 s so that the field starts out
  // filled.
  void Start(bool prefill);
  // Steps the particles and the camera at the rate their motion needs,
  // gathering the frames' time in between: frames without a step draw what
  // the frame before drew.
  bool Update(double dt) override;
  bool Draw() override;

  texture_ref texture;  // null: particles drawn untextured
  std::vector<CBillboard*> particles;
  uint8_t updating = 0;
  uint8_t drawing = 0;
  double gathered = 0.0;  // seconds since the last step
};

// The live field, null when there is none.
extern CSceneMgr* scene_field_instance;

// Makes the field when there is none and starts it.
void scene_exec(bool prefill);

}  // namespace tobiro::effects
