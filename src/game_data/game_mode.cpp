/*
 * Keeps one game mode for the whole process in a function-local static; the setters write it in
 * place and readers get a const reference to the same object.
 */
#include "game_data/game_mode.h"

#include <algorithm>
#include <string>

namespace tobiro::data {

namespace {
game_mode_t& mode_storage()
{
  static game_mode_t mode;
  return mode;
}
}  // namespace

const game_mode_t& game_mode() { return mode_storage(); }

void set_game_mode(std::int32_t kind, std::int32_t level, std::int32_t value, std::uint8_t flag)
{
  game_mode_t& m = mode_storage();
  m.dungeon_kind = kind;
  // Kind 1 with level 0 stores 1, kind 0 with level -2 stores 0, and level 5 stores 3.
  m.dungeon_level = level > 3 ? 3 : std::max(level, kind != 0 ? 1 : 0);
  m.mode_value = value;
  m.mode_flag = flag;
  m.mode_set = 1;
}

void reset_game_mode()
{
  mode_storage() = game_mode_t{};
  // The assignment above also cleared mode_set, so it has to be raised again afterwards.
  mode_storage().mode_set = 1;
}

tobiro::basic_string_t<char> dungeon_kind_name(std::int32_t kind)
{
  switch (kind) {
    case 0:
      return "Normal";
    case 1:
      return "Kaerazu";
    case 2:
      return "_rouge";
    case 3:
      return "Kodoku";
    default:
      return tobiro::basic_string_t<char>(std::string_view(std::to_string(kind)));
  }
}

}  // namespace tobiro::data
