// Finding, copying and opening the user-interface resource file.
#include "shell/resource_access.h"

#include <cerrno>
#include <cstdlib>
#include <string>

#include "framework/menus/menu_bar.h"
#include "framework/objects/dos_stream.h"
#include "framework/objects/ems_stream.h"
#include "framework/objects/memory_stream.h"
#include "shell/file_obj.h"
#include "shell/hint_status_line.h"
#include "shell/program_info.h"
#include "streams/xms_stream.h"

// Finds the resource file, copies it into a memory-based stream when one can be had, and keeps the
// opened file and its string table in two globals. OpenUiResources is the way in: it picks the
// file name, opens the stream, checks for a resource header, and either leaves UiResFile set or
// resets it and returns an error. LoadStringTable and InterfaceResourcesPresent come after it and
// give false while UiResFile is null. ResourceExitStep empties both globals at program exit.
std::unique_ptr<TResourceFile> UiResFile;
std::unique_ptr<TStringList> StringTable;

namespace {

// Open for reading with write access denied to others. The file is only read, and a running
// executable cannot be opened for writing at all.
constexpr uint16_t kResourceOpenMode = stOpenRead | 0x0020;
constexpr uint16_t kCopyBlockSize = 1024;

// Takes the stream over, so a candidate that failed is destroyed here and not kept while the next
// kind is tried.
template <class T>
std::unique_ptr<TStream> Usable(std::unique_ptr<T> candidate) {
  if (candidate && candidate->Status == stOk) return candidate;
  return nullptr;
}

std::unique_ptr<TStream> CopyStream(int32_t size) {
  if (auto memory = Usable(std::make_unique<TMemoryStream>(size, kCopyBlockSize))) return memory;
  if (auto ems = Usable(TEmsStream::Create(size, size))) return ems;
  return Usable(TXmsStream::Create());
}

const char* StreamClassName(const TStream* s) {
  if (dynamic_cast<const TXmsStream*>(s)) return "TXmsStream";
  if (dynamic_cast<const TEmsStream*>(s)) return "TEmsStream";
  if (dynamic_cast<const TMemoryStream*>(s)) return "TMemoryStream";
  return "TDosStream";
}

std::string FailureLines(const TResourceFile& file) {
  std::string lines = "Can't open the resource correct ! \n";
  if (const TStream* s = file.Stream()) {
    lines += "Abort with stream-code:" + std::to_string(s->Status) + " " +
             std::to_string(s->ErrorInfo) + "\n";
    lines += std::string(StreamClassName(s)) + "-Access\n";
  } else {
    lines += "Stream can't be allocate to program !\n";
  }
  return lines;
}

}  // namespace

std::string ResourceFileName(const std::string& exePath) {
  TFileObj candidate(exePath);
  candidate.Init(candidate.NameWithExt(".RES", true));
  return candidate.IsRegular() ? candidate.GetName() : exePath;
}

std::unique_ptr<TStream> OpenResourceStream(std::string_view fileName) {
  auto file = std::make_unique<TDosStream>(fileName, kResourceOpenMode);
  // A stream that failed to open is returned as it is, not as null, so that OpenUiResources can
  // read Status and ErrorInfo.
  if (file->Status != stOk) return file;
  const int32_t size = file->GetSize();
  std::unique_ptr<TStream> copy = CopyStream(size);
  if (!copy) return file;
  copy->CopyFrom(*file, size);
  file.reset();
  // Copying leaves the position at the end, and reading has to start at 0.
  copy->Seek(0);
  return copy;
}

platform::TError OpenUiResources(const std::string& exePath) {
  StringTable.reset();
  ProgramPath = exePath;
  const std::string fileName = ResourceFileName(ProgramPath);
  UiResFile = std::make_unique<TResourceFile>(OpenResourceStream(fileName));
  TStream* stream = UiResFile->Stream();
  // A stream without a resource header anywhere reads past its end looking for one.
  if (stream && stream->Status == stOk && !UiResFile->HeaderFound()) {
    stream->Error(stReadError, 0);
  }
  if (!stream || stream->Status != stOk) {
    const platform::TErrorCode code =
        !stream || stream->Status != stInitError ? platform::TErrorCode::kDamaged
        : stream->ErrorInfo == ENOENT           ? platform::TErrorCode::kNotFound
                                                : platform::TErrorCode::kCannotOpen;
    platform::TError error(code, fileName, FailureLines(*UiResFile));
    UiResFile.reset();
    return error;
  }
  static bool chained = false;
  if (!chained) chained = std::atexit(ResourceExitStep) == 0;
  return {};
}

void ResourceExitStep() {
  StringTable.reset();
  UiResFile.reset();
}

bool LoadStringTable() {
  StringTable = UiResFile ? TakeAs<TStringList>(UiResFile->Get("StringTable")) : nullptr;
  return StringTable != nullptr;
}

bool InterfaceResourcesPresent() {
  // Each resource is loaded, tested for its class and dropped at once; the first that fails ends
  // the test.
  return UiResFile && TakeAs<TMenuBar>(UiResFile->Get("MenuBar")) &&
         TakeAs<THintStatusLine>(UiResFile->Get("StatusLine")) &&
         TakeAs<TStringList>(UiResFile->Get("Hints"));
}
