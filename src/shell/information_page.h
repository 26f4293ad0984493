#pragma once
// The launcher's first tab: news in an embedded browser. With the network
// allowed and an info server set, the info server's page; otherwise the
// local "index.html" of the documents folder.
#include "shell/config_page.h"
#include "shell/web_event.h"

#include <memory>
#include <string>

// The page's address: the info server's base address, "?" and the info
// query; or the local page's file address, "?", the info query and
// "&title=" with the escaped product title.
std::string information_address();

namespace information_ids {
constexpr int kNoBrowser = 1000;
}

class information_page : public config_page {
 public:
  void open() override {}
  // Disconnects the listener and lets the browser go.
  void close() override;
  // Takes the tab's browser, connects a new listener and navigates. Without
  // a browser the page shows one line that says the news cannot be shown.
  void attach(std::unique_ptr<web_view> view);
  bool has_browser() const { return view_ != nullptr; }

  bool wants_timer() const override { return events_ != nullptr; }
  void tick() override;

 protected:
  void on_command(int) override {}

 private:
  std::unique_ptr<web_view> view_;
  std::unique_ptr<CWebEvent> events_;
};
