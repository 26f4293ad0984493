#pragma once
// The download of an accepted update: the files the update server names,
// fetched one after the other into the download folder on a thread of its
// own while the download dialog shows the progress. Only HTTPS addresses are
// fetched. A file is written under a name of its own until it has come
// whole at the length its server declared, and takes its name only then, so
// a download cut short never leaves a file that looks finished. Nothing
// downloaded is run here.
#include "shell/service_interfaces.h"

#include <atomic>
#include <string>
#include <thread>
#include <vector>

// The download dialog's results.
constexpr int kDownloadDone = 1, kDownloadGivenUp = 3;

// The download folder: the product code's folder among the user's
// temporary files.
std::u16string DownloadFolder();
// The path in the download folder of a file name; ".tmp" is added to a name
// without an extension.
std::u16string DownloadFilePath(const std::u16string& name);
// The file name a download takes from its address: the last path
// component without the query or fragment; empty when that is no plain
// file name.
std::string DownloadFileName(const std::string& address);
// Deletes every file (not folder) of the download folder.
void ClearDownloadFolder();

class update_download final : public download_page {
 public:
  // `title` is the dialog's; `files` are the addresses in their order.
  update_download(std::u16string title, std::vector<std::string> files);
  ~update_download() override;
  update_download(const update_download&) = delete;
  update_download& operator=(const update_download&) = delete;

  std::u16string title() override { return title_; }
  std::u16string cancel_text() override;
  void opened(download_dialog& dialog) override;
  // Asks whether to stop; Yes stops the download after its current piece.
  void cancel() override;
  void closed() override;
  // After the dialog: why the download failed, to be shown; empty when it
  // did not fail.
  const std::u16string& error() const { return error_; }

 private:
  struct listed_file {
    std::string address;
    std::uint64_t size;
  };
  void run(download_dialog& dialog);
  bool list_sizes(std::vector<listed_file>& list, std::uint64_t& total);
  bool fetch(download_dialog& dialog, const listed_file& file, std::uint64_t total, std::uint64_t& received);
  void fail(const std::u16string& text);

  std::u16string title_;
  std::vector<std::string> files_;
  std::atomic<bool> stop_{false};
  // Written by the download's thread before it ends the dialog.
  std::u16string error_;
  std::thread thread_;
  void* window_ = nullptr;
};
