#pragma once
// The fonts of the message windows: comparing font descriptions, and the
// small cache of fonts that backlog entries drawn in their own fonts use,
// trimmed to the most recently used ones.
#include "platform/font_desc.h"

#include <cstdint>
#include <vector>

struct D3DFont;

// Equal style words, heights (a height 0 in `a` counts as
// `default_height`), weights, italic, underline and strike-out bytes and
// face names.
bool FontDescEqual(const FontDesc& a, const FontDesc& b, std::int32_t default_height);

class MessageFontCache {
 public:
  using Closer = void (*)(D3DFont*);
  static constexpr std::size_t kKeptFonts = 4;

  explicit MessageFontCache(Closer close);
  ~MessageFontCache();
  MessageFontCache(const MessageFontCache&) = delete;
  MessageFontCache& operator=(const MessageFontCache&) = delete;

  // The cached font of that description, marked used at `now`; else the
  // default font when the description is its own; else null.
  D3DFont* Find(const FontDesc& desc, const D3DFont* default_font, double now);
  // Takes ownership of a font just opened.
  void Add(D3DFont* font, double now);
  // Closes the least recently used fonts until fewer than five remain.
  void Trim();
  void Clear();
  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    D3DFont* font;
    double last_use;
  };
  Closer close_;
  std::vector<Entry> entries_;
};

// The arrow-key repeat of one user: a key fires when first pressed, again
// after the initial delay, then every repeat interval.
struct KeyRepeatState {
  bool first_press = true;
  double wait = 0;
  std::uint16_t last_key = 0;
};
std::uint16_t KeyRepeat(KeyRepeatState& state, double step, std::uint16_t key, double initial_delay,
                        double repeat_interval);
