// start_mode.cpp: the command line's first two characters choose the mode.
#include "app/saver/start_mode.h"

namespace quillora {

StartMode DecideMode(std::string_view commandLine) {
  const std::string_view first = commandLine.substr(0, 2);
  return first == "/c" || first == "-c" ? StartMode::kConfiguration : StartMode::kSaver;
}

}  // namespace quillora
