// atomic_file_test.cpp: the one file writer: links followed, permissions kept or chosen, failures harmless, stale
// temporaries replaced.
#include "platform/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <vector>

#include "tests/support/temporary_settings_directory.h"

namespace quillora {
namespace {

namespace fs = std::filesystem;

// Each test writes through the atomic writer inside the fixture's temporary directory, then judges
// the result by contents, permission bits and a full listing of the names left there. The listing
// is what exposes a forgotten temporary, since contents alone would look right. The cases go from
// plain replacement through links, failures and stale temporaries to a writer process killed in
// mid-write.
class AtomicFileTest : public TemporarySettingsDirectory {
 protected:
  // Uses lstat, so a symbolic link would give its own mode and not that of the file it names. The
  // mask 07777 drops the file type bits and keeps the permission, set-id and sticky bits.
  mode_t ModeOf(const std::string& name) const {
    struct stat status {};
    EXPECT_EQ(lstat(PathOf(name).c_str(), &status), 0) << name;
    return status.st_mode & 07777;
  }
  // Sorted because directory iteration has no fixed order, while the tests compare whole lists.
  // Dot files are included, so a leftover .a.scn.tmp shows; subdirectories are not entered.
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory_)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(AtomicFileTest, ReplacesTheContentsAndKeepsTheOldPermissions) {
  WriteFile("a.scn", std::string(5000, 'x'));
  ASSERT_EQ(chmod(PathOf("a.scn").c_str(), 0640), 0);
  ASSERT_TRUE(WriteFileAtomically(PathOf("a.scn"), "new"));
  EXPECT_EQ(ReadFile("a.scn"), "new");
  EXPECT_EQ(ModeOf("a.scn"), 0640u);
  // An existing file keeps its mode even when the write asks for a private one.
  ASSERT_TRUE(WriteFileAtomically(PathOf("a.scn"), "again", NewFileMode::kPrivate));
  EXPECT_EQ(ModeOf("a.scn"), 0640u);
  EXPECT_EQ(Entries(), std::vector<std::string>{"a.scn"});
}

TEST_F(AtomicFileTest, NewFilesGetTheUsualModeOrOwnerOnly) {
  // The umask belongs to the whole process, so it is put back before the modes are checked, and
  // the writes use EXPECT so that a failure cannot skip that. With 027 the usual 0666 becomes
  // 0640, while 0600 loses nothing.
  const mode_t mask = umask(027);
  EXPECT_TRUE(WriteFileAtomically(PathOf("usual.ini"), "u"));
  EXPECT_TRUE(WriteFileAtomically(PathOf("secret.ini"), "s", NewFileMode::kPrivate));
  umask(mask);
  EXPECT_EQ(ModeOf("usual.ini"), 0640u);
  EXPECT_EQ(ModeOf("secret.ini"), 0600u);
}

TEST_F(AtomicFileTest, ASymbolicLinkStaysAndTheFileItNamesIsReplaced) {
  fs::create_directory(PathOf("real"));
  std::ofstream(PathOf("real/target.scn")) << "old";
  ASSERT_EQ(chmod(PathOf("real/target.scn").c_str(), 0600), 0);
  fs::create_symlink("real/target.scn", PathOf("link.scn"));    // relative
  fs::create_symlink(PathOf("link.scn"), PathOf("chain.scn"));  // absolute, to a link
  ASSERT_TRUE(WriteFileAtomically(PathOf("chain.scn"), "new"));
  EXPECT_TRUE(fs::is_symlink(PathOf("chain.scn")));
  EXPECT_TRUE(fs::is_symlink(PathOf("link.scn")));
  EXPECT_EQ(ReadFile("real/target.scn"), "new");
  EXPECT_EQ(ModeOf("real/target.scn"), 0600u);
  EXPECT_EQ(ReplacementTarget(PathOf("chain.scn")), PathOf("real/target.scn"));
  // A dangling link: the file it names is made.
  fs::create_symlink("real/made.scn", PathOf("dangling.scn"));
  ASSERT_TRUE(WriteFileAtomically(PathOf("dangling.scn"), "made"));
  EXPECT_EQ(ReadFile("real/made.scn"), "made");
  EXPECT_TRUE(fs::is_symlink(PathOf("dangling.scn")));
}

TEST_F(AtomicFileTest, AFailedWriteLeavesTheOldFileAndNoTemporary) {
  EXPECT_FALSE(WriteFileAtomically(PathOf("no/such/dir/x.scn"), "x"));
  // A directory stands where the file should go, and it has an entry in it, so a rename cannot
  // replace it.
  fs::create_directory(PathOf("taken.scn"));
  std::ofstream(PathOf("taken.scn/keep")) << "kept";
  EXPECT_FALSE(WriteFileAtomically(PathOf("taken.scn"), "x"));
  EXPECT_EQ(ReadFile("taken.scn/keep"), "kept");
  // A link that names itself never resolves to a file.
  fs::create_symlink("loop.scn", PathOf("loop.scn"));
  EXPECT_FALSE(WriteFileAtomically(PathOf("loop.scn"), "x"));
  EXPECT_FALSE(WriteFileAtomically("", "x"));
  // The listing also shows that the missing parent directories of the first write were not made.
  EXPECT_EQ(Entries(), (std::vector<std::string>{"loop.scn", "taken.scn"}));
}

TEST_F(AtomicFileTest, AStaleTemporaryIsReplacedAndNeverFollowed) {
  WriteFile("a.scn", "old");
  WriteFile("victim", "untouched");
  // What a killed writer leaves, and what a hostile one might put in its place.
  fs::create_symlink(PathOf("victim"), TemporaryPathFor(PathOf("a.scn")));
  ASSERT_TRUE(WriteFileAtomically(PathOf("a.scn"), "new"));
  EXPECT_EQ(ReadFile("a.scn"), "new");
  EXPECT_EQ(ReadFile("victim"), "untouched");
  // Longer than the new contents, so any of the 100 old bytes surviving in the temporary would
  // show behind the five of "newer".
  WriteFile(".a.scn.tmp", std::string(100, 'z'));
  ASSERT_TRUE(WriteFileAtomically(PathOf("a.scn"), "newer"));
  EXPECT_EQ(ReadFile("a.scn"), "newer");
  EXPECT_EQ(Entries(), (std::vector<std::string>{"a.scn", "victim"}));
  EXPECT_EQ(TemporaryPathFor(PathOf("a.scn")), PathOf(".a.scn.tmp"));
}

TEST_F(AtomicFileTest, WritersKilledMidWayLeaveAtMostOneTemporaryAndTheFileWhole) {
  // One mebibyte makes each write long enough for a kill to land inside it.
  const std::string big(1 << 20, 'b');
  WriteFile("a.scn", "old");
  for (int round = 0; round < 8; ++round) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The child never leaves this loop, so it cannot return into the test runner; only the
      // signal ends it.
      for (;;) WriteFileAtomically(PathOf("a.scn"), big);
    }
    // The delay grows from 2000 to 12500 microseconds over the eight rounds, so the kills fall at
    // different points of the writing.
    usleep(2000 + round * 1500);
    kill(child, SIGKILL);
    // Waiting reaps the child and makes sure it has stopped before the files are looked at.
    waitpid(child, nullptr, 0);
    const std::string contents = ReadFile("a.scn");
    // The old contents may remain if the kill came before the first replacement; a length other
    // than 3 or 1048576 in the message means a torn file.
    EXPECT_TRUE(contents == "old" || contents == big) << contents.size();
    // Two entries are the file and one temporary. The bound holds across rounds because a later
    // writer reuses the same temporary name.
    EXPECT_LE(Entries().size(), 2u);
  }
  ASSERT_TRUE(WriteFileAtomically(PathOf("a.scn"), "last"));
  EXPECT_EQ(ReadFile("a.scn"), "last");
  EXPECT_EQ(Entries(), std::vector<std::string>{"a.scn"});
}

// A failed write says why, in the system's words for the call that failed or as what stood in
// the way; one that goes leaves nothing to say.
TEST_F(AtomicFileTest, AFailedWriteSaysWhy) {
  WriteFile("a.scn", "old");
  fs::create_directory(PathOf("taken.scn"));
  struct Case {
    std::string path;
    const char* why;
  };
  const Case cases[] = {
      {PathOf("no/such/dir/x.scn"), "No such file or directory"},
      {PathOf("taken.scn"), "it is not a regular file"},
      {PathOf(std::string(250, 'l') + ".scn"), "File name too long"},  // its temporary's name is too long
      {"/dev/full", "No space left on device"},                        // a device that takes no bytes
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    ASSERT_TRUE(WriteFileAtomically(PathOf("a.scn"), "new"));
    EXPECT_EQ(LastWriteFailure(), "");
    EXPECT_FALSE(WriteFileAtomically(c.path, "x"));
    EXPECT_EQ(LastWriteFailure(), c.why);
  }
  // Bytes that reach the disk only in part, as on a full one: the old file stays.
  rlimit limit{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
  const rlimit before = limit;
  limit.rlim_cur = 4096;
  const auto oldSignal = signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
  const bool written = WriteFileAtomically(PathOf("a.scn"), std::string(10000, 'b'));
  const std::string why = LastWriteFailure();
  const int error = LastWriteError();
  setrlimit(RLIMIT_FSIZE, &before);
  signal(SIGXFSZ, oldSignal);
  EXPECT_FALSE(written);
  EXPECT_EQ(why, "File too large");
  EXPECT_EQ(error, EFBIG);
  EXPECT_EQ(ReadFile("a.scn"), "new");
  EXPECT_EQ(Entries(), (std::vector<std::string>{"a.scn", "taken.scn"}));
  // A device that takes bytes is written as a stream.
  EXPECT_TRUE(WriteFileAtomically("/dev/null", "gone"));
}

TEST_F(AtomicFileTest, TheEnginesWriterInterfaceReachesTheSameWriter) {
  AtomicFileWriter privateWriter(NewFileMode::kPrivate);
  // Called through the base class, so the private mode must come from the object's construction;
  // Replace is given only a path and contents.
  FileWriter& writer = privateWriter;
  ASSERT_TRUE(writer.Replace(PathOf("p.ini"), "p"));
  EXPECT_EQ(ReadFile("p.ini"), "p");
  EXPECT_EQ(ModeOf("p.ini"), 0600u);
}

}  // namespace
}  // namespace quillora
