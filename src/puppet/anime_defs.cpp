/*
 * Builds the table of puppet definitions from a parsed document and finds animations in it by
 * name. The document nests kind, puppet and member; a member is either a dotted property or an
 * animation, and each goes to its own reader. Readers skip values they can't use instead of
 * failing, so a partly readable document still gives a table. puppet_table_t::get() shares one
 * table among its holders, and lookup_anime() adds to that table as it resolves names.
 */
#include "puppet/anime_defs.h"

#include <unordered_set>

#include "foundation/data_name.h"
#include "foundation/utf_text.h"
#include "puppet/anime_events.h"
#include "puppet/tdx_reading.h"
#include "tlib/tdx_document.h"
#include "tlib/tdx_value.h"

namespace tobiro::puppet {

namespace rd = tdx_reading;

// Starts with a track, so the readers can fill it without a check.
anime_inf_t::anime_inf_t() : track(std::make_unique<anime_track_t>()) {}
anime_inf_t::~anime_inf_t() = default;

std::shared_ptr<anime_inf_t> make_anime_inf() { return std::make_shared<anime_inf_t>(); }

namespace {

// Marks an unreadable entry in lists where the position has a meaning.
constexpr std::uint32_t kNone = 0xFFFFFFFFu;

// One string per distinct name while a document is read.
struct interner_t {
  // References to elements of an unordered_set survive rehashing, so a name returned earlier stays
  // valid while more are added.
  std::unordered_set<std::string> names;
  const std::string& operator()(std::string name) { return *names.insert(std::move(name)).first; }
};

// Creates the animation on first use. Call it only with something to store: an entry left behind
// without need would keep lookup_anime() from reaching its generated fallback.
anime_inf_t& anime_of(puppet_def_t& def, const std::string& name)
{
  auto& slot = def.animations[name];
  if (!slot) slot = make_anime_inf();
  return *slot;
}

// Takes one name or an array of names and appends them. Entries that aren't text are skipped, so
// later ones move down an index.
void read_points(puppet_def_t& def, const tdx_value_t& v)
{
  auto add = [&](const tdx_value_t& e) {
    if (auto text = rd::narrow_text(e)) def.points.push_back(std::move(*text));
  };
  if (const auto* a = v.array())
    for (const auto& e : *a) add(e);
  else
    add(v);
}

void read_shadow_points(puppet_def_t& def, const tdx_value_t& v)
{
  auto add = [&](const tdx_value_t& e) {
    if (auto n = rd::unsigned_integer(e)) def.shadow_points.push_back(*n);
  };
  if (const auto* a = v.array())
    for (const auto& e : *a) add(e);
  else
    add(v);
}

// The index in the array is the accessory slot, so unreadable entries stay as kNone and just the
// trailing ones are cut: 3, unreadable, 5, unreadable gives 3, kNone, 5. If nothing remains the
// list is removed, while a value that is neither array nor slice leaves an earlier list as it was.
void read_accessory_points(puppet_def_t& def, const tdx_value_t& v)
{
  std::vector<std::uint32_t> slots;
  if (const auto* a = v.array()) {
    for (const auto& e : *a) slots.push_back(rd::unsigned_integer(e).value_or(kNone));
    while (!slots.empty() && slots.back() == kNone) slots.pop_back();
  } else if (v.is_slice()) {
    const auto n = rd::unsigned_integer(v);
    if (n && *n != kNone) slots.push_back(*n);
  } else {
    return;
  }
  if (slots.empty())
    def.accessory_points.reset();
  else
    def.accessory_points = std::make_unique<std::vector<std::uint32_t>>(std::move(slots));
}

// Reads two ends, then an optional texture and mode. Trimming trailing holes means the second end
// must be readable: 5 and unreadable drops the trail, whereas unreadable and 5 keeps it with end_a
// as kNone.
void read_trail(puppet_def_t& def, const tdx_value_t& v)
{
  const auto* a = v.array();
  if (a == nullptr) {
    def.trail.reset();
    return;
  }
  std::vector<std::uint32_t> ends;
  for (std::size_t i = 0; i < 2 && i < a->size(); ++i) ends.push_back(rd::unsigned_integer((*a)[i]).value_or(kNone));
  while (!ends.empty() && ends.back() == kNone) ends.pop_back();
  if (ends.size() < 2) {
    def.trail.reset();
    return;
  }
  if (!def.trail) def.trail = std::make_unique<trail_def_t>();
  def.trail->end_a = ends[0];
  def.trail->end_b = ends[1];
  // With two elements, the texture and mode of an existing trail are kept.
  if (a->size() > 2) {
    const auto& texture = (*a)[2];
    def.trail->texture = texture.is_string() ? rd::wide_text(texture).value_or(u"") : u"";
    def.trail->mode = a->size() > 3 ? rd::unsigned_integer((*a)[3]).value_or(0) : 0;
  }
}

// The caller guarantees at least two elements: the textures and the step groups.
material_def_t::animated_t read_animated_state(const tdx_value_t::array_t& state)
{
  material_def_t::animated_t animated;
  auto add_texture = [&](const tdx_value_t& e) {
    if (auto text = rd::wide_text(e)) animated.textures.push_back(std::move(*text));
  };
  if (const auto* textures = state[0].array())
    for (const auto& e : *textures) add_texture(e);
  else
    add_texture(state[0]);
  if (const auto* steps = state[1].array()) {
    for (const auto& group : *steps) {
      const auto* g = group.array();
      if (g == nullptr || g->size() < 2) continue;
      const double duration = rd::real((*g)[0]).value_or(0.0);
      // Written this way round so that NaN is rejected too.
      if (!(duration > 0.0)) continue;
      // The duration applies to each index after it: 0.1, 0, 1 gives the steps (0.1, 0) and (0.1,
      // 1).
      for (std::size_t i = 1; i < g->size(); ++i)
        animated.steps.push_back({duration, rd::unsigned_integer((*g)[i]).value_or(kNone)});
    }
  }
  return animated;
}

// The first element names the material and the rest are its states. A state that can't be read is
// stored empty, so those after it keep their index. The new set replaces the old one as a whole.
void read_materials(puppet_def_t& def, const tdx_value_t& v)
{
  const auto* a = v.array();
  if (a == nullptr || a->empty()) return;
  auto materials = std::make_unique<material_def_t>();
  materials->material = rd::narrow_text((*a)[0]).value_or("");
  for (std::size_t i = 1; i < a->size(); ++i) {
    const auto& e = (*a)[i];
    if (const auto* state = e.array()) {
      if (state->size() >= 2)
        materials->states.emplace_back(read_animated_state(*state));
      else
        materials->states.emplace_back();
    } else if (auto text = e.is_slice() && !rd::is_null(e) ? rd::wide_text(e) : std::nullopt) {
      materials->states.emplace_back(std::move(*text));
    } else {
      materials->states.emplace_back();
    }
  }
  def.materials = std::move(materials);
}

// Each element is an array of flags followed by values. A value is present only if its flag is
// set, in the fixed order length, count, fade, start, name, so the checks below must keep that
// order. Flags for length and name followed by 0.5 and RUN give length 0.5 and name RUN.
void read_parts(puppet_def_t& def, const std::string& name, const tdx_value_t& v, interner_t& intern)
{
  const auto* a = v.array();
  if (a == nullptr) return;
  auto parts = std::make_shared<std::vector<anime_part_t>>();
  for (const auto& element : *a) {
    const auto* e = element.array();
    if (e == nullptr || e->empty()) continue;
    const auto flags = rd::integer((*e)[0]);
    if (!flags) continue;
    anime_part_t part;
    // part_end_mark is cleared, so the document can't set it.
    part.flags = static_cast<std::uint32_t>(*flags) & ~part_end_mark;
    rd::cursor_t cursor(element, 1);
    auto next = [&]() -> const tdx_value_t* { return cursor.next(); };
    if (part.flags & part_has_length) {
      const auto* x = next();
      part.length = x ? rd::real(*x).value_or(0.0) : 0.0;
    }
    if (part.flags & part_has_count) {
      const auto* x = next();
      part.count = x ? rd::integer(*x).value_or(0) : 0;
    }
    if (part.flags & part_has_fade) {
      const auto* x = next();
      part.fade = x ? rd::real(*x).value_or(part.fade) : part.fade;
    }
    if (part.flags & part_has_start) {
      const auto* x = next();
      part.start = x ? rd::real(*x).value_or(0.0) : 0.0;
    }
    // Unlike the fields above, the name is read by dereferencing next() directly, so remains() has
    // to be asked first.
    if ((part.flags & part_has_name) && cursor.remains()) {
      if (auto text = rd::narrow_text(*next())) part.name = intern(upper_ansi_data_name(*text));
    }
    parts->push_back(std::move(part));
  }
  // Without a usable part nothing is created and earlier parts stay.
  if (parts->empty()) return;
  anime_of(def, name).track->parts = std::move(parts);
}

void read_animation(puppet_def_t& def, const std::string& name, const tdx_value_t& v, interner_t& intern)
{
  // An object spreads the animation over two-character keys, of which the second character is
  // examined; other values are the parts themselves.
  const auto* object = v.object();
  if (object == nullptr) {
    read_parts(def, name, v, intern);
  } else {
    for (const auto& member : *object) {
      if (member.key.size() != 2) continue;
      const tdx_value_t& value = member.value;
      switch (member.key[1]) {
        case 'A':
          read_parts(def, name, value, intern);
          break;
        case 'E': {
          // Only a member that builds some event makes the animation exist
          // and replaces its events.
          auto events = build_anime_events(value);
          if (!events.empty()) anime_of(def, name).events = std::move(events);
          break;
        }
        case 'L':
        case 'H':
        case 'D':
          if (rd::is_numeric(value)) {
            auto& track = *anime_of(def, name).track;
            const double d = rd::real(value).value_or(0.0);
            if (member.key[1] == 'L') {
              track.lead = d;
            } else {
              (member.key[1] == 'H' ? track.hold : track.stop) = d;
              // Set by H and by D alike, so it doesn't tell which of the two was given.
              track.has_hold = true;
            }
          }
          break;
        case 'P':
          // A number that can't be read as a single is stored as NaN.
          if (rd::is_numeric(value))
            anime_of(def, name).body_height = rd::single(value).value_or(std::numeric_limits<float>::quiet_NaN());
          break;
        default:
          break;
      }
    }
  }
  // Looked up with find(), because nothing may have been stored and anime_of() would create an
  // entry.
  const auto it = def.animations.find(name);
  if (it == def.animations.end() || !it->second->track) return;
  auto& track = *it->second->track;
  // Done after the loop because the keys come in any order. A positive lead moves hold and stop
  // back: lead 2 and hold 5 give hold 7. A negative one leaves them and just loses its sign: lead
  // -2 and hold 5 give lead 2 and hold 5.
  if (track.lead > 0.0) {
    track.hold += track.lead;
    track.stop += track.lead;
  } else if (track.lead < 0.0) {
    track.lead = -track.lead;
  }
}

void read_puppet(puppet_table_t& table, std::int32_t kind, std::int32_t model_flag, std::int32_t sprite_flag,
                 const std::u16string& name, const tdx_object_t& puppet, interner_t& intern)
{
  for (const auto& member : puppet) {
    // Inside the loop, so a puppet without members gets no entry.
    puppet_def_t& def = table.find_or_insert(kind, name);
    const std::string_view key = member.key;
    if (key.size() == 2 && key[0] == '.') {
      switch (key[1]) {
        case 'a':
          read_accessory_points(def, member.value);
          break;
        case 'f':
          read_materials(def, member.value);
          break;
        case 'l':
          read_points(def, member.value);
          break;
        case 'r':
          read_trail(def, member.value);
          break;
        case 's':
          read_shadow_points(def, member.value);
          break;
        default:
          break;
      }
      continue;
    }
    // Animation names are stored in this normalized form, and lookup_anime() compares its name as
    // given, so callers must pass the same form.
    const std::string& anime = intern(upper_ansi_data_name(key));
    def.model_flag = model_flag;
    def.sprite_flag = sprite_flag;
    read_animation(def, anime, member.value, intern);
  }
}

}  // namespace

// Creates the kind and the puppet if they are absent. To ask without adding, search kinds with
// find().
puppet_def_t& puppet_table_t::find_or_insert(std::int32_t kind, const std::u16string& name)
{
  return kinds[kind][name];
}

void read_puppet_defs(puppet_table_t& table, const tdx_value_t& root)
{
  const auto* object = root.object();
  if (object == nullptr) return;
  interner_t intern;
  for (const auto& member : *object) {
    if (member.key.size() != 1) continue;
    const auto* puppets = member.value.object();
    if (puppets == nullptr) continue;
    const char c = member.key[0];
    // The cast makes bytes from 0x80 up negative whether or not plain char is signed: 0x80 gives
    // -128. Keys other than m and s keep this number as their kind.
    std::int32_t kind = static_cast<signed char>(c);
    std::int32_t model_flag = 0, sprite_flag = 0;
    if (c == 'm') {
      kind = kind_model;
      model_flag = 1;
    } else if (c == 's') {
      kind = kind_sprite;
      sprite_flag = 1;
    }
    for (const auto& puppet : *puppets) {
      const auto* body = puppet.value.object();
      if (body == nullptr) continue;
      const std::u16string name = upper_data_name(code_page_to_u16(puppet.key));
      read_puppet(table, kind, model_flag, sprite_flag, name, *body, intern);
    }
  }
}

std::shared_ptr<puppet_table_t> load_puppet_defs()
{
  auto table = std::make_shared<puppet_table_t>();
  tdx_load_options_t options;
  options.name = u"btPuppet";
  const tdx_document_t doc = tdx_load(options);
  read_puppet_defs(*table, doc.root);
  return table;
}

std::shared_ptr<puppet_table_t> puppet_table_t::get()
{
  // Holds the table weakly: it lives as long as some caller keeps it, and the first call after
  // that loads it anew.
  static std::weak_ptr<puppet_table_t> live;
  if (auto table = live.lock()) return table;
  auto table = load_puppet_defs();
  live = table;
  return table;
}

// Finds the animation in the puppet itself, with parts borrowed from the kind's base entry if it
// has none, and otherwise generates one. The result is a reference into the table, so the caller
// must keep the table alive.
anime_inf_t& lookup_anime(puppet_table_t& table, std::int32_t kind, puppet_def_t& def, const std::string& name,
                          bool passive)
{
  auto own = def.animations.find(name);
  const bool lacks_parts = own == def.animations.end() || (own->second->track && !own->second->track->parts);
  if (lacks_parts) {
    const auto k = table.kinds.find(kind);
    if (k != table.kinds.end()) {
      const auto base = k->second.find(u"");
      // The base entry can't borrow from itself.
      if (base != k->second.end() && &base->second != &def) {
        const auto borrowed = base->second.animations.find(name);
        if (borrowed != base->second.animations.end() && borrowed->second->track) {
          anime_inf_t& mine = anime_of(def, name);
          // Shares the base's parts instead of copying them; lead, hold, stop and events remain
          // the puppet's own.
          if (mine.track) mine.track->parts = borrowed->second->track->parts;
          // Searched again because anime_of() may have just added the entry.
          own = def.animations.find(name);
        }
      }
    }
  }
  if (own != def.animations.end()) return *own->second;
  // Two caches because the generated part differs: an explicit request gets the count flag and a
  // count of 1, a passive one neither. Keeping them out of animations means a generated entry is
  // not mistaken for the puppet's own.
  auto& cache = passive ? def.fallback_passive : def.fallback_explicit;
  auto& slot = cache[name];
  if (!slot) {
    slot = make_anime_inf();
    anime_part_t part;
    part.flags = passive ? part_has_name : (part_has_name | part_has_count);
    part.count = passive ? 0 : 1;
    part.name = name;
    slot->track->parts = std::make_shared<std::vector<anime_part_t>>(1, part);
  }
  return *slot;
}

}  // namespace tobiro::puppet
