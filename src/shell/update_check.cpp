/*
 * Asks the update server whether a newer version exists and, if the player agrees, downloads it
 * and shows where it was put. QueryUpdateStatus does the request for both entry points:
 * CheckForUpdate only reports the answer, while RunUpdateCheck goes on to parse the offer and talk
 * to the player. Being offline, having no server address and a failed request all count as no
 * update, so the game carries on.
 */
#include "shell/update_check.h"

#include "foundation/format.h"
#include "foundation/http_client.h"
#include "foundation/info_query.h"
#include "foundation/log.h"
#include "foundation/network_addresses.h"
#include "foundation/utf_text.h"
#include "platform/file_system.h"
#include "platform/message_box.h"
#include "shell/local_text.h"
#include "shell/shell_services.h"
#include "shell/update_download.h"
#include "shell/update_reply.h"
#include "shell/window_text.h"

namespace {
// The most of the reply that is read.
constexpr std::size_t kUpdateReplyLimit = 2084;
// The check runs where the game waits for it (at start, and in a script's
// frame): a server that never answers holds the game no longer than this.
constexpr long kUpdateCheckSeconds = 5;
}  // namespace

bool QueryUpdateStatus(http_connection_t& connection, std::string* rest)
{
  if (!connection.online()) return false;
  const std::string base = network_address(u"UpdateServer");
  if (base.empty()) return false;
  std::string reply(kUpdateReplyLimit, '\0');
  std::size_t read = 0;
  // The limit has to be set before get(), the first call that may wait on the server.
  connection.limit_time(kUpdateCheckSeconds);
  if (!connection.get(base + "?" + build_info_query({})) || !http_read(connection, reply.data(), reply.size(), &read)) {
    debug_log("Connect failed(%d) : %s", connection.last_error(), base.c_str());
    return false;
  }
  // The buffer was created at full size and filled with zeros; cutting it to the bytes read keeps
  // that padding away from the parser.
  reply.resize(read);
  std::string_view after;
  const bool is_new = update_status_is_new(reply, &after);
  // The remainder is copied into the caller's string because a view into the local reply would
  // dangle after the return.
  if (rest) *rest = after;
  return is_new;
}

bool CheckForUpdate()
{
  http_connection_t connection;
  return QueryUpdateStatus(connection, nullptr);
}

// Returns 1 only after a finished download, on which RunGame shuts down instead of starting the
// game. Declining, cancelling or failing returns 0 and start-up continues.
int RunUpdateCheck(void*)
{
  ClearDownloadFolder();
  http_connection_t connection;
  std::string rest;
  if (!QueryUpdateStatus(connection, &rest)) return 0;
  connection.close();
  const update_offer offer = parse_update_offer(rest);
  desktop_service& desktop = *shell_desktop();
  const std::u16string name = code_page_to_u16(offer.name);
  const std::u16string question =
      format_checked(std::u16string_view(system_text(150)), name, int(offer.major), int(offer.minor), offer.letter());
  // MB_DEFBUTTON2 presets No, so confirming without a choice does not start a download.
  if (desktop.message_box(question, system_text(237), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES) {
    desktop.message_box(system_text(151), system_text(238), MB_OK | MB_ICONINFORMATION);
    return 0;
  }
  update_download download(
      format_checked(std::u16string_view(system_text(152)), name, int(offer.major), int(offer.minor), offer.letter()),
      offer.files);
  const int result = desktop.run_download(download);
  download.closed();
  // The error is shown before the result is tested, since the test leaves the function for any
  // result but kDownloadDone.
  if (!download.error().empty()) desktop.message_box(download.error(), system_text(235), MB_OK | MB_ICONERROR);
  if (result != kDownloadDone) return 0;
  // The installer is not started: the player is shown where it lies.
  const std::string installer = DownloadFileName(offer.exec);
  const std::string folder = native_fs::native_path(DownloadFolder());
  desktop.open(folder);
  // Without an installer name the message gives the folder instead of a file path.
  const std::u16string shown = installer.empty()
                                   ? utf8_to_u16(folder)
                                   : utf8_to_u16(native_fs::native_path(DownloadFilePath(utf8_to_u16(installer))));
  desktop.message_box(
      format_checked(std::u16string_view(window_text(
                         "update_download", "downloaded",
                         u"アップデートを次の場所にダウンロードしました。\n%s\n"
                         u"そのフォルダを開きますので、そこからインストールしてください。ゲームを終了します。")),
                     shown),
      system_text(238), MB_OK | MB_ICONINFORMATION);
  return 1;
}
