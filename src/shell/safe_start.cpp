/*
 * Guards start-up after a run that left `SafetyQuit` set, and gathers what support needs.
 * RunCrashGuard reads the flag, shows the notice and turns its result into going on or stopping.
 * The notice takes its texts from the document folder, and its mail button leads to
 * SendSupportMail, which joins the report and the link. The language table has to be created
 * before the first text is read.
 */
#include "shell/safe_start.h"

#include "foundation/file_layer.h"
#include "foundation/log.h"
#include "foundation/network_addresses.h"
#include "foundation/product_info.h"
#include "foundation/registry.h"
#include "foundation/resource_paths.h"
#include "platform/message_box.h"
#include "platform/utf.h"
#include "shell/dialog_timers.h"
#include "shell/language_table.h"
#include "shell/local_text.h"
#include "shell/local_text_sections.h"
#include "shell/settings.h"
#include "shell/shell_services.h"
#include "shell/window_text.h"

#include <cstring>

namespace {

DWORD read_main_dword(const char16_t* name)
{
  DWORD value = 0, size = 0;
  // A missing value, a failed read and a value of another size all give 0, so an absent
  // `SafetyQuit` counts as clear.
  return ReadRegistryValue(u"main", name, &value, sizeof value, &size) && size == sizeof value ? value : 0;
}

void append_block(std::vector<uint8_t>& out, const loaded_block& block)
{
  if (block) out.insert(out.end(), block.data(), block.data() + block.size());
}

std::string narrow(const std::u16string& text)
{
  std::string out(utf8_bytes_max(text.size()), '\0');
  out.resize(utf16_to_utf8(text.data(), text.size(), out.data(), out.size()));
  return out;
}

}  // namespace

std::u16string ReadDocumentText(const char16_t* name)
{
  std::size_t size = 0;
  const loaded_block block = read_data_file(make_resource_path(resource_path_kinds, 3, name), &size);
  if (!block) return {};
  // The division drops an odd last byte, and the copy takes its length from the text: 7 bytes give
  // 3 units and copy 6 bytes.
  std::u16string text(size / 2, u'\0');
  std::memcpy(text.data(), block.data(), text.size() * 2);
  return text;
}

std::u16string SafeStartNotice::title() { return GetProductTitle(); }

std::u16string SafeStartNotice::text() { return ReadDocumentText(u"emergency.txt"); }

std::u16string SafeStartNotice::button_text(int id)
{
  // Loaded once, on the first call, with the language folder of that moment. A failure is kept
  // too: it is logged once and not tried again.
  static const std::unique_ptr<picojson::value> texts = [] {
    std::size_t size = 0;
    const loaded_block block = read_data_file(make_resource_path(resource_path_kinds, 3, u"local.json"), &size);
    std::string error;
    std::unique_ptr<picojson::value> document;
    if (block) document = local_text::parse_local_json({reinterpret_cast<const char*>(block.data()), size}, &error);
    if (!document) debug_log("Error: %s: %s", "doc local.json", block ? error.c_str() : "Could not load file.");
    return document;
  }();
  switch (id) {
    case IDC_START_GAME:
      return window_text_in(texts.get(), "notice", "start_game", u"ゲームを起動する(_G)");
    case IDC_RETURN_TO_DESKTOP:
      return window_text_in(texts.get(), "notice", "return_to_desktop", u"デスクトップに戻る(_X)");
    case IDC_SUPPORT_MAIL_BUTTON:
      return window_text_in(texts.get(), "notice", "support_mail", u"サポートにメールを送る(_S)");
    default:
      return {};
  }
}

int SafeStartNotice::command(int id)
{
  switch (id) {
    case IDC_START_GAME:
    case IDOK:
      // Cleared on the player's choice to start; returning to the desktop leaves the flag as it
      // stands.
      WriteRegistryDword(0, u"main", u"SafetyQuit");
      return IDOK;
    case IDC_RETURN_TO_DESKTOP:
    case IDCANCEL:
      return IDCANCEL;
    case IDC_SUPPORT_MAIL_BUTTON:
      SendSupportMail();
      return 0;
    default:
      return 0;
  }
}

void SafeStartNotice::opened(void* window) { dialog_timers().Start(window, DialogTimerTick); }

void SafeStartNotice::closed(void* window) { dialog_timers().Stop(window); }

bool RunCrashGuard()
{
  if (read_main_dword(u"SafetyQuit") == 0) return true;
  if (read_main_dword(u"SafetyPause") != 0) {
    // Stored as well as set, so the change outlasts this run.
    settings::PauseInactive = 1;
    settings::store(settings::PauseInactive);
  }
  // The language table names the language folder the notice's texts are
  // found in.
  INTERNATIONAL::LocalizeInfoEx::instance();
  SafeStartNotice notice;
  // Any result but IDCANCEL lets start-up go on.
  return shell_desktop()->show_notice(notice) != IDCANCEL;
}

std::vector<uint8_t> SupportReport()
{
  std::vector<uint8_t> report;
  append_block(report, load_file(GetLogFilePath()));
  append_block(report, read_data_file(make_resource_path(resource_path_kinds, 3, u"support.txt")));
  report.push_back(0);
  report.push_back(0);
  return report;
}

std::string PercentEncode(const std::u16string& text)
{
  static const char digits[] = "0123456789ABCDEF";
  std::string out;
  // The unsigned type keeps `c >> 4` within 0 to 15 as an index. One character may give several
  // groups: U+3042 is E3 81 82 in UTF-8 and becomes "%E3%81%82".
  for (const unsigned char c : narrow(text)) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
        c == '_' || c == '~') {
      out.push_back(char(c));
    } else {
      out.push_back('%');
      out.push_back(digits[c >> 4]);
      out.push_back(digits[c & 15]);
    }
  }
  return out;
}

// The body is joined as it stands: encoding it a second time would turn each of its "%" into
// "%25".
std::string SupportMailLink()
{
  // The subject comes from texts the language files may change: it is
  // encoded so that it cannot end the subject or add fields to the link.
  return "mailto:" + network_address(u"SupportAddress") + "?subject=" + PercentEncode(GetProductTitle()) +
         PercentEncode(system_text(159)) + "&body=" + narrow(system_text(149));
}

void SendSupportMail()
{
  const std::vector<uint8_t> report = SupportReport();
  std::u16string text(report.size() / 2, u'\0');
  std::memcpy(text.data(), report.data(), text.size() * 2);
  // Drops the terminator SupportReport added: a 10-byte log and 6 bytes of support text make 18
  // bytes, 9 units, of which 8 go to the clipboard.
  if (!text.empty() && text.back() == u'\0') text.pop_back();
  desktop_service& desktop = *shell_desktop();
  desktop.set_clipboard_text(text);
  desktop.open(SupportMailLink());
}
