/*
 * Translates between command text and player turns. Parsing splits each line into words and checks
 * them strictly, giving a list of commands; a command can be written back as a line that parses to
 * the same command, which lets a recorded run be played again. For a turn, a command is wrapped in
 * a function that steps or uses a skill on the player when called, adds to the caller's orders and
 * returns whether the command could be carried out.
 */
#include "replay_commands.h"

#include <charconv>
#include <cstdio>
#include <sstream>

#include "battle/logic/engine/step_primitives.h"
#include "battle/logic/skill_use.h"
#include "battle/turn/helpers/player_use.h"
#include "battle/turn/procedure/step_bookkeeping.h"
#include "battle/unit/unit_base.h"
#include "dungeon/grid.h"
#include "game_data/record_queries.h"

namespace {

using namespace tobiro;

// The skill of the plain attack.
constexpr std::int32_t plain_attack_skill = 0x22000001;

// The whole word has to be a number: "12x", "-1" and a bare "0x" are refused. The prefix is
// removed by hand because from_chars does not accept it.
bool parse_int(const std::string& word, std::int32_t& out)
{
  std::string_view text = word;
  const bool hex = text.starts_with("0x") || text.starts_with("0X");
  if (hex) text.remove_prefix(2);
  std::uint32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, hex ? 16 : 10);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return false;
  // Hexadecimal may fill all 32 bits, so 0xFFFFFFFF is stored as -1, while a decimal number must
  // fit a positive int32: 2147483648 is refused.
  if (!hex && value > 0x7FFFFFFFu) return false;
  out = static_cast<std::int32_t>(value);
  return true;
}

// A number out of range is still written to out, so out counts only when the result is true.
bool parse_dir(const std::string& word, std::int32_t& out) { return parse_int(word, out) && out >= 0 && out <= 7; }

// Needs at least one word. The word count must match exactly, so "wait 3" is no command. A default
// command stands for a wait.
std::optional<replay_command_t> parse_line(const std::vector<std::string>& words)
{
  replay_command_t c;
  const std::string& verb = words.front();
  if (verb == "wait" && words.size() == 1) return c;
  if (verb == "attack" && words.size() == 1) {
    c.kind = replay_command_t::kind_t::attack;
    c.skill = plain_attack_skill;
    return c;
  }
  if (verb == "move" && words.size() == 2 && parse_dir(words[1], c.dir)) {
    c.kind = replay_command_t::kind_t::move;
    return c;
  }
  if (verb == "skill" && words.size() == 3 && parse_int(words[1], c.skill) && parse_dir(words[2], c.dir)) {
    c.kind = replay_command_t::kind_t::skill;
    return c;
  }
  return std::nullopt;
}

// The player faces `dir` (-1 keeps the facing) and uses the skill; an
// unknown skill is no use, and the player does not turn for it.
bool use_skill(battle::unit::unit_t& player, std::int32_t skill, std::int32_t dir, battle::act::order_list_t& orders,
               std::shared_ptr<battle::act::action_t>& action, std::int32_t flick)
{
  const info::skillinf_t* record = data::find_skillinf(skill);
  if (!record) return false;
  if (dir >= 0) player.dir = dir;
  battle::logic::skill_use_t use(record, 0, {}, true);
  return battle::turn::player_use_once(player, use, orders, action, flick);
}

// One step toward `dir`; a step taken is booked as the game books the
// player's steps, so that the valets find the player's route.
bool step(battle::unit::unit_t& player, std::int32_t dir, battle::act::order_list_t& orders)
{
  // Reads the player's cell at each call, so the cell left has to be stored before the step and
  // the second call gives the cell reached.
  const auto cell_of = [&] { return static_cast<std::int32_t>(grid_no_of(player.cell)); };
  const std::int32_t from = cell_of();
  // One step is asked for, so any result but 1 means it was not taken, and nothing is booked.
  if (battle::logic::try_steps(orders, player, {battle::logic::make_step(player.cell, dir)}, 0) != 1) return false;
  battle::turn::player_step_orders(orders, player, cell_of(), from, false, false);
  return true;
}

}  // namespace

// One bad line refuses the whole text. An empty text gives an empty list, which is not an error.
std::optional<std::vector<replay_command_t>> parse_commands(const std::string& text, std::string& error)
{
  std::vector<replay_command_t> commands;
  std::istringstream in(text);
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    // Skipped lines count too, so the number in the message is the line's place in the text.
    ++number;
    std::istringstream words_in(line);
    std::vector<std::string> words;
    for (std::string word; words_in >> word;) words.push_back(word);
    // A '#' marks a comment only at the first word; "wait # rest" has too many words and is
    // refused.
    if (words.empty() || words.front().starts_with('#')) continue;
    const std::optional<replay_command_t> command = parse_line(words);
    if (!command) {
      error = "line " + std::to_string(number) + " is not a command: " + line;
      return std::nullopt;
    }
    commands.push_back(*command);
  }
  return commands;
}

std::string command_line(const replay_command_t& command)
{
  switch (command.kind) {
    case replay_command_t::kind_t::move:
      return "move " + std::to_string(command.dir);
    case replay_command_t::kind_t::attack:
      return "attack";
    case replay_command_t::kind_t::skill: {
      char id[16];
      // Printed as unsigned with eight digits, so an id stored as a negative number reads back
      // unchanged through the hexadecimal form.
      std::snprintf(id, sizeof id, "0x%08X", static_cast<std::uint32_t>(command.skill));
      return std::string("skill ") + id + " " + std::to_string(command.dir);
    }
    case replay_command_t::kind_t::wait:
      return "wait";
  }
  return "wait";
}

// The function keeps a copy of the command but only a reference to the player, who must outlive
// it.
battle::turn::turn_command_t make_turn_command(battle::unit::unit_t& player, const replay_command_t& command)
{
  return [&player, command](battle::act::order_list_t& orders, std::shared_ptr<battle::act::action_t>& action,
                            std::int32_t& flick) {
    switch (command.kind) {
      case replay_command_t::kind_t::move:
        return step(player, command.dir, orders);
      case replay_command_t::kind_t::skill:
        return use_skill(player, command.skill, command.dir, orders, action, flick);
      case replay_command_t::kind_t::attack:
        // The -1 leaves the player's facing as it is; the skill was filled in when the line was
        // parsed.
        return use_skill(player, command.skill, -1, orders, action, flick);
      case replay_command_t::kind_t::wait:
        // A wait adds no order and still counts as carried out, unlike a blocked step or an
        // unknown skill, which return false.
        return true;
    }
    return false;
  };
}
