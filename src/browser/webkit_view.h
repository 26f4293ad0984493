#pragma once
// The information page's browser on the desktop: a WebKit view.
#include "shell/web_view.h"

// A WebKit view packed into the container (a GtkBox), filling it.
std::unique_ptr<web_view> make_webkit_view(void* container);
