// dialog_test.h: a test fixture for the settings dialogs: an empty settings directory and message boxes answered and
// recorded.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <string>
#include <vector>

#include "platform/show_message.h"
#include "tests/support/temporary_settings_directory.h"

namespace quillora {

class DialogTest : public TemporarySettingsDirectory {
 protected:
  void SetUp() override {
    TemporarySettingsDirectory::SetUp();
    SetMessageHook([this](const MessageRequest& request) {
      messages_.push_back(request);
      return static_cast<int>(IDOK);
    });
  }
  void TearDown() override {
    SetMessageHook({});
    TemporarySettingsDirectory::TearDown();
  }

  // The messages shown so far, as "title: text", emptied by the call.
  std::vector<std::string> TakeMessages() {
    std::vector<std::string> shown;
    for (const MessageRequest& request : messages_) shown.push_back(request.title + ": " + request.text);
    messages_.clear();
    return shown;
  }

  // Shows the dialog as the user gets it and returns the widget that has the keyboard focus.
  static QWidget* FocusWhenShown(QWidget& dialog) {
    dialog.show();
    dialog.activateWindow();
    QApplication::processEvents();
    return QApplication::focusWidget();
  }

  // The widgets Tab stops at, in the order it visits them from the dialog's first.
  static std::vector<QWidget*> TabStops(QWidget& dialog) {
    std::vector<QWidget*> stops;
    for (QWidget* widget = dialog.nextInFocusChain(); widget != &dialog; widget = widget->nextInFocusChain()) {
      // A spin box's edit takes the focus for its box: one stop, the box.
      const bool proxied =
          widget->focusProxy() || (widget->parentWidget() && widget->parentWidget()->focusProxy() == widget);
      if ((widget->focusPolicy() & Qt::TabFocus) && widget->isVisibleTo(&dialog) && !proxied) stops.push_back(widget);
    }
    return stops;
  }

  std::vector<MessageRequest> messages_;
};

}  // namespace quillora
