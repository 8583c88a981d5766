// help_window.cpp: the help window and the pages of the context numbers.
#include "platform/help_window.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QGuiApplication>
#include <QScreen>
#include <QTextBrowser>
#include <QToolButton>
#include <QUrl>

#include "platform/window_placement.h"

namespace quillora {

namespace {

// Turns a context number or page name into a resource URL and shows it in a browser window kept
// per owner. The Show functions all end in ShowHelpPage, which settles the owner, looks for a help
// window among its children, makes one if there is none, then loads the page and brings the window
// forward. The browser holds the history; its signals drive the buttons and the title, so links,
// Back and ShowPage all update them the same way.
struct HelpTopic {
  int context;
  const char* page;
};

constexpr HelpTopic kTopics[] = {
    {kHelpIntroduction, "introduction.html"},
    {kHelpButtonBar, "buttons.html"},
    {kHelpBreedingParameters, "breeding.html"},
    {kHelpDisplay, "display.html"},
    {kHelpFunctions, "functions.html"},
    {kHelpAnimate, "animate.html"},
    {kHelpView, "view.html"},
};

constexpr const char* kHelpTitle = "Quillora Help";

QToolButton* MakeButton(const QString& text, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setText(text);
  button->setToolButtonStyle(Qt::ToolButtonTextOnly);
  button->setAutoRaise(false);
  return button;
}

}  // namespace

QString HelpPageOf(int context) {
  // A number that is not in the table falls through to the index: 50 gives display.html, 55 gives
  // index.html.
  for (const HelpTopic& topic : kTopics)
    if (topic.context == context) return QString::fromLatin1(topic.page);
  return QString::fromLatin1(kHelpIndexPage);
}

// The page is joined on before parsing, so an #anchor in it becomes the URL's fragment.
QUrl HelpUrlOf(const QString& page) { return QUrl(QStringLiteral("qrc:/help/") + page); }

HelpWindow::HelpWindow(QWidget* owner)
    : QWidget(owner, Qt::Window),
      browser_(new QTextBrowser(this)),
      back_(MakeButton(QStringLiteral("&Back"), this)),
      forward_(MakeButton(QStringLiteral("&Forward"), this)),
      contents_(MakeButton(QStringLiteral("&Contents"), this)) {
  setObjectName(QStringLiteral("HelpWindow"));
  setWindowTitle(QString::fromLatin1(kHelpTitle));
  setWindowIcon(QIcon(QStringLiteral(":/images/ICON_1.png")));
  setAttribute(Qt::WA_QuitOnClose, false);  // the program ends with its main window

  browser_->setOpenLinks(true);
  browser_->setOpenExternalLinks(false);
  browser_->setSearchPaths({QStringLiteral(":/help")});
  // Set after the text: a text with an ampersand installs its own mnemonic and would replace a
  // shortcut set earlier.
  back_->setShortcut(QKeySequence::Back);
  forward_->setShortcut(QKeySequence::Forward);
  // A window of its own, so it closes from the keyboard too, as a dialog does with Escape.
  auto* close = new QAction(this);
  close->setShortcuts({QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)});
  connect(close, &QAction::triggered, this, &QWidget::close);
  addAction(close);

  auto* bar = new QHBoxLayout;
  bar->addWidget(contents_);
  bar->addWidget(back_);
  bar->addWidget(forward_);
  bar->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addLayout(bar);
  layout->addWidget(browser_, 1);

  connect(back_, &QToolButton::clicked, browser_, &QTextBrowser::backward);
  connect(forward_, &QToolButton::clicked, browser_, &QTextBrowser::forward);
  // Going through ShowPage puts the contents page in the history, so Back returns from it.
  connect(contents_, &QToolButton::clicked, this, [this] { ShowPage(QString::fromLatin1(kHelpIndexPage)); });
  connect(browser_, &QTextBrowser::backwardAvailable, back_, &QToolButton::setEnabled);
  connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QToolButton::setEnabled);
  connect(browser_, &QTextBrowser::sourceChanged, this, [this] { PageChanged(); });
  // The availability signals come only with a change of history, so the buttons must start out
  // disabled.
  back_->setEnabled(false);
  forward_->setEnabled(false);

  // Wide enough for the reference tables, tall enough for a page of text.
  QSize size(720, 640);
  // At most nine tenths of the free screen: with 1280 by 680 available the bound is 1152 by 612,
  // and the window opens at 720 by 612.
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    size = size.boundedTo(screen->availableGeometry().size() * 9 / 10);
  resize(size);
}

void HelpWindow::ShowPage(const QString& page) { browser_->setSource(HelpUrlOf(page)); }

QString HelpWindow::CurrentPage() const { return browser_->source().fileName(); }

void HelpWindow::PageChanged() {
  const QString title = browser_->documentTitle();
  setWindowTitle(title.isEmpty() ? QString::fromLatin1(kHelpTitle)
                                 : QString::fromLatin1(kHelpTitle) + QStringLiteral(" - ") + title);
}

HelpWindow* HelpWindowOf(const QWidget* owner) {
  if (owner == nullptr) return nullptr;
  // Only direct children are searched. The class has no Q_OBJECT macro, so qobject_cast could not
  // be used here.
  for (QObject* child : owner->children())
    if (auto* window = dynamic_cast<HelpWindow*>(child)) return window;
  return nullptr;
}

QRect HelpWindowPlace(const QRect& ownerFrame, QSize frameSize, const QRect& available) {
  QRect frame(QPoint(0, 0), frameSize);
  frame.moveCenter(ownerFrame.isValid() ? ownerFrame.center() : available.center());
  return FitInto(frame, available);
}

HelpWindow* ShowHelpPage(const QString& page, QWidget* owner) {
  if (owner == nullptr) owner = QApplication::activeModalWidget();
  if (owner == nullptr) owner = QApplication::activeWindow();
  HelpWindow* window = HelpWindowOf(owner);
  if (window == nullptr) {
    window = new HelpWindow(owner);
    // Without an owner nothing else would ever delete it.
    if (owner == nullptr) window->setAttribute(Qt::WA_DeleteOnClose);
    // Over the middle of the window it helps with, all of it on the screen.
    const QRect ownerFrame = owner != nullptr ? owner->window()->frameGeometry() : QRect();
    const QMargins frame = FrameMarginsOf(*window);
    PlaceFrame(*window, HelpWindowPlace(ownerFrame, window->size().grownBy(frame), AvailableArea(*window)));
  } else {
    // Where the user left it, as long as the screen still shows it whole.
    KeepOnScreen(*window);
  }
  window->ShowPage(page);
  window->show();
  window->raise();
  window->activateWindow();
  return window;
}

HelpWindow* ShowHelpContext(int context, QWidget* owner) { return ShowHelpPage(HelpPageOf(context), owner); }

HelpWindow* ShowHelpIndex(QWidget* owner) { return ShowHelpPage(QString::fromLatin1(kHelpIndexPage), owner); }

}  // namespace quillora
