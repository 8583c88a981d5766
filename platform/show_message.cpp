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

// Shows a message and turns the reply into one of the ID answers, by one of three routes: standard
// error, an installed hook, or a modal QMessageBox. The owner window, the hook and the standard
// error switch are process-wide state that ShowMessage consults on every call. The owner is held
// in a QPointer, so it reads as null once the window is destroyed.
QPointer<QWidget>& Owner() {
  static QPointer<QWidget> owner;
  return owner;
}

// The widget that had the keyboard focus last. While the window manager hands the activation on
// (a dialog has just closed, say), no window is active and nothing has the focus.
QPointer<QWidget>& LastFocus() {
  static QPointer<QWidget> last;
  return last;
}

void TrackFocus() {
  static QPointer<QApplication> tracked;
  auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
  if (application == nullptr || tracked == application) return;
  tracked = application;
  QObject::connect(application, &QApplication::focusChanged, [](QWidget*, QWidget* now) {
    if (now != nullptr) LastFocus() = now;
  });
}

// The window the widget is in, or when that is hidden (a dialog that has closed) the first shown
// window it was opened over.
QWidget* ShownWindowOf(QWidget* widget) {
  QWidget* window = widget != nullptr ? widget->window() : nullptr;
  while (window != nullptr && !window->isVisible())
    window = window->parentWidget() != nullptr ? window->parentWidget()->window() : nullptr;
  return window;
}

MessageHook& Hook() {
  static MessageHook hook;
  return hook;
}

QMessageBox::Icon IconOf(unsigned style) {
  // Only the icon bits take part, so 0x0034 (MB_ICONEXCLAMATION with MB_YESNO) is masked to 0x0030
  // and gives Warning.
  switch (style & 0x00F0u) {
    case MB_ICONHAND: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONEXCLAMATION: return QMessageBox::Warning;
    case MB_ICONASTERISK: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
  }
}

bool toStandardError = false;

// Shared by the standard error route and by a box closed without a button, so both give the same
// answer for a style. Without a Cancel or No button the only answer left is IDOK.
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

void SetMessageOwner(QWidget* owner) {
  Owner() = owner;
  TrackFocus();
}

QWidget* MessageBoxOwner() {
  TrackFocus();
  const auto shown = [](QWidget* window) { return window != nullptr && window->isVisible() ? window : nullptr; };
  if (QWidget* modal = shown(QApplication::activeModalWidget())) return modal;
  if (QWidget* active = shown(QApplication::activeWindow())) return active;
  if (QWidget* focus = ShownWindowOf(QApplication::focusWidget())) return focus;
  if (QWidget* last = ShownWindowOf(LastFocus().data())) return last;
  return shown(Owner().data());
}

void SetMessageHook(MessageHook hook) { Hook() = std::move(hook); }

int ShowMessage(const std::string& text, const std::string& title, unsigned style) {
  const unsigned buttons = style & 0x000Fu;
  if (toStandardError) {
    std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
    return EscapeAnswer(buttons);
  }
  QWidget* owner = MessageBoxOwner();
  if (Hook()) return Hook()({text, title, style, owner});

  // Where the user was: the box's owner and the widget of it that had the focus last.
  QPointer<QWidget> window = owner;
  QPointer<QWidget> focus = QApplication::focusWidget();
  if (!focus || focus->window() != owner) focus = owner != nullptr ? owner->focusWidget() : nullptr;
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
  // The window manager may hand the activation elsewhere when the box goes: back to that window.
  // Until it is active again, a box asked for next stands over it too.
  if (window && window->isVisible()) window->activateWindow();
  if (focus) focus->setFocus(Qt::OtherFocusReason);
  LastFocus() = focus ? focus.data() : window.data();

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
