#pragma once
// Linked GL programs kept on disk between runs, so that a program made in an
// earlier run comes back without compiling. An entry is keyed by the driver
// and the program's sources; one that is stale (another driver, other
// sources), damaged or refused by GL is compiled anew and written over,
// never trusted.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// The folder entries live in; empty (the default) keeps nothing on disk.
// Setting it removes the half-written entries a killed run left there.
void set_gl_program_store_folder(const std::filesystem::path& folder);
const std::filesystem::path& gl_program_store_folder();

// An entry's bytes: a header (magic "GLPB", layout version, binary format,
// key size, binary size, CRC-32 of key and binary; little endian), the key,
// the binary.
std::vector<std::uint8_t> encode_gl_program_entry(const std::string& key, std::uint32_t format,
                                                  const std::uint8_t* binary, std::size_t size);
// True when `bytes` are a whole entry made for `key`; fills the binary format
// and the binary.
bool decode_gl_program_entry(const std::uint8_t* bytes, std::size_t size, const std::string& key, std::uint32_t& format,
                             std::vector<std::uint8_t>& binary);

// The file of the entry for `key` in the store's folder.
std::filesystem::path gl_program_entry_path(const std::string& key);

// The program stored for `key` as a program object of the current context;
// 0 when there is none, or when the entry is damaged or GL refuses it.
unsigned gl_load_stored_program(const std::string& key);
// Stores a linked program (made with the retrievable hint) under `key`; a
// failure only leaves the store without it.
void gl_store_program(const std::string& key, unsigned program);
