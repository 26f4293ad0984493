// What the passives of a piece of equipment do, in words: its own
// passives, the rolled appends and a curse, gathered in a fixed order of
// passive kinds as counted lines for the item's help balloon.
#pragma once

#include <string>
#include <string_view>

namespace tobiro::data {
struct item_t;
}

namespace tobiro::camp {

class description_lines_t;

void describe_item_passives(const data::item_t& item, description_lines_t& lines);

// Element 7 (or 12) of a condition's text; a negative selector turns its
// colour tags red, a positive one blue, 0 keeps them.
std::u16string condition_line(std::int32_t text_id, std::uint32_t element, std::int32_t selector);
// Every "[...]" tag of the text replaced by the given one.
std::u16string replace_colour_tags(std::u16string_view text, std::u16string_view tag);

}  // namespace tobiro::camp
