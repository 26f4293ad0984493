/*
 * Turns a parsed document value into timed event objects and evaluates the easing curves.
 * build_anime_events takes the kind and time from the first two elements of each entry, then hands
 * the rest to build_event through a cursor. The fields are positional, so the order of the reads
 * for a kind is its layout in the document, and reordering them changes what existing documents
 * mean. Elements that cannot be read leave the defaults of the event types in place.
 */
#include "puppet/anime_events.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

#include "foundation/logstream.h"
#include "foundation/resource_paths.h"
#include "foundation/utf_text.h"
#include "puppet/tdx_reading.h"
#include "tlib/tdx_value.h"

namespace tobiro::puppet {

namespace rd = tdx_reading;

namespace {

// Readings from the cursor: a missing or unreadable element keeps the default.
struct field_reader_t {
  rd::cursor_t cursor;

  template <class T, class Read>
  void read(T& field, Read&& reading)
  {
    // The element is taken before it is converted, so an unreadable one uses up its position and
    // the fields after it stay aligned.
    const tdx_value_t* e = cursor.next();
    if (e == nullptr) return;
    if (auto v = reading(*e)) field = static_cast<T>(*v);
  }
  void integer(std::int32_t& f) { read(f, rd::integer); }
  void real(double& f) { read(f, rd::real); }
  void single(float& f) { read(f, rd::single); }
  void unsigned_integer(std::uint32_t& f) { read(f, rd::unsigned_integer); }
  // Only string values.
  template <class Text, class Read>
  void string(Text& f, Read&& reading)
  {
    const tdx_value_t* e = cursor.next();
    // A number standing where text belongs is consumed and ignored, not turned into text.
    if (e == nullptr || !e->is_string()) return;
    if (auto v = reading(*e)) f = std::move(*v);
  }
};

// A sound id names a file below the sound folder; one that would climb out
// of the data root plays nothing.
std::u16string checked_sound_id(std::u16string id)
{
  // An empty id passes without a log line. A rejected one becomes empty too, which sound_t::fire
  // treats as nothing to play, while the event itself stays in the timeline.
  if (id.empty() || stays_below(id)) return id;
  auto& log = LOG::logstream_instance();
  log << u"btPuppet: sound id \"" << id << u"\" leaves the data folder; ignored" << LOG::endl;
  return {};
}

// Reads the fields in document order, then normalises the sample rate and the colour. The
// normalising has to come last because it needs the final values, defaults included.
void read_locus_param(field_reader_t& r, locus_param_t& p)
{
  r.real(p.lifetime);
  r.unsigned_integer(p.color);
  r.single(p.alpha);
  r.integer(p.fade_type);
  r.real(p.fade_time);
  r.integer(p.width_type);
  r.real(p.width_time);
  r.single(p.final_width);
  r.integer(p.samples_per_second);
  r.string(p.texture, rd::wide_text);
  // has_mode separates a mode given as 0 from one that was left out. Only the low two bits are
  // kept, so 6 is stored as 2.
  if (const tdx_value_t* e = r.cursor.next()) {
    if (auto mode = rd::unsigned_integer(*e)) {
      p.mode = *mode & 3u;
      p.has_mode = true;
    }
  }
  if (const tdx_value_t* e = r.cursor.next()) {
    if (auto repeat = rd::single(*e)) {
      p.repeat = *repeat;
      p.has_repeat = true;
    }
  }
  p.samples_per_second = std::max(p.samples_per_second, 1);
  // Rounds to the nearest byte: an alpha of 0.5 gives 127.5 + 0.5 = 128, or 0x80. NaN becomes 0,
  // and the clamp comes before the cast because converting an out-of-range double to an integer is
  // undefined.
  const double a = std::floor(static_cast<double>(p.alpha) * 255.0 + 0.5);
  const auto byte = static_cast<std::uint32_t>(std::clamp(std::isnan(a) ? 0.0 : a, 0.0, 255.0));
  // The factor replaces the colour's own alpha byte instead of multiplying it: 0x40FF0000 with
  // alpha 0.5 becomes 0x80FF0000.
  p.color = (p.color & 0x00FFFFFFu) | (byte << 24);
}

// Kinds without a case, 3 among them, return null, and the caller leaves them out.
std::unique_ptr<event_t> build_event(std::int32_t kind, field_reader_t& r)
{
  switch (kind) {
    case 0: {
      auto e = std::make_unique<sound_t>();
      r.string(e->id, rd::wide_text);
      e->id = checked_sound_id(std::move(e->id));
      r.single(e->volume);
      return e;
    }
    case 1: {
      auto e = std::make_unique<callback_t>();
      r.integer(e->id);
      r.real(e->value);
      return e;
    }
    case 2: {
      auto e = std::make_unique<smoke_t>();
      r.integer(e->point);
      r.single(e->size);
      if (r.cursor.remains()) r.read(e->large, rd::boolean);
      return e;
    }
    case 4: {
      auto e = std::make_unique<show_accessory_t>();
      r.integer(e->slot);
      for (float& f : e->offset) r.single(f);
      for (float& f : e->rotation) r.single(f);
      for (float& f : e->scale) r.single(f);
      return e;
    }
    case 5: {
      auto e = std::make_unique<hide_accessory_t>();
      r.integer(e->slot);
      return e;
    }
    case 6: {
      auto e = std::make_unique<anime_accessory_t>();
      r.integer(e->slot);
      r.string(e->name, rd::narrow_text);
      r.string(e->next, rd::narrow_text);
      return e;
    }
    case 7: {
      auto e = std::make_unique<begin_locus_t>();
      r.integer(e->slot);
      // Filled while still mutable, then stored as a pointer to const, since every trail begun by
      // this event shares it.
      auto param = std::make_shared<locus_param_t>();
      read_locus_param(r, *param);
      e->param = std::move(param);
      return e;
    }
    default:
      return nullptr;
  }
}

}  // namespace

anime_events_t build_anime_events(const tdx_value_t& value)
{
  anime_events_t events;
  const auto* a = value.array();
  if (a == nullptr) return events;
  for (const auto& element : *a) {
    const auto* e = element.array();
    if (e == nullptr || e->size() < 2) continue;
    // An unreadable kind falls back to 0, so the entry is read as a sound.
    const std::int32_t kind = rd::integer((*e)[0]).value_or(0);
    const double time = rd::real((*e)[1]).value_or(std::numeric_limits<double>::quiet_NaN());
    // A NaN key would break the ordering the multimap relies on, so an entry without a usable time
    // is dropped here.
    if (std::isnan(time)) continue;
    field_reader_t reader{rd::cursor_t(element, 2)};
    auto event = build_event(kind, reader);
    // emplace puts an equal key after those already present, which keeps simultaneous events in
    // document order.
    if (event) events.emplace(time, std::move(event));
  }
  return events;
}

// Expects t from 0 to 1 and does not clamp it; outside that range the square roots of types 19 to
// 21 can yield NaN. Unknown types are linear.
double ease_by_type(std::int32_t type, double t)
{
  constexpr double pi = std::numbers::pi;
  switch (type) {
    case 0:
      return t;
    case 1:
      return std::sin(pi * t / 2);
    case 2:
      return std::sin(pi * (t - 1) / 2) + 1;
    case 3:
      return (std::sin(pi * (t - 0.5)) + 1) / 2;
    case 4:
      return t * t;
    case 5:
      return t * (2 - t);
    case 6: {
      // The halves meet at 0.5: t = 0.25 gives 0.125, and t = 0.75 gives u = 0.5 and 0.875.
      if (2 * t < 1) return 2 * t * t;
      const double u = 2 * t - 1;
      return -((u - 2) * u - 1) / 2;
    }
    case 7:
      return t * t * t;
    case 8:
      return std::pow(t - 1, 3) + 1;
    case 9:
      return 2 * t < 1 ? std::pow(2 * t, 3) / 2 : (std::pow(2 * t - 2, 3) + 2) / 2;
    case 10:
      return std::pow(t, 4);
    case 11:
      return 1 - std::pow(t - 1, 4);
    case 12:
      return 2 * t < 1 ? std::pow(2 * t, 4) / 2 : -(std::pow(2 * t - 2, 4) - 2) / 2;
    case 13:
      return std::pow(t, 5);
    case 14:
      return std::pow(t - 1, 5) + 1;
    case 15:
      return 2 * t < 1 ? std::pow(2 * t, 5) / 2 : (std::pow(2 * t - 2, 5) + 2) / 2;
    case 16:
      // Subtracting 1 and dividing by 255 makes the ends exact: 0 at t = 0 and (256 - 1) / 255 = 1
      // at t = 1.
      return (std::pow(2.0, 8 * t) - 1) / 255;
    case 17:
      // Ends at 1 - 1/256, about 0.996, not at exactly 1.
      return 1 - std::pow(2.0, -8 * t);
    case 18:
      return 2 * t < 1 ? std::pow(2.0, 10 * (2 * t - 1)) / 2 : (2 - std::pow(2.0, -10 * (2 * t - 1))) / 2;
    case 19:
      return 1 - std::sqrt(1 - t);
    case 20:
      // The default for both fade_type and width_type of locus_param_t; t = 0.25 already gives
      // 0.5.
      return std::sqrt(t);
    case 21:
      return std::sqrt(1 - (t - 1) * (t - 1));
    case 22:
      // Dips below zero before rising: t = 0.5 gives about -0.088. Type 23 mirrors this and
      // overshoots 1, so callers must accept results outside 0 to 1.
      return t * t * (2.70158 * t - 1.70158);
    case 23:
      return (t - 1) * (t - 1) * (2.70158 * (t - 1) + 1.70158) + 1;
    case 24: {
      if (t < 0.5) return 2 * t * t * (7 * t - 2.5);
      const double u = t - 1;
      return 2 * u * u * (7 * u + 2.5) + 1;
    }
    case 25:
      return std::pow(t, 4) * std::sin(4.5 * pi * t);
    case 26:
      return 1 - std::pow(t - 1, 4) * std::cos(4.5 * pi * t);
    case 27:
      if (t < 0.45) return 8 * std::pow(t, 4) * std::sin(9 * pi * t);
      if (t < 0.55) return 0.5 + 0.75 * std::sin(4 * pi * t);
      return 1 - 8 * std::pow(t - 1, 4) * std::sin(9 * pi * t);
    case 28:
      return std::pow(2.0, 6 * (t - 1)) * std::abs(std::sin(3.5 * pi * t));
    case 29:
      return 1 - std::pow(2.0, -6 * t) * std::abs(std::cos(3.5 * pi * t));
    case 30:
      return t < 0.5 ? 8 * std::pow(2.0, 8 * (t - 1)) * std::abs(std::sin(7 * pi * t))
                     : 1 - 8 * std::pow(2.0, -8 * t) * std::abs(std::sin(7 * pi * t));
    case 31:
      // Constant, so the end value holds even at t = 0.
      return 1;
    default:
      return t;
  }
}

}  // namespace tobiro::puppet
