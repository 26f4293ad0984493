// What every help-balloon description shares: the plain builders for menu
// rows, the text of the number keys an item or skill is registered on, the
// colour tags, and the counted line list that gathers repeated lines.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "camp/viewers/balloon_viewer.h"

namespace tobiro::data {
struct shortcut_key_t;
}

namespace tobiro::camp {

using content_handle_t = balloon_viewer_t::content_handle_t;

// Element `element` of an interface text (group 0), empty when absent.
std::u16string ui_text(std::int32_t id, std::uint32_t element = 0);
// Element `element` of a name entry (group 1), empty when absent.
std::u16string name_text(std::int32_t id, std::uint32_t element = 0);
// The name of element 0, 1 or 2 (group 3).
std::u16string element_name(std::int32_t element);
// Whether an entry has that element.
bool has_text_element(std::uint32_t group, std::int32_t id, std::uint32_t element);
// "[rrggbb]" of an ARGB colour.
std::u16string colour_tag(std::uint32_t argb);

inline constexpr char16_t kGreenTag[] = u"[3f7f3f]";
inline constexpr char16_t kBlueTag[] = u"[3f7fff]";
inline constexpr char16_t kRedTag[] = u"[ff3f3f]";
inline constexpr char16_t kResetTag[] = u"[]";

// A menu row's caption (element 0) and description (element 1).
content_handle_t describe_text_id(balloon_viewer_t& viewer, std::int32_t text_id);
content_handle_t describe_texts(balloon_viewer_t& viewer, std::u16string_view caption, std::u16string_view description,
                                bool caption_emphasis, bool description_emphasis);
content_handle_t describe_caption(balloon_viewer_t& viewer, std::u16string_view caption);

// Text 138 with the number keys (1 to 9, then 0) of the current player that
// hold the key; nothing when none does.
std::optional<std::u16string> shortcut_key_text(const data::shortcut_key_t& key);

// Lines in the order of their first appearance, equal ones counted.
class description_lines_t {
 public:
  struct entry_t {
    std::u16string text;
    unsigned count = 0;
  };
  // An empty text is ignored.
  void add(std::u16string_view text);
  // Every copy is preceded by text 222 (the first) or text 223.
  std::u16string join() const;
  const std::vector<entry_t>& entries() const { return entries_; }

 private:
  std::vector<entry_t> entries_;
};

}  // namespace tobiro::camp
