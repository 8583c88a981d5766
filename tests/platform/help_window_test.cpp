// help_window_test.cpp: the help pages: each context number's topic, links that all lead somewhere, and the way back.
#include "platform/help_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QFile>
#include <QAction>
#include <QKeySequence>
#include <QRegularExpression>
#include <QScreen>
#include <QTextBrowser>
#include <QToolButton>
#include <QUrl>
#include <memory>

namespace quillora {
namespace {

// A file that cannot be opened gives an empty string, so a missing page surfaces below as a failed
// search or a count of zero instead of ending the run.
QString ReadResource(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll());
}

class HelpWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { owner_ = std::make_unique<QWidget>(); }

  std::unique_ptr<QWidget> owner_;
};

TEST_F(HelpWindowTest, EachContextNumberOpensItsTopic) {
  struct Case {
    int context;
    const char* page;
    const char* title;
  };
  for (const Case& c :
       {Case{20, "introduction.html", "Introduction"}, Case{30, "buttons.html", "Button Bar"},
        Case{40, "breeding.html", "Breeding Parameters"}, Case{50, "display.html", "Display"},
        Case{60, "functions.html", "Functions"}, Case{70, "animate.html", "Animate"}, Case{80, "view.html", "View"},
        Case{0, "index.html", "Contents"}, Case{21, "index.html", "Contents"}}) {
    SCOPED_TRACE(c.context);
    EXPECT_EQ(HelpPageOf(c.context), c.page);
    HelpWindow* window = ShowHelpContext(c.context, owner_.get());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->CurrentPage(), c.page);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Quillora Help - ") + QString::fromLatin1(c.title));
    EXPECT_TRUE(window->Browser()->toPlainText().contains(QString::fromLatin1(c.title)));
    EXPECT_GT(window->Browser()->toPlainText().size(), 600) << "a page worth reading";
    EXPECT_EQ(HelpWindowOf(owner_.get()), window);  // one help window per owner
  }
  EXPECT_EQ(ShowHelpIndex(owner_.get())->CurrentPage(), "index.html");
}

TEST_F(HelpWindowTest, EveryLinkAndPictureOfEveryPageLeadsSomewhere) {
  const QStringList pages = QDir(QStringLiteral(":/help")).entryList({QStringLiteral("*.html")});
  // Without a minimum count an empty listing would let the loop below pass with nothing checked;
  // the count of links at the end guards the pattern in the same way.
  ASSERT_GE(pages.size(), 10);
  const QRegularExpression reference(QStringLiteral("(href|src)=\"([^\"]+)\""));
  int links = 0;
  for (const QString& page : pages) {
    const QString text = ReadResource(QStringLiteral(":/help/") + page);
    for (auto match = reference.globalMatch(text); match.hasNext();) {
      const QString target = match.next().captured(2);
      SCOPED_TRACE((page + QStringLiteral(" -> ") + target).toStdString());
      // A target splits at its first #: display.html#zoom gives the file display.html and the
      // anchor zoom, while #zoom alone gives an empty file name, which stands for the page holding
      // the link.
      const QString file = target.section(u'#', 0, 0);
      const QString anchor = target.section(u'#', 1);
      const QString path = QStringLiteral(":/help/") + (file.isEmpty() ? page : file);
      ASSERT_TRUE(QFile::exists(path));
      if (!anchor.isEmpty()) {
        // The closing quote is part of the search, so a link to zoom is not satisfied by an anchor
        // that merely begins with zoom.
        EXPECT_TRUE(ReadResource(path).contains(QStringLiteral("name=\"") + anchor + u'"'));
      }
      ++links;
    }
  }
  EXPECT_GT(links, 100);
}

TEST_F(HelpWindowTest, ThePrimitiveReferenceNamesAllFiftyThreeWithPicturesOfTheDrawingOnes) {
  const QString reference = ReadResource(QStringLiteral(":/help/primitives.html"));
  const QRegularExpression entry(QStringLiteral("<a name=\"([A-Za-z0-9]+)\"></a><b>"));
  int entries = 0;
  // The loop header does the stepping: next() consumes the match that hasNext() announced, and the
  // body only counts.
  for (auto match = entry.globalMatch(reference); match.hasNext(); match.next()) ++entries;
  EXPECT_EQ(entries, 53);
  const QStringList pictures = QDir(QStringLiteral(":/help/images")).entryList({QStringLiteral("*.png")});
  EXPECT_EQ(pictures.size(), 29);  // the 18 drawing and 11 shape primitives
  for (const QString& picture : pictures)
    EXPECT_TRUE(reference.contains(QStringLiteral("images/") + picture)) << picture.toStdString();
}

TEST_F(HelpWindowTest, LinksLeadOnAndBackComesBack) {
  HelpWindow* window = ShowHelpIndex(owner_.get());
  // Showing the first page must not itself leave a step to go back to.
  EXPECT_FALSE(window->BackButton()->isEnabled());
  window->Browser()->setSource(QUrl(QStringLiteral("display.html#zoom")));  // a link's target, relative
  EXPECT_EQ(window->CurrentPage(), "display.html");
  EXPECT_TRUE(window->BackButton()->isEnabled());
  window->BackButton()->click();
  EXPECT_EQ(window->CurrentPage(), "index.html");
  EXPECT_TRUE(window->ForwardButton()->isEnabled());
  window->ForwardButton()->click();
  EXPECT_EQ(window->CurrentPage(), "display.html");
  window->ContentsButton()->click();
  EXPECT_EQ(window->CurrentPage(), "index.html");
}

TEST_F(HelpWindowTest, EscapeOrCtrlWClosesTheHelpWindow) {
  // The keys are window shortcuts of an action of the window (driving them with QTest's keys
  // would leave an input device behind that this suite's lasting application trips over).
  for (const QKeySequence& keys : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
    // The first pass closes the window, so in the second pass this call has to put a visible one
    // up again.
    HelpWindow* window = ShowHelpIndex(owner_.get());
    ASSERT_TRUE(window->isVisible());
    QAction* closing = nullptr;
    for (QAction* action : window->actions())
      if (action->shortcuts().contains(keys) && action->shortcutContext() == Qt::WindowShortcut) closing = action;
    ASSERT_NE(closing, nullptr) << keys.toString().toStdString();
    // Triggering the action does what the shortcut would, without sending key events.
    closing->trigger();
    EXPECT_FALSE(window->isVisible()) << keys.toString().toStdString();
  }
}

TEST(HelpWindowPlace, OverTheMiddleOfItsOwnerAndWithinTheAvailableArea) {
  const QRect available(0, 30, 1920, 1050);  // a panel above
  struct Case {
    const char* name;
    QRect owner;
    QSize frame;
    QRect expected;
  };
  for (const Case& c : {
           Case{"over the owner", {400, 300, 800, 600}, {400, 300}, {600, 450, 400, 300}},
           Case{"an owner at the bottom right", {1500, 800, 400, 250}, {722, 662}, {1198, 418, 722, 662}},
           Case{"an owner beyond the top left", {-300, -200, 400, 300}, {722, 662}, {0, 30, 722, 662}},
           Case{"no owner", {}, {722, 662}, {599, 224, 722, 662}},
           Case{"larger than the area", {400, 300, 800, 600}, {2000, 1200}, {0, 30, 1920, 1050}},
       }) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(HelpWindowPlace(c.owner, c.frame, available), c.expected);
  }
}

// The help window's frame lies within the screen's available area, over its owner when it opens
// and again when it is opened after it was left partly beyond the screen.
TEST_F(HelpWindowTest, TheHelpWindowStaysWithinTheScreen) {
  const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
  owner_->setGeometry(available.right() - 250, available.bottom() - 150, 200, 100);
  owner_->show();
  const auto within = [&](const QRect& frame) { return available.contains(frame); };
  HelpWindow* window = ShowHelpIndex(owner_.get());
  EXPECT_TRUE(within(window->frameGeometry())) << window->frameGeometry().x() << "," << window->frameGeometry().y();
  EXPECT_TRUE(window->frameGeometry().contains(owner_->frameGeometry().center()));

  window->move(available.right() - 100, available.bottom() - 100);  // as a window manager may place it
  ASSERT_FALSE(within(window->frameGeometry()));
  EXPECT_EQ(ShowHelpContext(kHelpDisplay, owner_.get()), window);
  EXPECT_TRUE(within(window->frameGeometry())) << window->frameGeometry().x() << "," << window->frameGeometry().y();
  window->move(available.topLeft() + QPoint(10, 10));  // left where the user put it
  const QPoint kept = window->pos();
  ShowHelpIndex(owner_.get());
  EXPECT_EQ(window->pos(), kept);
}

TEST_F(HelpWindowTest, TheHelpWindowGoesWithItsOwner) {
  ShowHelpIndex(owner_.get());
  // Makes sure there is a window for the owner's destruction to take along.
  ASSERT_NE(HelpWindowOf(owner_.get()), nullptr);
  owner_.reset();  // would crash or leak if the window outlived it without an owner
  SUCCEED();
}

}  // namespace
}  // namespace quillora
