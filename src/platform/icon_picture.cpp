/*
 * Copies packed ARGB pixels into a new GdkPixbuf, or gives null when the pixel count does not
 * match the size.
 */
#include "platform/icon_picture.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

GdkPixbuf* new_icon_pixbuf(const icon_picture& picture)
{
  if (picture.empty() || picture.pixels.size() != std::size_t(picture.width) * std::size_t(picture.height))
    return nullptr;
  GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, picture.width, picture.height);
  if (!pixbuf) return nullptr;
  guchar* rows = gdk_pixbuf_get_pixels(pixbuf);
  const int stride = gdk_pixbuf_get_rowstride(pixbuf);
  for (int y = 0; y < picture.height; ++y) {
    // Rows may be padded, so each start is computed from the stride.
    guchar* out = rows + std::size_t(y) * std::size_t(stride);
    for (int x = 0; x < picture.width; ++x) {
      // GdkPixbuf wants the bytes in R, G, B, A order: 0x80FF2010 is written as FF 20 10 80.
      const uint32_t argb = picture.pixels[std::size_t(y) * std::size_t(picture.width) + std::size_t(x)];
      *out++ = guchar(argb >> 16);
      *out++ = guchar(argb >> 8);
      *out++ = guchar(argb);
      *out++ = guchar(argb >> 24);
    }
  }
  return pixbuf;
}
