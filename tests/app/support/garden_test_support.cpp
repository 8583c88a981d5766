// garden_test_support.cpp: the garden fixture.
#include "tests/app/support/garden_test_support.h"

#include <QCoreApplication>
#include <QTest>
#include <sstream>

#include "engine/scrawlet.h"
#include "engine/screen_population.h"

namespace quillora::testing {

std::string SharedAccessKeys(const QList<QAction*>& items) {
  std::string seen, shared;
  for (const QAction* item : items) {
    if (!item->isVisible() || item->isSeparator()) continue;
    const QString text = item->text();
    const qsizetype mark = text.indexOf(u'&');
    if (mark < 0 || mark + 1 >= text.size()) continue;
    const char key = text[mark + 1].toUpper().toLatin1();
    if (seen.find(key) == std::string::npos)
      seen += key;
    else if (shared.find(key) == std::string::npos)
      shared += key;
  }
  return shared;
}

void GardenTest::SetUp() {
  TemporarySettingsDirectory::SetUp();
  SetMessageHook([this](const MessageRequest& request) {
    messages_.push_back(request);
    return answer_;
  });
  SetFileDialogHook([this](const FileDialogRequest& request) {
    dialogs_.push_back(request);
    return chosenFile_;
  });
  SetAutographDlgHook([this](AutographDlg& card) {
    cards_.push_back({card.Path(), card.IsNewAutograph()});
    return cardAnswer_(card);
  });
}

void GardenTest::TearDown() {
  window_.reset();
  App().SetPendingStep(false);
  SetMessageHook({});
  SetFileDialogHook({});
  SetAutographDlgHook({});
  TemporarySettingsDirectory::TearDown();
}

TQLWindow& GardenTest::Open(const GardenSettings& s) {
  std::ostringstream ini;
  ini << "[DispParams]\nRows=" << s.rows << "\nColumns=" << s.columns << "\nSave screen on exit?=" << s.saveScreenOnExit
      << "\n"
      << "[AnParams]\nHideParents=" << s.hideParents << "\nDisplay=" << s.display << "\nCrossover=" << s.crossover
      << "\nDelay=" << s.delay << "\nReverseVideo=" << s.reverseVideo << "\n";
  if (s.copyingMutations)
    ini << "[BreedParams]\nMutation Rate=0\nTerminal Mute Wght=1\nConstant Adj Wght=0\n"
           "Node Mute Weight=0\nInject Mute Weight=0\nShrink Mute Weight=0\n";
  if (s.settingsFile == nullptr)
    WriteFile("SCRAWLET.INI", ini.str());
  else if (*s.settingsFile != '\0')
    WriteFile("SCRAWLET.INI", s.settingsFile);

  window_ = std::make_unique<TQLWindow>(nullptr, "Quillora");
  window_->SetDrawClock(clock_);
  window_->SetUp(1);
  window_->show();
  // The client area is 400 x 300, below the menu bar.
  const QSize frame = window_->size() - window_->Area()->size();
  window_->resize(QSize(400, 300) + frame);
  QCoreApplication::processEvents();
  EXPECT_EQ(window_->Area()->size(), QSize(400, 300));
  return *window_;
}

void GardenTest::MarkParent(int cell) {
  if (!Cell(cell).IsParent()) Click(Pane(cell));
  ASSERT_TRUE(Cell(cell).IsParent());
}

void GardenTest::Click(QWidget& widget) { QTest::mouseClick(&widget, Qt::LeftButton, {}, widget.rect().center()); }

void GardenTest::ClickButton(int cell, int id) {
  QAbstractButton* button = Pane(cell).Button(id);
  ASSERT_NE(button, nullptr);
  Click(*button);
}

void GardenTest::RunIdle() {
  for (int pass = 0; pass < 100000 && App().PendingStep(); ++pass) QCoreApplication::processEvents();
  ASSERT_FALSE(App().PendingStep()) << "the generation never ended";
}

std::string GardenTest::Text(Scrawlet& scrawlet) {
  std::ostringstream out;
  scrawlet.WriteText(out, kLayoutFlat);
  return out.str();
}

void GardenTest::SetProgram(Scrawlet& scrawlet, std::string_view text) {
  std::istringstream in{std::string(text)};
  ASSERT_EQ(scrawlet.Read(in, true).code, 0) << text;
}

}  // namespace quillora::testing
