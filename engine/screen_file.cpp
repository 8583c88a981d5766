// screen_file.cpp: writing and reading screen files.
#include "engine/screen_file.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/atomic_file.h"
#include "engine/screen_population.h"
#include "engine/text_scan.h"

namespace quillora {

std::string ScreenLoadErrorMessage(const std::string& fileName) {
  return "Error loading screen: " + fileName;
}

bool WriteScreen(ScreenPopulation& screen, const std::string& fileName, int rows, int columns) {
  std::ostringstream text;
  text << "* " << rows << " " << columns;
  for (int i = 0; i < screen.Count(); ++i) {
    Scrawlet& scrawlet = screen.At(i);
    text << " " << scrawlet.parentFlag << " ";
    scrawlet.WriteText(text, kLayoutFlat);
  }
  return WriteFileAtomically(fileName, text.str());
}

int ReadScreen(ScreenPopulation& screen, const std::string& fileName, bool saverMode) {
  int error = 1;
  std::ifstream in(fileName, std::ios::binary);
  if (in) {
    error = 0;
    std::streambuf& text = *in.rdbuf();
    long ignored = 0;
    if (text.sgetc() == '*') {
      text.sbumpc();
      ReadInteger(text, ignored);  // rows and columns: the grid size comes from the settings
      ReadInteger(text, ignored);
    }
    for (int i = 0; i < screen.Count() && error == 0; ++i) {
      long flag = 0;
      if (!ReadInteger(text, flag)) break;  // the file has no more entries
      Scrawlet& scrawlet = screen.At(i);
      const auto parentFlag = static_cast<int16_t>(std::clamp(flag, -32768L, 32767L));
      if (scrawlet.parentFlag != parentFlag) {
        scrawlet.parentFlag = parentFlag;
        if (scrawlet.pane) scrawlet.pane->RefreshMarks();
      }
      // A program that fails to read keeps the one the scrawlet had.
      error = scrawlet.Read(in, true);
    }
  }
  if (error != 0 && saverMode) {
    error = 0;
    if (screen.ParentCount() == 0) {
      for (int i : {1, 0}) {
        if (i >= screen.Count()) continue;
        screen.At(i).parentFlag = 1;
        if (screen.At(i).pane) screen.At(i).pane->RefreshMarks();
      }
    }
  }
  return error;
}

}  // namespace quillora
