// A skill in the help balloon: its name with its second name and number
// keys (or, for a pair skill, its partner), its description, and in the
// right column one line per damaging or healing effect with its numbers.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "camp/viewers/description_basics.h"

namespace tobiro::info {
struct skillinf_t;
}

namespace tobiro::camp {

content_handle_t describe_skill(balloon_viewer_t& viewer, std::int32_t skill_id, const data::shortcut_key_t& key,
                                const info::skillinf_t* record);
void describe_skill_effects(balloon_viewer_t& viewer, const content_handle_t& content, const info::skillinf_t& record,
                            bool hide_numbers);

// The effect records of a skill in display order: those of its companion
// id (id OR 0x800000) marked to come first, the record itself, the rest.
std::vector<const info::skillinf_t*> skill_effect_records(const info::skillinf_t& record);

struct effect_line_options_t {
  bool hide_numbers = false;
  bool prefix = false;  // the described skill's own record asks for text 291
};
// The line of one effect record; empty when it makes none.
std::u16string skill_effect_line(const info::skillinf_t& effect, const effect_line_options_t& options);
std::u16string format_effect_line(std::u16string_view word, std::uint32_t colour, float a, float c, float b,
                                  bool always_multiplier, bool decimal, const effect_line_options_t& options);

}  // namespace tobiro::camp
