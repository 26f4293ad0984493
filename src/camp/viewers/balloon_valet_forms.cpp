// The balloon viewer's valet sheet forms: each names the arguments it
// takes and leaves the others at their defaults.
#include "camp/viewers/balloon_viewer.h"
#include "camp/viewers/valet_description.h"

namespace tobiro::camp {

valet_description_t balloon_viewer_t::describe_valet(std::int32_t valet, std::int32_t highlight)
{
  // The number and the highlight are all this form sets; the youriki menu uses it for the sheet it
  // keeps open.
  return camp::describe_valet(*this, {.valet = valet, .highlight = highlight});
}

valet_description_t balloon_viewer_t::describe_valet_plain(std::int32_t valet)
{
  return camp::describe_valet(*this, {.valet = valet, .with_figure = false});
}

valet_description_t balloon_viewer_t::describe_valet_with_shortcut(std::int32_t valet, const data::shortcut_key_t& key)
{
  // The key is passed by address, so the caller's object must last at least through this call.
  return camp::describe_valet(*this, {.valet = valet, .shortcut = &key});
}

valet_description_t balloon_viewer_t::describe_valet_with_level(std::int32_t valet, std::int32_t level_change,
                                                                std::int32_t highlight)
{
  // The flag is set whatever the change is, so a change of 0 still arrives as a level preview.
  return camp::describe_valet(
      *this, {.valet = valet, .level_change = level_change, .level_change_on = true, .highlight = highlight});
}

valet_description_t balloon_viewer_t::describe_valet_with_rank(std::int32_t valet, std::int32_t rank_delta,
                                                               std::int32_t highlight)
{
  // The flag works as for the level: a rank already held is previewed with a delta of 0 and still
  // counts as a rank change.
  return camp::describe_valet(
      *this, {.valet = valet, .rank_delta = rank_delta, .rank_change_on = true, .highlight = highlight});
}

valet_description_t balloon_viewer_t::describe_valet_with_youkon(std::int32_t valet, const std::int32_t* changes,
                                                                 std::int32_t slot, std::int32_t amount)
{
  // The highlight is fixed at 2 here. The youkon reset passes an array indexed from 1 to 3, slot 4
  // for all kinds and the negated sum as the amount.
  return camp::describe_valet(
      *this, {.valet = valet, .youkon_changes = changes, .youkon_slot = slot, .youkon_amount = amount, .highlight = 2});
}

valet_description_t balloon_viewer_t::describe_valet_hidden_youkon(std::int32_t valet, const std::int32_t* changes,
                                                                   std::int32_t highlight)
{
  // The changes may be null, as they are for the distribute item; slot and amount keep their
  // defaults.
  return camp::describe_valet(
      *this, {.valet = valet, .youkon_changes = changes, .youkon_hidden = true, .highlight = highlight});
}

}  // namespace tobiro::camp
