// show_message_test.cpp: once messages go to standard error, no box and no hook sees them, and each gets its escape
// answer.
#include "platform/show_message.h"

#include <gtest/gtest.h>

namespace quillora {
namespace {

TEST(ShowMessageTest, AfterTerminationMessagesGoToStandardErrorWithTheEscapeAnswer) {
  int hooked = 0;
  SetMessageHook([&](const MessageRequest&) {
    ++hooked;
    return static_cast<int>(IDYES);
  });
  SendMessagesToStandardError(true);
  EXPECT_TRUE(MessagesGoToStandardError());
  struct Case {
    unsigned style;
    int answer;
  };
  const Case cases[] = {
      {MB_OK | MB_ICONEXCLAMATION, IDOK}, {MB_OKCANCEL, IDCANCEL}, {MB_YESNO | MB_ICONQUESTION, IDNO}};
  for (const Case& c : cases) {
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(ShowMessage("Error saving screen: SCRAWLET.SCN", "Screen Save Error", c.style), c.answer);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Screen Save Error: Error saving screen: SCRAWLET.SCN\n");
  }
  EXPECT_EQ(hooked, 0);
  SendMessagesToStandardError(false);
  EXPECT_EQ(ShowMessage("text", "title", MB_YESNO), IDYES);
  EXPECT_EQ(hooked, 1);
  SetMessageHook({});
}

}  // namespace
}  // namespace quillora
