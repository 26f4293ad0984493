// What the skinning pool calls of the model code, kept to the counting and
// writing the pool relies on: objects count references, skinning writes
// every drawable value from the bones handed to it.
#include "stand_in.h"

#include "foundation/system_info.h"

D3DObject::D3DObject() = default;
D3DObject::~D3DObject() = default;
D3DObjectEventRecord::~D3DObjectEventRecord() = default;
HRESULT D3DObjectHandler::HandleCallback(uint32_t, void*) { return object_ != nullptr ? S_OK : E_FAIL; }

int32_t D3DObject::Release()
{
  const int32_t left = --refs;
  if (left == 0) delete this;
  return left;
}

HRESULT skin_mesh(D3DMesh* mesh, const D3DXMATRIX* bones)
{
  auto& out = stand_in_vertices(mesh);
  for (size_t i = 0; i < out.size(); ++i) out[i] = bones[i % 4].m[3][0] + float(i);
  return S_OK;
}

const system_info_t& ReportSystemInformation()
{
  static system_info_t info;
  info.logical_processors = 4;
  return info;
}
