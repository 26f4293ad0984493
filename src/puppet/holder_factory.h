#pragma once
// Making the holder a puppet shows itself through.
#include <cstdint>
#include <memory>
#include <string>

#include "puppet/holder.h"

class CFieldMap;

namespace tobiro::puppet {

class holder_host_t;

// The holder of a model or sprite puppet. kind 'M': a model loaded through
// `model_cache` (a container reused between loads; null loads through a
// container of its own), turning at 10 per second when `model_option` is
// nonzero, else 5. kind 'S': a sprite. Other kinds: a sprite holder without
// a sprite. A holder whose data does not load shows nothing.
std::unique_ptr<holder_t> make_holder(int32_t kind, const std::u16string& name, int32_t model_option,
                                      int32_t model_flag, int32_t sprite_flag, holder_host_t* host,
                                      CFieldMap* model_cache);

// The holder of an effect puppet: effect `id` spawned while the puppet is
// visible, in its own group when `own_group` is set, else in group 2.
std::unique_ptr<holder_t> make_effect_holder(int32_t id, bool own_group, int32_t extra_int, float extra_a,
                                             float extra_b);

}  // namespace tobiro::puppet
