#pragma once
// The information page's listener to its browser: it keeps the page's zoom
// in step with the display's density, hands links that want a new window to
// the desktop's browser, logs navigation errors and paints the online
// page's background once it has loaded. Its jobs wait for the browser to be
// idle and run on the page's 10 ms ticks.
#include "shell/web_view.h"

class CWebEvent final : public web_events {
 public:
  // Connects to the view's events and becomes the live listener. The
  // background is painted only on the info server's page.
  CWebEvent(web_view& view, bool online_page);
  // Disconnects; the live listener is gone.
  ~CWebEvent();
  CWebEvent(const CWebEvent&) = delete;
  CWebEvent& operator=(const CWebEvent&) = delete;

  void before_navigation() override;
  void navigation_complete() override;
  void navigation_error(long status, const std::string& address) override;
  bool new_window(const std::string& address) override;
  void density_changed() override;

  // One 10 ms tick of the pending jobs.
  void tick();
  bool jobs_pending() const { return background_job_ || density_job_; }

  // The listener of the page that lives now; null when none does.
  static CWebEvent* live();
  // How many listeners exist.
  static int count();

 private:
  void apply_zoom();

  web_view& view_;
  // The browser's own zoom as a factor; not a number while unread.
  float base_zoom_;
  bool online_page_;
  bool background_job_ = false;
  bool density_job_ = false;
};
