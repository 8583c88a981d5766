// saver_fps_test.cpp: the -fps overlay: the generations bred and the last one's time on a clock the test drives, shown
// over the panes without touching their pictures.
#include <QImage>
#include <QTest>
#include <chrono>

#include "app/saver/fps_overlay.h"
#include "app/saver/generation_meter.h"
#include "tests/app/saver/saver_test_support.h"

namespace quillora::testing {
namespace {

using namespace std::chrono_literals;
using SteadyTime = std::chrono::steady_clock::time_point;

TEST(GenerationMeterTest, CountsWhatWasBredAndTimesItFromStartToEnd) {
  SteadyTime now{};
  GenerationMeter meter([&] { return now; });
  EXPECT_EQ(meter.Text(), "Generations bred: 0");
  meter.Bred();  // nothing is timed: nothing is counted
  EXPECT_EQ(meter.GenerationsBred(), 0);

  struct Case {
    std::chrono::microseconds took;
    const char* shown;
  };
  const Case cases[] = {
      {0us, "0 ms"},          {840'900us, "840 ms"},  {999'999us, "999 ms"},
      {1'000'000us, "1.0 s"}, {2'460'000us, "2.4 s"}, {75'050'000us, "75.0 s"},
  };
  int bred = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    meter.Started();
    EXPECT_TRUE(meter.Timing());
    now += c.took;
    meter.Bred();
    EXPECT_FALSE(meter.Timing());
    EXPECT_EQ(meter.LastTime(), c.took);
    EXPECT_EQ(meter.Text(), "Generations bred: " + std::to_string(++bred) + "\nLast generation: " + c.shown);
  }
  // A generation cut short by the next one's start is not counted; the new one is timed from its own start.
  meter.Started();
  now += 5s;
  meter.Started();
  now += 300ms;
  meter.Bred();
  EXPECT_EQ(meter.GenerationsBred(), bred + 1);
  EXPECT_EQ(meter.LastTime(), 300ms);
}

class SaverFpsTest : public SaverTest {
 protected:
  // Opens the saver, with the overlay when fps; its generations are timed on a clock that moves
  // kStep at each reading, so that every generation takes kStep from its start to its end.
  TQLSaverWindow& OpenTimed(const SaverSettings& settings, bool fps) {
    return Open(settings, [this, fps](TQLSaverWindow& window) {
      window.ShowFps(fps);
      window.SetMeterClock([this] { return now_ += kStep; });
    });
  }
  // Waits until no generation is in progress, none timed and the last check after the first step has run.
  void FinishGeneration() {
    EXPECT_TRUE(QTest::qWaitFor([this] { return !App().PendingStep() && !Window().Meter().Timing(); }, 20000));
  }

  static constexpr std::chrono::milliseconds kStep{170};
  SteadyTime now_{};
};

TEST_F(SaverFpsTest, EachGenerationBredInEveryDisplayIsCountedAndTimedOnTheOverlay) {
  for (const int display : {0, 1, 2, 3}) {  // Normal, Overflow, Solo (bred in its first step), Graffiti
    SCOPED_TRACE(display);
    TQLSaverWindow& window = OpenTimed({.display = display}, true);
    FinishGeneration();
    const int before = window.Meter().GenerationsBred();
    EXPECT_EQ(before, 1);  // the first generation, started as the saver starts
    for (int tick = 1; tick <= 2; ++tick) {
      window.Breeder().Tick();
      FinishGeneration();
      EXPECT_EQ(window.Meter().GenerationsBred(), before + tick);
      EXPECT_EQ(window.Meter().LastTime(), kStep);
    }
    ASSERT_EQ(window.FpsOverlays().size(), 1u);
    const FpsOverlay& overlay = *window.FpsOverlays().front();
    EXPECT_EQ(overlay.Text(), QStringLiteral("Generations bred: 3\nLast generation: 170 ms"));
    EXPECT_TRUE(overlay.isVisible());
    Close();
  }
}

TEST_F(SaverFpsTest, TheOverlaySitsInTheBottomLeftCornerAboveThePanes) {
  TQLSaverWindow& window = OpenTimed({}, true);
  FinishGeneration();
  ASSERT_EQ(window.FpsOverlays().size(), 1u);
  FpsOverlay& overlay = *window.FpsOverlays().front();
  EXPECT_EQ(overlay.parentWidget(), &window);
  EXPECT_EQ(overlay.geometry().left(), FpsOverlay::kMargin);
  EXPECT_EQ(overlay.geometry().bottom() + 1, window.height() - FpsOverlay::kMargin);
  EXPECT_LT(overlay.width(), window.width() / 2);
  // What the window shows there is the overlay, whole: nothing paints over it.
  const QImage shown = window.grab(overlay.geometry()).toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(shown, overlay.grab().toImage().convertToFormat(QImage::Format_RGB32));
  // Input passes through it to the pane below.
  EXPECT_TRUE(overlay.testAttribute(Qt::WA_TransparentForMouseEvents));
}

TEST_F(SaverFpsTest, WithoutFpsThereIsNoOverlayAndTheGenerationsAreStillTimed) {
  TQLSaverWindow& window = OpenTimed({}, false);
  FinishGeneration();
  EXPECT_TRUE(window.FpsOverlays().empty());
  EXPECT_TRUE(window.findChildren<FpsOverlay*>().empty());
  EXPECT_EQ(window.Meter().GenerationsBred(), 1);
}

TEST_F(SaverFpsTest, TheOverlayIsNotDrawnIntoTheCanvasOfTheOverlappingDisplays) {
  // The same seed breeds and draws the same generations: the canvas is the same with the overlay.
  QImage canvas[2];
  for (const bool fps : {false, true}) {
    SCOPED_TRACE(fps);
    TQLSaverWindow& window = OpenTimed({.display = 3}, fps);  // Graffiti
    FinishGeneration();
    window.Breeder().Tick();
    FinishGeneration();
    canvas[fps] = window.Canvas().copy();
    Close();
  }
  ASSERT_FALSE(canvas[0].isNull());
  EXPECT_EQ(canvas[0], canvas[1]);
}

}  // namespace
}  // namespace quillora::testing
