#pragma once
// Timed events of an animation: sounds, callbacks, smoke, accessories and
// sword trails, fired by the player when its clock passes their times.
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <string>

class tdx_value_t;

namespace tobiro::puppet {

class puppet_t;
class implement_t;

class event_t {
 public:
  virtual ~event_t() = default;
  virtual void fire(puppet_t* owner, implement_t& implement) const = 0;
};

class sound_t : public event_t {
 public:
  void fire(puppet_t* owner, implement_t& implement) const override;
  std::u16string id;
  float volume = 1.0f;
};

class callback_t : public event_t {
 public:
  void fire(puppet_t* owner, implement_t& implement) const override;
  std::int32_t id = 0;
  double value = 0.0;
};

class smoke_t : public event_t {
 public:
  void fire(puppet_t* owner, implement_t& implement) const override;
  std::int32_t point = -1;
  float size = 0.0f;
  bool large = false;
};

class sh_accessory_t : public event_t {
 public:
  std::int32_t slot = -1;
};

class show_accessory_t : public sh_accessory_t {
 public:
  void fire(puppet_t* owner, implement_t& implement) const override;
  float offset[3] = {0.0f, 0.0f, 0.0f};
  float rotation[3] = {0.0f, 0.0f, 0.0f};
  float scale[3] = {1.0f, 1.0f, 1.0f};
};

class hide_accessory_t : public sh_accessory_t {
 public:
  void fire(puppet_t* owner, implement_t& implement) const override;
};

class anime_accessory_t : public event_t {
 public:
  void fire(puppet_t* owner, implement_t& implement) const override;
  std::int32_t slot = -1;
  std::string name;  // empty: none
  std::string next;
};

// How a sword trail started by an event looks and samples.
struct locus_param_t {
  double lifetime = std::numeric_limits<double>::max();
  std::uint32_t color = 0xFFFFFFFFu;  // alpha byte already scaled by the alpha factor
  float alpha = 1.0f;
  std::int32_t fade_type = 20;
  double fade_time = 0.5;
  std::int32_t width_type = 20;
  double width_time = 0.5;
  float final_width = 1.0f;
  std::int32_t samples_per_second = 60;  // at least 1
  std::u16string texture;                // empty: the definition's trail texture
  std::uint32_t mode = 0;
  bool has_mode = false;
  float repeat = 1.0f;
  bool has_repeat = false;
};

class begin_locus_t : public event_t {
 public:
  void fire(puppet_t* owner, implement_t& implement) const override;
  std::int32_t slot = -1;
  std::shared_ptr<const locus_param_t> param;
};

using anime_events_t = std::multimap<double, std::unique_ptr<event_t>>;

// The events of an ".E" member by time, equal times in document order;
// malformed elements are skipped.
anime_events_t build_anime_events(const tdx_value_t& value);

// The numbered easing curves of the sword trails.
double ease_by_type(std::int32_t type, double t);

}  // namespace tobiro::puppet
