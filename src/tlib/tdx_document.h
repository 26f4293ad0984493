// Value documents: a data file in the tdx format loaded whole and parsed
// into a tree whose slices point into the loaded bytes, which the document
// owns.
#pragma once

#include <exception>

#include "foundation/loaded_block.h"
#include "tlib/tdx_value.h"

struct tdx_document_t {
  tdx_value_t root;  // empty when loading or parsing failed
  loaded_block buffer;
};

struct tdx_load_options_t {
  const char16_t* name = nullptr;  // data\<name>.dat
  bool upper_case_keys = false;
  // Throw "can't load. <name>" for a missing or empty file and
  // "can't deserialize. <name>" when the root is not a container.
  bool throw_on_error = false;
};

tdx_document_t tdx_load(const tdx_load_options_t& options);

// The same, on bytes already read (the document keeps them).
tdx_document_t tdx_load_bytes(loaded_block bytes, const tdx_load_options_t& options);

// Logs tlib\tdxDeserialize(88): error: deserialize. <message> "<name>".
void tdx_log_error(const char16_t* name, const std::exception& error);

// Throws a standard exception whose message is "<line>:<message>".
[[noreturn]] void tdx_throw_at_line(unsigned line, const std::exception& error);
