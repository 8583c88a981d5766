// monitor_saver_test_main.cpp: runs the saver's several-monitor tests headless on two configured screens.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "app/saver/tql_saver_app.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // The offscreen platform's screens come from a configuration file: a 1024x768 primary screen
  // and an 800x600 one to its right.
  QTemporaryDir directory;
  const QString config = directory.filePath(QStringLiteral("screens.json"));
  QFile file(config);
  if (!file.open(QIODevice::WriteOnly)) return 2;
  file.write(R"({"screens": [)"
             R"({"name": "primary", "x": 0, "y": 0, "width": 1024, "height": 768, "logicalDpi": 96},)"
             R"({"name": "second", "x": 1024, "y": 0, "width": 800, "height": 600, "logicalDpi": 96}]})");
  file.close();
  qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + config.toLocal8Bit());
  quillora::TQLSaverApp app(argc, argv);
  return RUN_ALL_TESTS();
}
