// Finding and opening the user-interface resources: the ".RES" file beside the executable (and
// what of that name is no regular file), the set appended to the executable, the failure lines
// for missing and damaged sets, and the exit step.
#include "shell/resource_access.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <string>

#include "framework/objects/dos_stream.h"
#include "framework/objects/memory_stream.h"
#include "framework/objects/scratch_dir_testing.h"
#include "framework/objects/string_list.h"
#include "shell/program_info.h"
#include "shell/register_shell.h"

namespace {

// Reads the whole file as raw bytes. A file that can't be opened gives an empty string, not an
// error.
std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces whatever the file held. The temporary stream is closed at the end of the statement, so
// the bytes are in the file before the caller opens it again.
void Spit(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// A resource set holding a message list whose key 31 is text.
std::string SetWithMessage(const std::string& text) {
  ScratchDir dir;
  const std::string path = dir.File("set");
  {
    // The inner block ends the life of the set, and with it the stream it was given, before Slurp
    // reads the file back.
    TResourceFile set(std::make_unique<TDosStream>(path, stCreate));
    TStrListMaker messages;
    messages.Put(31, text);
    EXPECT_TRUE(set.Put(&messages, "StringTable"));
  }
  return Slurp(path);
}

// Stands for a program's code: 3004 bytes, so a set appended to it starts at offset 3004 and not
// at 0. The literal is split because E and F are hex digits and would otherwise be read as part of
// the \x7F escape.
const std::string kImage = std::string("\x7F" "ELF", 4) + std::string(3000, '\x90');

class ResourceAccess : public ::testing::Test {
 protected:
  // The stored classes have to be registered before a test writes or reads a resource.
  void SetUp() override { RegisterUiTypes(); }
  // UiResFile and StringTable are globals, so whatever a test leaves open would carry over into
  // the next one.
  void TearDown() override { ResourceExitStep(); }

  // Returns the message and keeps the outcome in opened_, so that one attempt can be checked for
  // both.
  std::string Open(const std::string& exe) {
    const platform::TError error = OpenUiResources(exe);
    opened_ = error.Ok();
    return error.Message;
  }
  // Reads the list anew from the open set. The fallback text lets a comparison fail with a
  // readable value instead of dereferencing a null StringTable.
  std::string Message() {
    return LoadStringTable() ? StringTable->Get(31) : "<no StringTable>";
  }

  ScratchDir dir_;
  bool opened_ = false;
};

// The same executable is opened twice: first with only its appended set, then with a file beside
// it. The two sets differ in their message, which tells which one was read.
TEST_F(ResourceAccess, TheResFileBesideTheExecutableTakesPrecedence) {
  const std::string exe = dir_.File("varnex");
  Spit(exe, kImage + SetWithMessage("appended"));
  EXPECT_EQ(ResourceFileName(exe), exe);
  Open(exe);
  ASSERT_TRUE(opened_);
  EXPECT_EQ(Message(), "appended");
  EXPECT_EQ(ProgramPath, exe) << "taken as the program's path";
  // Closes the first set, so the second Open starts with nothing left from it.
  ResourceExitStep();

  Spit(dir_.File("varnex.RES"), SetWithMessage("beside"));
  EXPECT_EQ(ResourceFileName(exe), dir_.File("varnex.RES"));
  Open(exe);
  ASSERT_TRUE(opened_);
  EXPECT_EQ(Message(), "beside");
}

TEST_F(ResourceAccess, AProgramDeepDownWithALongNameFindsItsSet) {
  std::filesystem::path deep = dir_.Path();
  // Six directories of 40 characters and a file name of 104 make 6 * 41 + 105 = 351 characters
  // below the scratch directory, while each single name stays below 255.
  for (int i = 0; i < 6; ++i) deep /= std::string(40, static_cast<char>('a' + i));
  std::filesystem::create_directories(deep);
  const std::string exe = (deep / (std::string(100, 'v') + ".bin")).string();
  Spit(exe, kImage);
  Spit((deep / (std::string(100, 'v') + ".RES")).string(), SetWithMessage("deep"));
  Open(exe);
  ASSERT_TRUE(opened_);
  EXPECT_EQ(Message(), "deep");
}

// The extension is replaced, not added to: "prn.bin" leads to "prn.RES", and a name without one
// just gains it. The rest of the name keeps its case.
TEST_F(ResourceAccess, CandidateFollowsTheExecutablesOwnName) {
  const struct {
    std::string exe, candidate;
  } cases[] = {
      {"prn", "prn.RES"},
      {"prn.bin", "prn.RES"},
      {"PRINTER.EXE", "PRINTER.RES"},
  };
  for (const auto& c : cases) {
    // One byte is no resource set, but it is enough here: the name is chosen by what kind of file
    // is there, not by what it contains.
    Spit(dir_.File(c.candidate), "x");
    EXPECT_EQ(ResourceFileName(dir_.File(c.exe)), dir_.File(c.candidate)) << c.exe;
  }
}

// Only a regular file is taken; anything else of that name is passed over at once (opening a
// named pipe for reading would wait for a writer forever).
TEST_F(ResourceAccess, ACandidateThatIsNoRegularFileIsNotTaken) {
  const struct {
    const char* kind;
    std::function<void(const std::string&)> make;
  } cases[] = {
      {"directory", [](const std::string& p) { std::filesystem::create_directory(p); }},
      {"named pipe", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
      {"device", [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    // Each case creates the same name as something else, so each gets a directory of its own.
    ScratchDir dir;
    const std::string exe = dir.File("varnex");
    Spit(exe, kImage + SetWithMessage("appended"));
    c.make(dir.File("varnex.RES"));
    EXPECT_EQ(ResourceFileName(exe), exe);
    Open(exe);
    ASSERT_TRUE(opened_);
    EXPECT_EQ(Message(), "appended");
    // Closes this round's set before its scratch directory goes and the next round opens another.
    ResourceExitStep();
  }
}

TEST_F(ResourceAccess, TheSetIsCopiedIntoMemoryAndReadOnlyFilesOpen) {
  const std::string exe = dir_.File("varnex");
  Spit(exe, kImage + SetWithMessage("appended"));
  ::chmod(exe.c_str(), 0555);
  // The file has no write permission for anyone, so an open that asked for write access would fail
  // for an ordinary user.
  std::unique_ptr<TStream> s = OpenResourceStream(exe);
  ASSERT_NE(dynamic_cast<TMemoryStream*>(s.get()), nullptr);
  EXPECT_EQ(s->Status, stOk);
  // The copy has to be handed over rewound, as if the file had just been opened.
  EXPECT_EQ(s->GetPos(), 0);
  EXPECT_EQ(s->GetSize(), static_cast<int32_t>(Slurp(exe).size()));
}

TEST_F(ResourceAccess, FailuresWriteTheLinesAndLeaveNothingOpen) {
  const std::string good = SetWithMessage("text");
  std::string wrongLink = kImage + good;
  // Flips one bit of the fourth byte from the end. The length stays the same, so only the link
  // back from the end of the file to the set is wrong.
  wrongLink[wrongLink.size() - 4] ^= 0x01;
  // This set is used without an image before it, so offset 8 counts from the start of the file.
  std::string badIndex = good;
  badIndex[8] = '\x7F';  // index position beyond the end
  const struct {
    const char* name;
    std::string bytes;
    std::string lines;
  } cases[] = {
      {"no set", kImage,
       "Can't open the resource correct ! \nAbort with stream-code:-3 0\nTMemoryStream-Access\n"},
      {"truncated", kImage + good.substr(0, good.size() - 5),
       "Can't open the resource correct ! \nAbort with stream-code:-3 0\nTMemoryStream-Access\n"},
      {"wrong back link", wrongLink,
       "Can't open the resource correct ! \nAbort with stream-code:-3 0\nTMemoryStream-Access\n"},
      {"index out of bounds", badIndex,
       "Can't open the resource correct ! \nAbort with stream-code:-3 0\nTMemoryStream-Access\n"},
      {"empty file", "",
       "Can't open the resource correct ! \nAbort with stream-code:-3 0\nTMemoryStream-Access\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share one path; Spit overwrites the bytes of the case before.
    const std::string exe = dir_.File("prog");
    Spit(exe, c.bytes);
    EXPECT_EQ(Open(exe), c.lines);
    EXPECT_FALSE(opened_);
    EXPECT_EQ(UiResFile, nullptr);
  }
}

TEST_F(ResourceAccess, AMissingExecutableReportsTheFileStream) {
  // With no file there is nothing to copy, so the lines name the file stream and its codes, where
  // the damaged sets above report the memory stream.
  EXPECT_EQ(Open(dir_.File("gone")),
            "Can't open the resource correct ! \nAbort with stream-code:-2 2\nTDosStream-Access\n");
  EXPECT_FALSE(opened_);
}

TEST_F(ResourceAccess, AMessageListThatDoesNotDecodeIsMissing) {
  std::string set = SetWithMessage("text");
  // The string list's Size field: far more bytes than the set holds.
  set[14] = '\xFF';
  // Together with the byte before it this makes the 16-bit field 0xFFFF.
  set[15] = '\xFF';
  const std::string exe = dir_.File("varnex");
  Spit(exe, kImage + set);
  Open(exe);
  // The damage lies inside the stored list and not in the set's index, so opening succeeds and
  // only reading the list fails.
  ASSERT_TRUE(opened_);
  EXPECT_FALSE(LoadStringTable());
  EXPECT_EQ(StringTable, nullptr);
  EXPECT_FALSE(InterfaceResourcesPresent());
}

TEST_F(ResourceAccess, ExitStepReleasesTheListThenTheFile) {
  const std::string exe = dir_.File("varnex");
  Spit(exe, kImage + SetWithMessage("appended"));
  Open(exe);
  ASSERT_TRUE(LoadStringTable());
  ResourceExitStep();
  EXPECT_EQ(StringTable, nullptr);
  EXPECT_EQ(UiResFile, nullptr);
  // A second call finds both pointers null and must do nothing, since the step runs again at exit
  // after an early call.
  ResourceExitStep();
}

}  // namespace
