#pragma once
// The other-settings page (41014): moving the cursor by itself and its
// speed, explanation balloons and their delay, the screen disguises, the
// texture filters, the battle options, reusing images, pausing while
// inactive, scenario effects, fewer picture variations, the 3D scene's
// shadows, glare, bump maps and reflections, and the cursor design. The
// texture filters are stored the moment they change; the rest when the page
// closes.
#include "shell/config_page.h"

#include <vector>

class other_page : public config_page {
 public:
  other_page();
  void open() override;
  void close() override;

 protected:
  void on_command(int id) override;
  void on_scroll(int id, scroll_code code) override;

 private:
  void show_speed_label();
  void show_delay_label();
  void fill_filter_lists();
  void reset();

  // The filter code of each entry of the two filter lists.
  std::vector<int32_t> filter_codes_;
};
