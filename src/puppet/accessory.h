#pragma once
// Accessories: extra models hung on a puppet's attach points (a sword in a
// hand), shown while a token lives, animated by name and placed every
// sub-step on their point.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/d3dx9_math.h"
#include "puppet/locater.h"

class CFieldMap;
class CModel;
class D3DObject;

namespace tobiro::puppet {

class accessory_t {
 public:
  // Loads the model "mesh\<name>" unless `locater` is null.
  accessory_t(uint32_t slot, std::u16string name, std::unique_ptr<locater_t> locater, CFieldMap* model_cache);
  virtual ~accessory_t();
  accessory_t(const accessory_t&) = delete;
  accessory_t& operator=(const accessory_t&) = delete;

  // Binds the accessory to `token` and sets its local placement.
  void show(const D3DXVECTOR3& offset, const D3DXVECTOR3& rotation, const D3DXVECTOR3& scale,
            const std::shared_ptr<void>& token);
  void place();
  // Once a frame after the puppet's prepare, with the puppet's alpha.
  void render(uint32_t alpha);
  // Plays the set `name` (none: as if it ended), then `next` each time it ends.
  void anime(const std::string* name, const std::string* next);

  struct transform_t {
    D3DXMATRIX translation, rotation, scaling;
  };

  uint32_t slot;
  std::u16string name;
  std::unique_ptr<locater_t> locater;
  std::unique_ptr<transform_t> transform;
  CModel* model = nullptr;  // owns one reference
  std::unique_ptr<std::string> next_anime;
  std::vector<std::weak_ptr<void>> keepers;
  double applied_alpha = -1.0;
  bool shown = false;
  bool placed = false;

 private:
  bool live_keeper();
  void reset_animation();
  bool play_set(const std::string& set);
  static void on_end(D3DObject* object, const char* set, void* data, void* self);
};

using accessory_list_t = std::vector<std::shared_ptr<accessory_t>>;

// Puts the model `name` on accessory slot `slot`; an empty name, a slot
// without a valid attach point or a point without a locater empties it.
void set_accessory(std::unique_ptr<accessory_list_t>& accessories, uint32_t slot, const std::u16string& name,
                   const std::vector<uint32_t>* accessory_points, const std::vector<std::string>& points,
                   const find_locater_fn& find_locater, CFieldMap* model_cache);
void remove_accessory(accessory_list_t* accessories, uint32_t slot);
void anime_accessory(accessory_list_t* accessories, uint32_t slot, const std::string* name, const std::string* next);
void keep_accessory_resources(const accessory_list_t* accessories, std::vector<std::shared_ptr<void>>& list);

}  // namespace tobiro::puppet
