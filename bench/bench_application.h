// bench_application.h: the one application object a benchmark of the garden's windows runs under.
#pragma once

#include <QByteArray>
#include <QtGlobal>

#include "app/application/tql_app.h"

namespace quillora {

// Made on the first call, on Qt's offscreen platform unless QT_QPA_PLATFORM says otherwise, and
// kept for the rest of the process.
inline TQLApp& BenchApplication() {
  static int argc = 1;
  static char name[] = "quillora_bench";
  static char* argv[] = {name, nullptr};
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static TQLApp* app = new TQLApp(argc, argv);
  return *app;
}

}  // namespace quillora
