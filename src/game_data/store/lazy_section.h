// The lazy section holder of the game-data store. A loaded section keeps the
// bytes it was saved with and decodes them on first use; a save writes those
// bytes back unchanged unless the section was changed since.
//
// A codec gives the section's reset value, its decoder (over the parsed root
// of the saved bytes) and its encoder.
#pragma once

#include <cstdint>
#include <vector>

#include "tlib/tdx_value.h"

namespace tobiro::data {

using section_bytes_t = std::vector<std::uint8_t>;

// Saved bytes that hold no tdx container: the section keeps its reset value.
void log_unreadable_section(const char* key);

template <class Codec>
class lazy_section_t {
 public:
  using value_type = typename Codec::value_type;

  lazy_section_t() = default;
  explicit lazy_section_t(Codec codec) : codec_(std::move(codec)) {}

  // The getter rule: reset, then decode the saved bytes when they describe
  // the section. Reading leaves the bytes current.
  value_type& get()
  {
    if (decoded_) return value_;
    codec_.reset(value_);
    if (bytes_current_ && !bytes_.empty()) {
      tdx_cursor cursor = bytes_.data();
      const tdx_cursor end = bytes_.data() + bytes_.size();
      const tdx_value_t root = tdx_parse(cursor, end, false);
      if (root.is_array() || root.is_object())
        codec_.decode(root, value_);
      else
        log_unreadable_section(key_);
    }
    decoded_ = true;
    return value_;
  }

  value_type& for_change()
  {
    value_type& v = get();
    bytes_current_ = false;
    return v;
  }

  // Decodes first: saved bytes not yet read would otherwise be lost.
  void mark_changed() { for_change(); }

  // The encode rule: the saved bytes, re-encoded first when the value
  // changed since they were made.
  const section_bytes_t& bytes()
  {
    if (!bytes_current_) {
      bytes_ = codec_.encode(get());
      bytes_current_ = true;
    }
    return bytes_;
  }

  void assign_bytes(const std::uint8_t* begin, const std::uint8_t* end)
  {
    bytes_.assign(begin, end);
    bytes_current_ = true;
    decoded_ = false;
  }

  // The new-game state: reset value, decoded, not yet encoded.
  void reset()
  {
    codec_.reset(value_);
    decoded_ = true;
    bytes_current_ = false;
  }

  // The blob key, for the log; the store names its holders from its
  // section table.
  void name(const char* key) { key_ = key; }
  const char* key() const { return key_; }
  bool decoded() const { return decoded_; }
  bool bytes_current() const { return bytes_current_; }
  Codec& codec() { return codec_; }

 private:
  const char* key_ = "";
  Codec codec_{};
  value_type value_{};
  bool decoded_ = false;
  section_bytes_t bytes_;
  bool bytes_current_ = false;
};

}  // namespace tobiro::data
