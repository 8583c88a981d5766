// startup_failure.h: a window system that cannot be reached at start-up, told in one line with exit status 1.
#pragma once

#include <QtGlobal>

namespace quillora {

// While it lives, a fatal toolkit error (above all: no display to connect to) prints
// "PROGRAM: " and what is wrong on standard error and ends the program with status 1, instead of
// the toolkit's advice to reinstall and an abort with a core dump. Other messages pass through.
// It is meant to live across the construction of the application object only.
class StartupFailureGuard {
 public:
  explicit StartupFailureGuard(const char* program);
  ~StartupFailureGuard();
  StartupFailureGuard(const StartupFailureGuard&) = delete;
  StartupFailureGuard& operator=(const StartupFailureGuard&) = delete;

 private:
  QtMessageHandler previous_;
};

}  // namespace quillora
