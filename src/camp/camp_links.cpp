#include "camp/camp_links.h"

namespace tobiro::camp {

camp_links_t& camp_links()
{
  static camp_links_t links;
  return links;
}

}  // namespace tobiro::camp
