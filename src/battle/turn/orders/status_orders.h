// Makers of the orders that show a unit's changed state: its HP in the
// gauges and footer (with the number popped over it) and its footer text.
// They read what they show from the unit when they are made, so the order
// shows that moment even if the unit moves or falls before it plays.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/act/actor_suborders.h"
#include "battle/act/hud_orders.h"
#include "battle/act/stage_orders.h"
#include "battle/turn/orders/unit_group.h"

namespace tobiro::battle {
class unit_t;
}

namespace tobiro::battle::act {

std::shared_ptr<change_hp_t> make_change_hp(const unit_group_t* group, const battle::unit_t& target,
                                            const hp_change_t& hp, bool pop, double delay);
std::shared_ptr<footer_t> make_footer(const unit_group_t* group, std::int32_t target, std::u16string text);
// The number over the target without touching its gauges; a nonzero
// style pops it as a loss.
std::shared_ptr<pop_hp_t> make_pop_hp(const unit_group_t* group, const battle::unit_t& target, const hp_change_t& hp,
                                      std::uint8_t style, double delay);
// A level change without a log line.
std::shared_ptr<change_lv_t> make_change_lv(const unit_group_t* group, const battle::unit_t& target, std::int32_t value,
                                            double level_a, double level_b, std::int32_t kind, bool with_sound,
                                            std::int32_t amount);
// A level change with its log line, for the target alone: it carries the
// action serial of the moment, shares the text and holds `keep`.
std::shared_ptr<change_lv_t> make_change_lv_logged(const battle::unit_t& target, std::int32_t value, double level_a,
                                                   double level_b, std::int32_t kind, bool with_sound,
                                                   std::int32_t extra, std::shared_ptr<const std::u16string> text,
                                                   std::shared_ptr<const void> keep, std::int32_t amount);
// A sound and the lines the target speaks.
std::shared_ptr<se_speak_t> make_se_speak(const unit_group_t* group, std::int32_t target,
                                          std::vector<Interface::voice_candidate_t>&& lines, std::u16string sound);
std::shared_ptr<change_valet_turn_t> make_change_valet_turn(const unit_group_t* group, std::int32_t unit,
                                                            std::int32_t value_a, std::int32_t value_b,
                                                            std::int32_t value_c);
// Every consumed value unset.
std::unique_ptr<show_consumed_t> make_show_consumed(std::int32_t id);

}  // namespace tobiro::battle::act
