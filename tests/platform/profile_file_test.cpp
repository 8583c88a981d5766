// profile_file_test.cpp: tests of the profile-file reader and writer and of the settings directory.
#include "platform/profile_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/settings_directory.h"
#include "tests/support/temporary_settings_directory.h"

namespace quillora {
namespace {

namespace fs = std::filesystem;

// Runs the profile reader and writer against real files in a scratch directory and compares both
// the values read and the bytes left on disk. The tests write a file, call the function and look
// again at contents, inode, mode or directory listing, so a lost byte or leftover temporary shows
// up. Bare file names are looked up in the settings directory, which is how they reach the files
// the fixture writes. The last tests take a separate root and steer the settings directory through
// environment variables and a chosen override. Both are state of the whole process, so they are
// set and put back around each of these tests.
std::string MakeTemporaryDirectory() {
  // mkdtemp writes the chosen letters over the six X's in place, so the pattern has to be a
  // writable string and then holds the result.
  std::string pattern = (fs::temp_directory_path() / "quillora-profile-XXXXXX").string();
  // An empty string tells the caller that no directory was made.
  return mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
}

class ProfileFileTest : public TemporarySettingsDirectory {
 protected:
  // Runs even when a test ends early on a failed ASSERT. The rights come back before the base
  // class tears down, because entries cannot be removed from a directory without write permission
  // on it.
  void TearDown() override {
    chmod(directory_.c_str(), 0700);  // some tests take the directory's rights away
    TemporarySettingsDirectory::TearDown();
  }

  // Names beginning with a dot are listed too, so a hidden temporary such as ".M.INI.tmp" would be
  // seen. The iterator gives no fixed order, so comparing the result directly suits an expected
  // list of one name.
  std::vector<std::string> FilesInDirectory() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory_)) names.push_back(entry.path().filename().string());
    return names;
  }
  // Gives 0 when stat fails. Rewriting a file in place keeps its inode, while renaming another
  // file over it gives the path a different one, which is how a replacement is told from an
  // in-place write.
  ino_t InodeOf(const std::string& name) const {
    struct stat status {};
    return stat(PathOf(name).c_str(), &status) == 0 ? status.st_ino : 0;
  }
};

// --- reading ---

TEST_F(ProfileFileTest, MissingFileSectionOrKeyGivesTheDefault) {
  EXPECT_EQ(GetPrivateProfileInt("S", "k", 17, "NONE.INI"), 17);
  EXPECT_EQ(GetPrivateProfileString("S", "k", "dflt", 80, "NONE.INI"), "dflt");
  // Section S exists but has only j. A lookup that ignored section borders would return 5 from
  // [Other] instead of the default 17.
  WriteFile("A.INI", "[Other]\nk=5\n[S]\nj=6\n");
  EXPECT_EQ(GetPrivateProfileInt("Missing", "k", 17, "A.INI"), 17);
  EXPECT_EQ(GetPrivateProfileInt("S", "k", 17, "A.INI"), 17);  // k lives only in another section
  EXPECT_EQ(GetPrivateProfileString("S", "k", "dflt", 80, "A.INI"), "dflt");
}

TEST_F(ProfileFileTest, IntegerReadingRules) {
  struct Case {
    const char* stored;
    int16_t expected;
  };
  const Case cases[] = {
      {"12", 12},
      {"-7", -7},
      {"+5", 5},
      {"   42   ", 42},
      {"12abc", 12},
      {"1.9", 1},
      {"0x1F", 0},
      {"abc", 0},
      {"", 0},
      {"-", 0},
      {"- 3", 0},
      {"007", 7},
      {"32767", 32767},
      {"32768", 32767},
      {"-32768", -32768},
      {"-32769", -32768},
      {"99999999999999999999999999", 32767},
      {"-99999999999999999999999999", -32768},
  };
  for (const Case& c : cases) {
    WriteFile("I.INI", std::string("[S]\nk=") + c.stored + "\n");
    EXPECT_EQ(GetPrivateProfileInt("S", "k", 99, "I.INI"), c.expected) << "stored \"" << c.stored << "\"";
  }
}

TEST_F(ProfileFileTest, SectionsAndKeysMatchWithoutRegardToCase) {
  WriteFile("C.INI", "[breedPARAMS]\r\nCROSS WITH SELF?=0\r\n");
  EXPECT_EQ(GetPrivateProfileInt("BreedParams", "Cross with Self?", 1, "C.INI"), 0);
  // The writer finds the same line and keeps its spelling.
  EXPECT_TRUE(WritePrivateProfileString("BreedParams", "Cross with Self?", "1", "C.INI"));
  // Only the digit differs from the text written above: the old letter case and the CRLF line ends
  // stay, and no second section is added.
  EXPECT_EQ(ReadFile("C.INI"), "[breedPARAMS]\r\nCROSS WITH SELF?=1\r\n");
}

TEST_F(ProfileFileTest, LinesThatAreNotKeysOfTheSectionAreIgnored) {
  WriteFile("L.INI",
            "k=1\n"  // before any section
            "[S]\n"
            ";k=2\n"         // a comment
            "  k  =  3  \n"  // spaces around key and value
            "k=4\n"          // a later duplicate
            "[S]\n"
            "j=5\n");  // a second section of the same name is not read
  EXPECT_EQ(GetPrivateProfileInt("S", "k", 0, "L.INI"), 3);
  EXPECT_EQ(GetPrivateProfileString("S", "k", "", 80, "L.INI"), "3");
  EXPECT_EQ(GetPrivateProfileInt("S", "j", -1, "L.INI"), -1);
}

TEST_F(ProfileFileTest, StringsAreCutToTheBuffer) {
  WriteFile("T.INI", "[S]\nScreen=ABCDEFGHIJKLMNOPQRSTUVWXYZ\n");
  // The size counts a terminating null, as in a C buffer: 16 leaves room for 15 characters, A to
  // O. Sizes 1 and 0 leave room for none.
  EXPECT_EQ(GetPrivateProfileString("S", "Screen", "", 16, "T.INI"), "ABCDEFGHIJKLMNO");
  EXPECT_EQ(GetPrivateProfileString("S", "Screen", "", 1, "T.INI"), "");
  EXPECT_EQ(GetPrivateProfileString("S", "Screen", "", 0, "T.INI"), "");
  // The default is cut by the same rule, here from 18 characters to 15.
  EXPECT_EQ(GetPrivateProfileString("S", "None", "0123456789ABCDEFGH", 16, "T.INI"), "0123456789ABCDE");
  // The length 12 is given because a string built from the bare literal would end at the embedded
  // null. The value read back ends there, giving "AB" without "CD".
  WriteFile("N.INI", std::string("[S]\nk=AB\0CD\n", 12));
  EXPECT_EQ(GetPrivateProfileString("S", "k", "", 80, "N.INI"), "AB");
}

TEST_F(ProfileFileTest, FilesThatAreNotRegularFilesReadAsMissingAndAreNotWritten) {
  ASSERT_EQ(mkfifo(PathOf("FIFO.INI").c_str(), 0600), 0);
  EXPECT_EQ(GetPrivateProfileInt("S", "k", 9, "FIFO.INI"), 9);  // must not block waiting for a writer
  // The write has to read the old contents first, so it too must give up on a pipe rather than
  // wait or replace it.
  EXPECT_FALSE(WritePrivateProfileString("S", "k", "1", "FIFO.INI"));
  fs::create_directory(PathOf("DIR.INI"));
  EXPECT_EQ(GetPrivateProfileString("S", "k", "d", 80, "DIR.INI"), "d");
  EXPECT_FALSE(WritePrivateProfileString("S", "k", "1", "DIR.INI"));
}

TEST_F(ProfileFileTest, OversizedFilesReadAsMissingAndAreNotReplaced) {
  // A sparse file: past the bound without writing all its bytes.
  const std::string start = "[S]\nk=1\n";
  WriteFile("BIG.INI", start);
  ASSERT_EQ(truncate(PathOf("BIG.INI").c_str(), static_cast<off_t>(kMaxProfileFileBytes) + 1), 0);
  EXPECT_EQ(GetPrivateProfileInt("S", "k", 9, "BIG.INI"), 9);
  EXPECT_FALSE(WritePrivateProfileString("S", "k", "2", "BIG.INI"));
  EXPECT_EQ(LastWriteFailure(), "it is larger than a settings file can be (64 MiB)");
  EXPECT_EQ(ReadFile("BIG.INI").substr(0, start.size()), start);
  EXPECT_EQ(FilesInDirectory(), std::vector<std::string>{"BIG.INI"});
}

// A settings file of tens of megabytes is still a settings file: its keys read, and a write
// changes its key and keeps every other byte.
TEST_F(ProfileFileTest, LargeFilesAreReadAndWrittenWhole) {
  std::string big = "[First]\nk=1\n";
  for (int i = 0; big.size() < (std::size_t{24} << 20); ++i) big += "; line " + std::to_string(i) + " of notes\n";
  big += "[S]\na=5\nb=6\n[T]\nc=7\n";
  WriteFile("LARGE.INI", big);
  EXPECT_EQ(GetPrivateProfileInt("S", "b", 0, "LARGE.INI"), 6);
  EXPECT_EQ(GetPrivateProfileString("T", "c", "", 80, "LARGE.INI"), "7");
  ASSERT_TRUE(WritePrivateProfileKeys("S", {{"a", "8"}, {"z", "9"}}, "LARGE.INI"));
  const std::string after = ReadFile("LARGE.INI");
  EXPECT_TRUE(after == big.substr(0, big.size() - 16) + "a=8\nb=6\nz=9\n[T]\nc=7\n") << after.size();
}

// Written in one replacement, several sections leave the text that writing them one after
// another leaves; a file too large to read is kept beside itself first when the writer asks.
TEST_F(ProfileFileTest, SeveralSectionsAreWrittenInOneReplacement) {
  WriteFile("M.INI", "; theirs\n[B]\nx=1\n");
  const ino_t before = InodeOf("M.INI");
  ASSERT_TRUE(WritePrivateProfileSections({{"A", {{"a", "1"}, {"b", "2"}}}, {"B", {{"x", "3"}}}, {"A", {{"a", "4"}}}},
                                          "M.INI"));
  EXPECT_EQ(ReadFile("M.INI"), "; theirs\n[B]\nx=3\n\n[A]\na=4\nb=2\n");
  EXPECT_NE(InodeOf("M.INI"), before);
  // One section that cannot be written, and nothing is.
  EXPECT_FALSE(WritePrivateProfileSections({{"A", {{"a", "5"}}}, {"B", {{"x", "two\nlines"}}}}, "M.INI"));
  EXPECT_EQ(ReadFile("M.INI"), "; theirs\n[B]\nx=3\n\n[A]\na=4\nb=2\n");

  WriteFile("BIG.INI", "[S]\nk=1\n");
  ASSERT_EQ(truncate(PathOf("BIG.INI").c_str(), static_cast<off_t>(kMaxProfileFileBytes) + 1), 0);
  WriteFile("BIG.INI.too-large", "an older copy");
  std::string keptAside = "?";
  ASSERT_TRUE(WritePrivateProfileSections({{"S", {{"k", "2"}}}}, "BIG.INI", NewFileMode::kUsual, &keptAside));
  EXPECT_EQ(keptAside, PathOf("BIG.INI.too-large"));
  EXPECT_EQ(ReadFile("BIG.INI"), "[S]\nk=2\n");
  EXPECT_EQ(fs::file_size(PathOf("BIG.INI.too-large")), kMaxProfileFileBytes + 1);
  ASSERT_TRUE(WritePrivateProfileSections({{"S", {{"k", "3"}}}}, "BIG.INI", NewFileMode::kUsual, &keptAside));
  EXPECT_EQ(keptAside, "");
}

// --- writing ---

TEST_F(ProfileFileTest, AWriteChangesOneKeyAndKeepsEveryOtherByte) {
  struct Case {
    const char* name;
    const char* before;  // nullptr: no file
    const char* section;
    const char* key;
    const char* value;
    const char* after;
  };
  const Case cases[] = {
      {"new file", nullptr, "S", "k", "v", "[S]\nk=v\n"},
      {"value changed in place", "; mine\n[S]\na=1\nk=2\nb=3\n", "S", "k", "9", "; mine\n[S]\na=1\nk=9\nb=3\n"},
      {"spacing around the value kept", "[S]\nk = 2  \n", "S", "k", "10", "[S]\nk = 10  \n"},
      {"empty value filled", "[S]\nk=\nz=1\n", "S", "k", "4", "[S]\nk=4\nz=1\n"},
      {"key added after the section's last line", "[A]\nx=1\n; note\n\n[B]\ny=2\n", "A", "z", "3",
       "[A]\nx=1\n; note\nz=3\n\n[B]\ny=2\n"},
      {"key added to an empty section", "[A]\n[B]\n", "A", "z", "3", "[A]\nz=3\n[B]\n"},
      {"key added at the end of a file without a final line end", "[S]\na=1", "S", "b", "2", "[S]\na=1\nb=2\n"},
      {"section added after a blank line", "[A]\nx=1\n", "S", "k", "v", "[A]\nx=1\n\n[S]\nk=v\n"},
      {"section added to a file without a final line end", "; only a comment", "S", "k", "v",
       "; only a comment\n\n[S]\nk=v\n"},
      {"section added after an existing blank line", "[A]\nx=1\n\n", "S", "k", "v", "[A]\nx=1\n\n[S]\nk=v\n"},
      {"CRLF file gets CRLF lines", "[A]\r\nx=1\r\n", "A", "y", "2", "[A]\r\nx=1\r\ny=2\r\n"},
      {"CRLF file gets a CRLF section", "[A]\r\nx=1\r\n", "S", "k", "v", "[A]\r\nx=1\r\n\r\n[S]\r\nk=v\r\n"},
      {"CRLF line changed keeps its line end", "[S]\r\nk=1\r\n", "S", "k", "22", "[S]\r\nk=22\r\n"},
      {"key written exactly as named", "", "BreedParams", "Cross with Self?", "1",
       "[BreedParams]\nCross with Self?=1\n"},
      {"the first of two same-named sections", "[S]\na=1\n[T]\n[S]\nk=2\n", "S", "k", "3",
       "[S]\na=1\nk=3\n[T]\n[S]\nk=2\n"},
      {"negative number", "[S]\nk=1\n", "S", "k", "-32768", "[S]\nk=-32768\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(PathOf("W.INI"));
    if (c.before != nullptr) WriteFile("W.INI", c.before);
    EXPECT_TRUE(WritePrivateProfileString(c.section, c.key, c.value, "W.INI"));
    EXPECT_EQ(ReadFile("W.INI"), c.after);
  }
}

TEST_F(ProfileFileTest, WrittenValuesReadBack) {
  // The list takes in both ends of the 16-bit range. The default 5 used below is not in it, so a
  // failed lookup cannot pass as a match.
  for (int value : {0, 1, -1, 400, 32767, -32768}) {
    ASSERT_TRUE(WritePrivateProfileString("S", "k", std::to_string(value), "R.INI"));
    EXPECT_EQ(GetPrivateProfileInt("S", "k", 5, "R.INI"), value);
  }
}

TEST_F(ProfileFileTest, WritesThatWouldNotReadBackAsOneLineAreRefused) {
  const std::string before = "[S]\nk=1\n";
  WriteFile("X.INI", before);
  struct Case {
    std::string section, key, value;
  };
  // Each entry would change meaning when read back. The first value would add a [ScreenSaver]
  // section of its own, key "k=j" with value 2 would read as k holding "j=2", ";k" would become a
  // comment and "[k" would look like a section header. A null would cut the value short, and "]"
  // would end the section name early.
  const Case cases[] = {
      {"S", "k", "2\n[ScreenSaver]\nPasswordProtected=0"},
      {"S", "k", "2\r3"},
      {"S", "k", std::string("2\0", 2)},
      {"S", "k=j", "2"},
      {"S", "", "2"},
      {"S", "  ", "2"},
      {"S", ";k", "2"},
      {"S", "[k", "2"},
      {"S]x", "k", "2"},
      {"", "k", "2"},
      {"S\nT", "k", "2"},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(WritePrivateProfileString(c.section, c.key, c.value, "X.INI"))
        << "[" << c.section << "] " << c.key << "=" << c.value;
  }
  // One comparison after the loop covers all the cases, since a write let through by any of them
  // would have altered the file.
  EXPECT_EQ(ReadFile("X.INI"), before);
}

TEST_F(ProfileFileTest, AValueOfBlanksOnlyReadsAsEmpty) {
  WriteFile("B.INI", "[S]\nk=   \ntab=\t \t\r\nn=  7  \n");
  // The key is present, so its empty value is returned and "default" is not. Read as a number, the
  // same blanks give 0 rather than 9.
  EXPECT_EQ(GetPrivateProfileString("S", "k", "default", 80, "B.INI"), "");
  EXPECT_EQ(GetPrivateProfileString("S", "tab", "default", 80, "B.INI"), "");
  EXPECT_EQ(GetPrivateProfileInt("S", "k", 9, "B.INI"), 0);
  EXPECT_EQ(GetPrivateProfileString("S", "n", "", 80, "B.INI"), "7");
  // A write still replaces the blanks.
  ASSERT_TRUE(WritePrivateProfileString("S", "k", "x", "B.INI"));
  // Only the three blanks of k give way to x. The tabs, the lone CRLF and the spaces around 7 stay
  // as they were.
  EXPECT_EQ(ReadFile("B.INI"), "[S]\nk=x\ntab=\t \t\r\nn=  7  \n");
}

TEST_F(ProfileFileTest, ManyKeysOfASectionAreWrittenInOneReplacement) {
  WriteFile("M.INI", "; theirs\r\n[S]\r\na=1\r\n[T]\r\na=5\r\n");
  const ino_t before = InodeOf("M.INI");
  // Entries apply in order and names match without case, so "A" finds the line that "a" has just
  // set to 2 and makes it 4. The a=5 in [T] is another section's key and stays.
  ASSERT_TRUE(WritePrivateProfileKeys("S", {{"a", "2"}, {"b", "3"}, {"A", "4"}}, "M.INI"));
  EXPECT_EQ(ReadFile("M.INI"), "; theirs\r\n[S]\r\na=4\r\nb=3\r\n[T]\r\na=5\r\n");
  EXPECT_NE(InodeOf("M.INI"), before);  // replaced, not written in place
  EXPECT_EQ(FilesInDirectory(), std::vector<std::string>{"M.INI"});
  // One unwritable entry and nothing is written.
  const std::string kept = ReadFile("M.INI");
  // The entry a=7 could be written by itself. It must not reach the file, because the later entry
  // with a line break refuses the whole call.
  EXPECT_FALSE(WritePrivateProfileKeys("S", {{"a", "7"}, {"b", "line\nbreak"}}, "M.INI"));
  EXPECT_EQ(ReadFile("M.INI"), kept);
}

TEST_F(ProfileFileTest, WritersAtTheSameTimeEachKeepEveryKeyTheyWrote) {
  // Four writers, as the garden, the saver and its configuration could be, each adding keys of
  // its own section one write at a time. A write that read the file before another writer
  // replaced it would put back the older file and lose a key for good.
  constexpr int kWriters = 4;
  constexpr int kKeys = 40;
  const std::string path = PathOf("SHARED.INI");
  std::vector<std::thread> writers;
  std::vector<int> failures(kWriters, 0);
  for (int w = 0; w < kWriters; ++w)
    writers.emplace_back([&, w] {
      for (int k = 0; k < kKeys; ++k)
        failures[w] +=
            !WritePrivateProfileString("W" + std::to_string(w), "k" + std::to_string(k), std::to_string(k), path);
    });
  for (std::thread& writer : writers) writer.join();
  for (int w = 0; w < kWriters; ++w) {
    EXPECT_EQ(failures[w], 0) << "writer " << w;
    for (int k = 0; k < kKeys; ++k)
      EXPECT_EQ(GetPrivateProfileInt("W" + std::to_string(w), "k" + std::to_string(k), -1, path), k)
          << "writer " << w << " lost key " << k;
  }
  EXPECT_EQ(FilesInDirectory(), std::vector<std::string>{"SHARED.INI"});
}

TEST_F(ProfileFileTest, AStaleTemporaryOfAKilledWriteIsTakenOverByTheNextWrite) {
  WriteFile("SCRAWLET.INI", "[S]\nk=1\n");
  // The temporary has a fixed name, a dot before the file name and ".tmp" after it, so a later
  // write meets the old one instead of leaving it to pile up.
  WriteFile(".SCRAWLET.INI.tmp", "[S]\nk=half wri");  // what a writer killed mid-write leaves
  ASSERT_TRUE(WritePrivateProfileString("S", "k", "2", "SCRAWLET.INI"));
  EXPECT_EQ(ReadFile("SCRAWLET.INI"), "[S]\nk=2\n");
  EXPECT_EQ(FilesInDirectory(), std::vector<std::string>{"SCRAWLET.INI"});
  // Also by a write that finds nothing to change.
  WriteFile(".SCRAWLET.INI.tmp", "[S]\nk=half wri");
  // The value is already 2. The call still counts as a success and clears the half-written file
  // away.
  ASSERT_TRUE(WritePrivateProfileString("S", "k", "2", "SCRAWLET.INI"));
  EXPECT_EQ(FilesInDirectory(), std::vector<std::string>{"SCRAWLET.INI"});
}

TEST_F(ProfileFileTest, AWriteIsAtomicAndLeavesNoTemporaryFile) {
  WriteFile("SCRAWLET.INI", "[S]\nk=1\n");
  ASSERT_TRUE(WritePrivateProfileString("S", "k", "2", "SCRAWLET.INI"));
  EXPECT_EQ(FilesInDirectory(), std::vector<std::string>{"SCRAWLET.INI"});
}

TEST_F(ProfileFileTest, AFailedWriteLeavesTheOldFile) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
  const std::string before = "; theirs\n[S]\nk=1\n";
  WriteFile("SCRAWLET.INI", before);
  // Mode 0500 still allows listing and opening, but no file can be created or renamed here. The
  // profile itself stays writable, so a writer that fell back to writing in place would succeed
  // and fail the test.
  ASSERT_EQ(chmod(directory_.c_str(), 0500), 0);  // no temporary file can be made beside it
  EXPECT_FALSE(WritePrivateProfileString("S", "k", "2", "SCRAWLET.INI"));
  // A new section takes another path through the edit than a changed value does, and it must fail
  // in the same way.
  EXPECT_FALSE(WritePrivateProfileString("T", "k", "2", "SCRAWLET.INI"));
  ASSERT_EQ(chmod(directory_.c_str(), 0700), 0);
  EXPECT_EQ(ReadFile("SCRAWLET.INI"), before);
  EXPECT_EQ(FilesInDirectory(), std::vector<std::string>{"SCRAWLET.INI"});
}

TEST_F(ProfileFileTest, UnreadableOrReadOnlyFilesAreNotReplaced) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
  const std::string before = "[Other]\nx=1\n";
  // Mode 0000 denies reading and 0400 denies only writing. The directory stays writable, so a
  // rename over the file would work; the refusal has to come from the file's own mode.
  for (mode_t mode : {0000, 0400}) {
    WriteFile("P.INI", before);
    ASSERT_EQ(chmod(PathOf("P.INI").c_str(), mode), 0);
    EXPECT_FALSE(WritePrivateProfileString("S", "k", "2", "P.INI")) << std::oct << mode;
    // Read permission has to return before the contents can be compared, as mode 0000 would keep
    // the test out too.
    chmod(PathOf("P.INI").c_str(), 0600);
    EXPECT_EQ(ReadFile("P.INI"), before);
    fs::remove(PathOf("P.INI"));
  }
}

TEST_F(ProfileFileTest, AWriteKeepsTheFilesPermissionsAndSymbolicLink) {
  WriteFile("real.ini", "[S]\nk=1\n");
  ASSERT_EQ(chmod(PathOf("real.ini").c_str(), 0644), 0);
  // A rename onto the link's own path would put a regular file in place of the link. The write
  // therefore has to reach real.ini and leave LINK.INI pointing to it.
  fs::create_symlink(PathOf("real.ini"), PathOf("LINK.INI"));
  ASSERT_TRUE(WritePrivateProfileString("S", "k", "2", "LINK.INI"));
  EXPECT_TRUE(fs::is_symlink(PathOf("LINK.INI")));
  EXPECT_EQ(ReadFile("real.ini"), "[S]\nk=2\n");
  struct stat status {};
  ASSERT_EQ(stat(PathOf("real.ini").c_str(), &status), 0);
  // The mask 07777 drops the file type bits from st_mode and keeps the permissions with the set-id
  // and sticky bits.
  EXPECT_EQ(status.st_mode & 07777, 0644u);
  // A new file: the user's usual mode, or owner only when it is to hold a secret.
  const mode_t mask = umask(022);
  ASSERT_TRUE(WritePrivateProfileString("S", "k", "1", "NEW.INI"));
  ASSERT_TRUE(WritePrivateProfileString("S", "k", "1", "SECRET.INI", NewFileMode::kPrivate));
  umask(mask);
  ASSERT_EQ(stat(PathOf("NEW.INI").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0644u);
  ASSERT_EQ(stat(PathOf("SECRET.INI").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0600u);
}

TEST_F(ProfileFileTest, FileNamesWithoutDirectoryLiveInTheSettingsDirectory) {
  ASSERT_TRUE(WritePrivateProfileString("windows", "ScreenSaveActive", "1", "WIN.INI"));
  EXPECT_EQ(ReadFile("WIN.INI"), "[windows]\nScreenSaveActive=1\n");
  const std::string elsewhere = MakeTemporaryDirectory() + "/ELSEWHERE.INI";
  ASSERT_TRUE(WritePrivateProfileString("S", "k", "3", elsewhere));
  EXPECT_EQ(GetPrivateProfileInt("S", "k", 0, elsewhere), 3);
  // A name that has a directory is used as given. Its last part is not looked up in the settings
  // directory.
  EXPECT_FALSE(fs::exists(PathOf("ELSEWHERE.INI")));
  fs::remove_all(fs::path(elsewhere).parent_path());
}

// --- the settings directory ---

class SettingsDirectoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = MakeTemporaryDirectory();
    ASSERT_FALSE(root_.empty());
    SetSettingsDirectory({});
    Save("XDG_CONFIG_HOME", savedConfig_);
    Save("HOME", savedHome_);
  }
  void TearDown() override {
    Restore("XDG_CONFIG_HOME", savedConfig_);
    Restore("HOME", savedHome_);
    fs::remove_all(root_);
  }
  static void Save(const char* name, std::optional<std::string>& saved) {
    if (const char* value = getenv(name)) saved = value;
  }
  static void Restore(const char* name, const std::optional<std::string>& saved) {
    if (saved)
      setenv(name, saved->c_str(), 1);
    else
      unsetenv(name);
  }

  std::string root_;
  std::optional<std::string> savedConfig_, savedHome_;
};

TEST_F(SettingsDirectoryTest, ComesFromTheEnvironmentAndIsCreatedPrivate) {
  struct Case {
    const char* name;
    std::optional<std::string> config;  // nullopt: unset
    std::string expected;
  };
  const Case cases[] = {
      {"XDG_CONFIG_HOME", root_ + "/config", root_ + "/config/quillora"},
      {"unset", std::nullopt, root_ + "/home/.config/quillora"},
      {"empty", std::string(), root_ + "/home/.config/quillora"},
      {"relative is ignored", std::string("relative"), root_ + "/home/.config/quillora"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    setenv("HOME", (root_ + "/home").c_str(), 1);
    if (c.config)
      setenv("XDG_CONFIG_HOME", c.config->c_str(), 1);
    else
      unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(SettingsDirectory(), c.expected);
    struct stat status {};
    ASSERT_EQ(stat(c.expected.c_str(), &status), 0);
    EXPECT_TRUE(S_ISDIR(status.st_mode));
    EXPECT_EQ(status.st_mode & 0777, 0700u);
    fs::remove_all(root_ + "/home");
  }
}

TEST_F(SettingsDirectoryTest, AChosenDirectoryWinsUntilCleared) {
  setenv("XDG_CONFIG_HOME", (root_ + "/config").c_str(), 1);
  SetSettingsDirectory(root_ + "/chosen/deeper");
  EXPECT_EQ(SettingsDirectory(), root_ + "/chosen/deeper");
  EXPECT_TRUE(fs::is_directory(root_ + "/chosen/deeper"));
  // An empty argument drops the choice. The next call works the path out from the environment, so
  // the chosen path must not linger.
  SetSettingsDirectory({});
  EXPECT_EQ(SettingsDirectory(), root_ + "/config/quillora");
}

}  // namespace
}  // namespace quillora
