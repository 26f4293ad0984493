#pragma once
// A device for the puppets' attachments and holders, files in the program
// folder where resource paths start, a camera, and attach points that stay
// where a test puts them.
#include <memory>
#include <string>
#include <vector>

#include "../backends/d3d_fixture.h"
#include "puppet/locater.h"

class PuppetFixture : public D3DFixture {
 protected:
  void SetUp() override;
  void TearDown() override;
  // A PNG of w x h ARGB pixels at a path below the program folder.
  void put_png(const std::string& relative, int w, int h, const std::vector<uint32_t>& argb);
  void put_text(const std::string& relative, const std::string& text);
  // Unlit, two-sided drawing seen from `eye` towards `at`.
  void look(const D3DXVECTOR3& eye, const D3DXVECTOR3& at);
};

// An attach point at a fixed world position.
class fixed_locater_t : public tobiro::puppet::locater_t {
 public:
  explicit fixed_locater_t(const D3DXVECTOR3& at);
  const D3DXMATRIX* world_matrix() override { return &matrix_; }
  const D3DXVECTOR3* position() override { return &at_; }
  const D3DXVECTOR3* forward() override { return &forward_; }
  const D3DXVECTOR3* scale() override { return &one_; }
  const D3DXQUATERNION* rotation() override { return &rotation_; }
  const D3DXVECTOR3* translation() override { return &at_; }
  bool decompose(D3DXVECTOR3& s, D3DXQUATERNION& r, D3DXVECTOR3& t) override;
  std::unique_ptr<tobiro::puppet::locater_t> clone() const override { return std::make_unique<fixed_locater_t>(at_); }

  D3DXVECTOR3 at_;

 private:
  D3DXMATRIX matrix_;
  D3DXVECTOR3 forward_{0, 0, -1};
  D3DXVECTOR3 one_{1, 1, 1};
  D3DXQUATERNION rotation_{0, 0, 0, 1};
};

inline std::unique_ptr<tobiro::puppet::locater_t> fixed_at(float x, float y, float z)
{
  return std::make_unique<fixed_locater_t>(D3DXVECTOR3(x, y, z));
}
