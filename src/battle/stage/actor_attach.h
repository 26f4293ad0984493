// Hands an object to a unit's actor for as long as a token lives: the
// actor keeps it, and a watcher takes it back once the token is gone.
#pragma once

#include <cstdint>
#include <memory>

namespace tobiro::Interface {

class actor_callback_t;
class command_chains_t;

std::shared_ptr<actor_callback_t> make_attach_callback(command_chains_t& stage, std::int32_t unit,
                                                       std::shared_ptr<const void> object,
                                                       std::weak_ptr<const void> token);

}  // namespace tobiro::Interface
