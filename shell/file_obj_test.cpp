/*
 * Checks TFileObj in two groups. The FileObjNames tests only split, join and cut names, so they
 * need no file on disk. The FileObjTest tests work on real files in a temporary directory that the
 * fixture makes for each test and removes afterwards; its helpers prepare and read files through
 * the standard library or plain system calls, so the results do not rest on TFileObj itself. Most
 * operations are followed by a look at ErrorCode, which holds only the latest outcome and so has
 * to be read before the next call.
 */
#include "shell/file_obj.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

class FileObjTest : public testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name over the X characters, so this has to be a writable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/file_obj_XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir = pattern;
  }
  void TearDown() override {
    std::error_code ignored;
    for (const auto& entry : fs::recursive_directory_iterator(dir, ignored)) {
      // Gives the owner all rights again before the removal, so that modes set by a test do not
      // hinder it. Errors are ignored here, since cleaning up is not what the test judges.
      fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
    fs::remove_all(dir, ignored);
  }
  std::string Path(const std::string& name) const { return (dir / name).string(); }
  std::string MakeFile(const std::string& name, const std::string& content) const {
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the path is handed out.
    std::ofstream(Path(name), std::ios::binary) << content;
    return Path(name);
  }
  std::string Content(const std::string& name) const {
    std::ifstream in(Path(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void MakeReadOnly(const std::string& name) const { ::chmod(Path(name).c_str(), 0444); }

  fs::path dir;
};

// The cases cover a dot inside a directory name, several dots, a leading dot, a bare "/" and the
// empty name. Directory, name and extension joined always give back the full name here, as no part
// reaches its limit.
TEST(FileObjNames, SplitsDirectoryNameAndExtension) {
  const struct {
    const char* name;
    const char* dir;
    const char* nameOnly;
    const char* ext;
  } cases[] = {
      {"/tools/PRINT.RES", "/tools/", "PRINT", ".RES"},
      {"A.B.C", "", "A", ".B.C"},
      {"/opt/my.dir/varnex", "/opt/my.dir/", "varnex", ""},
      {"varnex", "", "varnex", ""},
      {"run/.hidden", "run/", "", ".hidden"},
      {"/", "/", "", ""},
      {"", "", "", ""},
  };
  for (const auto& c : cases) {
    TFileObj f(c.name);
    EXPECT_EQ(f.GetDir(), c.dir) << c.name;
    EXPECT_EQ(f.GetNameOnly(), c.nameOnly) << c.name;
    EXPECT_EQ(f.GetExt(), c.ext) << c.name;
    EXPECT_EQ(f.GetFileName(), std::string(c.nameOnly) + c.ext) << c.name;
    EXPECT_EQ(f.GetPathNoExt(), std::string(c.dir) + c.nameOnly) << c.name;
  }
}

// The result differs from the unforced one only for "PROG.EXE", which already has an extension; a
// name without one gets ".DSK" either way.
TEST(FileObjNames, NameWithExtReplacesOnlyWhenForcedOrMissing) {
  const struct {
    const char* name;
    bool force;
    const char* result;
  } cases[] = {
      {"PROG.EXE", false, "PROG.EXE"},
      {"PROG.EXE", true, "PROG.DSK"},
      {"PROG", false, "PROG.DSK"},
      {"PROG", true, "PROG.DSK"},
      {"/usr/local/bin/varnex", true, "/usr/local/bin/varnex.DSK"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TFileObj(c.name).NameWithExt(".DSK", c.force), c.result) << c.name << " " << c.force;
  }
}

TEST(FileObjNames, CutsToThePlatformLimits) {
  const std::string longPath = "/" + std::string(PATH_MAX + 50, 'd');
  EXPECT_EQ(TFileObj(longPath).GetName(), longPath.substr(0, PATH_MAX - 1));
  // The path as a whole is within its limit, so only the name part is cut: 10 of the n's go, while
  // the extension is measured separately and stays whole.
  const std::string longName = "/x/" + std::string(NAME_MAX + 10, 'n') + ".RES";
  TFileObj f(longName);
  EXPECT_EQ(f.GetNameOnly(), std::string(NAME_MAX, 'n'));
  EXPECT_EQ(f.GetExt(), ".RES");
}

TEST(FileObjNames, DerivesTheDesktopFileNameFromTheProgramPath) {
  TFileObj f("/home/user/deep/bin/varnex");
  // The first Init drops the directory and leaves "varnex", so the name built next is relative to
  // the current directory.
  f.Init(f.GetNameOnly());
  f.Init(f.NameWithExt(".DSK", true));
  EXPECT_EQ(f.GetName(), "varnex.DSK");
}

// The read-only file counts as existing because Exists asks for the status and does not open
// anything.
TEST_F(FileObjTest, ExistsForFilesOnly) {
  MakeFile("plain", "x");
  MakeFile(".hidden", "x");
  MakeFile("locked", "x");
  MakeReadOnly("locked");
  fs::create_directory(dir / "sub.dir");
  const struct {
    const char* name;
    bool exists;
  } cases[] = {{"plain", true}, {".hidden", true}, {"locked", true}, {"missing", false}, {"sub.dir", false}};
  for (const auto& c : cases) {
    EXPECT_EQ(TFileObj(Path(c.name)).Exists(), c.exists) << c.name;
  }
}

TEST_F(FileObjTest, ReadsWritesAndSeeksWithErrorCodes) {
  TFileObj f(Path("data"));
  // Nothing has been opened yet, so Transfer refuses before it makes any system call.
  f.Write("x", 1);
  EXPECT_EQ(f.ErrorCode, ioNotOpen);
  ASSERT_TRUE(f.Create());
  f.Write("hello world", 11);
  EXPECT_EQ(f.ErrorCode, 0);
  // Offset 6 is the "w" of "hello world"; the five bytes read next end exactly at the end of the
  // file.
  f.Seek(6);
  char buf[8] = {};
  f.Read(buf, 5);
  EXPECT_EQ(f.ErrorCode, 0);
  EXPECT_EQ(std::string(buf, 5), "world");
  // At the end of the file read gives 0 bytes, which counts as a short read, not as a system
  // error. The file stays open after it.
  f.Read(buf, 1);
  EXPECT_EQ(f.ErrorCode, ioShortRead);
  EXPECT_TRUE(f.IsOpen());
  EXPECT_GE(f.GetHandle(), 0);
  EXPECT_FALSE(f.IsConsole());
  f.Close();
  EXPECT_FALSE(f.IsOpen());
  EXPECT_EQ(f.GetHandle(), -1);
  EXPECT_EQ(Content("data"), "hello world");

  ASSERT_TRUE(f.Create());  // empties the existing file
  f.Close();
  EXPECT_EQ(Content("data"), "");
}

// Run as root, the system would let the open through; only the check of the owner's write bit
// refuses it. The content is compared as well, because a Create that checked too late would have
// emptied the file.
TEST_F(FileObjTest, ReadOnlyFilesDoNotOpenForWritingEvenForRoot) {
  MakeFile("locked", "keep");
  MakeReadOnly("locked");
  TFileObj f(Path("locked"));
  EXPECT_EQ(f.GetAttr() & faReadOnly, faReadOnly);
  EXPECT_FALSE(f.Open());
  EXPECT_EQ(f.ErrorCode, EACCES);
  EXPECT_FALSE(f.Create());
  EXPECT_EQ(f.ErrorCode, EACCES);
  EXPECT_FALSE(f.IsOpen());
  EXPECT_EQ(Content("locked"), "keep");
  // The size is still known, and clearing the attribute makes the file writable.
  EXPECT_EQ(f.GetSize(), 4);
  // Turns mode 0444 into 0644, after which the same object can open the file.
  f.SetAttr(0);
  EXPECT_EQ(f.ErrorCode, 0);
  EXPECT_EQ(f.GetAttr(), faArchive);
  EXPECT_TRUE(f.Open());
}

TEST_F(FileObjTest, AttributesOfDirectoriesAndMissingFiles) {
  fs::create_directory(dir / "sub");
  TFileObj sub(Path("sub"));
  EXPECT_EQ(sub.GetAttr(), faDirectory);
  EXPECT_FALSE(sub.Open());
  EXPECT_EQ(sub.GetSize(), 0);
  // Asks only for some error, without fixing which one a directory gives.
  EXPECT_NE(sub.ErrorCode, 0);
  TFileObj missing(Path("missing"));
  EXPECT_EQ(missing.GetAttr(), 0);
  EXPECT_EQ(missing.ErrorCode, 2);
}

TEST_F(FileObjTest, GetSizeLeavesAClosedFileClosed) {
  MakeFile("five", "12345");
  TFileObj f(Path("five"));
  EXPECT_EQ(f.GetSize(), 5);
  EXPECT_EQ(f.ErrorCode, 0);
  EXPECT_FALSE(f.IsOpen());
  ASSERT_TRUE(f.Open());
  // Writing two bytes from the end of a five-byte file makes it 7 long. The size is seen at once,
  // since TFileObj keeps no buffer of its own.
  f.Seek(5);
  f.Write("67", 2);
  EXPECT_EQ(f.GetSize(), 7);
  EXPECT_TRUE(f.IsOpen());

  TFileObj missing(Path("missing"));
  EXPECT_EQ(missing.GetSize(), 0);
  EXPECT_EQ(missing.ErrorCode, 2);
}

TEST_F(FileObjTest, EraseDeletesReadOnlyFiles) {
  MakeFile("locked", "x");
  MakeReadOnly("locked");
  TFileObj f(Path("locked"));
  f.Erase();
  EXPECT_EQ(f.ErrorCode, 0);
  EXPECT_FALSE(fs::exists(Path("locked")));
  // The file is already gone, so this run shows that a missing file is reported as 2 and not
  // passed over.
  f.Erase();
  EXPECT_EQ(f.ErrorCode, 2);
}

TEST_F(FileObjTest, TruncateAtCutsAClosedFile) {
  MakeFile("long", "0123456789");
  TFileObj f(Path("long"));
  f.TruncateAt(4);
  EXPECT_EQ(f.ErrorCode, 0);
  EXPECT_FALSE(f.IsOpen());
  EXPECT_EQ(Content("long"), "0123");
  MakeReadOnly("long");
  // A closed file is cut by way of Open, so the read-only refusal applies here too and the content
  // stays as it was.
  f.TruncateAt(1);
  EXPECT_EQ(f.ErrorCode, EACCES);
  EXPECT_EQ(Content("long"), "0123");
}

TEST_F(FileObjTest, RenameNeverReplacesAnotherFile) {
  MakeFile("old", "a");
  MakeFile("taken", "b");
  TFileObj f(Path("old"));
  f.Rename(Path("taken"));
  EXPECT_EQ(f.ErrorCode, EEXIST);
  // After the refused rename the object still has its old name, which lets the next Rename start
  // from the same file.
  EXPECT_EQ(f.GetName(), Path("old"));
  EXPECT_EQ(Content("taken"), "b");
  f.Rename(Path("new"));
  EXPECT_EQ(f.ErrorCode, 0);
  EXPECT_EQ(f.GetName(), Path("new"));
  EXPECT_EQ(Content("new"), "a");
  EXPECT_FALSE(fs::exists(Path("old")));
}

TEST_F(FileObjTest, GetTimePacksTheLocalModificationTime) {
  const std::string name = MakeFile("stamped", "x");
  struct tm when = {};
  when.tm_year = 2024 - 1900;
  when.tm_mon = 2;  // March
  when.tm_mday = 17;
  when.tm_hour = 13;
  when.tm_min = 45;
  when.tm_sec = 31;
  // A negative value lets mktime find out whether daylight saving time applies, so that the hour
  // comes back as 13 in local time.
  when.tm_isdst = -1;
  const struct utimbuf times = {std::mktime(&when), std::mktime(&when)};
  ASSERT_EQ(::utime(name.c_str(), &times), 0);
  TFileObj f(name);
  // Unsigned, so that the shifts below bring in no copies of a sign bit.
  const uint32_t packed = static_cast<uint32_t>(f.GetTime());
  EXPECT_EQ(f.ErrorCode, 0);
  EXPECT_EQ(packed >> 25, 2024u - 1980u);
  EXPECT_EQ((packed >> 21) & 15, 3u);
  EXPECT_EQ((packed >> 16) & 31, 17u);
  EXPECT_EQ((packed >> 11) & 31, 13u);
  EXPECT_EQ((packed >> 5) & 63, 45u);
  // 31 seconds are stored in steps of two: 31 / 2 = 15.
  EXPECT_EQ(packed & 31, 15u);
  EXPECT_EQ(TFileObj(Path("missing")).GetTime(), 0);
}

// The code of the last operation as the one error value above the streams: its kind, the file's
// name and the reason.
TEST_F(FileObjTest, ErrorNamesTheFileAndTheKindOfFailure) {
  const std::string name = Path("data");
  TFileObj f(name);
  EXPECT_TRUE(f.Error().Ok());
  const struct {
    uint16_t code;
    platform::TErrorCode kind;
    const char* message;
  } cases[] = {
      {ioShortRead, platform::TErrorCode::kIo, "fewer bytes could be read than asked for"},
      {ioShortWrite, platform::TErrorCode::kIo, "fewer bytes could be written than asked for"},
      {ioNotOpen, platform::TErrorCode::kIo, "the file is not open"},
      {ENOENT, platform::TErrorCode::kNotFound, nullptr},
      {EACCES, platform::TErrorCode::kCannotOpen, nullptr},
      {EROFS, platform::TErrorCode::kReadOnly, nullptr},
      {ENOSPC, platform::TErrorCode::kIo, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    // Sets the code directly, so that failures such as a full disk or a read-only file system need
    // not be brought about.
    f.SetError(c.code);
    const platform::TError e = f.Error();
    EXPECT_EQ(e.Code, c.kind);
    EXPECT_EQ(e.File, name);
    // A null message in the table stands for the system's own text for that code.
    EXPECT_EQ(e.Message, c.message != nullptr ? c.message : std::strerror(c.code));
  }
  TFileObj missing(Path("missing"));
  EXPECT_FALSE(missing.Open());
  EXPECT_EQ(missing.Error().Text(), Path("missing") + ": " + std::strerror(ENOENT));
}

}  // namespace
