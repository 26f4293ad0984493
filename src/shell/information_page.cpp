/*
 * Chooses the address of the news page and ties a browser and its event listener to the launcher
 * tab. The address is worked out anew at each attach, so a changed network setting counts from the
 * next one. The listener refers to the browser, which fixes the order in which the two are made
 * and released.
 */
#include "shell/information_page.h"

#include "foundation/file_layer.h"
#include "foundation/info_query.h"
#include "foundation/network_addresses.h"
#include "foundation/null_object_slot.h"
#include "foundation/product_info.h"
#include "foundation/resource_paths.h"
#include "foundation/slot_listing.h"
#include "platform/file_system.h"
#include "shell/information_view_maker.h"
#include "shell/safe_start.h"
#include "shell/settings.h"
#include "shell/window_text.h"

namespace {

// A file address: every byte outside the unreserved set and "/" escaped.
std::string file_address(const std::string& path)
{
  static const char digits[] = "0123456789ABCDEF";
  std::string out = "file://";
  // The unsigned type keeps bytes from 0x80 up positive, so the shift gives a valid digit index. A
  // space becomes %20 and the byte 0xE3 becomes %E3.
  for (const unsigned char c : path) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
        c == '_' || c == '~' || c == '/') {
      out += char(c);
    } else {
      out += '%';
      out += digits[c >> 4];
      out += digits[c & 15];
    }
  }
  return out;
}

// An empty result covers both a disallowed network and a missing address; the caller then takes
// the local page.
std::string info_server() { return settings::ConnectNetwork != 0 ? network_address(u"InfoServer") : std::string(); }

}  // namespace

service_slot<information_view_maker_t>& information_view_maker()
{
  return null_object_slot<information_view_maker_t, null_information_view_maker_t>();
}
const slot_listing listed_information_view_maker{information_view_maker};

std::string information_address()
{
  const std::string query = "?" + build_info_query({});
  if (const std::string server = info_server(); !server.empty()) return server + query;
  const std::u16string page =
      resolve_localized_path(make_resource_path(resource_path_kinds, 3, u"index.html"), nullptr);
  return file_address(native_fs::native_path(page)) + query + "&title=" + PercentEncode(GetProductTitle());
}

void information_page::attach(std::unique_ptr<web_view> view)
{
  // The old listener goes first, because it was built on the browser that the next line replaces.
  events_.reset();
  view_ = std::move(view);
  if (!view_) {
    // Attaching again without a browser must not add the label twice.
    if (!find(information_ids::kNoBrowser))
      add(information_ids::kNoBrowser, control_type::label, 0,
          window_text("launcher", "no_browser", u"ニュースを表示するブラウザを読み込めませんでした。"));
    return;
  }
  const std::string address = information_address();
  // The second argument is true for a server page and false for the local file.
  events_ = std::make_unique<CWebEvent>(*view_, address.rfind("file:", 0) != 0);
  view_->navigate(address);
}

void information_page::close()
{
  // Same order as in attach: the listener before the browser it refers to.
  events_.reset();
  view_.reset();
}

void information_page::tick()
{
  if (events_) events_->tick();
}
