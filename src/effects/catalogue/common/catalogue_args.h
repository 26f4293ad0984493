// Reads a catalogue call's arguments by position for the batches that build
// them. A point or number the call leaves out (or leaves to the routine with
// ~) is the request's or the routine's fallback; where the batches read a
// kind of argument differently, the readers have distinct names.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "effects/effect_catalogue.h"

struct D3DXVECTOR3;

namespace tobiro::effects {

class catalogue_args {
 public:
  using type = catalogue_arg::type;

  explicit catalogue_args(const catalogue_call& call) : call_(call) {}

  std::size_t size() const { return call_.args.size(); }
  bool is(std::size_t i, type kind) const { return i < size() && call_.args[i].kind == kind; }

  // The point at i, or the request's position.
  D3DXVECTOR3 point(std::size_t i) const;
  // The point stored at i as it stands: the caller has checked it is there.
  D3DXVECTOR3 stored_point(std::size_t i) const;
  // The point at i, or the request's target.
  D3DXVECTOR3 target(std::size_t i) const;
  D3DXVECTOR3 position() const;
  D3DXVECTOR3 target() const;

  // A number; a colour or anything else gives the fallback.
  float number(std::size_t i, float fallback) const { return is(i, type::number) ? call_.args[i].number : fallback; }
  // A number, or a colour read as a number.
  float number_or_colour(std::size_t i, float fallback) const;
  bool flag(std::size_t i) const { return number(i, 0.0f) != 0.0f; }
  bool flag_or_colour(std::size_t i) const { return number_or_colour(i, 0.0f) != 0.0f; }

  // A colour; a number or anything else gives the fallback.
  std::uint32_t colour(std::size_t i, std::uint32_t fallback) const
  {
    return is(i, type::colour) ? call_.args[i].colour : fallback;
  }
  // A colour, or a number converted to one as it stands.
  std::uint32_t colour_or_number(std::size_t i, std::uint32_t fallback) const;

  std::u16string text(std::size_t i, std::u16string_view fallback = {}) const;

  float scale() const { return block().scale; }
  const catalogue_call& call() const { return call_; }
  // The request, or a default one when the call has none.
  const EffectSpawnParam& block() const;

 private:
  const catalogue_call& call_;
};

// Logs under `who` that the call got arguments it does not take, and answers
// false: the caller then shows the stand-in.
bool refuse_call(const char* who, const catalogue_call& call);

}  // namespace tobiro::effects
