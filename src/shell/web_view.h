#pragma once
// The embedded browser of the launcher's information page as the page sees
// it. The launcher puts a desktop browser view in the page's tab; tests
// drive the page with their own.
#include <memory>
#include <string>

// What the browser reports.
class web_events {
 public:
  virtual void before_navigation() = 0;
  virtual void navigation_complete() = 0;
  // `status` is the server's status code or the browser's error number.
  virtual void navigation_error(long status, const std::string& address) = 0;
  // A link asks for a new window; true when the browser must open none.
  virtual bool new_window(const std::string& address) = 0;
  // The window moved to a display of another density.
  virtual void density_changed() = 0;

 protected:
  ~web_events() = default;
};

class web_view {
 public:
  virtual ~web_view() = default;
  // Events go to the receiver from now on; null ends that.
  virtual void connect(web_events* events) = 0;
  virtual void navigate(const std::string& address) = 0;
  // The page's zoom in percent; false when it cannot be read or set.
  virtual bool zoom(int& percent) = 0;
  virtual bool set_zoom(int percent) = 0;
  // True while a page loads.
  virtual bool busy() = 0;
  // Paints the loaded document's background black.
  virtual void paint_background_black() = 0;
  // The vertical density of the view's display divided by 96.
  virtual float density_scale() = 0;
};
