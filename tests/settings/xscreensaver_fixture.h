// xscreensaver_fixture.h: a ~/.xscreensaver as xscreensaver's settings program writes it, with entries of every kind.
#pragma once

#include <string>

namespace quillora {

// The header and keys of the host's file, then "programs:" with count entries: entry 1 is
// disabled with a visual, entry 2 has a name, entry 3 is continued over two lines, the rest
// alternate between enabled and disabled ones; keys follow the list.
inline std::string HostWrittenXScreenSaverFile(int count) {
  std::string text =
      "# XScreenSaver Preferences File\n"
      "# Written by xscreensaver-settings 6.06 for user on Wed Dec 23 20:00:00 2026.\n"
      "# https://www.jwz.org/xscreensaver/\n"
      "\n"
      "timeout:\t0:10:00\n"
      "cycle:\t\t0:10:00\n"
      "lock:\t\tFalse\n"
      "mode:\t\trandom\n"
      "selected:\t-1\n"
      "textProgram:\tfortune\n"
      "\n"
      "programs:\t\t\t\t\t\t\t\t      \\\n";
  for (int i = 0; i < count; ++i) {
    switch (i) {
      case 0: text += "\t\t\t\tmaze -root\t\t\t\t    \\n\\\n"; break;
      case 1: text += "- GL: \t\t\t\thack1 -root\t\t\t    \\n\\\n"; break;
      case 2: text += "\t\t\t\t\"Named Hack\" hack2 -root -delay 10\t    \\n\\\n"; break;
      case 3: text += "\t\t\t\thack3 -root -a 1\t\t\t\t\\\n\t\t\t\t  -b 2\t\t\t    \\n\\\n"; break;
      default:
        text += std::string(i % 2 ? "-" : "") + "\t\t\t\thack" + std::to_string(i) + " -root\t\t\t    \\n";
        text += i + 1 < count ? "\\\n" : "\n";
    }
  }
  text += "\n\npointerHysteresis:\t10\nauthWarningSlack:\t20\n";
  return text;
}

}  // namespace quillora
