/*
 * Compares font descriptions, keeps a small owning cache of fonts and times key repeats. Add never
 * closes a font, so the cache grows until Trim is called. Trim picks by the times the caller
 * passed to Find and Add.
 */
#include "script/message/message_fonts.h"

#include "backends/d3d_font.h"

#include <algorithm>
#include <cstring>

bool FontDescEqual(const FontDesc& a, const FontDesc& b, std::int32_t default_height)
{
  // Only a height of 0 in `a` is replaced, so argument order matters: with default 27, a 0 in `a`
  // equals 27 in `b`, but not the reverse.
  const std::int32_t height = a.font.lfHeight != 0 ? a.font.lfHeight : default_height;
  return a.flags == b.flags && height == b.font.lfHeight && a.font.lfWeight == b.font.lfWeight &&
         a.font.lfItalic == b.font.lfItalic && a.font.lfUnderline == b.font.lfUnderline &&
         a.font.lfStrikeOut == b.font.lfStrikeOut && face_name_of(a.font) == face_name_of(b.font);
}

namespace {

const FontDesc* description_of(const D3DFont* font)
{
  return font && font->shared ? &font->shared->description : nullptr;
}

}  // namespace

MessageFontCache::MessageFontCache(Closer close) : close_(close) {}

MessageFontCache::~MessageFontCache() { Clear(); }

D3DFont* MessageFontCache::Find(const FontDesc& desc, const D3DFont* default_font, double now)
{
  const FontDesc* default_desc = description_of(default_font);
  const std::int32_t default_height = default_desc ? default_desc->font.lfHeight : 0;
  for (Entry& e : entries_) {
    const FontDesc* own = description_of(e.font);
    if (own && FontDescEqual(desc, *own, default_height)) {
      e.last_use = now;
      return e.font;
    }
  }
  if (default_desc && FontDescEqual(desc, *default_desc, default_height)) return const_cast<D3DFont*>(default_font);
  return nullptr;
}

void MessageFontCache::Add(D3DFont* font, double now)
{
  if (font) entries_.push_back({font, now});
}

void MessageFontCache::Trim()
{
  while (entries_.size() > kKeptFonts) {
    // On equal times min_element gives the first, so the font added earliest goes.
    const auto oldest = std::min_element(entries_.begin(), entries_.end(),
                                         [](const Entry& a, const Entry& b) { return a.last_use < b.last_use; });
    close_(oldest->font);
    entries_.erase(oldest);
  }
}

void MessageFontCache::Clear()
{
  for (const Entry& e : entries_) close_(e.font);
  entries_.clear();
}

// With delay 0.5, interval 0.1 and steps of 0.25, a held key fires on the first call, waits on the
// second, fires on the third as the wait reaches 0, then on each later call: overshoot is dropped.
// Key 0 resets the state, so the next press fires at once.
std::uint16_t KeyRepeat(KeyRepeatState& state, double step, std::uint16_t key, double initial_delay,
                        double repeat_interval)
{
  if (key != state.last_key) {
    state.wait = 0;
    state.first_press = true;
  } else if (state.wait > 0) {
    state.wait = std::max(0.0, state.wait - step);
    if (state.wait != 0) {
      state.first_press = false;
      return 0;
    }
  }
  if (key == 0) {
    state.first_press = true;
    state.last_key = 0;
    return 0;
  }
  state.wait = state.first_press ? initial_delay : repeat_interval;
  state.first_press = state.wait == 0;
  state.last_key = key;
  return key;
}
