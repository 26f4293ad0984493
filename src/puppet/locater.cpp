/*
 * Reads an attach point's placing from its model frame's combined matrix at the time of the call.
 * The frame is a bare pointer, so the weak handle is tested before it is followed, and identity
 * stands in once the owner is gone. The returned pointers lead into the locater itself and are
 * overwritten by later calls.
 */
#include "puppet/locater.h"

#include "backends/d3d_object.h"

namespace tobiro::puppet {

model_locater_t::model_locater_t(std::weak_ptr<const void> keep_alive, D3DObjectFrame* frame)
    : keep_alive_(std::move(keep_alive)), frame_(frame)
{
  D3DXMatrixIdentity(&identity_);
}

const D3DXMATRIX* model_locater_t::world_matrix()
{
  return keep_alive_.expired() || !frame_ ? &identity_ : &frame_->combined;
}

const D3DXVECTOR3* model_locater_t::position()
{
  const D3DXVECTOR3 origin(0, 0, 0);
  D3DXVec3TransformCoord(&position_, &origin, world_matrix());
  return &position_;
}

const D3DXVECTOR3* model_locater_t::forward()
{
  const D3DXVECTOR3 ahead(0, 0, -1);
  // Transformed as a normal, which leaves out translation but not scale, so the length need not be
  // 1.
  D3DXVec3TransformNormal(&forward_, &ahead, world_matrix());
  return &forward_;
}

const D3DXVECTOR3* model_locater_t::scale()
{
  decompose(scale_, rotation_, translation_);
  return &scale_;
}

const D3DXQUATERNION* model_locater_t::rotation()
{
  decompose(scale_, rotation_, translation_);
  return &rotation_;
}

const D3DXVECTOR3* model_locater_t::translation()
{
  decompose(scale_, rotation_, translation_);
  return &translation_;
}

bool model_locater_t::decompose(D3DXVECTOR3& scale, D3DXQUATERNION& rotation, D3DXVECTOR3& translation)
{
  if (!keep_alive_.expired() && frame_ && D3DXMatrixDecompose(&scale, &rotation, &translation, &frame_->combined) >= 0)
    return true;
  // Resets the three outputs together, so a failed decomposition leaves no partial result.
  scale = D3DXVECTOR3(1, 1, 1);
  rotation = D3DXQUATERNION{0, 0, 0, 1};
  translation = D3DXVECTOR3(0, 0, 0);
  return false;
}

std::unique_ptr<locater_t> model_locater_t::clone() const { return std::make_unique<model_locater_t>(*this); }

}  // namespace tobiro::puppet
