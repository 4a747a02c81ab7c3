// The test program's own main: the window tests need one QApplication for
// the whole run, made before any test.

#include <QApplication>
#include <QTemporaryDir>
#include <optional>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Run by hand as well as under ctest: no display needed, and never the
  // user's own settings, which the tests delete.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  std::optional<QTemporaryDir> config;
  if (qEnvironmentVariableIsEmpty("XDG_CONFIG_HOME")) {
    config.emplace();
    qputenv("XDG_CONFIG_HOME", config->path().toUtf8());
  }
  QApplication application(argc, argv);
  return RUN_ALL_TESTS();
}
