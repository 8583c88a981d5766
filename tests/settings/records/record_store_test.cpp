// record_store_test.cpp: the settings records write their sections only when stored, never as they are destroyed.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "settings/records/an_params.h"
#include "settings/records/disp_params.h"
#include "settings/records/stored_breed_params.h"
#include "tests/support/temporary_settings_directory.h"

namespace quillora {
namespace {

using RecordStoreTest = TemporarySettingsDirectory;

// One record: made in the settings directory, one field changed, then stored when asked.
struct RecordCase {
  const char* name;
  const char* changedLine;  // the line the changed field gives its section
  std::function<void(bool store)> changeAndDrop;
};

const RecordCase kRecords[] = {
    {"DispParams", "Rows=7\n",
     [](bool store) {
       DispParams params;
       params.Rows = 7;
       if (store) params.Store();
     }},
    {"BreedParams", "Draw Timeout=77\n",
     [](bool store) {
       StoredBreedParams params;
       params.SetValue(kDrawTimeout, 77);
       if (store) params.Store();
     }},
    {"AnParams", "Delay=9\n",
     [](bool store) {
       AnParams params(false);
       params.Delay = 9;
       if (store) params.Store();
     }},
    {"ScreenSaver", "Delay=9\n",
     [](bool store) {
       AnParams params(true);
       params.Delay = 9;
       if (store) params.Store();
     }},
};

TEST_F(RecordStoreTest, DestroyingARecordWritesNothing) {
  const std::string before = "[Other]\nKept=1\n";
  for (const RecordCase& record : kRecords) {
    SCOPED_TRACE(record.name);
    WriteFile("SCRAWLET.INI", before);
    record.changeAndDrop(false);
    EXPECT_EQ(ReadFile("SCRAWLET.INI"), before);
  }
  // Not even a file is made.
  std::filesystem::remove(PathOf("SCRAWLET.INI"));
  for (const RecordCase& record : kRecords) record.changeAndDrop(false);
  EXPECT_FALSE(std::filesystem::exists(PathOf("SCRAWLET.INI")));
}

TEST_F(RecordStoreTest, StoreWritesTheWholeSectionWithTheChange) {
  for (const RecordCase& record : kRecords) {
    SCOPED_TRACE(record.name);
    std::filesystem::remove(PathOf("SCRAWLET.INI"));
    record.changeAndDrop(true);
    const std::string written = ReadFile("SCRAWLET.INI");
    EXPECT_EQ(written.rfind("[" + std::string(record.name) + "]\n", 0), 0u) << written;
    EXPECT_NE(written.find("\n" + std::string(record.changedLine)), std::string::npos) << written;
  }
}

}  // namespace
}  // namespace quillora
