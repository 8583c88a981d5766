// load_result.h: what a read of program text, a ".CHR" file or a screen file gives back.
#pragma once

#include <string>
#include <utility>

#include "engine/load_error.h"

namespace quillora {

// The code of a read, the token it stopped at and the message its caller shows. Every reader
// returns one by value; the caller decides where the message goes (a message box titled
// kLoadErrorTitle in a window, standard error in scrawl).
struct LoadResult {
  LoadError code = kLoadOk;
  // The token the read stopped at, which the messages of codes 2, 3 and 5 end with (for code 3
  // always empty: no token stands where the argument is missing); empty for the other codes.
  std::string token;
  // The program load error message the user is shown; empty when there is none to show.
  std::string message;

  bool Ok() const { return code == kLoadOk; }
};

// The result of a program read: the message is LoadErrorMessage(code, token), empty for code 0.
inline LoadResult ProgramLoadResult(LoadError code, std::string token = {}) {
  std::string message = LoadErrorMessage(code, token);
  return {code, std::move(token), std::move(message)};
}

}  // namespace quillora
