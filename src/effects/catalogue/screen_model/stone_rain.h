#pragma once
// Two long great spells. The stone rain throws rocks up from around the
// target for 4.4 s while impacts and explosion sprites burst on the ground,
// 7.5 s in all. The tempest raises a tornado model that shows from the top
// down from 0.8 s, darkens the field, strikes lightning through itself and
// throws rocks, 7.0 s in all. Both hold the effect camera track while they
// live and bring the field's brightness back when they go.
#include <cstdint>

#include "effects/catalogue/common/effect_anatomy.h"
#include "effects/effect.h"
#include "effects/effect_map_model.h"

namespace efEffect {

class CCatastrophe : public tobiro::effects::CEffect {
 public:
  // `size` spreads the rocks and impacts.
  CCatastrophe(const D3DXVECTOR3& position, float size);
  ~CCatastrophe() override;
  bool Update(double dt) override;

  tobiro::effects::EffectResources resources;
  D3DXVECTOR3 position;
  float size;
  int32_t impact_count = 0;  // its lowest bit picks the impact's variant

 private:
  void put_impact();
  periodic_emission rocks_, impacts_, chords_;
};

class CTempest : public tobiro::effects::CEffect {
 public:
  // The tornado scaled by `size`; its rocks keep their own size.
  CTempest(const D3DXVECTOR3& position, float size);
  ~CTempest() override;
  // Ends at once without its model.
  bool Update(double dt) override;

  tobiro::effects::EffectMapModel model;
  D3DXVECTOR3 position;
  float size;
  float radius = 0.0f;  // half the box's horizontal diagonal, scaled
  float height = 0.0f;  // the box's height, scaled

 private:
  void put_bolts();
  periodic_emission bolts_, rocks_;
};

// One of the two rock models, thrown up from `start` by `rise` over its
// lifetime at a random spin, with one of two sounds.
void throw_catas_stone(double lifetime, const D3DXVECTOR3& scale, const D3DXVECTOR3& start, float rise);

}  // namespace efEffect
