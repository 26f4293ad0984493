/*
 * Builds and fills a configuration page that shows either a summary of the machine or the
 * program's log, and formats the version texts. The constructor creates the controls once, open()
 * refreshes their contents, and on_command() reacts to the drive list, the details check and the
 * copy button. The drive list and mount_points_ run in parallel: the list's value is an index into
 * the vector, so both must be filled together.
 */
#include "shell/system_page.h"

#include "foundation/file_layer.h"
#include "foundation/format.h"
#include "foundation/log.h"
#include "foundation/product_info.h"
#include "foundation/system_info.h"
#include "foundation/text_file.h"
#include "foundation/utf_text.h"
#include "platform/byte_size.h"
#include "platform/message_box.h"
#include "shell/local_text.h"
#include "shell/shell_services.h"
#include "shell/window_text.h"

#include <sys/statvfs.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

constexpr int kCpu = 1217, kFrequency = 1218, kMemory = 1219, kSystem = 1220, kDrives = 1356;
constexpr int kVolume = 1221, kFree = 1222, kTotal = 1223, kAdapter = 1224, kAdapterVersion = 1225;
constexpr int kSound = 1226, kSoundVersion = 1227, kDetails = 1228, kCopy = 1229, kLog = 1230;
// The value controls that show_details() hides while the log is shown. A new summary line must
// have its id here as well as in the constructor's table, or it stays visible over the log view.
const int kSummary[12] = {kCpu,   kFrequency, kMemory,         kSystem, kVolume,       kFree,
                          kTotal, kAdapter,   kAdapterVersion, kSound,  kSoundVersion, kDrives};

std::u16string narrow_text(const std::string& text) { return utf8_to_u16(text); }

// The whole log, or false when it cannot be read.
bool read_log(std::u16string& text)
{
  const char16_t* path = GetLogFilePath();
  if (!path || !*path) return false;
  std::size_t size = 0;
  const loaded_block bytes = load_file(path, &size);
  if (!bytes) return false;
  try {
    // Decoding may throw; the handler turns that into the same false as a missing file, so callers
    // have one failure to handle.
    text = decode_text_file(bytes.data(), size, path, CP_UTF8, nullptr);
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

// The file system a folder lies on: the longest mount point above it and
// what is mounted there.
std::pair<std::string, std::string> mount_of(const std::string& folder)
{
  // With no readable mount table the loop does not run and the result is "/" with an empty source.
  std::ifstream mounts("/proc/self/mounts");
  std::string line, best_point = "/", best_source;
  while (std::getline(mounts, line)) {
    std::istringstream fields(line);
    std::string source, point;
    fields >> source >> point;
    // A bare prefix is not enough: "/tmp" is a prefix of "/tmpfiles", but the next character is
    // "f", not "/", so it is rejected. The root already ends in the slash and is let through
    // separately.
    const bool above =
        folder == point || (folder.rfind(point, 0) == 0 && (point == "/" || folder[point.size()] == '/'));
    // Equal length must also win. The search starts at "/" without a source, so the root's own
    // entry could not supply one otherwise, and of several mounts on one point the last listed is
    // taken.
    if (above && point.size() >= best_point.size()) {
      best_point = point;
      best_source = source;
    }
  }
  return {best_point, best_source};
}

std::string temporary_folder()
{
  const char* tmp = std::getenv("TMPDIR");
  // An empty TMPDIR counts as unset.
  return tmp && *tmp ? tmp : "/tmp";
}

}  // namespace

std::u16string frequency_text(uint32_t f)
{
  if (f < 100000) return format_checked(std::u16string_view(u"%d.%02dMHz"), f / 100, f % 100);
  // Dividing by 1000 leaves hundredths of a gigahertz, cut rather than rounded: 345678 gives 3 and
  // 345 % 100, so "3.45GHz". The largest value of the other branch, 99999, gives "999.99MHz".
  return format_checked(std::u16string_view(u"%d.%02dGHz"), f / 100000, (f / 1000) % 100);
}

std::u16string driver_version_text(uint64_t v)
{
  // 0x000A000000010002 becomes "10.00.01.0002", and 0 becomes "0.00.00.0000".
  return format_checked(std::u16string_view(u"%d.%02d.%02d.%04d"), int(v >> 48 & 0xFFFF), int(v >> 32 & 0xFFFF),
                        int(v >> 16 & 0xFFFF), int(v & 0xFFFF));
}

std::u16string version_line(const version_info_t& v)
{
  const std::u16string letter = v.revision != 0 ? std::u16string(1, char16_t(96 + v.revision)) : std::u16string();
  return format_checked(std::u16string_view(system_text(53)), v.title, int(v.major), int(v.minor), letter,
                        std::u16string(u"\r\n"), v.copyright);
}

void ShowVersionDialog()
{
  const std::u16string caption = format_checked(std::u16string_view(system_text(216)), GetProductTitle());
  MessageBoxW(version_line(get_version_info()), caption, MB_OK | MB_ICONINFORMATION);
}

system_page::system_page()
{
  const struct {
    std::u16string caption;
    int id;
  } lines[] = {{u"CPU", kCpu},
               {window_text("system_page", "clock", u"クロック"), kFrequency},
               {window_text("system_page", "memory", u"メモリ"), kMemory},
               {u"OS", kSystem},
               {window_text("system_page", "drives", u"ドライブ"), kDrives},
               {window_text("system_page", "volume", u"ボリューム"), kVolume},
               {window_text("system_page", "free", u"空き容量"), kFree},
               {window_text("system_page", "total", u"全体の容量"), kTotal},
               {window_text("system_page", "adapter", u"ビデオカード"), kAdapter},
               {window_text("system_page", "adapter_driver", u"ドライバ"), kAdapterVersion},
               {window_text("system_page", "sound", u"サウンド"), kSound},
               {window_text("system_page", "sound_driver", u"ドライバ"), kSoundVersion}};
  int row = 0;
  for (const auto& l : lines) {
    // Captions share the id -1, by which show_details() finds them. The row advances only after
    // the value is added, so caption and value stand side by side.
    add(-1, control_type::label, row, l.caption);
    add(l.id, l.id == kDrives ? control_type::list : control_type::label, row++);
  }
  add(kLog, control_type::log_view, row++);
  // The check and the button share the last row, below the log view.
  add(kDetails, control_type::check, row, window_text("system_page", "details", u"詳細を表示する"), system_text(30));
  add(kCopy, control_type::button, row, window_text("system_page", "copy", u"コピー"), system_text(31));
}

void system_page::open()
{
  show_details(false);
  std::u16string log;
  // A log that cannot be read leaves the view's text as it was.
  if (read_log(log)) control(kLog).text = log;
  const system_info_t& info = ReportSystemInformation();
  control(kCpu).text = narrow_text(info.name);
  control(kFrequency).text = frequency_text(info.frequency);
  control(kMemory).text = narrow_text(format_byte_size(info.total_physical_memory));
  control(kSystem).text = info.os_text;

  // The root and the temporary folder's file system, each once.
  mount_points_.clear();
  page_control& drives = control(kDrives);
  drives.items.clear();
  const std::string temporary = mount_of(temporary_folder()).first;
  for (const std::string& point : {std::string("/"), temporary}) {
    // When the temporary folder lies on the root file system both points are "/", and the second
    // is skipped.
    if (std::find(mount_points_.begin(), mount_points_.end(), point) != mount_points_.end()) continue;
    mount_points_.push_back(point);
    drives.items.push_back(u" " + narrow_text(point) + u" ");
  }
  // The temporary folder's point is always in the vector by now, so the search cannot fail: the
  // index is 0 when it is the root, else 1. It has to be set before show_drive(), which reads it.
  drives.value = int(std::find(mount_points_.begin(), mount_points_.end(), temporary) - mount_points_.begin());
  show_drive();

  std::string description;
  uint64_t version = 0;
  const bool adapter = shell_device()->adapter_identity(description, version);
  control(kAdapter).text = adapter ? narrow_text(description) : u"";
  // Without an identity the version is shown as zeros, whatever the call left in the variable.
  control(kAdapterVersion).text = driver_version_text(adapter ? version : 0);
  version = 0;
  const bool sound = shell_sound()->device_identity(description, version);
  control(kSound).text = sound ? narrow_text(description) : u"";
  control(kSoundVersion).text = driver_version_text(sound ? version : 0);
}

// Fills the volume, free and total fields for the selected drive, or empties them when the index
// is out of range or statvfs fails. The range test comes first because the index is used in the
// call after it.
void system_page::show_drive()
{
  const int index = control(kDrives).value;
  struct statvfs v {};
  if (index < 0 || index >= int(mount_points_.size()) || statvfs(mount_points_[std::size_t(index)].c_str(), &v) != 0) {
    for (int id : {kVolume, kFree, kTotal}) control(id).text.clear();
    return;
  }
  control(kVolume).text = narrow_text(mount_of(mount_points_[std::size_t(index)]).second);
  // f_bavail counts the blocks open to unprivileged users, so the figure can be lower than all
  // unused space. The count is widened before multiplying, so large volumes do not overflow a
  // 32-bit type.
  control(kFree).text = narrow_text(format_byte_size(uint64_t(v.f_bavail) * v.f_frsize));
  control(kTotal).text = narrow_text(format_byte_size(uint64_t(v.f_blocks) * v.f_frsize));
}

void system_page::show_details(bool on)
{
  for (int id : kSummary) {
    control(id).enabled = !on;
    control(id).visible = !on;
  }
  // The captions have no ids of their own to list in kSummary, so they are picked out by type and
  // negative id.
  for (page_control& c : controls())
    if (c.type == control_type::label && c.id < 0) c.visible = !on;
  control(kLog).visible = on;
}

void system_page::on_command(int id)
{
  if (id == kDrives) {
    show_drive();
  } else if (id == kDetails) {
    show_details(control(id).value != 0);
  } else if (id == kCopy) {
    std::u16string log;
    // The log is read again from the file rather than taken from the view, so the copy includes
    // lines written since the page was opened. If reading fails the clipboard is left alone.
    if (read_log(log)) shell_desktop()->set_clipboard_text(log);
  }
}
