// garden_test_main.cpp: runs the garden tests under the garden's own application object, headless.
#include <gtest/gtest.h>

#include <QtGlobal>

#include "app/application/tql_app.h"

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  ::testing::InitGoogleTest(&argc, argv);
  quillora::TQLApp app(argc, argv);
  return RUN_ALL_TESTS();
}
