// saver_test_main.cpp: runs the saver tests under the saver's own application object, headless.
#include <gtest/gtest.h>

#include <QtGlobal>

#include "app/saver/tql_saver_app.h"

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  ::testing::InitGoogleTest(&argc, argv);
  quillora::TQLSaverApp app(argc, argv);
  return RUN_ALL_TESTS();
}
