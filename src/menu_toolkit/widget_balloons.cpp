// The root list's one help balloon: requested with a delay, shown and drawn
// by the root list itself, closed by any change of the list.
#include "backends/render_guards.h"
#include "menu_toolkit/menu_fonts.h"
#include "menu_toolkit/toolkit_lock.h"
#include "menu_toolkit/widgets.h"
#include "shell/main_window.h"
#include "shell/settings.h"

#include <mutex>
#include <string>

namespace menu2 {

namespace {
// Last id handed out. NextNonZero steps over 0, because 0 is the answer for "no balloon".
std::uint32_t balloon_id_counter = 0;
}  // namespace

// Replaces whatever balloon is waiting or shown, then only stores the request; UpdateBalloon
// creates the balloon once the delay has run out. Returns 0 when balloons are off or the text is
// null or empty, and the old balloon is closed even then.
std::uint32_t CWidgets::RequestBalloon(const char16_t* text, float px, float py, SBalloonStyle style)
{
  std::lock_guard guard(GetLock());
  CloseBalloon();
  if (settings::BalloonEnable == 0 || !text || !*text) return 0;
  // Runs after the delay, so it owns a copy of the text and does not depend on the caller's
  // pointer. Font and height are also looked up at that later moment.
  auto create = [copy = std::u16string(text), style](int x, int y) -> CBalloon* {
    texture_divisor_guard_t full_size(1);
    FontDesc font = GetFontSet(style.font_kind)->block[0];
    font.font.lfHeight = InterfaceFontHeight();
    CBalloon* made = CBalloon::Create(x, y, copy.c_str(), &font, style.plain ? 0u : CBalloon::kSlashIsText);
    if (made && style.alignment == 1) made->flags |= CBalloon::kTailUp;
    if (made && style.alignment == 2) made->flags |= CBalloon::kTailDown;
    return made;
  };
  balloon_id_counter = NextNonZero(balloon_id_counter);
  // Milliseconds to seconds: 500 gives 0.5. A negative setting counts as no delay, so the next
  // UpdateBalloon shows it.
  const double delay = settings::BalloonTime < 0 ? 0.0 : settings::BalloonTime / 1000.0;
  balloon_request.reset(new SBalloonRequest{balloon_id_counter, std::move(create), px, py, delay});
  balloon_revision = revision;
  return balloon_id_counter;
}

void CWidgets::CloseBalloon()
{
  std::lock_guard guard(GetLock());
  balloon_request.reset();
  balloon.reset();
  balloon_id = 0;
}

// An id that is neither waiting nor shown does nothing, so an old id cannot close a newer balloon.
void CWidgets::CloseBalloon(std::uint32_t id)
{
  std::lock_guard guard(GetLock());
  if (balloon_request && balloon_request->id == id)
    balloon_request.reset();
  else if (id != 0 && id == balloon_id)
    CloseBalloon();
}

void CWidgets::UpdateBalloon(double seconds)
{
  std::lock_guard guard(GetLock());
  if (balloon_request) {
    balloon_request->delay -= seconds;
    if (balloon_request->delay <= 0.0) {
      // Checked again because the setting may have changed during the delay.
      if (settings::BalloonEnable != 0) {
        const int x = static_cast<int>(balloon_request->x + 0.5f), y = static_cast<int>(balloon_request->y + 0.5f);
        balloon.reset(balloon_request->create(x, y));
        // Kept out of the global balloon drawing: the root list draws it.
        if (balloon) balloon->flags |= CBalloon::kOwnerDraws;
      } else {
        balloon.reset();
      }
      balloon_id = balloon ? balloon_request->id : 0;
      balloon_request.reset();
      // A pending sort can raise the revision; doing it before the revision is noted keeps it from
      // closing the new balloon at once.
      if (order_stale) Sort();
      balloon_revision = revision;
    }
  }
  if (!balloon && !balloon_request) return;
  if (order_stale) Sort();
  // The list has changed since the balloon was requested or shown, or balloons were switched off.
  if (revision != balloon_revision || settings::BalloonEnable == 0) {
    balloon_revision = revision;
    balloon_request.reset();
    balloon.reset();
    balloon_id = 0;
  }
}

// Depth testing is off, so the balloon covers what is already drawn; the alpha test drops fully
// transparent pixels.
void CWidgets::DrawBalloon()
{
  if (!balloon) return;
  CRenderStateGuard<D3DRS_ZENABLE> z_enable(FALSE);
  CRenderStateGuard<D3DRS_ZWRITEENABLE> z_write;
  CRenderStateGuard<D3DRS_ZFUNC> z_func(D3DCMP_LESSEQUAL);
  CRenderStateGuard<D3DRS_ALPHATESTENABLE> alpha_test(TRUE);
  CRenderStateGuard<D3DRS_ALPHAFUNC> alpha_func(D3DCMP_GREATER);
  CRenderStateGuard<D3DRS_ALPHAREF> alpha_ref(0);
  CFilterGuard filter(D3DTEXF_POINT);
  CBalloon::Draw(balloon.get());
}

}  // namespace menu2
