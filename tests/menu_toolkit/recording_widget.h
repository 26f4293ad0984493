/*
 * Stands in for real widgets in list tests: draw, focus and group callbacks append lines such as
 * "a draw" to a log the test owns, so order and count are checked as text. Input goes to a
 * separate event list instead. A free helper drives the global root through one frame.
 */
#pragma once
// A widget that records what the root list does to it.
#include "menu_toolkit/widgets.h"

#include <memory>
#include <string>
#include <vector>

struct widget_log {
  std::vector<std::string> lines;
};

class RecordingWidget : public menu2::CWidget {
 public:
  RecordingWidget(widget_log& log, std::string name) : CWidget(0, 0), log_(log), name_(std::move(name)) {}

  void Draw(bool mask) override
  {
    // The hook runs before the line is logged, so whatever it changes in the list happens while
    // this draw is still unrecorded.
    if (on_draw) on_draw(mask);
    log_.lines.push_back(name_ + (mask ? " mask" : " draw"));
  }
  std::uint32_t Input(const menu2::SInputEvent& event, std::uint32_t flags) override
  {
    events.push_back(event);
    // With consume left at 0 the incoming flags pass on unchanged.
    return flags | consume;
  }
  void OnGroupActive(bool on) override { log_.lines.push_back(name_ + (on ? " group on" : " group off")); }
  void SetFocus(bool on) override { log_.lines.push_back(name_ + (on ? " focus" : " unfocus")); }
  bool HasLongCancel() override { return long_cancel != nullptr; }

  std::function<void(bool)> on_draw;
  std::vector<menu2::SInputEvent> events;
  std::uint32_t consume = 0;
  std::shared_ptr<menu2::CWidget::CLongCancel> long_cancel;

 private:
  // A reference: the log must outlive the widget, so tests declare it first.
  widget_log& log_;
  std::string name_;
};

inline std::shared_ptr<RecordingWidget> make_widget(widget_log& log, const std::string& name)
{
  return std::shared_ptr<RecordingWidget>(new RecordingWidget(log, name));
}

// One frame as the frame step runs it: update, draw, then the frame numbers.
inline void run_frame(double step)
{
  menu2::CWidgets& root = menu2::GetRootWidgets();
  root.Update(step);
  root.Draw();
  root.EndDrawFrame();
}
