// The desktop file: its fields, the atomic save and the bounded read.
#include "shell/desktop_file.h"

#include <cerrno>
#include <cstdint>
#include <memory>
#include <string_view>
#include <typeinfo>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "framework/app/background.h"
#include "framework/app/desktop.h"
#include "framework/app/program.h"
#include "framework/dialogs/history_store.h"
#include "framework/objects/buf_stream.h"
#include "framework/objects/memory_stream.h"
#include "platform/input_event.h"
#include "shell/error_box.h"
#include "shell/file_obj.h"
#include "shell/resource_access.h"
#include "shell/shell_app.h"

namespace {

// The messages of StringTable the two commands show.
enum : uint16_t {
  kWritingMessage = 24,
  kReadingMessage = 25,
  kCannotCreateMessage = 26,
  kReadErrorMessage = 27,
  kCannotOpenMessage = 28,
};

// Reads go through a buffer that holds a desktop file without windows in one piece.
constexpr uint16_t kReadBufferSize = 8192;

std::string Text(uint16_t key) { return StringTable ? StringTable->Get(key) : std::string(); }

// The stored form of v when it reads back as v's own class; empty otherwise (a class that is not
// registered, or one that keeps the type number of the class it derives from).
std::vector<uint8_t> OwnStoredForm(const TView* v) {
  TMemoryStream scratch;
  scratch.Put(v);
  if (!scratch.Ok()) return {};
  std::vector<uint8_t> bytes(static_cast<size_t>(scratch.GetSize()));
  scratch.Seek(0);
  scratch.Read(bytes.data(), bytes.size());
  scratch.Seek(0);
  std::unique_ptr<TObject> back = scratch.Get();
  if (!scratch.Ok() || !back) return {};
  const TObject& loaded = *back;
  if (typeid(loaded) != typeid(*v)) return {};
  return bytes;
}

// The directory that holds fileName.
std::string DirectoryOf(const std::string& fileName) {
  size_t slash = fileName.rfind('/');
  return slash == std::string::npos ? std::string(".") : fileName.substr(0, slash + 1);
}

bool WriteAll(int fd, const uint8_t* data, size_t count) {
  while (count > 0) {
    ssize_t n = ::write(fd, data, count);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    count -= static_cast<size_t>(n);
  }
  return true;
}

// The permission bits for the new file: those of the file it replaces, else what the umask
// leaves of rw-rw-rw-.
mode_t NewFileMode(const std::string& fileName) {
  struct stat st;
  if (::stat(fileName.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return st.st_mode & 07777;
  mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// Puts bytes in place of fileName: a new file created exclusively under an unpredictable name
// beside it, written, synced and renamed over fileName; removed again on any failure.
bool ReplaceFile(const std::string& fileName, const std::vector<uint8_t>& bytes) {
  std::string tempName = fileName + ".XXXXXX";
  int fd = ::mkstemp(tempName.data());
  if (fd < 0) return false;
  bool ok = ::fchmod(fd, NewFileMode(fileName)) == 0 && WriteAll(fd, bytes.data(), bytes.size()) &&
            ::fdatasync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  ok = ok && ::rename(tempName.c_str(), fileName.c_str()) == 0;
  if (!ok) {
    ::unlink(tempName.c_str());
    return false;
  }
  // The rename itself reaches the disk with the directory.
  int dirFd = ::open(DirectoryOf(fileName).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  return true;
}

// Takes the history fields over into the store when they can be read whole; a store cut short
// leaves the one in use as it was.
bool ReadHistory(TStream& s) {
  uint16_t size = s.ReadU16();
  uint16_t used = s.ReadU16();
  std::vector<uint8_t> block(size);
  if (size > 0) s.Read(block.data(), block.size());
  if (!s.Ok()) return false;
  TMemoryStream copy(4 + size);
  copy.WriteU16(size);
  copy.WriteU16(used);
  if (size > 0) copy.Write(block.data(), block.size());
  copy.Seek(0);
  LoadHistory(copy);
  return true;
}

// A view, and every view inside it, no wider and no taller than the longest line a view can
// draw: a stored view of absurd size is damage, not something to put on the screen.
bool HasDrawableSize(const TView& v) {
  if (v.Size.x < 0 || v.Size.y < 0 || v.Size.x > maxViewWidth || v.Size.y > maxViewWidth) {
    return false;
  }
  auto* group = dynamic_cast<const TGroup*>(&v);
  if (group == nullptr) return true;
  for (const TView* sub : group->Subviews()) {
    if (!HasDrawableSize(*sub)) return false;
  }
  return true;
}

bool Is43Lines(const TShellApp& app) { return (app.ScreenMode & smFont8x8) != 0; }

}  // namespace

std::string DesktopFileName(const std::string& exePath) {
  return TFileObj(exePath).GetNameOnly() + ".DSK";
}

void WriteDesktop(TStream& s, TShellApp& app) {
  StoreHistory(s);
  s.WriteStr(app.GetPalette());
  s.WriteU16(platform::DoubleDelay);
  s.WriteU8(platform::MouseReverse ? 1 : 0);
  s.WriteU8(app.HideMouseOnKey ? 1 : 0);
  s.WriteU8(Is43Lines(app) ? 1 : 0);
  if (Desktop != nullptr) {
    for (TView* v : Desktop->Subviews()) {
      if (v == Desktop->Background) continue;
      std::vector<uint8_t> bytes = OwnStoredForm(v);
      if (!bytes.empty()) s.Write(bytes.data(), bytes.size());
    }
  }
  s.Put(nullptr);
}

bool ReadDesktop(TStream& s, TShellApp& app) {
  if (Desktop != nullptr && !Desktop->Valid(cmClose)) return false;
  if (!ReadHistory(s)) return true;

  std::string palette = s.ReadStr();
  if (!s.Ok()) return true;
  std::string& appPalette = app.PaletteData();
  if (palette.size() == appPalette.size()) appPalette = palette;

  uint16_t doubleDelay = s.ReadU16();
  uint8_t mouseReverse = s.ReadU8();
  if (!s.Ok()) return true;
  platform::DoubleDelay = doubleDelay;
  platform::MouseReverse = mouseReverse != 0;

  uint8_t hideMouseOnKey = s.ReadU8();
  if (!s.Ok()) return true;
  app.SetHideMouseOnKey(hideMouseOnKey != 0);

  uint8_t lines = s.ReadU8();
  if (!s.Ok()) return true;
  bool wants43 = lines != 0;
  if (wants43 != Is43Lines(app) && (!wants43 || app.HiResScreen)) app.ToggleLines(true);

  if (Desktop == nullptr) return true;
  Desktop->ForEach([](TView* v) { Message(v, evCommand, cmClose, nullptr); });
  while (std::unique_ptr<TView> v = GetAs<TView>(s)) {
    if (!HasDrawableSize(*v)) {
      s.Error(stGetError, static_cast<int16_t>(v->ObjType()));
      break;
    }
    Desktop->InsertBefore(std::move(v), Desktop->Background);
  }
  return true;
}

void SaveOptions(TShellApp& app, const std::string& fileName) {
  TFileObj file(fileName);
  TFileObj dir(DirectoryOf(fileName));
  if ((file.Exists() && (file.GetAttr() & faReadOnly) != 0) || (dir.GetAttr() & faReadOnly) != 0) {
    ErrorBox(kCannotCreateMessage, {fileName});
    return;
  }
  if (TProgram::LowMemory()) {
    ErrorBox(kCannotCreateMessage, {fileName});
    return;
  }
  TMemoryStream s;
  app.ShowStatusMessage(Text(kWritingMessage), "");
  WriteDesktop(s, app);
  app.HideStatusMessage();
  std::vector<uint8_t> bytes(static_cast<size_t>(s.GetSize()));
  s.Seek(0);
  s.Read(bytes.data(), bytes.size());
  if (!s.Ok() || !ReplaceFile(fileName, bytes)) ErrorBox(kCannotCreateMessage, {fileName});
}

void RetrieveOptions(TShellApp& app, const std::string& fileName) {
  TFileObj file(fileName);
  if (!file.Exists()) return;
  // Only a regular file is read: opening a pipe or a device of that name could wait forever.
  if (!file.IsRegular()) {
    ErrorBox(kCannotOpenMessage, {});
    return;
  }
  TBufStream s(fileName, stOpenRead, kReadBufferSize);
  if (TProgram::LowMemory()) {
    app.OutOfMemory();
    return;
  }
  if (!s.Ok()) {
    ErrorBox(kCannotOpenMessage, {});
    return;
  }
  app.ShowStatusMessage(Text(kReadingMessage), "");
  bool applied = ReadDesktop(s, app);
  app.HideStatusMessage();
  if (!applied) return;
  if (!s.Ok()) ErrorBox(kReadErrorMessage, {});
  app.Redraw();
}
