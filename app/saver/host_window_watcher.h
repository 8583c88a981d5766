// host_window_watcher.h: the size and the end of an X window that a saver host gives us, watched on a connection of our
// own.
#pragma once

#include <QObject>
#include <QSize>
#include <QSocketNotifier>
#include <cstdint>
#include <memory>
#include <string>

struct xcb_connection_t;

namespace quillora {

// Opens its own connection to the X display and asks for the structure events of one window
// (its size changes and its destruction), so that nothing of Qt's own event handling changes.
// The connection's socket is watched by the event loop: nothing runs between events.
class HostWindowWatcher : public QObject {
  Q_OBJECT

 public:
  HostWindowWatcher() = default;
  ~HostWindowWatcher() override;

  // Starts watching window, or the default screen's root window for 0. False, with the reason
  // in error, when the display or the window cannot be reached.
  bool Watch(uint32_t window, std::string& error);

  uint32_t Window() const { return window_; }
  bool IsRoot() const { return window_ == root_; }
  QSize Size() const { return size_; }

 signals:
  void Resized(QSize size);
  // The window was destroyed, or the display went away.
  void Gone();

 private:
  void ReadEvents();

  xcb_connection_t* connection_ = nullptr;
  std::unique_ptr<QSocketNotifier> notifier_;
  uint32_t window_ = 0;
  uint32_t root_ = 0;
  QSize size_;
  bool gone_ = false;
};

}  // namespace quillora
