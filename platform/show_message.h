// show_message.h: the program's message boxes, owned by the window the user works in, focus given back afterwards.
#pragma once

#include <functional>
#include <string>

class QWidget;

namespace quillora {

// Styles of a message box, combined with |, and the answers it gives.
enum MessageStyle : unsigned {
  MB_OK = 0x0000,
  MB_OKCANCEL = 0x0001,
  MB_YESNOCANCEL = 0x0003,
  MB_YESNO = 0x0004,
  MB_ICONHAND = 0x0010,
  MB_ICONQUESTION = 0x0020,
  MB_ICONEXCLAMATION = 0x0030,
  MB_ICONASTERISK = 0x0040,
};
enum MessageAnswer : int { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7 };

struct MessageRequest {
  std::string text;
  std::string title;
  unsigned style = MB_OK;
  const QWidget* owner = nullptr;  // the window the box stands over (MessageBoxOwner), null for none
};

// Shows a modal message box owned by the window the user works in (MessageBoxOwner), so that it
// stands over that window and brings no other in front of it, and afterwards gives the keyboard
// focus back to the window and the widget that had it. Returns the answer: IDOK, IDCANCEL, IDYES,
// IDNO.
int ShowMessage(const std::string& text, const std::string& title, unsigned style = MB_OK);

// The window a box shown now stands over: the modal dialog that runs, else the active window,
// else the window of the widget with the keyboard focus, else, while the activation is on its way
// from one window to another (a dialog or a box has just closed), the window that had the focus
// last, else the main window (none while it is hidden).
QWidget* MessageBoxOwner();

// The main window, which owns the boxes shown while no window of the program is active; null for
// none.
void SetMessageOwner(QWidget* owner);

// Once on (after a termination signal, when nobody may be there to answer), no box is shown any
// more: the title and text go to standard error and the box's escape answer is returned at once
// (IDOK for MB_OK, IDCANCEL for MB_OKCANCEL, IDNO for MB_YESNO). Hooks are passed by too.
void SendMessagesToStandardError(bool on);
bool MessagesGoToStandardError();

// Reported failures (ReportFailure) are shown from now on in a box through ShowMessage: a warning
// box, or a plain one for a notice.
void ReportFailuresInMessageBoxes();

// Answers in place of the box while set (headless tests); an empty hook shows boxes again.
using MessageHook = std::function<int(const MessageRequest& request)>;
void SetMessageHook(MessageHook hook);

}  // namespace quillora
