/*
 * Compiles a JSON description of a sprite into the bytes of a sprite file. spr_from_json checks
 * the tag and the section sizes, then lets one function per section append to a single writer,
 * whose current size serves as the offset of the next section. Values known only later, the
 * section offsets of version 5 and the places of the animation texts, are left as zeros and
 * patched in afterwards. A fault in the source is thrown as bad_source from wherever it is found,
 * and spr_from_json turns it into an error text.
 */
#include "spr_json.h"

#include <picojson.h>

#include <cmath>
#include <cstring>
#include <stdexcept>

#include "platform/json_parse.h"

namespace {

using object = picojson::object;
using array = picojson::array;

// Its message is what the user reads, so the throwing code names the section and entry, such as
// "cell 3 source".
struct bad_source : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The fourth character is the version that decides the layout: "SPX4" gives 4 and "SPX0" gives 0.
// A new tag must keep a digit there.
const char* const kTags[] = {"SPA2", "SPA3", "SPA4", "SPA5", "SPX0", "SPX3", "SPX4", "SPX5"};

// Appends values in little-endian order without any alignment. The buffer starts with the file's
// first byte, so a position in it is also an offset in the file.
class writer {
 public:
  // Keeps just the low 16 bits, so a negative number arrives as its two's complement: -1 becomes
  // FF FF. Range checks are up to the callers.
  void u16(uint32_t v) { bytes.push_back(uint8_t(v)), bytes.push_back(uint8_t(v >> 8)); }
  void u32(uint32_t v) { u16(v & 0xFFFF), u16(v >> 16); }
  void f32(float f)
  {
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    u32(bits);
  }
  // Fills a field of fixed width with zeros after the text. The text must not be longer than the
  // field, or the subtraction would wrap to a huge count; the callers check this beforehand.
  void text(const std::string& s, size_t field)
  {
    bytes.insert(bytes.end(), s.begin(), s.end());
    bytes.insert(bytes.end(), field - s.size(), 0);
  }
  // Overwrites four bytes that were written earlier as a placeholder; it does not grow the buffer.
  void put_u32_at(size_t at, uint32_t v)
  {
    for (int i = 0; i < 4; ++i) bytes[at + size_t(i)] = uint8_t(v >> (8 * i));
  }
  std::vector<uint8_t> bytes;
};

// The result refers into the given object, so the parsed JSON must stay alive while it is used.
const picojson::value& member(const object& o, const char* key, const char* where)
{
  const auto found = o.find(key);
  if (found == o.end()) throw bad_source(std::string(where) + ": no \"" + key + "\"");
  return found->second;
}

// Both bounds are inclusive. They are 64 bits wide so that signed and unsigned 32-bit ranges can
// be checked without overflow.
int64_t integer(const picojson::value& v, int64_t lo, int64_t hi, const std::string& where)
{
  if (!v.is<int64_t>()) throw bad_source(where + ": not an integer");
  const int64_t i = v.get<int64_t>();
  if (i < lo || i > hi) throw bad_source(where + ": " + std::to_string(i) + " out of range");
  return i;
}

const array& items(const picojson::value& v, const std::string& where)
{
  if (!v.is<array>()) throw bad_source(where + ": not an array");
  return v.get<array>();
}

// A missing section counts as empty, while one of the wrong type is still an error. The empty
// array is static because a reference to it is returned.
const array& optional_items(const object& root, const char* key)
{
  static const array none;
  const auto found = root.find(key);
  return found == root.end() ? none : items(found->second, key);
}

// Whole numbers pass as well, since picojson also accepts its integers as doubles.
float real(const picojson::value& v, const std::string& where)
{
  if (!v.is<double>()) throw bad_source(where + ": not a number");
  return float(v.get<double>());
}

// Each entry takes 256 bytes: a 252-byte name field and a 32-bit blend, 0 if left out. Names stop
// at 251 bytes so that a zero always ends the field. The names are also handed back in the result,
// from which the build command copies the pictures.
void write_textures(const array& textures, writer& w, spr_json_result_t& r)
{
  for (size_t i = 0; i < textures.size(); ++i) {
    const std::string where = "texture " + std::to_string(i);
    if (!textures[i].is<object>()) throw bad_source(where + ": not an object");
    const object& t = textures[i].get<object>();
    const picojson::value& file = member(t, "file", where.c_str());
    if (!file.is<std::string>() || file.get<std::string>().empty() || file.get<std::string>().size() > 251)
      throw bad_source(where + ": \"file\" must be a name of 1 to 251 bytes");
    const auto blend = t.find("blend");
    w.text(file.get<std::string>(), 252);
    w.u32(uint32_t(blend == t.end() ? 0 : integer(blend->second, INT32_MIN, INT32_MAX, where + " blend")));
    r.pictures.push_back(file.get<std::string>());
  }
}

// The layout depends on the version: 0 and 2 have no lists, 3 stores exactly two values without a
// count, and 4 and 5 put a count before the values.
void write_lists(const array& lists, int version, writer& w)
{
  if (!lists.empty() && (version == 2 || version == 0)) throw bad_source("this tag has no lists");
  for (size_t i = 0; i < lists.size(); ++i) {
    const std::string where = "list " + std::to_string(i);
    const array& values = items(lists[i], where);
    if (version == 3 && values.size() != 2) throw bad_source(where + ": version 3 lists hold two values");
    if (version != 3) w.u32(uint32_t(values.size()));
    // The range covers signed and unsigned spelling of the same 32 bits: -1 and 4294967295 are
    // both stored as FF FF FF FF.
    for (const picojson::value& v : values) w.u32(uint32_t(integer(v, INT32_MIN, UINT32_MAX, where)));
  }
}

// A cell takes 16 bytes: texture and frame, four source values and two offsets, 16 bits each. The
// texture must be an index into this source's own textures.
void write_cells(const array& cells, size_t texture_count, writer& w)
{
  for (size_t i = 0; i < cells.size(); ++i) {
    const std::string where = "cell " + std::to_string(i);
    if (!cells[i].is<object>()) throw bad_source(where + ": not an object");
    const object& c = cells[i].get<object>();
    const int64_t texture = integer(member(c, "texture", where.c_str()), 0, 0xFFFF, where + " texture");
    if (size_t(texture) >= texture_count) throw bad_source(where + ": no texture " + std::to_string(texture));
    const array& source = items(member(c, "source", where.c_str()), where + " source");
    if (source.size() != 4) throw bad_source(where + ": \"source\" is [x, y, width, height]");
    w.u16(uint32_t(texture));
    w.u16(uint32_t(integer(member(c, "frame", where.c_str()), 0, 0xFFFF, where + " frame")));
    for (const picojson::value& v : source) w.u16(uint32_t(integer(v, -32768, 32767, where + " source")));
    const auto offset = c.find("offset");
    if (offset == c.end()) {
      // One 32-bit zero stands for both 16-bit offsets, so a cell without an offset keeps the same
      // size.
      w.u32(0);
      continue;
    }
    const array& xy = items(offset->second, where + " offset");
    if (xy.size() != 2) throw bad_source(where + ": \"offset\" is [x, y]");
    for (const picojson::value& v : xy) w.u16(uint32_t(integer(v, -32768, 32767, where + " offset")));
  }
}

// Unlike the other sections, this one starts with its own count, as the header has no place for
// it. An entry is two 16-bit numbers and six floats, 28 bytes.
void write_extras(const array& extras, writer& w)
{
  w.u32(uint32_t(extras.size()));
  for (size_t i = 0; i < extras.size(); ++i) {
    const std::string where = "extra " + std::to_string(i);
    if (!extras[i].is<object>()) throw bad_source(where + ": not an object");
    const object& e = extras[i].get<object>();
    w.u16(uint32_t(integer(member(e, "frame", where.c_str()), -32768, 0xFFFF, where + " frame")));
    w.u16(uint32_t(integer(member(e, "index", where.c_str()), 0, 0xFFFF, where + " index")));
    // The order here is the order in the file: the rotation's three floats, then those of the
    // scale.
    for (const char* key : {"rotation", "scale"}) {
      const array& xyz = items(member(e, key, where.c_str()), where + " " + key);
      if (xyz.size() != 3) throw bad_source(where + ": \"" + key + "\" is [x, y, z]");
      for (const picojson::value& v : xyz) w.f32(real(v, where + " " + key));
    }
  }
}

// Works in two passes, because a text's place is known only after the entries of fixed size are
// written. The first pass writes 36 bytes per animation, a 32-byte name field and an empty word;
// the second appends the texts and fills those words in.
void write_animations(const array& animations, writer& w)
{
  const size_t entries = w.bytes.size();
  std::vector<std::string> texts;
  for (size_t i = 0; i < animations.size(); ++i) {
    const std::string where = "animation " + std::to_string(i);
    if (!animations[i].is<object>()) throw bad_source(where + ": not an object");
    const object& a = animations[i].get<object>();
    const picojson::value& name = member(a, "name", where.c_str());
    const picojson::value& text = member(a, "text", where.c_str());
    if (!name.is<std::string>() || name.get<std::string>().size() > 31)
      throw bad_source(where + ": \"name\" must be a text of at most 31 bytes");
    if (!text.is<std::string>()) throw bad_source(where + ": \"text\" must be a text");
    w.text(name.get<std::string>(), 32);
    w.u32(0);
    texts.push_back(text.get<std::string>());
  }
  for (size_t i = 0; i < texts.size(); ++i) {
    const size_t at = w.bytes.size();
    // Offset and length share one 32-bit word, 16 bits each. Limiting the end of the text keeps
    // both within their half.
    if (at + texts[i].size() > 0xFFFF) throw bad_source("animation texts end beyond 65535 bytes");
    w.bytes.insert(w.bytes.end(), texts[i].begin(), texts[i].end());
    // The low half is the offset from the start of the file, the high half the length. A text of
    // 12 bytes at 1000 is stored as 0x000C03E8; for animation 1 with entries starting at 300, the
    // word lies at 300 + 36 + 32 = 368.
    w.put_u32_at(entries + 36 * i + 32, uint32_t(at) | uint32_t(texts[i].size()) << 16);
  }
}

}  // namespace

spr_json_result_t spr_from_json(std::string_view json)
{
  spr_json_result_t r;
  try {
    picojson::value root_value;
    const std::string error = ParseJson(json.data(), json.data() + json.size(), root_value);
    if (!error.empty()) throw bad_source(error);
    if (!root_value.is<object>()) throw bad_source("the root is not an object");
    const object& root = root_value.get<object>();
    const picojson::value& tag_value = member(root, "tag", "sprite");
    // A tag that is not a text becomes an empty one and is refused below as unknown.
    const std::string tag = tag_value.is<std::string>() ? tag_value.get<std::string>() : "";
    bool known = false;
    for (const char* t : kTags) known = known || tag == t;
    if (!known) throw bad_source("unknown tag \"" + tag + "\"");
    const int version = tag[3] - '0';

    const array& textures = optional_items(root, "textures");
    const array& lists = optional_items(root, "lists");
    const array& cells = optional_items(root, "cells");
    const array& animations = optional_items(root, "animations");
    const bool has_extras = root.find("extras") != root.end();
    if (has_extras && version != 5) throw bad_source("only version 5 has cell extras");
    // The counts are checked before writing because the header stores them in 16 bits.
    if (textures.size() > 256) throw bad_source("more than 256 textures");
    for (size_t count : {cells.size(), lists.size(), animations.size()})
      if (count > 32767) throw bad_source("more than 32767 entries in a section");

    writer w;
    w.text(tag, 4);
    for (size_t count : {textures.size(), cells.size(), lists.size(), animations.size()}) w.u16(uint32_t(count));
    const size_t table = w.bytes.size();
    // Version 5 has a table of 24 bytes after the 12-byte header: a word that stays zero and five
    // section offsets. It is reserved here because the offsets are not known yet. The first
    // section then starts at 36, in other versions at 12.
    if (version == 5) w.bytes.resize(w.bytes.size() + 24, 0);
    // The offsets are those of textures, lists, cells, extras and animations. The one for the
    // extras stays 0 when the source has none, which tells their absence from an empty section.
    uint32_t at[5] = {};
    at[0] = uint32_t(w.bytes.size());
    write_textures(textures, w, r);
    at[1] = uint32_t(w.bytes.size());
    write_lists(lists, version, w);
    at[2] = uint32_t(w.bytes.size());
    write_cells(cells, textures.size(), w);
    if (has_extras) {
      at[3] = uint32_t(w.bytes.size());
      write_extras(optional_items(root, "extras"), w);
    }
    at[4] = uint32_t(w.bytes.size());
    write_animations(animations, w);
    if (version == 5)
      for (size_t i = 0; i < 5; ++i) w.put_u32_at(table + 4 + 4 * i, at[i]);
    r.bytes = std::move(w.bytes);
    r.ok = true;
  } catch (const std::exception& e) {
    // Catches library exceptions as well as bad_source. The bytes and pictures gathered so far are
    // dropped, so a failed result carries nothing half built.
    r.error = e.what();
    r.bytes.clear();
    r.pictures.clear();
  }
  return r;
}
