#pragma once
// The system information page (41011): the processor, memory, system, the
// file systems, the graphics adapter and the sound device, and a detail
// view of the whole log with a button that copies it.
#include "foundation/product_info.h"
#include "shell/config_page.h"

#include <string>
#include <vector>

// A processor frequency in hundredths of a megahertz: "%d.%02dMHz" below
// 1000 MHz, else "%d.%02dGHz".
std::u16string frequency_text(uint32_t frequency);
// A driver version's four 16-bit parts, most significant first.
std::u16string driver_version_text(uint64_t version);
// The version line of the version dialog: title, version, the revision as
// a letter ("a" for 1; none for 0), a line break and the copyright.
std::u16string version_line(const version_info_t& version);
// The version dialog of the window menu.
void ShowVersionDialog();

class system_page : public config_page {
 public:
  system_page();
  void open() override;
  void close() override {}

 protected:
  void on_command(int id) override;

 private:
  void show_drive();
  void show_details(bool on);

  std::vector<std::string> mount_points_;
};
