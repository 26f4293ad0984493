/*
 * Filters an action's participants and works out where its user ends. The lists hold plain
 * pointers into action.subjects, so they are valid only while the action keeps those subjects.
 */
#include "battle/act/target_lists.h"

#include "battle/logic/actions/use_order.h"

namespace tobiro::battle::act {

std::vector<subject_t*> graded_targets(action_t& action)
{
  std::vector<subject_t*> out;
  for (const auto& subject : action.subjects)
    if (subject && subject->state >= 2 && !subject->ungraded) out.push_back(subject.get());
  return out;
}

std::vector<subject_t*> listed_targets(action_t& action)
{
  std::vector<subject_t*> out;
  for (const auto& subject : action.subjects)
    if (subject && subject->support != 0) out.push_back(subject.get());
  return out;
}

h_rect_t<int> user_area_end(const action_t& action)
{
  return action.new_area == h_rect_t<int>{} ? action.user_area : action.new_area;
}

bool user_moved(const action_t& action)
{
  // Only the corner is compared; a resize from the same corner is no move.
  const h_rect_t<int> end = user_area_end(action);
  return end.left != action.user_area.left || end.top != action.user_area.top;
}

}  // namespace tobiro::battle::act
