#pragma once
// Effect models by name from the object folder ("mesh\obj\NAME.x", else the
// enemy folder "mesh\enemy\NAME.x"), and the lists of textures and models an
// effect holds for its lifetime.
#include <cstdint>
#include <utility>
#include <vector>

#include "backends/d3d_object.h"
#include "backends/texture_ref.h"

namespace tobiro::effects {

// A counted hold on a model record; the last holder releases it.
class model_ref {
 public:
  model_ref() = default;
  // Takes over a reference the caller already holds.
  explicit model_ref(D3DObject* adopted) : m_model(adopted) {}
  model_ref(const model_ref& other) : m_model(other.m_model)
  {
    if (m_model != nullptr) m_model->AddRef();
  }
  model_ref(model_ref&& other) noexcept : m_model(std::exchange(other.m_model, nullptr)) {}
  model_ref& operator=(model_ref other) noexcept
  {
    std::swap(m_model, other.m_model);
    return *this;
  }
  ~model_ref()
  {
    if (m_model != nullptr) m_model->Release();
  }
  D3DObject* get() const { return m_model; }
  explicit operator bool() const { return m_model != nullptr; }

 private:
  D3DObject* m_model = nullptr;
};

// Loads the named model into `holder`. With an alias, a model already
// loaded under that name is shared, and a new one is given that name so
// later loads share it. False, with a log line for a refused name, when it
// holds nothing.
bool load_effect_model(model_ref& holder, const char16_t* name, const char16_t* alias = nullptr);
// Switches the model to an animation set over `period` seconds.
void model_set_animation(D3DObject* model, int32_t animation, double period);

struct EffectResources {
  std::vector<texture_ref> textures;
  std::vector<model_ref> models;
};
// Drops the list's holds on every texture and model.
void release_effect_resources(EffectResources& resources);

}  // namespace tobiro::effects
