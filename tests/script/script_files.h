#pragma once
// Script files for engine tests, written as loose files of the script
// folder beside the test program. Each test uses names of its own, so test
// processes running side by side never share a file they change.

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "platform/module.h"

inline std::filesystem::path ScriptFolder() { return std::filesystem::path(program_folder()) / "script"; }

// Writes the file under a temporary name and renames it into place.
inline void WriteScriptFile(const std::string& name, const std::string& text)
{
  std::filesystem::create_directories(ScriptFolder());
  std::filesystem::path target = ScriptFolder() / (name + ".scb");
  std::filesystem::path temp = target;
  temp += "." + std::to_string(::getpid()) + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary);
    out << text;
  }
  std::filesystem::rename(temp, target);
}

// A script whose loop function answers from the table results[label] and
// records each call in the global calls.
inline std::string RecordingScript(const std::string& id, const std::string& results)
{
  return "results_" + id + " = " + results + "\n" + "function _" + id + "_jump_(label) calls = (calls or '') .. 'J" +
         id + ":' .. label .. ' ' end\n" + "function _" + id + "_loop_(label) calls = (calls or '') .. 'L" + id +
         ":' .. label .. ' '\n" + "  local r = results_" + id + "[label] if type(r) == 'function' then r = r() end\n" +
         "  if r then return r[1], r[2], r[3] end end\n" + "function _" + id + "_exist_(label) return results_" + id +
         "[label] ~= nil end\n";
}
