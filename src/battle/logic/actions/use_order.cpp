#include "battle/logic/actions/use_order.h"

#include <cmath>

#include "foundation/utf_text.h"

namespace tobiro::battle::act {

namespace {

std::string ids_text(const std::vector<std::int32_t>& ids)
{
  std::string out;
  for (const std::int32_t id : ids) out += (out.empty() ? "[" : " ") + std::to_string(id);
  return out.empty() ? "[]" : out + "]";
}

}  // namespace

std::string show_log_t::describe() const { return "log" + std::to_string(variant) + " " + u16_to_utf8(text); }

std::string actor_condition_so::describe() const
{
  return "icons " + std::to_string(unit_id) + " " + ids_text(passive32) + " " + ids_text(conditions);
}

std::string begin_hug_so::describe() const
{
  return "hug " + std::to_string(user_id) + " holds " + std::to_string(holder_id) + (flag ? " flagged" : "");
}

suborder_t& action_t::push_suborder(std::unique_ptr<suborder_t> suborder)
{
  suborders.push_back(std::move(suborder));
  return *suborders.back();
}

show_log_t& action_t::push_log(std::int32_t variant, std::u16string text)
{
  auto line = std::make_unique<show_log_t>(variant, std::move(text));
  show_log_t& out = *line;
  suborders.push_back(std::move(line));
  return out;
}

subject_t* action_t::find_subject(std::int32_t unit_id)
{
  for (const auto& subject : subjects)
    if (subject->unit_id == unit_id) return subject.get();
  return nullptr;
}

}  // namespace tobiro::battle::act
