// The table of the sections the save blob carries, for the code that walks
// every section (naming, loading, saving, resetting). Kept apart from the
// store: the table is a tuple of some twenty entries, and instantiating it
// costs each file that includes it a noticeable share of its compile time.
#pragma once

#include <tuple>

#include "game_data/store/game_data_store.h"

namespace tobiro::data {

template <class Member>
struct stored_section_t {
  const char* key;
  Member game_data_store_t::*member;
};
template <class Member>
stored_section_t(const char*, Member game_data_store_t::*) -> stored_section_t<Member>;

// The sections the blob carries, in the order a save writes them. Loading,
// saving, resetting and the tests all walk this one table, so a section
// cannot be read and then forgotten when written. The blob's other two
// members are no sections of the store: "inf" mirrors the game mode and
// "battle" comes from the running battle.
inline constexpr std::tuple stored_sections{
    stored_section_t{"ivalue", &game_data_store_t::ivalue},
    stored_section_t{"fvalue", &game_data_store_t::fvalue},
    stored_section_t{"svalue", &game_data_store_t::svalue},
    stored_section_t{"pc", &game_data_store_t::pc},
    stored_section_t{"exist", &game_data_store_t::exist},
    stored_section_t{"dvalet", &game_data_store_t::dvalet},
    stored_section_t{"avalet", &game_data_store_t::avalet},
    stored_section_t{"cvalet", &game_data_store_t::cvalet},
    stored_section_t{"vyriki", &game_data_store_t::vyriki},
    stored_section_t{"ryriki", &game_data_store_t::ryriki},
    stored_section_t{"rdrp", &game_data_store_t::rdrp},
    stored_section_t{"items", &game_data_store_t::items},
    stored_section_t{"strage", &game_data_store_t::strage},
    stored_section_t{"delivery", &game_data_store_t::delivery},
    stored_section_t{"notimport", &game_data_store_t::notimport},
    stored_section_t{"build", &game_data_store_t::build},
    stored_section_t{"shortcut", &game_data_store_t::shortcut},
    stored_section_t{"kill", &game_data_store_t::kill},
    stored_section_t{"bexp", &game_data_store_t::bexp},
    stored_section_t{"status", &game_data_store_t::status},
    stored_section_t{"dungeon", &game_data_store_t::dungeon},
    stored_section_t{"dung2", &game_data_store_t::dung2},
    stored_section_t{"result", &game_data_store_t::result},
};

// Calls visit(key, member) for every stored section, in table order.
template <class Visit>
void for_each_stored_section(game_data_store_t& store, Visit&& visit)
{
  std::apply([&](const auto&... entry) { (visit(entry.key, store.*entry.member), ...); }, stored_sections);
}

}  // namespace tobiro::data
