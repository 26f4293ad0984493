#pragma once
// The property mix-ins of the 2D widgets. Every widget holds one base with
// three revision counters; each writable trait stores its value only when
// it differs and then moves its counter, so a widget's prepare step redoes
// only the work whose counter moved. Setters return the widget for chaining.
#include "platform/d3dx9_math.h"

#include <cstdint>

namespace tobiro::widget {

class base_t {
 public:
  virtual ~base_t() = default;

  int32_t geometry_revision = 0;
  int32_t content_revision = 0;
  int32_t colour_revision = 0;
};

// The direction in which a gauge grows from its anchored edge.
enum directional_t : int32_t { up = 0, right = 1, down = 2, left = 3 };

struct rect_t {
  float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
};

namespace detail {
// Any component differs; NaN always differs.
template <class T>
bool differs(const T& a, const T& b)
{
  return a != b;
}
inline bool differs(const D3DXVECTOR2& a, const D3DXVECTOR2& b) { return a.x != b.x || a.y != b.y; }
inline bool differs(const rect_t& a, const rect_t& b)
{
  return a.left != b.left || a.top != b.top || a.right != b.right || a.bottom != b.bottom;
}
// Stores `value` when it differs and counts the change.
template <class T>
void assign(T& field, const T& value, int32_t& revision)
{
  if (differs(field, value)) {
    field = value;
    ++revision;
  }
}
}  // namespace detail

class readable_position_t {
 public:
  const D3DXVECTOR2& position() const { return position_; }

 protected:
  D3DXVECTOR2 position_{};
};
template <class W>
class writable_position_t : public readable_position_t, public virtual base_t {
 public:
  W& set_position(const D3DXVECTOR2& v)
  {
    detail::assign(position_, v, geometry_revision);
    return static_cast<W&>(*this);
  }
};

template <class E>
class readable_scale_t {
 public:
  const E& scale() const { return scale_; }

 protected:
  E scale_{};
};
template <class W, class E>
class writable_scale_t : public readable_scale_t<E>, public virtual base_t {
 public:
  W& set_scale(const E& v)
  {
    detail::assign(this->scale_, v, geometry_revision);
    return static_cast<W&>(*this);
  }
};

class readable_rect_t {
 public:
  const rect_t& rect() const { return rect_; }

 protected:
  rect_t rect_;
};
template <class W>
class writable_rect_t : public readable_rect_t, public virtual base_t {
 public:
  W& set_rect(const rect_t& v)
  {
    detail::assign(rect_, v, geometry_revision);
    return static_cast<W&>(*this);
  }
};

class readable_alpha_t {
 public:
  double alpha() const { return alpha_; }

 protected:
  double alpha_ = 1.0;
};
template <class W>
class writable_alpha_t : public readable_alpha_t, public virtual base_t {
 public:
  W& set_alpha(double v)
  {
    detail::assign(alpha_, v, colour_revision);
    return static_cast<W&>(*this);
  }
};

class readable_color_t {
 public:
  uint32_t color() const { return color_; }

 protected:
  uint32_t color_ = 0xFFFFFFFFu;
};
template <class W>
class writable_color_t : public readable_color_t, public readable_alpha_t, public virtual base_t {
 public:
  W& set_color(uint32_t v)
  {
    detail::assign(color_, v, colour_revision);
    return static_cast<W&>(*this);
  }
  W& set_alpha(double v)
  {
    detail::assign(alpha_, v, colour_revision);
    return static_cast<W&>(*this);
  }
};

class readable_value_t {
 public:
  double value() const { return value_; }

 protected:
  double value_ = 0.0;
};
template <class W>
class writable_value_t : public readable_value_t, public virtual base_t {
 public:
  W& set_value(double v)
  {
    detail::assign(value_, v, content_revision);
    return static_cast<W&>(*this);
  }
};

class readable_range_t {
 public:
  double minimum() const { return minimum_; }
  double maximum() const { return maximum_; }

 protected:
  double minimum_ = 0.0;
  double maximum_ = 1.0;
};
template <class W>
class writable_range_t : public readable_range_t, public virtual base_t {
 public:
  W& set_range(double low, double high)
  {
    if (low != minimum_ || high != maximum_) {
      minimum_ = low;
      maximum_ = high;
      ++content_revision;
    }
    return static_cast<W&>(*this);
  }
};

class readable_dir_t {
 public:
  directional_t dir() const { return dir_; }

 protected:
  directional_t dir_ = up;
};
template <class W>
class writable_dir_t : public readable_dir_t, public virtual base_t {
 public:
  W& set_dir(directional_t v)
  {
    detail::assign(dir_, v, content_revision);
    return static_cast<W&>(*this);
  }
};

// -1 puts the anchor at the left (top) edge, 0 centres, 1 at the right
// (bottom) edge; each widget states its own rule.
class readable_align_t {
 public:
  int32_t align_x() const { return align_x_; }
  int32_t align_y() const { return align_y_; }

 protected:
  int32_t align_x_ = 0;
  int32_t align_y_ = 0;
};
template <class W>
class writable_align_t : public readable_align_t, public virtual base_t {
 public:
  W& set_align(int32_t x, int32_t y)
  {
    if (x != align_x_ || y != align_y_) {
      align_x_ = x;
      align_y_ = y;
      ++content_revision;
    }
    return static_cast<W&>(*this);
  }
};

class readable_round_t {
 public:
  bool round() const { return round_; }

 protected:
  bool round_ = true;
};
template <class W>
class writable_round_t : public readable_round_t, public virtual base_t {
 public:
  W& set_round(bool v)
  {
    detail::assign(round_, v, content_revision);
    return static_cast<W&>(*this);
  }
};

// The line width is read at draw time; its counter is the geometry one.
class readable_width_t {
 public:
  float width() const { return width_; }

 protected:
  float width_ = 1.0f;
};
template <class W>
class writable_width_t : public readable_width_t, public virtual base_t {
 public:
  W& set_width(float v)
  {
    detail::assign(width_, v, geometry_revision);
    return static_cast<W&>(*this);
  }
};

}  // namespace tobiro::widget
