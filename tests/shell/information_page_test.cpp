/*
 * Tests the launcher's information page without a real browser: a fake view records what the page
 * asks of it, and the tests play the browser by calling the listener that the page connected. Work
 * that needs an idle browser is only noted by the events and carried out by a later tick, so tests
 * set `busy`, raise an event and then tick. The remaining checks cover the choice of address and
 * the lifetime of listeners across tab switches.
 */
#include "foundation/info_query.h"
#include "foundation/product_info.h"
#include "foundation/resource_paths.h"
#include "platform/product_identity.h"
#include "launcher_fixture.h"
#include "shell/information_page.h"
#include "shell/launcher_dialog.h"
#include "shell/safe_start.h"
#include "online_shell_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A browser that records what the page asks of it.
struct fake_view_state {
  // Set through connect, and null again once the page has let go of the view.
  web_events* events = nullptr;
  std::vector<std::string> navigated;
  int zoom = 100;
  float scale = 1.0f;
  bool busy = false;
  int black_paints = 0;
  // Cleared by the view's destructor, which is why this state is kept outside the view and has to
  // outlive it.
  bool alive = true;
};

struct fake_view : web_view {
  explicit fake_view(fake_view_state& s) : state(s) {}
  ~fake_view() override { state.alive = false; }
  void connect(web_events* events) override { state.events = events; }
  void navigate(const std::string& address) override { state.navigated.push_back(address); }
  bool zoom(int& percent) override
  {
    percent = state.zoom;
    return true;
  }
  bool set_zoom(int percent) override
  {
    state.zoom = percent;
    return true;
  }
  bool busy() override { return state.busy; }
  void paint_background_black() override { ++state.black_paints; }
  float density_scale() override { return state.scale; }
  fake_view_state& state;
};

class InformationPage : public online_shell_test {
 protected:
  information_page page_;
  fake_view_state view_;

  void attach() { page_.attach(std::make_unique<fake_view>(view_)); }
};

}  // namespace

TEST_F(InformationPage, OnlineTheInfoServerOtherwiseTheLocalPageWithTheTitle)
{
  init_path_tables(kMakerAndProduct);
  const std::string query = "?" + build_info_query({});
  settings::ConnectNetwork = 0;
  set_address(u"InfoServer", "https://info.example/news/");
  // An address for the server is already set, but with ConnectNetwork at 0 the local page is still
  // chosen.
  const std::string local = information_address();
  EXPECT_EQ(0u, local.find("file:///"));
  EXPECT_NE(std::string::npos, local.find("/doc/index.html" + query + "&title=" + PercentEncode(GetProductTitle())));
  settings::ConnectNetwork = 1;
  EXPECT_EQ("https://info.example/news/" + query, information_address());
  give_account();
  // The info address carries no account field even when an account exists.
  EXPECT_EQ(std::string::npos, information_address().find("account="));
  set_address(u"InfoServer", "");
  EXPECT_EQ(local, information_address());
}

TEST_F(InformationPage, AtHigherDensityThePageIsZoomedToMatch)
{
  view_.scale = 1.5f;
  attach();
  ASSERT_NE(nullptr, view_.events);
  ASSERT_EQ(1u, view_.navigated.size());
  // The zoom is left alone before navigation and set on completion: 100 * 1.5 = 150.
  view_.events->before_navigation();
  EXPECT_EQ(100, view_.zoom);
  view_.events->navigation_complete();
  EXPECT_EQ(150, view_.zoom);
  // The moved window's zoom waits for the browser to be idle.
  view_.scale = 2.0f;
  view_.events->density_changed();
  view_.busy = true;
  page_.tick();
  EXPECT_EQ(150, view_.zoom);
  view_.busy = false;
  page_.tick();
  // The zoom is worked out from the scale, not from the zoom in force: 2.0 gives 200, not twice
  // 150.
  EXPECT_EQ(200, view_.zoom);
}

TEST_F(InformationPage, TheOnlinePagesBackgroundIsPaintedOnceItIsIdle)
{
  settings::ConnectNetwork = 1;
  set_address(u"InfoServer", "https://info.example/");
  attach();
  view_.busy = true;
  view_.events->navigation_complete();
  page_.tick();
  EXPECT_EQ(0, view_.black_paints);
  view_.busy = false;
  page_.tick();
  // The second idle tick must not paint again; the request is used up by the first.
  page_.tick();
  EXPECT_EQ(1, view_.black_paints);

  // The view's state outlives the page, whose end still calls the view.
  fake_view_state local_view;
  information_page local;
  settings::ConnectNetwork = 0;
  local.attach(std::make_unique<fake_view>(local_view));
  local_view.events->navigation_complete();
  local.tick();
  // Idle and loaded, yet never painted, because the local page was loaded with the network off.
  EXPECT_EQ(0, local_view.black_paints);
}

TEST_F(InformationPage, NavigationErrorsAreLogged)
{
  attach();
  // A zoom other than 100, so that the reset made on an error can be seen.
  view_.zoom = 130;
  testing::internal::CaptureStderr();
  view_.events->navigation_error(404, "https://info.example/x");
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(std::string::npos,
            log.find("[Infomation Navigate error]\nStatus code: 404\nURL        : https://info.example/x\n\n"))
      << log;
  EXPECT_EQ(100, view_.zoom);
}

TEST_F(InformationPage, WebLinksThatWantANewWindowGoToTheDesktopBrowser)
{
  attach();
  EXPECT_TRUE(view_.events->new_window("https://maker.example/"));
  EXPECT_TRUE(view_.events->new_window("http://maker.example/"));
  EXPECT_FALSE(view_.events->new_window("mailto:support@maker.example"));
  // The scheme is compared with case, so capitals are refused like mailto, and neither reaches the
  // desktop browser's list below.
  EXPECT_FALSE(view_.events->new_window("HTTP://maker.example/"));
  EXPECT_EQ((std::vector<std::string>{"https://maker.example/", "http://maker.example/"}), desktop_.opened);
}

TEST_F(InformationPage, SwitchingTabsTwiceLeavesOneLiveListener)
{
  fixed_displays displays;
  launcher_dialog launcher(displays, [] { return true; });
  // Each state is held by pointer because a fake view keeps a reference to it, which must stay
  // valid when the vector grows.
  std::vector<std::unique_ptr<fake_view_state>> views;
  auto show = [&] {
    views.push_back(std::make_unique<fake_view_state>());
    // The page is asked for anew each time, as a tab switch may have replaced it. The cast holds
    // only while the information tab is the selected one.
    static_cast<information_page*>(launcher.page())->attach(std::make_unique<fake_view>(*views.back()));
  };
  launcher.open();
  show();
  launcher.select_tab(1);
  launcher.select_tab(0);
  show();
  launcher.select_tab(1);
  launcher.select_tab(0);
  show();
  EXPECT_EQ(1, CWebEvent::count());
  ASSERT_EQ(3u, views.size());
  EXPECT_FALSE(views[0]->alive);
  // The page that ended disconnected its view, so no pointer to a dead listener is left behind.
  EXPECT_EQ(nullptr, views[0]->events);
  EXPECT_FALSE(views[1]->alive);
  EXPECT_TRUE(views[2]->alive);
  // The one listener still counted is the one that the newest view holds.
  EXPECT_EQ(CWebEvent::live(), views[2]->events);
  launcher.close();
  EXPECT_EQ(0, CWebEvent::count());
  EXPECT_EQ(nullptr, CWebEvent::live());
}
