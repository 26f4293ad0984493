/*
 * Keeps a browser view's zoom at the display scale times the page's own zoom. A navigation resets
 * the zoom and forgets the base, and its completion reads the base afresh and applies the scale.
 * Density changes and background painting only set flags, which tick() handles once the view is
 * idle.
 */
#include "shell/web_event.h"

#include "foundation/log.h"
#include "platform/desktop.h"
#include "shell/shell_services.h"

#include <cmath>
#include <limits>

namespace {
CWebEvent* g_live = nullptr;
int g_count = 0;
constexpr float kUnread = std::numeric_limits<float>::quiet_NaN();
}  // namespace

CWebEvent::CWebEvent(web_view& view, bool online_page) : view_(view), base_zoom_(kUnread), online_page_(online_page)
{
  ++g_count;
  g_live = this;
  view_.connect(this);
}

CWebEvent::~CWebEvent()
{
  view_.connect(nullptr);
  // A newer listener may have taken over already; its pointer must survive.
  if (g_live == this) g_live = nullptr;
  --g_count;
}

CWebEvent* CWebEvent::live() { return g_live; }
int CWebEvent::count() { return g_count; }

void CWebEvent::before_navigation()
{
  // Without the reset, the scaled zoom would be read back as the base: at scale 1.5, 150 would
  // become 225.
  if (view_.set_zoom(100)) base_zoom_ = kUnread;
}

void CWebEvent::navigation_complete()
{
  apply_zoom();
  if (online_page_) background_job_ = true;
}

void CWebEvent::navigation_error(long status, const std::string& address)
{
  base_zoom_ = 1.0f;
  apply_zoom();
  debug_log("[Infomation Navigate error]");
  debug_log("Status code: %ld", status);
  debug_log("URL        : %s", address.c_str());
  debug_log("");
}

bool CWebEvent::new_window(const std::string& address)
{
  if (!is_web_address(address)) return false;
  shell_desktop()->open(address);
  return true;
}

void CWebEvent::density_changed() { density_job_ = true; }

void CWebEvent::tick()
{
  if (!jobs_pending() || view_.busy()) return;
  if (background_job_) view_.paint_background_black();
  if (density_job_) apply_zoom();
  background_job_ = density_job_ = false;
}

void CWebEvent::apply_zoom()
{
  if (std::isnan(base_zoom_)) {
    base_zoom_ = 1.0f;
    if (int percent = 0; view_.zoom(percent)) base_zoom_ = float(percent) / 100.0f;
  }
  // Adding 0.5 rounds to the nearest percent.
  view_.set_zoom(int(view_.density_scale() * base_zoom_ * 100.0f + 0.5f));
}
