// The tdx and fld commands as the data build runs them.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/temp_folder.h"

namespace {

// Without GAME_TOOLS_DIR the tools are looked for in the current directory.
std::string tool(const char* name)
{
  const char* dir = std::getenv("GAME_TOOLS_DIR");
  return std::string(dir != nullptr ? dir : ".") + "/" + name;
}

// std::system returns a wait status, whose exit code means something only after a normal exit.
// Anything else becomes -1, which no test expects.
int run(const std::string& command)
{
  const int status = std::system((command + " 2>/dev/null").c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Drops the exit status and returns an empty string if the command cannot be started, so a failure
// shows as a text mismatch.
std::string output_of(const std::string& command)
{
  std::string out;
  if (FILE* p = ::popen(command.c_str(), "r")) {
    char buf[256];
    while (std::fgets(buf, sizeof buf, p) != nullptr) out += buf;
    ::pclose(p);
  }
  return out;
}

TEST(ToolCommands, TdxFromJsonAndPrint)
{
  temp_folder dir;
  temp_folder::write(dir.path() / "in.json", R"({"name": "\u65e5", "list": [1, -2, 0.1, {"$uint": 7}, null]})");
  const std::string in = (dir.path() / "in.json").string();
  const std::string out = (dir.path() / "out.dat").string();
  ASSERT_EQ(run(tool("tdx") + " from-json " + in + " " + out), 0);
  // The escape comes back as its three UTF-8 bytes, and the $uint hint leaves no trace in print.
  EXPECT_EQ(output_of(tool("tdx") + " print " + out), "{\"name\":\"\xe6\x97\xa5\",\"list\":[1,-2,0.1,7,null]}\n");

  temp_folder::write(dir.path() / "bad.json", "[1,");
  EXPECT_EQ(run(tool("tdx") + " from-json " + (dir.path() / "bad.json").string() + " " + out), 1);
  EXPECT_EQ(run(tool("tdx") + " print " + (dir.path() / "missing").string()), 1);
  // A hundred thousand arrays opened and none closed: the tool has to refuse the depth with status
  // 1, not run out of stack.
  temp_folder::write(dir.path() / "deep.dat", std::string(100000, '\x08'));
  EXPECT_EQ(run(tool("tdx") + " print " + (dir.path() / "deep.dat").string()), 1);
  EXPECT_EQ(run(tool("tdx") + " print " + dir.path().string()), 1);
  // Status 2 is for a wrong command line, 1 for input that cannot be used.
  EXPECT_EQ(run(tool("tdx") + " convert"), 2);
}

TEST(ToolCommands, FldFromJson)
{
  temp_folder dir;
  temp_folder::write(dir.path() / "t.fld.json", R"([{"id": 7}, {"id": 8}])");
  temp_folder::write(dir.path() / "t.layout.json", R"({"fields": [{"name": "id", "type": "u16"}]})");
  const std::string out = (dir.path() / "t.dat").string();
  ASSERT_EQ(run(tool("fld") + " from-json " + (dir.path() / "t.fld.json").string() + " " +
                (dir.path() / "t.layout.json").string() + " " + out),
            0);
  // The length is given because the text holds zero bytes. The fields are the total size 20 (16 of
  // header, two records of 2), the record size 2 and the count 2.
  EXPECT_EQ(temp_folder::read(out), std::string("FLD1\x14\0\0\0\2\0\0\0\2\0\0\0\7\0\x08\0", 20));
  EXPECT_EQ(run(tool("fld") + " from-json " + out), 2);
}

}  // namespace
