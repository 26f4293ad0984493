#pragma once
// The maker of the launcher's information page's browser.
#include "foundation/service_slot.h"
#include "shell/web_view.h"

#include <memory>

// Makes the browser inside a toolkit container (a GtkBox). The launcher
// uses what is installed here: the game installs the desktop browser;
// without one the news tab gets no browser and says nothing of one.
class information_view_maker_t {
 public:
  virtual ~information_view_maker_t() = default;
  // False: the launcher asks for no browser.
  virtual bool makes_views() = 0;
  // The browser, or null when there is none (the page then says so).
  virtual std::unique_ptr<web_view> make(void* container) = 0;
};

class null_information_view_maker_t : public information_view_maker_t {
 public:
  bool makes_views() override { return false; }
  std::unique_ptr<web_view> make(void*) override { return nullptr; }
};
service_slot<information_view_maker_t>& information_view_maker();
