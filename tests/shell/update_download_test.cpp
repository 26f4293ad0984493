// The download of an accepted update against servers of the test's own on
// the loopback address: whole files land in the download folder and their
// folder is shown; a cut connection, a wrong size or an address that is not
// HTTPS leaves no file behind and tells the player; cancelling asks first
// and then stops.
#include "foundation/format.h"
#include "foundation/resource_paths.h"
#include "foundation/utf_text.h"
#include "platform/file_system.h"
#include "platform/product_identity.h"
#include "shell/local_text.h"
#include "shell/update_check.h"
#include "shell/update_download.h"
#include "support/loopback_server.h"
#include "online_shell_fixture.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The download dialog as the game's runs it: the download reports to it
// from its thread, and the test's thread presses cancel once a file has
// begun, as many times as told.
class recorded_dialog final : public download_dialog {
 public:
  void* window() override { return nullptr; }
  // Text changes wake nobody, because run waits only on the progress and the result.
  void show_text(const std::u16string& text) override
  {
    std::lock_guard guard(lock_);
    texts.push_back(text);
  }
  void show_progress(int per_mille) override
  {
    std::lock_guard guard(lock_);
    progress.push_back(per_mille);
    changed_.notify_all();
  }
  // The code must not be 0, which run takes to mean that the download is still going.
  void end(int code) override
  {
    std::lock_guard guard(lock_);
    result = code;
    changed_.notify_all();
  }
  int run(download_page& page, int cancels)
  {
    // Called without the lock, since the download may report to the dialog as soon as it has
    // begun.
    page.opened(*this);
    std::unique_lock lock(lock_);
    while (result == 0) {
      if (cancels > 0 && !progress.empty()) {
        --cancels;
        // The lock is free during cancel, so the download's thread can report meanwhile. A wake-up
        // sent in that time would be lost, so the loop goes back to test the result instead of
        // waiting.
        lock.unlock();
        page.cancel();
        lock.lock();
        continue;
      }
      changed_.wait(lock);
    }
    // Released before closed, so that a report still under way can take the lock and finish.
    lock.unlock();
    page.closed();
    return result;
  }

  std::vector<std::u16string> texts;
  std::vector<int> progress;
  int result = 0;

 private:
  std::mutex lock_;
  std::condition_variable changed_;
};

struct downloading_desktop : recording_desktop {
  int message_box(const std::u16string& text, const std::u16string& caption, UINT type) override
  {
    const int given = recording_desktop::message_box(text, caption, type);
    // The low four bits of the type hold the button set, so an icon flag does not hide a Yes/No
    // question. Boxes with other buttons use up none of the listed answers.
    if ((type & 0xF) != MB_YESNO || answers.empty()) return given;
    const int next = answers.front();
    answers.erase(answers.begin());
    return next;
  }
  int run_download(download_page& page) override
  {
    // The base call is made for its record of the download; the value returned is the dialog's end
    // code.
    recording_desktop::run_download(page);
    return dialog.run(page, cancels);
  }
  // The answers to the Yes/No questions in turn; `answer` once they have
  // run out.
  std::vector<int> answers;
  int cancels = 0;
  recorded_dialog dialog;
};

// A reply that declares `declared` bytes and sends `body`, then closes.
std::string reply_declaring(std::size_t declared, const std::string& body)
{
  return "HTTP/1.1 200 X\r\nContent-Length: " + std::to_string(declared) + "\r\nConnection: close\r\n\r\n" + body;
}

std::string bytes_of(std::size_t size, char seed)
{
  std::string bytes(size, '\0');
  // The pattern repeats every 251 bytes, a prime that does not line up with power-of-two buffers,
  // so a block lost, doubled or misplaced changes the comparison.
  for (std::size_t i = 0; i < size; ++i) bytes[i] = char(seed + i * 7 % 251);
  return bytes;
}

class UpdateDownload : public online_shell_test {
 protected:
  UpdateDownload()
  {
    ::setenv("XDG_CACHE_HOME", (folder_.path() / "cache").c_str(), 1);
    // The path tables are built after the variable is set, so that the download folder comes to
    // lie in the test's temporary folder.
    init_path_tables(kMakerAndProduct);
  }
  ~UpdateDownload() override
  {
    ::unsetenv("XDG_CACHE_HOME");
    // Built again without the variable, so later tests do not keep paths into a folder that is
    // gone.
    init_path_tables(kMakerAndProduct);
  }

  // The update server's offer of Foo 1.02c with the files and the exec.
  void offer(const std::string& lines)
  {
    // The new server is up before the assignment destroys the one before it. It holds a single
    // reply, so each run of the check needs its own call to offer.
    update_server_ = std::make_unique<loopback_server>(
        std::vector<std::string>{http_reply("101\nname=Foo\nmajor=1\nminor=2\nrevision=3\n" + lines)});
    set_address(u"UpdateServer", update_server_->base());
  }
  static fs::path folder() { return native_fs::native_path(DownloadFolder()); }
  static std::vector<std::string> files_in_folder()
  {
    std::vector<std::string> names;
    // A download folder that does not exist gives an empty list instead of an exception.
    std::error_code ignored;
    for (const fs::directory_entry& e : fs::directory_iterator(folder(), ignored))
      names.push_back(e.path().filename().string());
    // Directory order is unspecified, so the names are sorted to compare with a fixed list.
    std::sort(names.begin(), names.end());
    return names;
  }

  // Hides the base fixture's member of the same name. It stands before the scope that installs it,
  // so it is destroyed after that scope has ended.
  downloading_desktop desktop_;
  scoped_install<desktop_service> downloading_scope_{shell_desktop(), desktop_};
  std::unique_ptr<loopback_server> update_server_;
};

TEST_F(UpdateDownload, WholeFilesLandInTheFolderWhichIsShown)
{
  const std::string data = bytes_of(300000, 'a'), setup = bytes_of(100000, 'q');
  // The replies go out in order: the first two answer the HEAD requests that ask for the sizes,
  // the last two the downloads.
  loopback_server files({http_reply(data), http_reply(setup), http_reply(data), http_reply(setup)});
  offer("file=" + files.base() + "data.pak\nfile=" + files.base() + "setup?x=1\nexec=https://x/y/setup\n");
  // This file must be gone afterwards, as the listing below holds the two new names alone. The
  // second address has a query and no extension, and its file lands as setup.tmp.
  temp_folder::write(folder() / "left-over.tmp", "old");
  desktop_.answer = IDYES;

  EXPECT_EQ(1, RunUpdateCheck(nullptr));
  EXPECT_EQ(files_in_folder(), (std::vector<std::string>{"data.pak", "setup.tmp"}));
  EXPECT_EQ(temp_folder::read(folder() / "data.pak"), data);
  EXPECT_EQ(temp_folder::read(folder() / "setup.tmp"), setup);
  std::vector<std::string> lines;
  for (const loopback_server::request& r : files.requests()) lines.push_back(r.line);
  EXPECT_EQ(lines, (std::vector<std::string>{"HEAD /data.pak HTTP/1.1", "HEAD /setup?x=1 HTTP/1.1",
                                             "GET /data.pak HTTP/1.1", "GET /setup?x=1 HTTP/1.1"}));

  // The bar covers both files; the text names the file and its own sizes.
  const recorded_dialog& dialog = desktop_.dialog;
  EXPECT_EQ(desktop_.downloads, std::vector<std::u16string>{u"Foo ver.1.02c をダウンロードしています..."});
  ASSERT_FALSE(dialog.progress.empty());
  EXPECT_TRUE(std::is_sorted(dialog.progress.begin(), dialog.progress.end()));
  // The first file is 300000 of 400000 bytes, so the bar must pass 750 when it is whole; a bar
  // that started again for each file would not stay sorted.
  EXPECT_NE(std::find(dialog.progress.begin(), dialog.progress.end(), 750), dialog.progress.end());
  EXPECT_EQ(dialog.progress.back(), 1000);
  ASSERT_FALSE(dialog.texts.empty());
  // Sizes are cut to whole KB: 100000 / 1024 is 97.6 and shows as 97KB.
  EXPECT_EQ(dialog.texts.back(), u"setup をダウンロードしています(97KB/97KB)\n100.0% 完了しました。");

  // Nothing is started: the folder is shown, and the player told where.
  EXPECT_EQ(desktop_.opened, std::vector<std::string>{folder().string()});
  ASSERT_EQ(desktop_.boxes.size(), 2u);
  EXPECT_NE(desktop_.boxes[1].text.find(utf8_to_u16((folder() / "setup.tmp").string())), std::u16string::npos);
  EXPECT_EQ(desktop_.boxes[1].caption, system_text(238));
}

TEST_F(UpdateDownload, AFileCutShortOfTheWrongSizeOrNotOverHttpsIsNotKept)
{
  const std::string body = bytes_of(50000, 'k');
  struct row {
    const char* what;
    std::string download;
    bool plain_http;
  };
  // The first reply closes after 20000 of 50000 declared bytes. The second is complete in itself,
  // but its 40000 bytes differ from the 50000 announced to the HEAD request. The third address
  // must be refused before any request is made.
  const std::vector<row> rows = {
      {"a cut connection", reply_declaring(body.size(), body.substr(0, 20000)), false},
      {"a wrong size", http_reply(body.substr(0, 40000)), false},
      {"a plain HTTP address", "", true},
  };
  for (const row& r : rows) {
    loopback_server files({http_reply(body), r.download});
    const std::string address = r.plain_http ? "http://update.example/setup.exe" : files.base() + "setup.exe";
    offer("file=" + address + "\nexec=" + address + "\n");
    desktop_.answer = IDYES;
    // The desktop is shared by the rows, so old boxes are dropped to keep the count at two: the
    // question and the error.
    desktop_.boxes.clear();
    testing::internal::CaptureStderr();
    EXPECT_EQ(0, RunUpdateCheck(nullptr)) << r.what;
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(files_in_folder().empty()) << r.what;
    EXPECT_TRUE(desktop_.opened.empty()) << r.what;
    ASSERT_EQ(desktop_.boxes.size(), 2u) << r.what;
    EXPECT_EQ(desktop_.boxes[1].text, format_checked(std::u16string_view(system_text(154)), utf8_to_u16(address)))
        << r.what;
    EXPECT_EQ(desktop_.boxes[1].caption, system_text(235)) << r.what;
    EXPECT_EQ(desktop_.boxes[1].type, UINT(MB_OK | MB_ICONERROR)) << r.what;
    EXPECT_EQ(files.requests().size(), r.plain_http ? 0u : 2u) << r.what;
    if (r.plain_http) EXPECT_NE(log.find("Connect failed(1) : " + address), std::string::npos) << log;
  }
}

TEST_F(UpdateDownload, CancelAsksAndOnlyYesStops)
{
  // The HEAD request is answered and the download is then left hanging, so it cannot end on its
  // own before both cancels are pressed.
  loopback_server files({http_reply(bytes_of(1000, 'c')), loopback_server::silence()});
  offer("file=" + files.base() + "setup.exe\nexec=" + files.base() + "setup.exe\n");
  // Yes accepts the offer, No to the first cancel lets the download go on, and Yes to the second
  // stops it.
  desktop_.answers = {IDYES, IDNO, IDYES};
  desktop_.cancels = 2;

  EXPECT_EQ(0, RunUpdateCheck(nullptr));
  std::vector<std::u16string> asked;
  for (const recording_desktop::box& b : desktop_.boxes) asked.push_back(b.text);
  // The first text is compared with itself, so only its place counts. After it come the cancel
  // question twice and the closing notice.
  EXPECT_EQ(asked, (std::vector<std::u16string>{asked.front(), system_text(153), system_text(153), system_text(151)}));
  EXPECT_EQ(desktop_.dialog.result, kDownloadGivenUp);
  EXPECT_TRUE(files_in_folder().empty());
  EXPECT_TRUE(desktop_.opened.empty());
}

}  // namespace
