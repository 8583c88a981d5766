// scrawlet.cpp: a scrawlet's reads report their errors.
#include "engine/scrawlet.h"

#include "engine/load_error.h"

namespace quillora {

int Scrawlet::Read(std::istream& in, bool textForm) {
  const int result = Chrome::Read(in, textForm);
  if (result != kLoadOk) ReportLoadError(LoadErrorMessage(result, LastToken()));
  return result;
}

}  // namespace quillora
