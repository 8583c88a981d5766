// x_server.cpp: Xvfb started with -displayfd, and xcb requests for windows, pictures and input.
#include "tests/support/x_server.h"

#include <QSet>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <cstdlib>
#include <cstring>

namespace quillora {

XServer::XServer(QSize screen, bool openToAll) {
  int ready[2];
  if (pipe(ready) != 0) return;
  const std::string geometry = std::to_string(screen.width()) + "x" + std::to_string(screen.height()) + "x24";
  server_ = fork();
  if (server_ == 0) {
    close(ready[0]);
    const std::string fd = std::to_string(ready[1]);
    const char* arguments[] = {"Xvfb",           "-displayfd", fd.c_str(), "-screen",  "0",
                               geometry.c_str(), "-nolisten",  "tcp",      "-noreset", openToAll ? "-ac" : nullptr,
                               nullptr};
    execvp("Xvfb", const_cast<char* const*>(arguments));
    _exit(127);
  }
  close(ready[1]);
  std::string number;
  char c;
  while (server_ > 0 && read(ready[0], &c, 1) == 1 && c != '\n') number.push_back(c);
  close(ready[0]);
  if (number.empty()) return;
  display_ = ":" + number;
  connection_ = xcb_connect(display_.c_str(), nullptr);
  if (xcb_connection_has_error(connection_)) {
    xcb_disconnect(connection_);
    connection_ = nullptr;
    return;
  }
  const xcb_screen_t* first = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
  root_ = first->root;
  depth_ = first->root_depth;
}

XServer::~XServer() {
  if (connection_ != nullptr) xcb_disconnect(connection_);
  // server_ stays -1 when pipe or fork failed, and kill(-1) would signal every process the user
  // may signal.
  if (server_ > 0) {
    kill(server_, SIGTERM);
    waitpid(server_, nullptr, 0);
  }
}

uint32_t XServer::MakeWindow(QSize size, uint32_t colour) {
  const uint32_t window = xcb_generate_id(connection_);
  const uint32_t values[] = {colour};
  xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window, root_, 10, 10, static_cast<uint16_t>(size.width()),
                    static_cast<uint16_t>(size.height()), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT,
                    XCB_CW_BACK_PIXEL, values);
  xcb_map_window(connection_, window);
  Sync();
  return window;
}

void XServer::Resize(uint32_t window, QSize size) {
  // The values follow the order of the mask bits, width before height.
  const uint32_t values[] = {static_cast<uint32_t>(size.width()), static_cast<uint32_t>(size.height())};
  xcb_configure_window(connection_, window, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, values);
  Sync();
}

void XServer::Destroy(uint32_t window) {
  xcb_destroy_window(connection_, window);
  Sync();
}

QImage XServer::Grab(uint32_t window) {
  xcb_get_geometry_reply_t* geometry =
      xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr);
  if (geometry == nullptr) return {};
  const int width = geometry->width, height = geometry->height;
  std::free(geometry);
  xcb_get_image_reply_t* reply =
      xcb_get_image_reply(connection_,
                          xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0,
                                        static_cast<uint16_t>(width), static_cast<uint16_t>(height), ~0u),
                          nullptr);
  if (reply == nullptr) return {};
  QImage image(width, height, QImage::Format_RGB32);
  const int length = xcb_get_image_data_length(reply);
  if (length >= width * height * 4) {
    const uint8_t* data = xcb_get_image_data(reply);
    for (int y = 0; y < height; ++y) std::memcpy(image.scanLine(y), data + y * width * 4, width * 4);
  }
  std::free(reply);
  return image;
}

void XServer::PressKey(uint8_t keycode) {
  xcb_test_fake_input(connection_, XCB_KEY_PRESS, keycode, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
  xcb_test_fake_input(connection_, XCB_KEY_RELEASE, keycode, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
  Sync();
}

void XServer::MovePointer(int x, int y) {
  xcb_test_fake_input(connection_, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root_, static_cast<int16_t>(x),
                      static_cast<int16_t>(y), 0);
  Sync();
}

// The server handles a connection's requests in order, so this reply shows the earlier ones are
// done; the focus itself is ignored.
void XServer::Sync() { std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr)); }

// The mask drops alpha before comparing. One differing pixel in a 2x2 image gives 0.25, and a null
// image gives 0 without dividing by zero.
double ShareNotOfColour(const QImage& image, uint32_t colour) {
  if (image.isNull()) return 0;
  long differing = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if ((image.pixel(x, y) & 0xffffff) != colour) ++differing;
  return static_cast<double>(differing) / (static_cast<double>(image.width()) * image.height());
}

int ColoursIn(const QImage& image) {
  QSet<QRgb> colours;
  for (int y = 0; y < image.height() && colours.size() < 16; y += 3)
    for (int x = 0; x < image.width() && colours.size() < 16; x += 3) colours.insert(image.pixel(x, y) & 0xffffff);
  return static_cast<int>(colours.size());
}

}  // namespace quillora
