/*
 * Mounts one archive, puts a loose file under the same folder name in the program folder, and
 * reads both through the file layer. A loose file wins over an entry of the same path, while
 * entries without a loose rival are found, measured and read from the archive.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "foundation/archives.h"
#include "foundation/file_layer.h"
#include "pak_writer.h"
#include "platform/module.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

pak_source_t file(const std::string& name, const std::string& text)
{
  pak_source_t f;
  f.name = name;
  f.data.assign(text.begin(), text.end());
  return f;
}

std::string text_of(const loaded_block& b) { return std::string(reinterpret_cast<const char*>(b.data()), b.size()); }

// Loose files are looked for in the program folder, so this test puts its
// folder there under a name of its own.
TEST(FileLayerArchives, LooseFilesWinOverArchiveEntries)
{
  temp_folder t;
  // The process id keeps parallel runs out of each other's folder.
  const std::string folder = "layer" + std::to_string(::getpid());
  pak_source_t top;
  top.name = folder;
  top.folder = true;
  top.children = {file("both.bin", "from archive"), file("only.bin", "archive only"), file("menu.txt", "plain menu")};
  pak_write_file(t.path() / "test.pak", pak_build({top}));
  ASSERT_TRUE(pak_mount(t.wide("test.pak"), nullptr));

  const fs::path loose = fs::path(std::string(program_folder().begin(), program_folder().end())) / folder;
  temp_folder::write(loose / "both.bin", "from disk");
  const std::u16string wide_folder(folder.begin(), folder.end());

  EXPECT_EQ(text_of(read_data_file((wide_folder + u"\\both.bin").c_str())), "from disk");
  file_find_data find;
  DWORD in_archive = 0;
  ASSERT_TRUE(file_exists((wide_folder + u"\\only.bin").c_str(), &find, &in_archive));
  EXPECT_EQ(in_archive, 1u);
  EXPECT_EQ(find.size, 12u);
  std::size_t size = 0;
  const loaded_block only = read_data_file((wide_folder + u"\\.\\only.bin").c_str(), &size);
  EXPECT_EQ(text_of(only), "archive only");
  EXPECT_EQ(size, 12u);
  // The text is 12 bytes long, and a block from an archive also has four zero bytes after its end.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(only.data()[12 + i], 0);
  // A maximum of 7 cuts "archive only" after its first word.
  EXPECT_EQ(text_of(read_data_file((wide_folder + u"\\only.bin").c_str(), &size, 7)), "archive");

  // No loose language candidate: the path without a language folder is
  // answered by the archive.
  EXPECT_EQ(text_of(read_data_file((wide_folder + u"\\@LOCALIZAE_POINT@|\\menu.txt").c_str())), "plain menu");
  // This folder lies outside temp_folder, so it has to be removed here.
  fs::remove_all(loose);
}

}  // namespace
