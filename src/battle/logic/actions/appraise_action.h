// Appraisal: the party's unidentified items show their true names, all of
// them at once, or one picked at random with a chance of success.
#pragma once

#include "battle/logic/actions/action.h"

namespace tobiro::data {
struct item_t;
struct item_list_t;
}  // namespace tobiro::data

namespace tobiro::battle::logic {

class appraise_t final : public action_t, public has_is_hit_t {
 public:
  using action_t::action_t;
  bool is_hit(combatant_t& target) override;
  bool apply(act::subject_t& subject, combatant_t& target) override;

 private:
  // An unset chance appraises every item; a set one picks one.
  bool whole_mode() const;
};

// An item whose true name the party does not know yet; an item of a kind
// that is always known counts only once marked unidentified.
bool unidentified_item(const data::item_t& item);
// Every item of the list with the id shows its true name.
void mark_items_appraised(data::item_list_t& list, std::int32_t id);
// The party's items of the id show their true names and the kind becomes
// known to the dungeon; true when the kind was not known yet. Id 0 changes
// nothing.
bool identify_item_everywhere(std::int32_t id);

}  // namespace tobiro::battle::logic
