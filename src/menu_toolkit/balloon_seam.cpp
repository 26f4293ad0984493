/*
 * Forwards the toolkit's balloon calls to the installed service, or to a built-in one that does
 * nothing; current is never null, so the calls go through it unchecked.
 */
#include "menu_toolkit/balloon_seam.h"

namespace {

class no_balloons_t final : public balloon_service_t {
 public:
  CBalloon* Create(int, int, const char16_t*, const FontDesc*, std::uint32_t) override { return nullptr; }
  void AddFlags(CBalloon*, std::uint32_t) override {}
  void Draw(CBalloon*) override {}
  void Release(CBalloon*) override {}
};

no_balloons_t no_balloons;
balloon_service_t* current = &no_balloons;

}  // namespace

// Only the pointer is kept, so the caller still owns the service and must install another, or
// null, before destroying it.
void SetBalloonService(balloon_service_t* service) { current = service ? service : &no_balloons; }

namespace Balloon {
CBalloon* Create(int x, int y, const char16_t* text, const FontDesc* font, std::uint32_t flags)
{
  return current->Create(x, y, text, font, flags);
}
void AddFlags(CBalloon* balloon, std::uint32_t flags)
{
  if (balloon) current->AddFlags(balloon, flags);
}
void Draw(CBalloon* balloon)
{
  if (balloon) current->Draw(balloon);
}
void Release(CBalloon* balloon)
{
  if (balloon) current->Release(balloon);
}
}  // namespace Balloon
