#include "game_data/store/stored_sections.h"

namespace tobiro::data {

namespace {

// How each kind of stored section is named.

template <class Codec>
void name_section(lazy_section_t<Codec>& holder, const char* key)
{
  holder.name(key);
}
template <class Other>
void name_section(Other&, const char*)
{
}

}  // namespace

game_data_store_t::game_data_store_t()
{
  for_each_stored_section(*this, [](const char* key, auto& section) { name_section(section, key); });
}

}  // namespace tobiro::data
