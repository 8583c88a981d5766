// load_error.h: the codes a program read returns, and the messages shown for them.
#pragma once

#include <string>
#include <string_view>

namespace quillora {

enum LoadError : int {
  kLoadOk = 0,
  kCannotOpenFile = 1,
  kInvalidFunctionName = 2,
  kNotEnoughArguments = 3,
  kUnclosedParenthesis = 4,
  kNumberOutOfBounds = 5,
  kExpressionTooLong = 6,
};

// The title of the message box that shows a load error.
inline constexpr std::string_view kLoadErrorTitle = "Load Error";

// The message for a code: its fixed text, followed by the token for codes 2, 3 and 5. A read
// returns it in its LoadResult (engine/load_result.h) and shows nothing itself.
std::string LoadErrorMessage(int code, std::string_view token);

}  // namespace quillora
