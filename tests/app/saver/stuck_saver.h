// stuck_saver.h: the settings of a saver that is stuck in one drawing, for the tests of how it still ends.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

namespace quillora {

// Writes, into a settings directory, the base screen STUCK (one scrawlet of forty nested Flips)
// and limits that let that one drawing run for half an hour.
inline void WriteStuckSaverSettings(const std::string& settingsDirectory) {
  std::string program = " Forward 1";
  for (int i = 0; i < 40; ++i) program = " Flip" + program;
  const std::filesystem::path directory = std::filesystem::path(settingsDirectory) / "quillora";
  std::filesystem::create_directories(directory);
  std::ofstream(directory / "STUCK.scn", std::ios::binary) << "* 1 1 1" + program;
  std::ofstream(directory / "SCRAWLET.INI", std::ios::binary)
      << "[ScreenSaver]\nScreen=STUCK\nHideParents=0\n[BreedParams]\nDraw Timeout=32767\n"
         "Full Screen Timeout=32767\nMaximum Loops=32767\nRecursion Depth=32767\n";
}

}  // namespace quillora
