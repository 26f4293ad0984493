#include "menu_toolkit/menu_objects.h"

namespace menu2 {
namespace {
std::int32_t id_counter = 0;
std::int32_t living = 0;
}  // namespace

std::int32_t NewMenuObjectId()
{
  ++living;
  return ++id_counter;
}

void ReleaseMenuObjectId()
{
  if (--living == 0) id_counter = 0;
}

}  // namespace menu2
