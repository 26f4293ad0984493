#include "menu_toolkit/menu_item.h"

#include "menu_toolkit/base_container.h"
#include "menu_toolkit/widgets.h"

#include <algorithm>
#include <utility>

namespace menu2 {

CMenu2Item::CMenu2Item(std::uint32_t f, std::u16string&& t, any::CAny&& p)
    : CMenu2Item(f, std::move(t), 0xFFFFFFFFu, std::move(p))
{
}

CMenu2Item::CMenu2Item(std::uint32_t f, std::u16string&& t, std::uint32_t color, any::CAny&& p)
    : text(std::move(t)), colors{color, color, DimColor(color)}, flags(f), payload(std::move(p))
{
}

CMenu2Item& CMenu2Item::operator=(CMenu2Item&& other)
{
  if (this == &other) return *this;
  text = std::move(other.text);
  balloon_text = std::move(other.balloon_text);
  payload = std::move(other.payload);
  text_cache = std::move(other.text_cache);
  std::copy(std::begin(other.colors), std::end(other.colors), colors);
  shadow_color = other.shadow_color;
  flags = other.flags;
  revision = NextNonZero(revision);
  other.revision = NextNonZero(other.revision);
  return *this;
}

void CMenu2Item::SetColors(std::uint32_t a, std::uint32_t b, std::uint32_t c)
{
  const std::uint32_t wanted[3] = {a, b, c};
  for (int i = 0; i < 3; ++i) {
    if (colors[i] == wanted[i]) continue;
    colors[i] = wanted[i];
    revision = NextNonZero(revision);
  }
}

void CMenu2Item::SetColor(std::uint32_t color) { SetColors(color, color, DimColor(color)); }

void CMenu2Item::SetAccentColor() { SetColors(0xFF40FF80u, 0xFF40FF80u, 0xFF40FF80u); }

std::uint32_t CMenu2Item::CDefaultBalloon::operator()(const CMenu2&, const SBalloonParam& p) const
{
  if (!p.item || p.item->balloon_text.empty()) return 0;
  return GetRootWidgets().RequestBalloon(p.item->balloon_text.c_str(), p.x + p.width * 0.5f,
                                         p.y + std::min(p.height * 0.5f, 16.0f), {7, 0, true});
}

}  // namespace menu2
