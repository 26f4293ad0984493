// Making puppets around the holders of their kinds.
#include "puppet/holder_factory.h"
#include "puppet/locater.h"
#include "puppet/load_accelerator.h"
#include "puppet/puppet.h"

namespace tobiro::puppet {

puppet_t::puppet_t(core::has_3d_t* layer, std::int32_t kind, const std::u16string& name, float scale,
                   std::int32_t model_option, bool detached)
    : implement(std::make_shared<implement_t>(layer, kind, name, scale, this)), raw(implement.get())
{
  {
    const model_cache_use_t cache;
    raw->holder = make_holder(kind, name, model_option, raw->definition->model_flag, raw->definition->sprite_flag, raw,
                              cache.container);
  }
  raw->register_default_passives();
  if (!detached) register_puppet(implement);
}

std::shared_ptr<implement_t> make_effect_puppet(puppet_t* owner, core::core_t* core, core::has_3d_t* layer,
                                                std::int32_t kind, const std::u16string& name, float scale,
                                                std::int32_t effect_id, bool own_group, std::int32_t extra_int,
                                                float extra_a, float extra_b)
{
  auto made = std::make_shared<implement_t>(layer, kind, name, scale, owner);
  made->core = core;
  made->invert_version = 0;
  made->holder = make_effect_holder(effect_id, own_group, extra_int, extra_a, extra_b);
  return made;
}

}  // namespace tobiro::puppet
