#pragma once
// Battle actors keep presentation objects alive while a leader lives; the
// holders that pair them belong to the battle stage. The core's node keeps
// a holder tidy: each step the holder drops the pairs whose leader has
// gone, and the node leaves the core once the holder is empty.
#include "runtime/advancer.h"
#include "runtime/noncopyable.h"
#include "runtime/pre_shared.h"
#include "runtime/suicider.h"

#include <memory>

namespace tobiro::core {
class core_t;
}

namespace tobiro::core::TAKE_ALONG_HOLDER {

class holder_i {
 public:
  virtual ~holder_i() = default;
  virtual bool empty() = 0;
  virtual void update() = 0;
};

class implement_i : public noncopyable {
 public:
  virtual ~implement_i() = default;
  // Still in its owner list.
  virtual bool is_owned() = 0;
};

class implement_t : public implement_i,
                    public advancer::node_t,
                    public suicider::node_t,
                    public pre_shared::enable_pre_shared_from_this<implement_t> {
 public:
  // Adds the node to the core's advancers and owner list.
  static std::shared_ptr<implement_t> make(core_t& core, std::shared_ptr<holder_i> holder);

  implement_t(const std::shared_ptr<implement_t>& self, std::shared_ptr<holder_i> held);

  bool is_owned() override { return owner() != nullptr; }
  void advance(const inputter::state_t& state) override;

  std::shared_ptr<holder_i> holder;
  holder_i* raw;
};

}  // namespace tobiro::core::TAKE_ALONG_HOLDER
