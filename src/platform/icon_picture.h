#pragma once
// A window's or the notification area's icon: A8R8G8B8 pixels, rows top
// first. An empty picture leaves the icon to the desktop.
#include <cstdint>
#include <vector>

struct icon_picture {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;
  bool empty() const { return pixels.empty(); }
};

typedef struct _GdkPixbuf GdkPixbuf;
// The picture for the toolkit (a new reference), or null for an empty one.
GdkPixbuf* new_icon_pixbuf(const icon_picture& picture);
