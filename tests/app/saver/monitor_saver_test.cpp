// monitor_saver_test.cpp: the saver on two monitors: a window over each, the whole grid on each, input on either ending
// it.
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <qpa/qwindowsysteminterface.h>
#include <QWindow>
#include <algorithm>

#include "app/saver/fps_overlay.h"
#include "app/saver/saver_mirror_window.h"
#include "app/views/ql_window.h"
#include "engine/scrawlet.h"
#include "tests/app/saver/saver_test_support.h"

namespace quillora::testing {
namespace {

// The screens monitor_saver_test_main.cpp configures: the primary one, and a smaller one to its right.
const QRect kPrimary{0, 0, 1024, 768};
const QRect kSecond{1024, 0, 800, 600};

TEST(SaverScreensTest, ThePrimaryComesFirstAndClonedOrEmptyScreensAreLeftOut) {
  struct Case {
    const char* name;
    QRect primary;
    std::vector<QRect> screens;
    std::vector<QRect> covered;
  };
  const QRect left{0, 0, 1920, 1080}, right{1920, 0, 1280, 1024}, below{0, 1080, 1920, 1080};
  const Case cases[] = {
      {"one screen", left, {left}, {left}},
      {"two side by side", left, {left, right}, {left, right}},
      {"the primary listed last", right, {left, below, right}, {right, left, below}},
      {"a cloned output", left, {left, left, right}, {left, right}},
      {"an empty screen", left, {left, QRect()}, {left}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SaverScreens(c.primary, c.screens), c.covered);
  }
}

TEST(MapToAreaTest, TheWholeMapsOntoTheWholeAndNeighboursStayNeighbours) {
  const QSize from{1024, 768}, to{800, 600};
  EXPECT_EQ(MapToArea({0, 0, 1024, 768}, from, to), QRect(0, 0, 800, 600));
  // Three columns of uneven width: the mapped cells tile the target without gaps or overlaps.
  const QRect a{0, 0, 341, 768}, b{341, 0, 342, 768}, c{683, 0, 341, 768};
  const QRect ma = MapToArea(a, from, to), mb = MapToArea(b, from, to), mc = MapToArea(c, from, to);
  EXPECT_EQ(ma.left() + ma.width(), mb.left());
  EXPECT_EQ(mb.left() + mb.width(), mc.left());
  EXPECT_EQ(mc.left() + mc.width(), 800);
  EXPECT_EQ(MapToArea(a, {0, 0}, to), QRect());
}

using MonitorSaverTest = SaverTest;

// How many pixels of the picture differ from its background (the top left corner).
int Drawn(const QImage& picture) {
  const QImage image = picture.convertToFormat(QImage::Format_RGB32);
  const QRgb background = image.pixel(0, 0);
  int drawn = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) drawn += image.pixel(x, y) != background;
  return drawn;
}

TEST_F(MonitorSaverTest, EachMonitorHasAWindowAndTheWholeGridLaidOutAtItsSize) {
  ASSERT_EQ(QGuiApplication::screens().size(), 2);
  for (const int display : {0, 2}) {  // Normal, Solo
    SCOPED_TRACE(display);
    TQLSaverWindow& saver = Open({.display = display});
    EXPECT_EQ(saver.geometry(), kPrimary);
    ASSERT_EQ(saver.Mirrors().size(), 1u);
    SaverMirrorWindow& mirror = *saver.Mirrors().front();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&mirror));
    EXPECT_EQ(mirror.geometry(), kSecond);
    EXPECT_TRUE(saver.isActiveWindow());

    // A pane for every scrawlet of the grid, and one for the solo scrawlet when there is one.
    const auto panes = mirror.Panes();
    const int solo = saver.Screen()->Solo() != nullptr ? 1 : 0;
    EXPECT_EQ(static_cast<int>(panes.size()), saver.Screen()->Count() + solo);
    int originals = 0;
    for (const MirrorPane* pane : panes) {
      const PaneWidget* original = pane->Original();
      ASSERT_NE(original, nullptr);
      originals += original->parentWidget() == saver.Area();
      EXPECT_EQ(pane->geometry(), MapToArea(original->geometry(), saver.Area()->size(), mirror.size()));
      EXPECT_EQ(pane->Row(), original->Row());
      EXPECT_EQ(pane->Column(), original->Column());
      EXPECT_EQ(&pane->Shown(), &original->Shown());
      EXPECT_EQ(pane->isHidden(), original->isHidden());
    }
    EXPECT_EQ(originals, static_cast<int>(panes.size()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return Drawn(mirror.grab().toImage()) > 1000; }, 5000));
    Close();
  }
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget& widget) { widget.installEventFilter(this); }
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    paints += event->type() == QEvent::Paint;
    return false;
  }
};

TEST_F(MonitorSaverTest, AMirrorPanePaintsAgainWhenThePaneItFollowsDoesAndGoesWithIt) {
  TQLSaverWindow& saver = Open();
  SaverMirrorWindow& mirror = *saver.Mirrors().front();
  QTest::qWait(50);
  const auto panes = mirror.Panes();
  const auto follower =
      std::find_if(panes.begin(), panes.end(), [&](MirrorPane* p) { return p->Original() == saver.PaneOf(0); });
  ASSERT_NE(follower, panes.end());
  PaintCounter counter(**follower);
  saver.PaneOf(0)->Repaint();
  EXPECT_TRUE(QTest::qWaitFor([&] { return counter.paints > 0; }, 1000));

  // A new grid replaces every pane: the mirror follows the new ones only.
  saver.Breeder().SetGrid(2, 3);
  QTest::qWait(50);
  const auto now = mirror.Panes();
  EXPECT_EQ(static_cast<int>(now.size()), 6);
  for (const MirrorPane* pane : now) EXPECT_EQ(pane->Original()->parentWidget(), saver.Area());
  Close();
}

TEST_F(MonitorSaverTest, TheOverlappingDisplaysShowTheCanvasScaledOnTheMirror) {
  for (const int display : {1, 3}) {  // Overflow, Graffiti, with hidden parents
    SCOPED_TRACE(display);
    TQLSaverWindow& saver = Open({.hideParents = 1, .display = display});
    ASSERT_TRUE(saver.PanesOverlap());
    SaverMirrorWindow& mirror = *saver.Mirrors().front();
    // The drawings pile up on the canvas as the generation's steps run, and the mirror shows them.
    EXPECT_TRUE(QTest::qWaitFor([&] { return Drawn(saver.Canvas()) > 1000; }, 5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return Drawn(mirror.grab().toImage()) > 1000; }, 5000));
    EXPECT_EQ(mirror.grab().size(), kSecond.size());
    Close();
  }
}

TEST_F(MonitorSaverTest, WithFpsEachMonitorShowsTheOverlayAboveItsPanesWithTheSameText) {
  TQLSaverWindow& saver = Open({}, [](TQLSaverWindow& window) { window.ShowFps(true); });
  EXPECT_TRUE(QTest::qWaitFor([&] { return saver.Meter().GenerationsBred() == 1; }, 20000));
  const std::vector<FpsOverlay*> overlays = saver.FpsOverlays();
  ASSERT_EQ(overlays.size(), 2u);
  SaverMirrorWindow& mirror = *saver.Mirrors().front();
  EXPECT_EQ(overlays[0]->parentWidget(), &saver);
  EXPECT_EQ(overlays[1]->parentWidget(), &mirror);
  QTest::qWait(50);  // the mirror's panes came after its overlay, which then goes back on top
  for (FpsOverlay* overlay : overlays) {
    EXPECT_EQ(overlay->Text(), QString::fromStdString(saver.Meter().Text()));
    QWidget& window = *overlay->parentWidget();
    const QImage shown = window.grab(overlay->geometry()).toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown, overlay->grab().toImage().convertToFormat(QImage::Format_RGB32));
  }
  Close();
}

TEST_F(MonitorSaverTest, InputOnTheMirrorEndsTheSaverAndWorksNoPane) {
  struct Case {
    const char* name;
    std::function<void(SaverMirrorWindow&)> act;
  };
  const Case cases[] = {
      {"a key", [](SaverMirrorWindow& m) { QTest::keyClick(m.windowHandle(), Qt::Key_A); }},
      {"a click on a pane",
       [](SaverMirrorWindow& m) { QTest::mouseClick(m.windowHandle(), Qt::LeftButton, {}, QPoint(40, 40)); }},
      {"a move", [](SaverMirrorWindow& m) { QTest::mouseMove(m.windowHandle(), QPoint(200, 100)); }},
      // A window manager's close request is spontaneous; Qt's Wayland plugin hands on a
      // compositor's close of the window as a plain close of its window.
      {"a window manager's close",
       [](SaverMirrorWindow& m) {
         QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::SynchronousDelivery>(m.windowHandle());
       }},
      {"a compositor's close", [](SaverMirrorWindow& m) { m.windowHandle()->close(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TQLSaverWindow& saver = Open({.hideParents = 0});
    std::vector<int> parents;
    for (int k = 0; k < saver.Screen()->Count(); ++k) parents.push_back(saver.PaneOf(k)->Shown().parentFlag);
    c.act(*saver.Mirrors().front());
    EXPECT_TRUE(EndsWithin(2000));
    for (int k = 0; k < saver.Screen()->Count(); ++k) EXPECT_EQ(saver.PaneOf(k)->Shown().parentFlag, parents[k]);
    EXPECT_FALSE(saver.Mirrors().front()->isVisible());
    Close();
  }
}

}  // namespace
}  // namespace quillora::testing
