// garden_test_support.h: a garden window in a settings directory of its own, with message boxes and file dialogs
// answered by the test.
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QList>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/views/autograph_dlg.h"
#include "app/views/ql_window.h"
#include "app/application/tql_app.h"
#include "app/garden/tql_window.h"
#include "drawing/tick_clock.h"
#include "platform/file_dialogs.h"
#include "platform/show_message.h"
#include "tests/support/temporary_settings_directory.h"

namespace quillora::testing {

// The settings a test starts from, written to SCRAWLET.INI before the window is made.
struct GardenSettings {
  int rows = 2, columns = 2;
  int hideParents = 0;
  int display = 0;       // 0 Normal, 1 Overflow, 2 Solo, 3 Graffiti
  int crossover = 1;     // 0 All, 1 Half, 2 One, 3 No Cross
  int delay = 65;        // 65 s: the timer never fires during a test, ticks are driven by hand
  int reverseVideo = 0;  // while animating
  int saveScreenOnExit = 1;
  bool copyingMutations = false;  // every mutation leaves the program as it was
  // The settings file as it is before the window is made: the settings above (when null), or
  // this text, "" for none at all.
  const char* settingsFile = nullptr;
};

// The access keys (the letters after "&") that more than one of these items uses, upper-cased.
std::string SharedAccessKeys(const QList<QAction*>& items);

class GardenTest : public TemporarySettingsDirectory {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes the settings, makes and sets up the window (seed 1), its client area 400 x 300.
  TQLWindow& Open(const GardenSettings& settings = {});
  // Closes the window through its close path when it is still open, then destroys it, as the
  // program ends.
  void Close() {
    if (window_->isVisible()) window_->close();
    window_.reset();
  }
  // Destroys the window as it is, without its close path.
  void DestroyWithoutClosing() { window_.reset(); }

  TQLWindow& Window() { return *window_; }
  QLWindow& Pane(int cell) { return *window_->PaneOf(cell); }
  Scrawlet& Cell(int cell) { return window_->Screen()->At(cell); }
  void MarkParent(int cell);
  void Click(QWidget& widget);
  void ClickButton(int cell, int id);
  // Idle passes until no breeding step is pending; fails the test if that never happens.
  void RunIdle();
  // The program of a scrawlet as flat text.
  static std::string Text(Scrawlet& scrawlet);
  static void SetProgram(Scrawlet& scrawlet, std::string_view text);

  TQLApp& App() { return *TQLApp::Instance(); }

  ManualTickClock clock_;  // drawings never time out
  std::vector<MessageRequest> messages_;
  int answer_ = IDOK;  // what every message box answers
  std::vector<FileDialogRequest> dialogs_;
  std::optional<std::string> chosenFile_;  // what every file dialog answers
  // The autograph cards opened: their files and whether each was a new autograph.
  struct Card {
    std::string path;
    bool newAutograph;
  };
  std::vector<Card> cards_;
  // Works each card in place of the user; by default it is cancelled.
  std::function<int(AutographDlg& card)> cardAnswer_ = [](AutographDlg&) { return int{QDialog::Rejected}; };

 private:
  std::unique_ptr<TQLWindow> window_;
};

}  // namespace quillora::testing
