// dialog_test.h: a test fixture for the settings dialogs: an empty settings directory and message boxes answered and recorded.
#pragma once

#include <gtest/gtest.h>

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

  std::vector<MessageRequest> messages_;
};

}  // namespace quillora
