/*
 * Lets the player post a screenshot to the game server under a title. Opening the page fetches the
 * posting rules and closes it again if the server does not offer them. Sending checks the title,
 * asks for confirmation, uploads the file and closes the page, then turns the reply into a message
 * box. ShowScreenshotPostDialog runs all this within one call, with the page on its stack.
 */
#include "shell/screenshot_post.h"

#include "foundation/format.h"
#include "foundation/http_client.h"
#include "foundation/info_query.h"
#include "foundation/user_account.h"
#include "foundation/utf_text.h"
#include "platform/message_box.h"
#include "shell/local_text.h"
#include "shell/main_thread_requests.h"
#include "shell/page_view.h"
#include "shell/shell_services.h"
#include "shell/window_text.h"

#include <charconv>

using namespace screenshot_post_ids;

namespace {

constexpr uint32_t kPostingAllowedFlag = 13;
constexpr int kTitleLimit = 140;
// The server writes its texts in this code page.
constexpr UINT kServerCodePage = 932;

std::u16string server_text(std::string_view text) { return code_page_to_u16(text, kServerCodePage); }

// A label shows its text as it stands: "&" marks no access key.
std::u16string plain_label(const std::u16string& text)
{
  std::u16string out;
  for (char16_t c : text) {
    // "R&D" becomes "R&&D", which a label shows with a single "&".
    out += c;
    if (c == u'&') out += u'&';
  }
  return out;
}

void show_box(const std::u16string& text, int caption, UINT type)
{
  shell_desktop()->message_box(text, system_text(caption), type);
}

}  // namespace

screenshot_post_page::screenshot_post_page(std::u16string file_name) : file_name_(std::move(file_name))
{
  caption = window_text("screenshot_post", "caption", u"スクリーンショットの投稿");
  add(kRules, control_type::label, 0);
  add(kTitleLabel, control_type::label, 1, window_text("screenshot_post", "title", u"タイトル"));
  add(kTitle, control_type::edit, 1);
  add(kSpoiler, control_type::check, 2,
      window_text("screenshot_post", "spoiler", u"ネタバレ扱いにする（サムネイルに表示されません）"));
  add(kSend, control_type::button, 3, window_text("screenshot_post", "send", u"送信する"));
  // The id 2 is IDCANCEL, the one on_command ends the page for without sending.
  add(2, control_type::button, 3, window_text("screenshot_post", "cancel", u"キャンセル"));
}

void screenshot_post_page::open()
{
  std::string rules;
  if (!request_game_server(kPostingRulesPage, {}, rules, {})) {
    end(false);
    show_box(system_text(167), 235, MB_OK | MB_ICONERROR);
    return;
  }
  // A leading "*" marks a reply that carries the rules; any other text is the server's reason for
  // refusing and goes into the error box. The empty test comes first because front() needs at
  // least one character.
  if (rules.empty() || rules.front() != '*') {
    end(false);
    show_box(server_text(rules), 235, MB_OK | MB_ICONERROR);
    return;
  }
  control(kRules).text = plain_label(server_text(rules));
  control(kTitle).max_length = kTitleLimit;
}

void screenshot_post_page::on_command(int id)
{
  if (id == kSend) send();
  if (id == 2) end(false);
}

void screenshot_post_page::send()
{
  // A reference, not a copy: it is read again when the form is built, so the control's text must
  // stay untouched until then.
  const std::u16string& title = control(kTitle).text;
  if (title.empty()) {
    show_box(system_text(176), 238, MB_OK | MB_ICONINFORMATION);
    return;
  }
  const bool spoiler = control(kSpoiler).value != 0;
  const std::u16string question =
      format_checked(std::u16string_view(u"%s\r\n%s\r\n%s"), title, std::u16string(system_text(spoiler ? 179 : 178)),
                     std::u16string(system_text(177)));
  // No is the default button, and any answer but Yes leaves the page open with the title as typed.
  if (shell_desktop()->message_box(question, system_text(237), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
    return;
  // The upload runs within this call, so the controls are locked and the notice text is set before
  // it begins.
  control(kTitleLabel).enabled = false;
  control(kTitle).enabled = false;
  control(kRules).text = system_text(175);

  http_form_t form;
  form.files.push_back({"ss", u16_to_utf8(file_name_), nullptr, 0});
  form.fields = {{"secret", spoiler ? "1" : "0"}, {"comment", u16_to_code_page(title)}};
  std::string reply;
  // The outcome is judged from the reply alone; one that stays empty ends in the "Error" box
  // below.
  post_game_server(kPostingUploadPage, form, reply);
  end(true);

  // The answer: a decimal result code, a blank, and the server's message up
  // to the line's end.
  const std::size_t blank = reply.find(' ');
  // Without a blank the whole reply is the word and the message stays empty. "100 Done" followed
  // by a line end gives "100" and "Done".
  const std::string_view word = std::string_view(reply).substr(0, blank);
  std::string_view message;
  if (blank != std::string::npos) {
    message = std::string_view(reply).substr(blank + 1);
    message = message.substr(0, message.find("\r\n"));
  }
  // Leading digits count; a word without any reads as 0.
  int code = 0;
  // from_chars leaves `code` at 0 when it finds no digits, and reads "12x" as 12.
  std::from_chars(word.data(), word.data() + word.size(), code);
  // 100 is success and shows the server's message. 0 to 99, and so a word without digits, give the
  // fixed text 167; negative codes and those above 100 show the server's message as an error.
  if (word.empty())
    show_box(server_text("Error"), 235, MB_OK | MB_ICONERROR);
  else if (code == 100)
    show_box(server_text(message), 238, MB_OK | MB_ICONINFORMATION);
  else if (code >= 0 && code <= 99)
    show_box(system_text(167), 235, MB_OK | MB_ICONERROR);
  else
    show_box(server_text(message), 235, MB_OK | MB_ICONERROR);
}

bool screenshot_posting_possible()
{
  // The account is tested first, so the scenario's flag is read only for a player who has one.
  return current_user_account().has_value() && shell_scenario()->system_flag(kPostingAllowedFlag);
}

void ShowScreenshotPostDialog(const std::u16string& file_name)
{
  screenshot_post_page page(file_name);
  // Has to be paired with the call after the dialog, which is reached only once the page has
  // ended.
  EnableDialogBox(true);
  run_page_dialog(page);
  EnableDialogBox(false);
}
