#pragma once
// Attach points: a locater follows a point of a puppet (a frame of its
// model) and answers its world matrix and the parts of it. The pointers it
// answers point into the locater and stay valid until the next call of the
// same operation.
#include <functional>
#include <memory>
#include <string>

#include "platform/d3dx9_math.h"

struct D3DObjectFrame;

namespace tobiro::puppet {

class locater_t {
 public:
  virtual ~locater_t() = default;
  virtual const D3DXMATRIX* world_matrix() = 0;
  // The origin transformed as a point.
  virtual const D3DXVECTOR3* position() = 0;
  // (0, 0, -1) transformed as a direction, not normalised.
  virtual const D3DXVECTOR3* forward() = 0;
  virtual const D3DXVECTOR3* scale() = 0;
  virtual const D3DXQUATERNION* rotation() = 0;
  virtual const D3DXVECTOR3* translation() = 0;
  // False, with scale (1, 1, 1), no rotation and no translation, when the
  // matrix cannot be split or the point is gone.
  virtual bool decompose(D3DXVECTOR3& scale, D3DXQUATERNION& rotation, D3DXVECTOR3& translation) = 0;
  virtual std::unique_ptr<locater_t> clone() const = 0;
};

// Follows a frame of a model while the model's owner lives; afterwards it
// answers the identity.
class model_locater_t : public locater_t {
 public:
  model_locater_t(std::weak_ptr<const void> keep_alive, D3DObjectFrame* frame);

  const D3DXMATRIX* world_matrix() override;
  const D3DXVECTOR3* position() override;
  const D3DXVECTOR3* forward() override;
  const D3DXVECTOR3* scale() override;
  const D3DXQUATERNION* rotation() override;
  const D3DXVECTOR3* translation() override;
  bool decompose(D3DXVECTOR3& scale, D3DXQUATERNION& rotation, D3DXVECTOR3& translation) override;
  std::unique_ptr<locater_t> clone() const override;

 private:
  std::weak_ptr<const void> keep_alive_;
  D3DObjectFrame* frame_;
  D3DXMATRIX identity_;
  D3DXVECTOR3 position_{0, 0, 0};
  D3DXVECTOR3 forward_{0, 0, 0};
  D3DXVECTOR3 scale_{1, 1, 1};
  D3DXQUATERNION rotation_{0, 0, 0, 1};
  D3DXVECTOR3 translation_{0, 0, 0};
};

// The implement's find_locater for an attach-point name, handed to one call.
using find_locater_fn = std::function<std::unique_ptr<locater_t>(const std::string& point)>;

}  // namespace tobiro::puppet
