// show_message.cpp: message boxes over QMessageBox.
#include "platform/show_message.h"

#include "platform/caption_fit.h"
#include "platform/failure_report.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>
#include <cstdio>

namespace quillora {

namespace {

QPointer<QWidget>& Owner() {
  static QPointer<QWidget> owner;
  return owner;
}

MessageHook& Hook() {
  static MessageHook hook;
  return hook;
}

QMessageBox::Icon IconOf(unsigned style) {
  switch (style & 0x00F0u) {
    case MB_ICONHAND: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONEXCLAMATION: return QMessageBox::Warning;
    case MB_ICONASTERISK: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
  }
}

bool toStandardError = false;

int EscapeAnswer(unsigned buttons) {
  if (buttons == MB_YESNO) return IDNO;
  return buttons == MB_OKCANCEL || buttons == MB_YESNOCANCEL ? IDCANCEL : IDOK;
}

}  // namespace

void SendMessagesToStandardError(bool on) { toStandardError = on; }
bool MessagesGoToStandardError() { return toStandardError; }

void ReportFailuresInMessageBoxes() {
  SetFailureSink([](const std::string& title, const std::string& text, FailureKind kind) {
    ShowMessage(text, title, kind == FailureKind::kWarning ? MB_OK | MB_ICONEXCLAMATION : MB_OK);
  });
}

void SetMessageOwner(QWidget* owner) { Owner() = owner; }

void SetMessageHook(MessageHook hook) { Hook() = std::move(hook); }

int ShowMessage(const std::string& text, const std::string& title, unsigned style) {
  const unsigned buttons = style & 0x000Fu;
  if (toStandardError) {
    std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
    return EscapeAnswer(buttons);
  }
  if (Hook()) return Hook()({text, title, style});

  QPointer<QWidget> focus = QApplication::focusWidget();
  QWidget* owner = Owner() && Owner()->isVisible() ? Owner().data() : nullptr;
  QMessageBox box(IconOf(style), QString::fromStdString(title), QString::fromStdString(text), QMessageBox::NoButton,
                  owner);
  // A dialog's frame: a caption and a close button, never minimise or maximise.
  box.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  FitWidthToCaption(box);
  if (buttons == MB_YESNO) {
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::No);
  } else if (buttons == MB_YESNOCANCEL) {
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::Cancel);
  } else if (buttons == MB_OKCANCEL) {
    box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
    box.setDefaultButton(QMessageBox::Ok);
  } else {
    box.setStandardButtons(QMessageBox::Ok);
  }
  const int clicked = box.exec();
  if (focus) focus->setFocus(Qt::OtherFocusReason);

  switch (clicked) {
    case QMessageBox::Yes: return IDYES;
    case QMessageBox::No: return IDNO;
    case QMessageBox::Cancel: return IDCANCEL;
    case QMessageBox::Ok: return IDOK;
    default:  // closed without a button: the box's escape answer
      return EscapeAnswer(buttons);
  }
}

}  // namespace quillora
