/*
 * Downloads a list of addresses one after the other on a worker thread and reports to a dialog.
 * `opened` starts the thread, which first asks for the length of the files, so that the progress
 * has a fixed total, and then fetches them one by one. `cancel` and the worker meet in the atomic
 * `stop_`. `error_` has no lock: it is written on the worker and may be read once `closed` has
 * joined the thread.
 */
#include "shell/update_download.h"

#include "foundation/format.h"
#include "foundation/http_client.h"
#include "foundation/log.h"
#include "foundation/resource_paths.h"
#include "foundation/utf_text.h"
#include "foundation/web_address.h"
#include "platform/byte_size.h"
#include "platform/file_system.h"
#include "platform/message_box.h"
#include "platform/product_identity.h"
#include "shell/dialog_timers.h"
#include "shell/local_text.h"
#include "shell/shell_services.h"
#include "shell/window_text.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// The progress text is shown at most this often.
constexpr auto kTextInterval = std::chrono::milliseconds(100);
// The finished bar stays this long before the dialog ends.
constexpr auto kDoneShown = std::chrono::milliseconds(1000);

std::u16string wide(const std::string& text) { return utf8_to_u16(text); }

// The per-mille of all bytes so far; a total of 0 counts as done.
int per_mille(std::uint64_t received, std::uint64_t total)
{
  // 512 of 2048 bytes give 250; the cap keeps the result within 0..1000.
  return total == 0 ? 1000 : int(std::min<std::uint64_t>(received * 1000 / total, 1000));
}

}  // namespace

std::string DownloadFileName(const std::string& address)
{
  // The query goes first, because it may hold slashes itself: "a/b.zip?x=/c" gives "b.zip".
  std::string name = address.substr(0, address.find_first_of("?#"));
  // A backslash separates too. An address that ends in a separator gives an empty name, which
  // `fetch` reports as a failure.
  name = name.substr(name.find_last_of("\\/") == std::string::npos ? 0 : name.find_last_of("\\/") + 1);
  if (name == "." || name == "..") return {};
  for (const char c : name)
    if (static_cast<unsigned char>(c) < 0x20) return {};
  return name;
}

std::u16string DownloadFolder()
{
  // The folder is taken from the path of a dummy name "x", cut before its last separator, so it
  // stays in step with `DownloadFilePath`.
  std::u16string path = make_user_file_path(user_file_kinds, 3, wide(kProductCode).c_str(), u"x");
  path.resize(path.find_last_of(u"\\/") == std::u16string::npos ? 0 : path.find_last_of(u"\\/"));
  return path;
}

std::u16string DownloadFilePath(const std::u16string& name)
{
  return make_user_file_path(user_file_kinds, 3, wide(kProductCode).c_str(), name.c_str());
}

void ClearDownloadFolder()
{
  std::error_code error;
  // With the error code a missing folder gives an empty loop instead of an exception.
  for (const fs::directory_entry& entry : fs::directory_iterator(native_fs::native_path(DownloadFolder()), error))
    if (entry.is_regular_file(error)) fs::remove(entry.path(), error);
}

update_download::update_download(std::u16string title, std::vector<std::string> files)
    : title_(std::move(title)), files_(std::move(files))
{
}

// Destroying a thread that is still joinable would end the program, so the destructor joins it in
// case the dialog did not.
update_download::~update_download() { closed(); }

std::u16string update_download::cancel_text() { return window_text("update_download", "cancel", u"キャンセル"); }

void update_download::opened(download_dialog& dialog)
{
  window_ = dialog.window();
  dialog_timers().Start(window_, DialogTimerTick);
  // The thread keeps `this` and a reference to the dialog, so both must live until `closed` has
  // joined it.
  thread_ = std::thread([this, &dialog] { run(dialog); });
}

void update_download::cancel()
{
  desktop_service& desktop = *shell_desktop();
  // No is the default button. The worker goes on while both boxes are shown, since `stop_` is set
  // after the second one returns.
  if (desktop.message_box(system_text(153), system_text(237), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
    return;
  desktop.message_box(system_text(151), system_text(238), MB_OK | MB_ICONINFORMATION);
  stop_ = true;
}

void update_download::closed()
{
  // The join comes first and waits for the worker to return. A second call finds nothing to join
  // and a null window, so it does nothing.
  if (thread_.joinable()) thread_.join();
  if (window_) dialog_timers().Stop(window_);
  window_ = nullptr;
}

void update_download::fail(const std::u16string& text)
{
  debug_log_w(u"%s", text.c_str());
  error_ = text;
}

bool update_download::list_sizes(std::vector<listed_file>& list, std::uint64_t& total)
{
  http_connection_t connection;
  for (const std::string& address : files_) {
    std::int64_t size = -1;
    // A length of -1 counts as a failure: the listed size is later the limit and the proof of
    // completeness for the file. One address without a length fails the whole update before
    // anything is fetched.
    if (!http_content_length(connection, address, &size) || size < 0) {
      debug_log("Connect failed(%d) : %s", connection.last_error(), address.c_str());
      fail(format_checked(std::u16string_view(system_text(154)), wide(address)));
      return false;
    }
    list.push_back({address, std::uint64_t(size)});
    total += std::uint64_t(size);
  }
  return true;
}

bool update_download::fetch(download_dialog& dialog, const listed_file& file, std::uint64_t total,
                            std::uint64_t& received)
{
  const std::string name = DownloadFileName(file.address);
  const std::u16string path = DownloadFilePath(wide(name));
  const fs::path finished = native_fs::native_path(path);
  fs::path partial = finished;
  partial += ".part";
  std::error_code error;
  fs::create_directories(finished.parent_path(), error);
  // An empty name skips the open and takes the same failure path as a file that cannot be created.
  std::FILE* out = name.empty() ? nullptr : std::fopen(partial.c_str(), "wb");
  if (!out) {
    fail(format_checked(std::u16string_view(system_text(155)), path));
    return false;
  }

  std::uint64_t bytes = 0;
  bool write_failed = false;
  auto shown = std::chrono::steady_clock::now();
  // The bar moves with each piece, the text just when asked for, and showing the text restarts its
  // interval.
  auto show = [&](bool text) {
    dialog.show_progress(per_mille(received, total));
    if (!text) return;
    const int done = per_mille(received, total);
    // The per-mille value is split for one decimal: 437 is passed as 43 and 7.
    dialog.show_text(format_checked(std::u16string_view(system_text(156)), wide(name), format_byte_size(bytes),
                                    format_byte_size(file.size), done / 10, done % 10));
    shown = std::chrono::steady_clock::now();
  };
  show(true);
  http_download_sink sink;
  sink.write = [&](const char* data, std::size_t size) {
    // A file longer than its listed size is cut off there.
    if (bytes + size > file.size) return false;
    if (std::fwrite(data, 1, size, out) != size) {
      write_failed = true;
      return false;
    }
    bytes += size;
    // `bytes` starts anew for each file, while `received` belongs to `run` and counts over all
    // files for the bar.
    received += size;
    show(std::chrono::steady_clock::now() - shown >= kTextInterval);
    return !stop_;
  };
  sink.stopped = [this] { return stop_.load(); };
  http_connection_t connection;
  std::int64_t declared = -1;
  const bool came = http_download(connection, file.address, sink, &declared);
  // Closing flushes buffered data, so it can be the first call to notice a full disk. It stands
  // left of the || so that the file is closed even after a failed write.
  write_failed = std::fclose(out) != 0 || write_failed;
  // A stop also cuts the transfer short; testing it first keeps `error_` empty when the player
  // gave up.
  if (stop_) {
    fs::remove(partial, error);
    return false;
  }
  bool whole = false;
  // A failed write makes the sink end the transfer, so it is tested before `came` and the message
  // names the path, not the address.
  if (write_failed) {
    fail(format_checked(std::u16string_view(system_text(155)), path));
  } else if (!came) {
    debug_log("Connect failed(%d) : %s", connection.last_error(), file.address.c_str());
    fail(format_checked(std::u16string_view(system_text(154)), wide(file.address)));
  } else if (bytes != file.size || (declared >= 0 && std::uint64_t(declared) != file.size)) {
    debug_log("Update: %s brought %llu bytes of the %llu listed", file.address.c_str(),
              static_cast<unsigned long long>(bytes), static_cast<unsigned long long>(file.size));
    fail(format_checked(std::u16string_view(system_text(154)), wide(file.address)));
  } else {
    // The final name appears as the last step. A finished file of the same name is replaced.
    fs::rename(partial, finished, error);
    whole = !error;
    if (!whole) fail(format_checked(std::u16string_view(system_text(155)), path));
  }
  if (!whole) {
    fs::remove(partial, error);
    return false;
  }
  show(true);
  return true;
}

void update_download::run(download_dialog& dialog)
{
  std::vector<listed_file> list;
  std::uint64_t total = 0, received = 0;
  if (files_.empty()) debug_log("Update: the update names no file to download.");
  // An update without files ends as given up, with an empty `error()`.
  bool done = !files_.empty() && list_sizes(list, total);
  for (const listed_file& file : list) {
    if (!done || stop_) break;
    done = fetch(dialog, file, total, received);
  }
  // A stop empties the whole folder, including files already finished; a failure leaves the
  // earlier ones in place.
  if (stop_) {
    ClearDownloadFolder();
    dialog.end(kDownloadGivenUp);
    return;
  }
  if (!done) {
    dialog.end(kDownloadGivenUp);
    return;
  }
  std::this_thread::sleep_for(kDoneShown);
  dialog.end(kDownloadDone);
}
