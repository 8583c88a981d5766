// load_error.cpp: load error messages.
#include "engine/load_error.h"

namespace quillora {

// Maps a read's result code to a newly built string that holds its own copy of the token; kLoadOk
// and codes outside the enum reach the default and give an empty string.
std::string LoadErrorMessage(int code, std::string_view token) {
  switch (code) {
    case kCannotOpenFile: return "Could Not Open File";
    case kInvalidFunctionName: return "Invalid Function Name: " + std::string(token);
    case kNotEnoughArguments: return "Not Enough Arguments: " + std::string(token);
    case kUnclosedParenthesis: return "Un-closed Parenthesis";
    case kNumberOutOfBounds: return "Number Out of Bounds: " + std::string(token);
    case kExpressionTooLong: return "Expression Too Long for given Stack Size";
    default: return {};
  }
}

}  // namespace quillora
