// saver_test_support.cpp: the saver fixture and the password answerer.
#include "tests/app/saver/saver_test_support.h"

#include <QApplication>
#include <QCursor>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <sstream>

#include "platform/delivered_screens.h"
#include "settings/passwords/password_check.h"
#include "settings/passwords/passwords.h"

namespace quillora::testing {

void SaverTest::SetUp() {
  TemporarySettingsDirectory::SetUp();
  InstallDeliveredScreens(directory_);
  SetMessageHook([this](const MessageRequest& request) {
    messages_.push_back(request);
    return static_cast<int>(IDOK);
  });
}

void SaverTest::TearDown() {
  window_.reset();
  App().SetPendingStep(false);
  SetMessageHook({});
  TemporarySettingsDirectory::TearDown();
}

void SaverTest::WriteSettings(const SaverSettings& s) {
  std::ostringstream ini;
  ini << "[ScreenSaver]\nScreen=" << s.screen << "\nPasswordProtected=" << s.passwordProtected
      << "\nHideParents=" << s.hideParents << "\nDisplay=" << s.display << "\nDelay=" << s.delay
      << "\nReverseVideo=" << s.reverseVideo << "\n";
  WriteFile("SCRAWLET.INI", ini.str());
}

TQLSaverWindow& SaverTest::Open(const SaverSettings& settings, const std::function<void(TQLSaverWindow&)>& prepare) {
  WriteSettings(settings);
  QCursor::setPos(kStart);
  window_ = std::make_unique<TQLSaverWindow>(nullptr, QString());
  window_->SetDrawClock(clock_);
  if (prepare) prepare(*window_);
  window_->SetUp(1);
  EXPECT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  EXPECT_EQ(App().StartPoint(), kStart);
  return *window_;
}

bool SaverTest::EndsWithin(int ms) {
  return QTest::qWaitFor([this] { return !window_->isVisible(); }, ms);
}

bool SaverTest::StaysOpen(int ms) {
  QTest::qWait(ms);
  return window_->isVisible();
}

void SaverTest::StorePassword(const QString& password) {
  std::string encoded;
  ASSERT_TRUE(EncodePassword(PasswordText(password), encoded));
  ASSERT_TRUE(WriteStoredPassword(encoded));
}

PasswordAnswers::PasswordAnswers(std::vector<std::optional<QString>> answers, std::function<void()> beforeAnswer)
    : answers_(std::move(answers)), beforeAnswer_(std::move(beforeAnswer)) {
  poll_.setInterval(10);
  QObject::connect(&poll_, &QTimer::timeout, [this] { Poll(); });
  poll_.start();
}

void PasswordAnswers::Poll() {
  auto* dialog = dynamic_cast<PasswordCheck*>(QApplication::activeModalWidget());
  if (dialog == nullptr || !dialog->isVisible() || AllGiven()) return;
  const std::optional<QString> answer = answers_[given_++];
  if (beforeAnswer_) beforeAnswer_();
  if (answer) {
    QTest::keyClicks(dialog->PasswordEdit(), *answer);
    dialog->OkButton()->click();
  } else {
    dialog->CancelButton()->click();
  }
}

}  // namespace quillora::testing
