#pragma once

namespace tobiro {

// A base for objects that have an identity: nodes, containers, cores.
class noncopyable {
 protected:
  noncopyable() = default;
  ~noncopyable() = default;

 public:
  noncopyable(const noncopyable&) = delete;
  noncopyable& operator=(const noncopyable&) = delete;
};

}  // namespace tobiro
