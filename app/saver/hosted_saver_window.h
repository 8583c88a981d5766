// hosted_saver_window.h: the saver drawn inside a window a saver host gives it, at that window's size, never ended by
// input.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/saver/host_window_watcher.h"
#include "app/saver/saver_garden_window.h"

class QWindow;

namespace quillora {

// The garden window in saver mode, made a child of the host's X window (or, for the root window,
// a window over the whole root that no window manager handles). It is transparent for input:
// keys, buttons and moves reach the host, whose business they are, and never end the saver. It
// follows the host window's size, and closes through its usual close path (the settings are
// written) when the host window is destroyed.
class HostedSaverWindow : public SaverGardenWindow {
  Q_OBJECT

 public:
  // delay: the seconds between generations for this run, in place of the configured Delay,
  // which stays as it is and is stored so.
  explicit HostedSaverWindow(uint32_t hostWindow, std::optional<int16_t> delay = std::nullopt);
  ~HostedSaverWindow() override;

  // Reaches the host window, sets the garden up at its size (the screen loads and animates at
  // once) and shows it inside. False, with the reason in error, when the window cannot be reached.
  bool SetUpInHost(std::string& error, std::optional<uint32_t> seed = std::nullopt);

 protected:
  // The host's delay for this run, else the configured one.
  int16_t GenerationDelay() const override;

 private:
  void FollowHostSize(QSize size);

  uint32_t hostWindow_;
  std::optional<int16_t> delay_;
  HostWindowWatcher watcher_;
  std::unique_ptr<QWindow> host_;  // the host's window as Qt knows it
};

}  // namespace quillora
