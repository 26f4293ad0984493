/*
 * Gives the camp one shared link object, built on first use, whose factory call passes on to the
 * battle's own make_battle_io.
 */
#include "battle/controller/gateway/battle_io_link.h"

#include "battle/controller/gateway/gateway.h"

namespace tobiro::battle {

namespace {

class gateway_link_t final : public camp::battle_link_t {
 public:
  std::shared_ptr<camp::io_t> make_battle_io() override { return battle::make_battle_io(); }
};

}  // namespace

camp::battle_link_t& battle_io_link()
{
  static gateway_link_t link;
  return link;
}

}  // namespace tobiro::battle
