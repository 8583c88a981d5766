// saver_test_support.h: a saver window on a delivered screen in a settings directory of its own, with its password
// dialogs answered by the test.
#pragma once

#include <gtest/gtest.h>

#include <QPoint>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/saver/tql_saver_app.h"
#include "app/saver/tql_saver_window.h"
#include "drawing/tick_clock.h"
#include "platform/show_message.h"
#include "tests/support/temporary_settings_directory.h"

namespace quillora::testing {

// The "ScreenSaver" settings a test starts from, written to SCRAWLET.INI before the window is made.
struct SaverSettings {
  int hideParents = 1;
  int display = 0;  // 0 Normal, 1 Overflow, 2 Solo, 3 Graffiti
  int reverseVideo = 1;
  int delay = 65;  // 65 s: the timer never fires during a test; the first tick runs at once
  int passwordProtected = 0;
  std::string screen = "STARS";
};

class SaverTest : public TemporarySettingsDirectory {
 protected:
  // Where the cursor rests when the saver starts (screen coordinates).
  static constexpr QPoint kStart{300, 200};

  void SetUp() override;
  void TearDown() override;

  void WriteSettings(const SaverSettings& settings);
  // Writes the settings, rests the cursor at kStart, makes the saver window, lets prepare work on
  // it and sets it up (seed 1, drawings never time out); returns once it is shown and active.
  TQLSaverWindow& Open(const SaverSettings& settings = {}, const std::function<void(TQLSaverWindow&)>& prepare = {});
  // Closes the window through its close path when it is still open, then destroys it, as the
  // program ends.
  void Close() {
    if (window_->isVisible()) App().CloseMainWindow();
    window_.reset();
  }

  TQLSaverWindow& Window() { return *window_; }
  TQLSaverApp& App() { return *TQLSaverApp::Instance(); }
  // The saver's window has closed within this time.
  bool EndsWithin(int ms);
  // The saver is still open after this time (several passes of the cursor test).
  bool StaysOpen(int ms = 250);

  // Stores the hash of this password in "CONTROL.INI".
  static void StorePassword(const QString& password);

  ManualTickClock clock_;
  std::vector<MessageRequest> messages_;

 private:
  std::unique_ptr<TQLSaverWindow> window_;
};

// Answers the password dialogs as they come, one answer each time a "Password" dialog is the
// active modal window: the text is typed and OK pressed, or, for no text, Cancel is pressed.
// beforeAnswer runs just before each answer, with the dialog open.
class PasswordAnswers {
 public:
  explicit PasswordAnswers(std::vector<std::optional<QString>> answers, std::function<void()> beforeAnswer = {});
  int Given() const { return given_; }
  bool AllGiven() const { return given_ == static_cast<int>(answers_.size()); }

 private:
  void Poll();

  std::vector<std::optional<QString>> answers_;
  std::function<void()> beforeAnswer_;
  int given_ = 0;
  QTimer poll_;
};

}  // namespace quillora::testing
