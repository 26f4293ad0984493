/*
 * Keeps extra models attached to a puppet's points, one per slot of a list. set_accessory()
 * resolves a slot to a point and builds the accessory, which loads its model. show() then adds a
 * token, and render() decides each frame from the tokens and the alpha whether the model counts as
 * shown; place() moves it only while it does. Animation runs through a callback on the model's
 * object that holds a raw pointer to the accessory, so that pointer has to be cleared before the
 * accessory goes away.
 */
#include "puppet/accessory.h"

#include "backends/d3d_object.h"
#include "backends/field_model.h"
#include "foundation/log.h"
#include "platform/hresult.h"
#include "puppet/locater.h"
#include "puppet/resource_load.h"

namespace tobiro::puppet {

namespace {

constexpr double kAccessoryCrossFade = 0.1;

}  // namespace

accessory_t::accessory_t(uint32_t slot_, std::u16string name_, std::unique_ptr<locater_t> locater_,
                         CFieldMap* model_cache)
    : slot(slot_), name(std::move(name_)), locater(std::move(locater_))
{
  // Uses the member, since name_ has been moved from. Without a locater model stays null, so
  // place() can rely on a locater whenever there is a model.
  if (locater) model = load_puppet_model(name, 0, model_cache);
}

accessory_t::~accessory_t()
{
  if (!model) return;
  if (D3DObject* object = model->object) {
    // The object can outlive this accessory, for example through keep_accessory_resources(), and
    // would then call back into freed memory. A callback that belongs to someone else is left
    // alone.
    if (object->event_argument == this) object->event_callback = nullptr, object->event_argument = nullptr;
    if (object->controller) object->ResetAnimation();
  }
  model->Release();
}

// True while at least one token lives. Expired entries are dropped from the back only, so the loop
// has to skip those further in front.
bool accessory_t::live_keeper()
{
  while (!keepers.empty() && keepers.back().expired()) keepers.pop_back();
  for (const std::weak_ptr<void>& keeper : keepers)
    if (!keeper.expired()) return true;
  return false;
}

void accessory_t::show(const D3DXVECTOR3& offset, const D3DXVECTOR3& rotation, const D3DXVECTOR3& scale,
                       const std::shared_ptr<void>& token)
{
  while (!keepers.empty() && keepers.back().expired()) keepers.pop_back();
  keepers.push_back(token);
  const bool plain = offset.x == 0 && offset.y == 0 && offset.z == 0 && rotation.x == 0 && rotation.y == 0 &&
                     rotation.z == 0 && scale.x == 1 && scale.y == 1 && scale.z == 1;
  // Without offset, rotation or scaling there is no transform, and place() starts from the
  // identity.
  if (plain) {
    transform.reset();
    return;
  }
  if (!transform) transform = std::make_unique<transform_t>();
  D3DXMatrixTranslation(&transform->translation, offset.x, offset.y, offset.z);
  // The order is yaw, pitch, roll, so rotation.x turns about the Y axis and rotation.y about the X
  // axis.
  D3DXMatrixRotationYawPitchRoll(&transform->rotation, rotation.x, rotation.y, rotation.z);
  D3DXMatrixScaling(&transform->scaling, scale.x, scale.y, scale.z);
}

void accessory_t::place()
{
  if (!shown || !model) return;
  D3DXMATRIX m;
  D3DXMatrixIdentity(&m);
  if (transform) {
    D3DXMATRIX moved_scaled;
    // Translation comes first, so the offset is scaled and rotated as well: offset 1 with scale 2
    // ends up 2 units from the point.
    D3DXMatrixMultiply(&moved_scaled, &transform->translation, &transform->scaling);
    D3DXMatrixMultiply(&m, &moved_scaled, &transform->rotation);
  }
  D3DXMATRIX world;
  D3DXMatrixMultiply(&world, &m, locater->world_matrix());
  model->SetMatrix(world);
  model->Update(0, nullptr);
  placed = true;
}

void accessory_t::reset_animation()
{
  D3DObject* object = model->object;
  if (!object) return;
  if (object->event_argument == this) object->event_callback = nullptr, object->event_argument = nullptr;
  if (object->controller) object->ResetAnimation();
}

void accessory_t::render(uint32_t alpha)
{
  // Runs before shown is updated, so on the frame that turns the accessory on it does nothing, and
  // the model is not flagged as drawn until a later place().
  place();
  if (!model) return;
  if (alpha > 0 && live_keeper()) {
    shown = true;
  } else {
    if (shown) {
      shown = false;
      reset_animation();
    }
    // Keeps an accessory that is shown again from being drawn with its old matrix.
    placed = false;
    alpha = 0;
  }
  // applied_alpha starts at -1, which no alpha equals, so the first frame sets it.
  if (double(alpha) != applied_alpha) {
    applied_alpha = double(alpha);
    if (model->object) model->object->SetAlpha(int32_t(alpha));
  }
  model->flags = shown ? model->flags | CModel::FLAG_UPDATED : model->flags & ~uint32_t(CModel::FLAG_UPDATED);
  model->flags = shown && placed ? model->flags | CModel::FLAG_DRAWN : model->flags & ~uint32_t(CModel::FLAG_DRAWN);
}

bool accessory_t::play_set(const std::string& set)
{
  D3DObject* object = model->object;
  const int32_t index = object->FindAnimationSet(set.c_str());
  const HRESULT hr = index >= 0 ? object->SetAnimation(index, kAccessoryCrossFade) : E_FAIL;
  if (SUCCEEDED(hr)) return true;
  debug_log_w(u"%S: %S \"%s:%S\"", "D3DObject::SetAnimation", HresultName(hr),
              object->file_name ? object->file_name->c_str() : u"(no name)", set.c_str());
  return false;
}

void accessory_t::on_end(D3DObject*, const char*, void* data, void* self)
{
  // Null data is taken as the end of a set. next_anime is kept, so it restarts at each end until
  // it fails to play.
  if (data) return;
  auto* accessory = static_cast<accessory_t*>(self);
  if (accessory->next_anime && accessory->play_set(*accessory->next_anime)) return;
  accessory->reset_animation();
}

void accessory_t::anime(const std::string* set, const std::string* next)
{
  if (!model || !model->object) return;
  D3DObject* object = model->object;
  reset_animation();
  next_anime = next ? std::make_unique<std::string>(*next) : nullptr;
  object->event_callback = &accessory_t::on_end;
  object->event_argument = this;
  if (set && play_set(*set)) return;
  // A missing or unplayable set is handled as if it had just ended, which moves on to next or
  // resets.
  on_end(object, nullptr, nullptr, this);
}

void remove_accessory(accessory_list_t* accessories, uint32_t slot)
{
  if (accessories && slot < accessories->size()) (*accessories)[slot].reset();
}

void set_accessory(std::unique_ptr<accessory_list_t>& accessories, uint32_t slot, const std::u16string& name,
                   const std::vector<uint32_t>* accessory_points, const std::vector<std::string>& points,
                   const find_locater_fn& find_locater, CFieldMap* model_cache)
{
  // Two lookups: with accessory_points {2}, slot 0 uses points[2]. A hole stored as 0xFFFFFFFF
  // fails the range check and empties the slot.
  const bool valid =
      !name.empty() && accessory_points && slot < accessory_points->size() && (*accessory_points)[slot] < points.size();
  std::unique_ptr<locater_t> locater = valid ? find_locater(points[(*accessory_points)[slot]]) : nullptr;
  if (!locater) {
    remove_accessory(accessories.get(), slot);
    return;
  }
  if (!accessories) accessories = std::make_unique<accessory_list_t>();
  if (slot >= accessories->size()) accessories->resize(size_t(slot) + 1);
  (*accessories)[slot] = std::make_shared<accessory_t>(slot, name, std::move(locater), model_cache);
}

void anime_accessory(accessory_list_t* accessories, uint32_t slot, const std::string* name, const std::string* next)
{
  if (!accessories || slot >= accessories->size() || !(*accessories)[slot]) return;
  (*accessories)[slot]->anime(name, next);
}

void keep_accessory_resources(const accessory_list_t* accessories, std::vector<std::shared_ptr<void>>& list)
{
  if (!accessories) return;
  for (const std::shared_ptr<accessory_t>& accessory : *accessories) {
    if (!accessory || !accessory->model) continue;
    CModel* model = accessory->model;
    // The extra reference is paired with the Release in the deleter, so the model stays alive for
    // the list's holder even if the accessory is removed.
    model->AddRef();
    list.push_back(std::shared_ptr<CModel>(model, [](CModel* m) { m->Release(); }));
  }
}

}  // namespace tobiro::puppet
