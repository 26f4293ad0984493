/*
 * Chooses and builds the holder for a puppet, loading its model or sprite first and passing the
 * result to the holder's constructor. The caller becomes the sole owner of the holder, which is
 * made even when loading gave null.
 */
#include "puppet/holder_factory.h"

#include "backends/field_model.h"
#include "puppet/effect_holder.h"
#include "puppet/model_holder.h"
#include "puppet/resource_load.h"
#include "puppet/sprite_holder.h"
#include "script/sprite/sprite.h"

namespace tobiro::puppet {

namespace {

constexpr int32_t kSpriteLoadOption = 3;

}  // namespace

std::unique_ptr<holder_t> make_holder(int32_t kind, const std::u16string& name, int32_t model_option,
                                      int32_t model_flag, int32_t sprite_flag, holder_host_t* host,
                                      CFieldMap* model_cache)
{
  if (kind == 'M') {
    CModel* model = load_puppet_model(name, model_flag, model_cache);
    auto holder = std::make_unique<model_t>(model, model_flag, model_option != 0, host);
    // Gives up the loading reference only after model_t has been built with the pointer; releasing
    // it earlier could destroy the model first.
    if (model) model->Release();
    return holder;
  }
  ISprite* sprite = kind == 'S' ? ISprite::Create(name.c_str(), kSpriteLoadOption) : nullptr;
  // Clears the owner bit alone and leaves the sprite's other flags as Create set them.
  if (sprite) sprite->flags &= ~uint32_t(ISprite::FLAG_OWNER);
  return std::make_unique<sprite_t>(sprite, sprite_flag, host);
}

std::unique_ptr<holder_t> make_effect_holder(int32_t id, bool own_group, int32_t extra_int, float extra_a,
                                             float extra_b)
{
  return std::make_unique<effect_t>(id, own_group, extra_int, extra_a, extra_b);
}

}  // namespace tobiro::puppet
