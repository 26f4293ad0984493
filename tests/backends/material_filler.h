#pragma once
// The model loader's materials filled by a function of the test's; without
// one a material is filled as with no definitions.
#include "backends/field_model.h"

class material_filler final : public null_field_materials_t {
 public:
  using fill_t = HRESULT (*)(CModel*, D3DObjectFrame*, D3DMesh*, D3DMeshMaterialRecord*, void*);
  HRESULT fill(CModel* model, D3DObjectFrame* frame, D3DMesh* mesh, D3DMeshMaterialRecord* record,
               void* context) override
  {
    return use ? use(model, frame, mesh, record, context)
               : null_field_materials_t::fill(model, frame, mesh, record, context);
  }
  fill_t use = nullptr;
};
