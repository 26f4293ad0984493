// The information page's browser on the desktop: a WebKit view, built as a
// module of its own that the launcher opens when the page is first shown, so
// that programs and starts without the page never link WebKit.
#include "browser/browser_module.h"

#include <gdk/gdk.h>
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cmath>

namespace {

constexpr double kBaseDensity = 96.0;

class webkit_view final : public web_view {
 public:
  // The view has a context of its own: the shared default one would keep
  // its network process running for the rest of the program.
  explicit webkit_view(GtkWidget* container)
      : context_(webkit_web_context_new()), view_(WEBKIT_WEB_VIEW(webkit_web_view_new_with_context(context_)))
  {
    // A new widget carries a floating reference. Sinking it gives this object a reference of its
    // own, so the view outlives its removal from the container until the destructor lets go.
    g_object_ref_sink(view_);
    WebKitSettings* settings = webkit_web_view_get_settings(view_);
    webkit_settings_set_allow_file_access_from_file_urls(settings, FALSE);
    webkit_settings_set_allow_universal_access_from_file_urls(settings, FALSE);
    webkit_settings_set_javascript_can_open_windows_automatically(settings, FALSE);
    // The handlers get a bare pointer to this object, which is why the destructor must disconnect
    // them.
    g_signal_connect(view_, "load-changed", G_CALLBACK(on_load_changed), this);
    g_signal_connect(view_, "load-failed", G_CALLBACK(on_load_failed), this);
    g_signal_connect(view_, "decide-policy", G_CALLBACK(on_decide_policy), this);
    g_signal_connect(view_, "notify::scale-factor", G_CALLBACK(on_scale_factor), this);
    gtk_box_pack_start(GTK_BOX(container), GTK_WIDGET(view_), TRUE, TRUE, 0);
    gtk_widget_show(GTK_WIDGET(view_));
  }
  ~webkit_view() override
  {
    // The order matters: handlers go first, so that tearing down the widget cannot call back into
    // an object being destroyed. Then the widget leaves its container, and our references to the
    // view and its context are dropped.
    g_signal_handlers_disconnect_by_data(view_, this);
    gtk_widget_destroy(GTK_WIDGET(view_));
    g_object_unref(view_);
    g_object_unref(context_);
  }

  void connect(web_events* events) override { events_ = events; }
  void navigate(const std::string& address) override { webkit_web_view_load_uri(view_, address.c_str()); }
  bool zoom(int& percent) override
  {
    // Rounded, not cut off: a level of 0.29 times 100 comes out just under 29 and would read as
    // 28.
    percent = int(std::lround(webkit_web_view_get_zoom_level(view_) * 100.0));
    return true;
  }
  bool set_zoom(int percent) override
  {
    // Zero and negative percentages are refused, and the view keeps its present level.
    if (percent <= 0) return false;
    webkit_web_view_set_zoom_level(view_, percent / 100.0);
    return true;
  }
  bool busy() override { return webkit_web_view_is_loading(view_); }
  void paint_background_black() override
  {
    // The script runs later and its result is not awaited. The test for a body covers a document
    // that has none yet.
    webkit_web_view_evaluate_javascript(view_, "if (document.body) document.body.style.backgroundColor = '#000000';",
                                        -1, nullptr, nullptr, nullptr, nullptr, nullptr);
  }
  float density_scale() override
  {
    const double resolution = gdk_screen_get_resolution(gtk_widget_get_screen(GTK_WIDGET(view_)));
    // A resolution of 144 gives 1.5. GDK answers -1 when none is set, which counts as the plain
    // scale of 1.
    return resolution > 0 ? float(resolution / kBaseDensity) : 1.0f;
  }

 private:
  static void on_load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer data)
  {
    auto* self = static_cast<webkit_view*>(data);
    // Signals may arrive before connect has given a listener.
    if (!self->events_) return;
    if (event == WEBKIT_LOAD_STARTED) self->events_->before_navigation();
    if (event == WEBKIT_LOAD_COMMITTED) {
      // A server's error page loads like any other: its status tells.
      WebKitWebResource* resource = webkit_web_view_get_main_resource(view);
      WebKitURIResponse* response = resource ? webkit_web_resource_get_response(resource) : nullptr;
      // 0 stands for no response, so it passes the test below as no error.
      const guint status = response ? webkit_uri_response_get_status_code(response) : 0;
      // The load goes on after this, so the listener hears of a 404 first and of the finished
      // navigation later.
      if (status >= 400) self->events_->navigation_error(long(status), webkit_web_view_get_uri(view));
    }
    if (event == WEBKIT_LOAD_FINISHED) self->events_->navigation_complete();
  }
  static gboolean on_load_failed(WebKitWebView*, WebKitLoadEvent, gchar* uri, GError* error, gpointer data)
  {
    auto* self = static_cast<webkit_view*>(data);
    // The number here is the code of the GError, not an HTTP status, though both reach the
    // listener through the same call.
    if (self->events_) self->events_->navigation_error(error ? long(error->code) : 0, uri ? uri : "");
    // FALSE leaves WebKit to its own handling of the failure.
    return FALSE;
  }
  static gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                   gpointer data)
  {
    auto* self = static_cast<webkit_view*>(data);
    // Ordinary navigation and response decisions keep WebKit's default; only requests for a new
    // window are looked at.
    if (type != WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION || !self->events_) return FALSE;
    WebKitNavigationAction* action =
        webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    WebKitURIRequest* request = webkit_navigation_action_get_request(action);
    const char* uri = request ? webkit_uri_request_get_uri(request) : nullptr;
    // The listener's true means it has taken the address over. Otherwise the decision stays with
    // WebKit.
    if (!uri || !self->events_->new_window(uri)) return FALSE;
    // Ignoring the decision stops WebKit from acting on the request as well, and TRUE ends the
    // signal's handling.
    webkit_policy_decision_ignore(decision);
    return TRUE;
  }
  static void on_scale_factor(GObject*, GParamSpec*, gpointer data)
  {
    auto* self = static_cast<webkit_view*>(data);
    if (self->events_) self->events_->density_changed();
  }

  WebKitWebContext* context_;
  WebKitWebView* view_;
  web_events* events_ = nullptr;
};

}  // namespace

// C linkage keeps the name unmangled, so dlsym finds it by the plain string the loader uses.
extern "C" web_view* new_information_browser(void* container)
{
  return new webkit_view(static_cast<GtkWidget*>(container));
}
