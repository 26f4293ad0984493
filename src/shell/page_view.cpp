/*
 * Shows a config_page as GTK widgets and keeps the two in step. The page's control list holds the
 * state: one widget is made for each control, signals pass the user's actions to the page, and
 * sync() then copies the page's state back into the widgets. Widgets and controls are matched by
 * index, so the list must keep its length and order while a view lives. run_page_dialog puts such
 * a view into a modal dialog, and a page can open further dialogs through run_modal.
 */
#include "shell/page_view.h"

#include "platform/gtk_display.h"
#include "shell/config_page.h"
#include "shell/control_helpers.h"
#include "shell/dialog_font.h"
#include "shell/dialog_timers.h"
#include "shell/font_sets.h"

#include <gtk/gtk.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

// Keys for data hung on the widgets: a menu button's binding, the items its menu was built from,
// the index of a menu entry, and the colour of a strip.
constexpr const char* kBindingKey = "page-view-binding";
constexpr const char* kItemsKey = "page-view-items";
constexpr const char* kItemIndexKey = "page-view-item-index";
constexpr const char* kColourKey = "page-view-colour";
constexpr int kStripHeight = 12, kCheckerCell = 6;

// A label with its access key: "&" marks the key, as GTK's "_" does.
std::string mnemonic_text(const std::u16string& text)
{
  // A doubled "&" stands for the character itself and "_" has to be doubled for GTK: "A && B_1
  // E&xit" becomes "A & B__1 E_xit".
  std::u16string marked;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'_')
      marked += u"__";
    else if (text[i] == u'&' && i + 1 < text.size() && text[i + 1] == u'&')
      marked += text[++i];
    else if (text[i] == u'&')
      marked += u'_';
    else
      marked += text[i];
  }
  return gtk_text(marked);
}

}  // namespace

// One page's controls in a box: built from the page's state, brought back
// in step after every action of the user.
class page_widgets {
 public:
  // Controls of one row must follow each other in the list, since a new box is begun whenever the
  // row number differs from that of the control before.
  page_widgets(config_page& page, GtkWidget* box, std::function<void()> ended) : page_(page), ended_(std::move(ended))
  {
    // The page opens child dialogs through this hook. It gives true only when the child was shown
    // and ended with ok; the destructor takes the hook back.
    page_.run_modal = [](config_page& child) { return run_page_dialog(child) && child.ended_ok; };
    root_ = gtk_box_new(GTK_ORIENTATION_VERTICAL, 6);
    EnableTabPageTheme(root_);
    // A page without controls leaves its tab to what else the tab holds
    // (the information page's browser).
    const gboolean fills = page_.controls().empty() ? FALSE : TRUE;
    gtk_box_pack_start(GTK_BOX(box), root_, fills, fills, 0);
    GtkWidget* row_box = nullptr;
    // A colour strip's column, waiting for the control that goes below it.
    GtkWidget* column = nullptr;
    int row = -1;
    const std::vector<page_control>& controls = page_.controls();
    for (std::size_t i = 0; i < controls.size(); ++i) {
      const page_control& c = controls[i];
      if (!row_box || c.row != row) {
        row = c.row;
        row_box = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 6);
        gtk_box_pack_start(GTK_BOX(root_), row_box, c.type == control_type::log_view, TRUE, 0);
        rows_.push_back({row_box, i});
        column = nullptr;
      }
      GtkWidget* widget = make(c, i);
      widgets_.push_back(widget);
      const bool grows = c.type == control_type::slider || c.type == control_type::log_view;
      // A strip and the next control of its row share a column. With a strip, a slider and an edit
      // box in one row, the slider goes below the strip and the edit box to the right of both.
      if (c.type == control_type::colour_strip) {
        column = gtk_box_new(GTK_ORIENTATION_VERTICAL, 2);
        gtk_box_pack_start(GTK_BOX(row_box), column, TRUE, TRUE, 0);
        gtk_box_pack_start(GTK_BOX(column), widget, FALSE, FALSE, 0);
      } else if (column) {
        gtk_box_pack_start(GTK_BOX(column), widget, FALSE, FALSE, 0);
        column = nullptr;
      } else {
        gtk_box_pack_start(GTK_BOX(row_box), widget, grows, grows, 0);
      }
      if (!c.tooltip.empty()) AttachTooltip(widget, c.tooltip.c_str());
      if (c.font) give_font(widget, *c.font, c.font_size);
      // This keeps gtk_widget_show_all() below from showing a control the page wants hidden;
      // sync() alone decides by the visible flag.
      gtk_widget_set_no_show_all(widget, TRUE);
    }
    gtk_widget_show_all(root_);
    sync();
    // Below the toolkit's layout and painting: a tick that takes longer
    // than its period (a slow or busy machine) would otherwise run again
    // at once, for good, and the dialog would never be laid out or drawn.
    if (page_.wants_timer()) timer_ = g_timeout_add_full(G_PRIORITY_DEFAULT_IDLE, 10, on_timer, this, nullptr);
  }
  // The timer and the idle call hold this object's address, so they must not outlive it. The
  // bindings are members and are freed only after this body, so they are still there for signals
  // sent while root_ is destroyed.
  ~page_widgets()
  {
    for (own_font& f : fonts_) f.holder->Release();
    if (timer_) g_source_remove(timer_);
    if (idle_) g_source_remove(idle_);
    page_.run_modal = nullptr;
    gtk_widget_destroy(root_);
  }
  page_widgets(const page_widgets&) = delete;
  page_widgets& operator=(const page_widgets&) = delete;

 private:
  // The data of a signal handler: which view and which control. Each binding is allocated by
  // itself, so its address stays valid when bindings_ grows.
  struct binding {
    page_widgets* view;
    std::size_t index;
  };
  // The control is declared first so that it is destroyed after the holder that was set on it.
  struct own_font {
    std::unique_ptr<dialog_control> control;
    std::unique_ptr<DialogFont> holder;
  };
  // A row and the index of its first control, whose shift speaks for the whole row in sync().
  struct row_box {
    GtkWidget* box;
    std::size_t first;
  };

  int id(std::size_t index) const { return page_.controls()[index].id; }

  void give_font(GtkWidget* widget, const FontDesc& desc, int size)
  {
    own_font f{make_gtk_dialog_control(widget), std::make_unique<DialogFont>()};
    f.holder->Set(*f.control, desc, size);
    fonts_.push_back(std::move(f));
  }

  // Builds the widget of one control and connects its signals. Values, list entries, menus and the
  // log text are left to sync_control(), which runs before the user can act.
  GtkWidget* make(const page_control& c, std::size_t index)
  {
    bindings_.push_back(std::make_unique<binding>(binding{this, index}));
    gpointer data = bindings_.back().get();
    const std::string text = gtk_text(c.text);
    switch (c.type) {
      case control_type::check: {
        GtkWidget* w = gtk_check_button_new_with_mnemonic(mnemonic_text(c.text).c_str());
        g_signal_connect(w, "toggled", G_CALLBACK(on_toggled), data);
        return w;
      }
      case control_type::slider: {
        // GTK needs the upper end above the lower one, so an empty range gets one step: low 5 and
        // high 5 give 5 to 6. sync_control() does the same.
        GtkWidget* w =
            gtk_scale_new_with_range(GTK_ORIENTATION_HORIZONTAL, c.low, c.high > c.low ? c.high : c.low + 1, 1);
        gtk_scale_set_draw_value(GTK_SCALE(w), FALSE);
        gtk_widget_set_size_request(w, 180, -1);
        g_signal_connect(w, "value-changed", G_CALLBACK(on_value_changed), data);
        g_signal_connect(w, "button-press-event", G_CALLBACK(on_press), data);
        g_signal_connect(w, "button-release-event", G_CALLBACK(on_release), data);
        return w;
      }
      case control_type::edit: {
        GtkWidget* w = gtk_entry_new();
        // A limit of 1 to 7 characters gives a narrow box; with no limit (0) or a longer one the
        // box is 24 wide.
        gtk_entry_set_width_chars(GTK_ENTRY(w), c.max_length > 0 && c.max_length < 8 ? 5 : 24);
        if (c.max_length > 0) gtk_entry_set_max_length(GTK_ENTRY(w), c.max_length);
        // Beside a slider with a colour strip above it, the box keeps its height.
        gtk_widget_set_valign(w, GTK_ALIGN_CENTER);
        g_signal_connect(w, "changed", G_CALLBACK(on_changed), data);
        return w;
      }
      case control_type::list: {
        GtkWidget* w = gtk_combo_box_text_new();
        g_signal_connect(w, "changed", G_CALLBACK(on_chosen), data);
        return w;
      }
      case control_type::button: {
        GtkWidget* w = gtk_button_new_with_mnemonic(mnemonic_text(c.text).c_str());
        g_signal_connect(w, "clicked", G_CALLBACK(on_clicked), data);
        return w;
      }
      case control_type::log_view: {
        GtkWidget* view = gtk_text_view_new();
        gtk_text_view_set_editable(GTK_TEXT_VIEW(view), FALSE);
        gtk_text_view_set_monospace(GTK_TEXT_VIEW(view), TRUE);
        GtkCssProvider* css = gtk_css_provider_new();
        gtk_css_provider_load_from_data(
            css, "textview, textview text { background-color: rgb(30,30,30); color: rgb(200,200,200); }", -1, nullptr);
        gtk_style_context_add_provider(gtk_widget_get_style_context(view), GTK_STYLE_PROVIDER(css),
                                       GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
        // The style context keeps its own reference to the provider.
        g_object_unref(css);
        GtkWidget* scroller = gtk_scrolled_window_new(nullptr, nullptr);
        gtk_widget_set_size_request(scroller, -1, 300);
        gtk_container_add(GTK_CONTAINER(scroller), view);
        // The scroller is kept out of gtk_widget_show_all(), so the view inside it has to be shown
        // here.
        gtk_widget_show(view);
        return scroller;
      }
      case control_type::menu_button: {
        GtkWidget* w = gtk_menu_button_new();
        // The button has no signal of its own here; sync_menu() fetches the binding for the
        // entries it makes.
        g_object_set_data(G_OBJECT(w), kBindingKey, data);
        return w;
      }
      case control_type::colour_strip: {
        GtkWidget* w = gtk_drawing_area_new();
        gtk_widget_set_size_request(w, -1, kStripHeight);
        g_signal_connect(w, "draw", G_CALLBACK(on_draw_strip), nullptr);
        return w;
      }
      case control_type::label:
        // A label with an id but no text is drawn as a separating line.
        if (c.text.empty() && c.id > 0) return gtk_separator_new(GTK_ORIENTATION_HORIZONTAL);
        break;
    }
    GtkWidget* label = gtk_label_new_with_mnemonic(mnemonic_text(c.text).c_str());
    gtk_label_set_xalign(GTK_LABEL(label), 0.0f);
    return label;
  }

  // Copies the page's state into the widgets. Setting a widget sends the same signal as a user's
  // action, so syncing_ is up meanwhile; without it these writes would go back to the page as
  // input.
  void sync()
  {
    syncing_ = true;
    std::vector<page_control>& controls = page_.controls();
    for (std::size_t i = 0; i < controls.size(); ++i) sync_control(controls[i], widgets_[i]);
    // A margin pushes down all the rows below it too, so a row takes only what its shift adds to
    // that of the row before. Shifts of 0, 10, 10, 4 and 10 give margins of 0, 10, 0, 0 and 6.
    int previous_shift = 0;
    for (const row_box& r : rows_) {
      const int shift = controls[r.first].shift;
      gtk_widget_set_margin_top(r.box, shift > previous_shift ? shift - previous_shift : 0);
      previous_shift = shift;
    }
    syncing_ = false;
  }

  void sync_control(page_control& c, GtkWidget* w)
  {
    gtk_widget_set_visible(w, c.visible);
    gtk_widget_set_sensitive(w, c.enabled);
    const std::string text = gtk_text(c.text);
    switch (c.type) {
      case control_type::check:
        if (gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(w)) != (c.value != 0))
          gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(w), c.value != 0);
        set_button_label(w, c.text);
        break;
      case control_type::slider:
        // The range goes first because GTK clamps the value to it.
        gtk_range_set_range(GTK_RANGE(w), c.low, c.high > c.low ? c.high : c.low + 1);
        if (int(gtk_range_get_value(GTK_RANGE(w))) != c.value) gtk_range_set_value(GTK_RANGE(w), c.value);
        break;
      case control_type::edit:
        if (text != gtk_entry_get_text(GTK_ENTRY(w))) gtk_entry_set_text(GTK_ENTRY(w), text.c_str());
        // A selection is asked for once. The request is cleared after use, or each later sync
        // would take the cursor away from the user.
        if (c.select_from >= 0) {
          gtk_editable_select_region(GTK_EDITABLE(w), c.select_from, c.select_to);
          c.select_from = c.select_to = -1;
        }
        break;
      case control_type::list: {
        GtkComboBoxText* combo = GTK_COMBO_BOX_TEXT(w);
        GtkTreeModel* model = gtk_combo_box_get_model(GTK_COMBO_BOX(w));
        if (gtk_tree_model_iter_n_children(model, nullptr) != int(c.items.size())) {
          gtk_combo_box_text_remove_all(combo);
          for (const std::u16string& item : c.items) gtk_combo_box_text_append_text(combo, gtk_text(item).c_str());
          FitComboDropWidth(w);
        }
        // Clearing the list drops its active entry, so the choice is set after any refill. A value
        // of -1 shows no entry.
        if (gtk_combo_box_get_active(GTK_COMBO_BOX(w)) != c.value) gtk_combo_box_set_active(GTK_COMBO_BOX(w), c.value);
        break;
      }
      case control_type::button:
        set_button_label(w, c.text);
        break;
      case control_type::log_view: {
        GtkTextView* view = GTK_TEXT_VIEW(gtk_bin_get_child(GTK_BIN(w)));
        // Setting the buffer replaces the whole text and loses the user's selection, so it is done
        // only when the log has changed.
        if (shown_log_ != c.text) {
          shown_log_ = c.text;
          gtk_text_buffer_set_text(gtk_text_view_get_buffer(view), text.c_str(), -1);
        }
        break;
      }
      case control_type::menu_button:
        sync_menu(c, w);
        break;
      case control_type::colour_strip:
        // A strip with no colour stored yet reads as 0, here and in on_draw_strip().
        if (GPOINTER_TO_UINT(g_object_get_data(G_OBJECT(w), kColourKey)) != guint(c.value)) {
          g_object_set_data(G_OBJECT(w), kColourKey, GUINT_TO_POINTER(guint(c.value)));
          gtk_widget_queue_draw(w);
        }
        break;
      case control_type::label:
        // A separating line is a label control too, but has no text to set.
        if (GTK_IS_LABEL(w)) gtk_label_set_text_with_mnemonic(GTK_LABEL(w), mnemonic_text(c.text).c_str());
        break;
    }
  }

  // A button's label, set only when it changed: setting it makes the
  // button's child anew and lays the page out again, every tick.
  static void set_button_label(GtkWidget* w, const std::u16string& text)
  {
    // GTK gives a button's label back with its underscores, so the two are compared in that form.
    const std::string label = mnemonic_text(text);
    const char* shown = gtk_button_get_label(GTK_BUTTON(w));
    if (shown == nullptr || label != shown) gtk_button_set_label(GTK_BUTTON(w), label.c_str());
  }

  // A menu button's items, made again when they changed.
  static void sync_menu(const page_control& c, GtkWidget* w)
  {
    // Null before the first call, so even an empty list gets its menu.
    auto* shown = static_cast<std::vector<std::u16string>*>(g_object_get_data(G_OBJECT(w), kItemsKey));
    if (shown && *shown == c.items) return;
    // The button owns this copy: GLib runs the deleter when a newer copy replaces it or the button
    // goes. The vector behind shown is freed by this call and must not be used after it.
    g_object_set_data_full(G_OBJECT(w), kItemsKey, new std::vector<std::u16string>(c.items),
                           [](gpointer p) { delete static_cast<std::vector<std::u16string>*>(p); });
    GtkWidget* menu = gtk_menu_new();
    gpointer data = g_object_get_data(G_OBJECT(w), kBindingKey);
    for (std::size_t k = 0; k < c.items.size(); ++k) {
      GtkWidget* item = gtk_menu_item_new_with_label(gtk_text(c.items[k]).c_str());
      g_object_set_data(G_OBJECT(item), kItemIndexKey, GINT_TO_POINTER(int(k)));
      g_signal_connect(item, "activate", G_CALLBACK(on_menu_item), data);
      gtk_menu_shell_append(GTK_MENU_SHELL(menu), item);
    }
    gtk_widget_show_all(menu);
    gtk_menu_button_set_popup(GTK_MENU_BUTTON(w), menu);
  }

  // The colour from none to full over a checker board that shows through,
  // and a line where the current density lies.
  static gboolean on_draw_strip(GtkWidget* w, cairo_t* cr, gpointer)
  {
    // The low three bytes are red, green and blue; the top byte is the density, which moves only
    // the line and leaves the ramp as it is.
    const guint colour = GPOINTER_TO_UINT(g_object_get_data(G_OBJECT(w), kColourKey));
    const int width = gtk_widget_get_allocated_width(w), height = gtk_widget_get_allocated_height(w);
    for (int y = 0; y < height; y += kCheckerCell) {
      for (int x = 0; x < width; x += kCheckerCell) {
        // Neighbouring cells differ: the cell at x 0, y 0 gives 0.85, and the ones at x 6, y 0 and
        // at x 0, y 6 give 0.6.
        const double grey = (x / kCheckerCell + y / kCheckerCell) % 2 ? 0.6 : 0.85;
        cairo_set_source_rgb(cr, grey, grey, grey);
        cairo_rectangle(cr, x, y, kCheckerCell, kCheckerCell);
        cairo_fill(cr);
      }
    }
    const double r = ((colour >> 16) & 0xFF) / 255.0, g = ((colour >> 8) & 0xFF) / 255.0, b = (colour & 0xFF) / 255.0;
    cairo_pattern_t* ramp = cairo_pattern_create_linear(0, 0, width, 0);
    cairo_pattern_add_color_stop_rgba(ramp, 0, r, g, b, 0);
    cairo_pattern_add_color_stop_rgba(ramp, 1, r, g, b, 1);
    cairo_set_source(cr, ramp);
    cairo_paint(cr);
    cairo_pattern_destroy(ramp);
    // The line is 2 wide, so its middle stays 1 away from either end. In a strip 202 wide, density
    // 0 lies at 1, 51 at 41 and 255 at 201.
    const double at = 1 + (width - 2) * double(colour >> 24) / 255.0;
    cairo_set_line_width(cr, 2);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_move_to(cr, at, 0);
    cairo_line_to(cr, at, height);
    cairo_stroke(cr);
    return FALSE;
  }

  // After an action: the page's changes reach the widgets once the
  // toolkit is done with the widget's own signal.
  void acted()
  {
    // An ended page is not synced again. In a dialog, ended_ sends the response that makes
    // gtk_dialog_run() return.
    if (page_.ended) {
      if (ended_) ended_();
      return;
    }
    // One pending call is enough for several actions, as sync() copies the whole state.
    if (!idle_) idle_ = g_idle_add(on_idle, this);
  }

  static gboolean on_idle(gpointer data)
  {
    auto* view = static_cast<page_widgets*>(data);
    // Returning G_SOURCE_REMOVE ends this source. With the id cleared, the destructor does not
    // remove it a second time and acted() can ask for a new one.
    view->idle_ = 0;
    view->sync();
    return G_SOURCE_REMOVE;
  }
  // tick() may change the page without any action of the user, so a sync follows each one
  // directly.
  static gboolean on_timer(gpointer data)
  {
    auto* view = static_cast<page_widgets*>(data);
    view->page_.tick();
    view->sync();
    return G_SOURCE_CONTINUE;
  }
  // True while sync() is writing. Handlers of clicks, menu entries and mouse buttons do not ask,
  // as sync() causes none of these.
  static bool quiet(gpointer data) { return static_cast<binding*>(data)->view->syncing_; }
  static void on_toggled(GtkToggleButton* button, gpointer data)
  {
    if (quiet(data)) return;
    auto* b = static_cast<binding*>(data);
    b->view->page_.user_check(b->view->id(b->index), gtk_toggle_button_get_active(button));
    b->view->acted();
  }
  static void on_value_changed(GtkRange* range, gpointer data)
  {
    if (quiet(data)) return;
    auto* b = static_cast<binding*>(data);
    // Changes made with the mouse button down count as dragging, and on_release() reports the last
    // value once more as released. Changes by key or wheel come as other.
    const scroll_code code = b->view->slider_held_ ? scroll_code::track : scroll_code::other;
    b->view->page_.user_slide(b->view->id(b->index), int(gtk_range_get_value(range) + 0.5), code);
    b->view->acted();
  }
  // Only notes that the button is down. FALSE lets the scale handle the press itself, and
  // on_release() does likewise.
  static gboolean on_press(GtkWidget*, GdkEvent*, gpointer data)
  {
    static_cast<binding*>(data)->view->slider_held_ = true;
    return FALSE;
  }
  static gboolean on_release(GtkWidget* w, GdkEvent*, gpointer data)
  {
    auto* b = static_cast<binding*>(data);
    b->view->slider_held_ = false;
    // Sent even when the value did not change, so a page can wait for the release before it acts.
    // Adding 0.5 rounds: 6.7 becomes 7.
    b->view->page_.user_slide(b->view->id(b->index), int(gtk_range_get_value(GTK_RANGE(w)) + 0.5),
                              scroll_code::released);
    b->view->acted();
    return FALSE;
  }
  static void on_changed(GtkEditable* editable, gpointer data)
  {
    if (quiet(data)) return;
    auto* b = static_cast<binding*>(data);
    const gchar* text = gtk_entry_get_text(GTK_ENTRY(editable));
    std::u16string wide;
    // The step is a whole UTF-8 character, not a byte, so an accented letter between 1 and 2 gives
    // "1?2" and not two question marks.
    for (const char* p = text; *p;) {
      // The boxes hold digits; anything else simply stops the number.
      wide.push_back(static_cast<unsigned char>(*p) < 0x80 ? char16_t(*p) : u'?');
      p = g_utf8_next_char(p);
    }
    b->view->page_.user_type(b->view->id(b->index), wide);
    b->view->acted();
  }
  static void on_chosen(GtkComboBox* combo, gpointer data)
  {
    if (quiet(data)) return;
    auto* b = static_cast<binding*>(data);
    b->view->page_.user_choose(b->view->id(b->index), gtk_combo_box_get_active(combo));
    b->view->acted();
  }
  // An entry of a menu button reaches the page as a list's choice does, through user_choose() with
  // the entry's index.
  static void on_menu_item(GtkMenuItem* item, gpointer data)
  {
    auto* b = static_cast<binding*>(data);
    b->view->page_.user_choose(b->view->id(b->index),
                               GPOINTER_TO_INT(g_object_get_data(G_OBJECT(item), kItemIndexKey)));
    b->view->acted();
  }
  static void on_clicked(GtkButton*, gpointer data)
  {
    auto* b = static_cast<binding*>(data);
    // The page may open a child dialog in here through run_modal, and the call then returns only
    // when the child has closed.
    b->view->page_.user_press(b->view->id(b->index));
    b->view->acted();
  }

  // Not owned: the page must outlive the view.
  config_page& page_;
  std::function<void()> ended_;
  GtkWidget* root_ = nullptr;
  std::vector<GtkWidget*> widgets_;
  std::vector<row_box> rows_;
  std::vector<std::unique_ptr<binding>> bindings_;
  std::vector<own_font> fonts_;
  // The log text last put on the screen. There is one for the whole view, so a page can have one
  // log view.
  std::u16string shown_log_;
  bool syncing_ = false;
  bool slider_held_ = false;
  // GLib source ids; 0 means there is none to remove.
  guint timer_ = 0, idle_ = 0;
};

page_view::page_view(config_page& page, GtkWidget* box, std::function<void()> ended)
    : widgets_(std::make_unique<page_widgets>(page, box, std::move(ended)))
{
}

// Defined here because unique_ptr needs the complete page_widgets to delete it.
page_view::~page_view() = default;

GtkWidget* new_page_dialog(const std::u16string& title)
{
  GtkWidget* window = gtk_dialog_new();
  gtk_window_set_title(GTK_WINDOW(window), gtk_text(title).c_str());
  gtk_window_set_modal(GTK_WINDOW(window), TRUE);
  gtk_window_set_resizable(GTK_WINDOW(window), FALSE);
  return window;
}

// Runs the main loop until no event is left, so handlers of other windows may run before this
// returns.
void close_page_dialog(GtkWidget* window)
{
  gtk_widget_destroy(window);
  while (gtk_events_pending()) gtk_main_iteration();
}

bool run_page_dialog(config_page& page)
{
  if (!gtk_display_available()) return false;
  GtkWidget* window = new_page_dialog(page.caption);
  gtk_window_set_position(GTK_WINDOW(window), GTK_WIN_POS_MOUSE);
  // The view is built from the page's state, so the page opens first. One that ends while opening
  // is never shown, but is still closed and counts as run.
  page.open();
  if (page.ended) {
    page.close();
    close_page_dialog(window);
    return true;
  }
  // A page may name itself as it opens.
  gtk_window_set_title(GTK_WINDOW(window), gtk_text(page.caption).c_str());
  {
    // The block ends the view, with its timer and widgets, before the page closes and the window
    // is destroyed. The response only ends the loop; the outcome is read from the page.
    page_view view(page, gtk_dialog_get_content_area(GTK_DIALOG(window)),
                   [window, &page] { gtk_dialog_response(GTK_DIALOG(window), page.ended_ok ? 1 : 2); });
    dialog_timers().Start(window, DialogTimerTick);
    gtk_widget_show(window);
    gtk_dialog_run(GTK_DIALOG(window));
    // Escape and the close box answer as button 2 does.
    if (!page.ended) page.user_press(2);
    dialog_timers().Stop(window);
  }
  page.close();
  close_page_dialog(window);
  return true;
}

void error_beep()
{
  if (gtk_display_available()) gdk_display_beep(gdk_display_get_default());
}

// The rule is added for the whole screen, so it also reaches windows opened later. An empty face
// name adds none.
interface_font::interface_font() : css_(gtk_css_provider_new())
{
  const std::string face = gtk_text(face_name_of(GetInterfaceFontInfo()->block[0].font));
  const std::string rule = "* { font-family: \"" + face + "\"; }";
  if (!face.empty() && gtk_css_provider_load_from_data(css_, rule.c_str(), -1, nullptr))
    gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(css_),
                                              GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
}

interface_font::~interface_font()
{
  gtk_style_context_remove_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(css_));
  g_object_unref(css_);
}
