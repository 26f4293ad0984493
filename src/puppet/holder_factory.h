#pragma once
// Makes the holder a puppet shows itself through.
#include <cstdint>
#include <memory>
#include <string>

namespace tobiro::puppet {

class holder_t;
class implement_t;

// 'M': a model, 'S': a sprite, another kind: a sprite holder without a sprite.
std::unique_ptr<holder_t> make_holder(std::int32_t kind, const std::u16string& name, std::int32_t model_option,
                                      std::int32_t model_flag, std::int32_t sprite_flag, implement_t& implement);
std::unique_ptr<holder_t> make_effect_holder(std::int32_t effect_id, bool own_group, std::int32_t extra_int,
                                             float extra_a, float extra_b);

}  // namespace tobiro::puppet
