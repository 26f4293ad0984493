#pragma once
// A block of bytes handed out by the helpers: compiler messages (text with
// its NUL) and packed animation keys.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/d3d9.h"

class ID3DXBuffer : public D3DUnknown {
 public:
  explicit ID3DXBuffer(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}
  explicit ID3DXBuffer(const std::string& text) : bytes_(text.c_str(), text.c_str() + text.size() + 1) {}
  void* GetBufferPointer() { return bytes_.data(); }
  uint32_t GetBufferSize() const { return uint32_t(bytes_.size()); }

 private:
  std::vector<uint8_t> bytes_;
};
