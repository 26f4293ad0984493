/*
 * Keeps at most one balloon open: once shown it stays, whatever is hovered next, until
 * CloseTitleBalloon clears the pointer, so a balloon for another item needs that call first.
 */
#include "system_menus/title/title_balloon.h"

#include "menu_toolkit/balloon.h"
#include "shell/settings.h"
#include "system_menus/title/gallery_data.h"
#include "system_menus/title/title_state.h"

namespace {

CBalloon* g_balloon = nullptr;

}  // namespace

void ShowTitleBalloonWhenDue(const title_item& item, double hover_time)
{
  if (g_balloon != nullptr || item.entry < 0) return;
  const std::vector<std::u16string>& texts = Gallery().balloons;
  // An entry beyond the loaded texts gets the "*" placeholder, which the next check rejects.
  const std::u16string text = static_cast<std::size_t>(item.entry) < texts.size() ? texts[item.entry] : u"*";
  if (!text.empty() && text[0] == u'*') return;
  // Hover time is in seconds and the setting in milliseconds: 0.5 becomes 500 before the
  // comparison.
  if (static_cast<int64_t>(hover_time * 1000.0) < settings::BalloonTime) return;
  g_balloon = CBalloon::Create((item.screen.left + item.screen.right) / 2, item.screen.top, text.c_str(), nullptr, 0);
}

void CloseTitleBalloon()
{
  if (g_balloon == nullptr) return;
  CBalloon::Release(g_balloon);
  g_balloon = nullptr;
}

bool TitleBalloonOpen() { return g_balloon != nullptr; }
