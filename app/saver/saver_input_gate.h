// saver_input_gate.h: SaverInputGate, what the full-screen saver window tells of the user's input to the application
// that decides whether it ends the saver.
#pragma once

#include <QCoreApplication>
#include <QPoint>

namespace quillora {

class TQLSaverWindow;

// The saver window reports input here and asks whether input counts now; the application (the
// saver's TQLSaverApp) runs the password gate and closes the saver.
class SaverInputGate {
 public:
  virtual ~SaverInputGate() = default;

  // The running application's gate, or null when it has none.
  static SaverInputGate* Current() { return dynamic_cast<SaverInputGate*>(QCoreApplication::instance()); }

  // Where the cursor stood when the saver started watching; a move elsewhere is input.
  virtual QPoint StartPoint() const = 0;
  virtual void SetStartPoint(QPoint point) = 0;
  // Input that would end the saver.
  virtual void SaverInput() = 0;
  // Whether input is held for a modal window (a message box) over the saver.
  virtual bool InputHeldByModal() = 0;
  // The saver window announces itself when it is built and when it goes.
  virtual void AttachSaverWindow(TQLSaverWindow* window) = 0;
  virtual void DetachSaverWindow(TQLSaverWindow* window) = 0;
};

}  // namespace quillora
