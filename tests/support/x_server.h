// x_server.h: a private Xvfb display for a test, and the few X requests the tests of a hosted saver need.
#pragma once

#include <sys/types.h>

#include <QImage>
#include <QSize>
#include <cstdint>
#include <string>

struct xcb_connection_t;

namespace quillora {

// Starts Xvfb on a display number it picks itself (so tests never collide), connects to it, and
// stops it when it goes. Started() is false when there is no Xvfb on this machine.
class XServer {
 public:
  // openToAll: no access control, so that programs of other users may connect too.
  explicit XServer(QSize screen = QSize(800, 600), bool openToAll = false);
  ~XServer();
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;

  bool Started() const { return connection_ != nullptr; }
  const std::string& Display() const { return display_; }  // ":N"

  // A mapped top-level window filled with this colour (0xRRGGBB).
  uint32_t MakeWindow(QSize size, uint32_t colour);
  void Resize(uint32_t window, QSize size);
  void Destroy(uint32_t window);
  // What the window shows now, children included.
  QImage Grab(uint32_t window);
  // What the whole screen shows now.
  QImage GrabScreen() { return Grab(root_); }
  // A key press and release (X keycode) and pointer moves, as the real devices make them.
  void PressKey(uint8_t keycode);
  void MovePointer(int x, int y);
  void Sync();

 private:
  pid_t server_ = -1;
  std::string display_;
  xcb_connection_t* connection_ = nullptr;
  uint32_t root_ = 0;
  uint8_t depth_ = 24;
};

// The share of pixels of the image that differ from this colour.
double ShareNotOfColour(const QImage& image, uint32_t colour);
// How many colours the image shows, every third pixel of every third row, counted up to 16.
int ColoursIn(const QImage& image);

}  // namespace quillora
