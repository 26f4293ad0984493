#pragma once
// The sources of the demo data, read by tests that check them.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// The bytes of data/<path>, or "" when they cannot be read.
inline std::string demo_source(const std::string& path)
{
  const char* tests = std::getenv("GAME_TEST_DATA");
  if (!tests) return "";
  std::ifstream in(std::filesystem::path(tests) / ".." / ".." / "data" / path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The text of data/mesh/<name>.x, or "" when it cannot be read.
inline std::string demo_model(const std::string& name) { return demo_source("mesh/" + name + ".x"); }
