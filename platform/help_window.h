// help_window.h: the program's help: HTML pages in the resources, shown in a help window at the topic of each context
// number.
#pragma once

#include <QString>
#include <QWidget>

class QTextBrowser;
class QToolButton;
class QUrl;

namespace quillora {

// The help's context numbers.
enum HelpContext : int {
  kHelpIntroduction = 20,
  kHelpButtonBar = 30,
  kHelpBreedingParameters = 40,
  kHelpDisplay = 50,
  kHelpFunctions = 60,
  kHelpAnimate = 70,
  kHelpView = 80,
};

inline constexpr const char* kHelpIndexPage = "index.html";

// The page of a context number ("introduction.html"); the index for a number that names none.
QString HelpPageOf(int context);
// The resource a page lives at: "qrc:/help/PAGE".
QUrl HelpUrlOf(const QString& page);

// A window over a browser of the help pages, with links between them, a way back and forward,
// and the contents. Each owner window has at most one; it closes with its owner.
class HelpWindow : public QWidget {
 public:
  explicit HelpWindow(QWidget* owner);

  // Shows the page (a name such as "display.html", optionally with "#anchor").
  void ShowPage(const QString& page);
  // The page shown, as "display.html" (without the anchor).
  QString CurrentPage() const;
  QTextBrowser* Browser() const { return browser_; }
  QToolButton* BackButton() const { return back_; }
  QToolButton* ForwardButton() const { return forward_; }
  QToolButton* ContentsButton() const { return contents_; }

 private:
  void PageChanged();

  QTextBrowser* browser_;
  QToolButton* back_;
  QToolButton* forward_;
  QToolButton* contents_;
};

// Where a new help window's frame stands: over the middle of its owner's frame (of the available
// area when there is no owner), moved and shrunk into the available area.
QRect HelpWindowPlace(const QRect& ownerFrame, QSize frameSize, const QRect& available);

// Opens the owner's help window (made on first use) at the page, and brings it to the front. A
// new window stands over the middle of its owner; one opened again stays where it was, moved
// back within the screen's available area when it lies partly beyond. With no owner, the active
// window owns it. Returns the window.
HelpWindow* ShowHelpPage(const QString& page, QWidget* owner = nullptr);
HelpWindow* ShowHelpContext(int context, QWidget* owner = nullptr);
HelpWindow* ShowHelpIndex(QWidget* owner = nullptr);
// The owner's help window, or null while it has none.
HelpWindow* HelpWindowOf(const QWidget* owner);

}  // namespace quillora
