// TPrinterDatabase: vetting on open, and writing every change through at once.
#include "printers/printer_database.h"

#include <cerrno>
#include <cstring>

#include "framework/objects/buf_stream.h"
#include "printers/printer_scan.h"

namespace {

constexpr uint16_t kBufferSize = 16384;

std::string Quoted(std::string_view name) { return "printer \"" + std::string(name) + "\""; }

std::string StreamErrorText(const TStream& s) {
  switch (s.Status) {
    case stReadError: return "read beyond the end of the file";
    case stWriteError: return "the file cannot grow";
    case stGetError: return "stored object of unknown type " + std::to_string(static_cast<uint16_t>(s.ErrorInfo));
    case stPutError: return "object of unregistered type " + std::to_string(static_cast<uint16_t>(s.ErrorInfo));
    case stError: return s.ErrorInfo != 0 ? std::strerror(s.ErrorInfo) : "access error";
    default: return "stream error " + std::to_string(s.Status);
  }
}

// Opens and vets the file; nullptr with error and text on failure.
std::unique_ptr<TResourceFile> OpenFile(const std::string& name, bool writable,
                                        TPrinterDatabase::TOpenError& error, std::string& text) {
  auto stream = std::make_unique<TBufStream>(name, writable ? stOpen : stOpenRead, kBufferSize);
  if (!stream->Ok()) {
    const int code = stream->ErrorInfo;
    error = code == ENOENT ? TPrinterDatabase::oeMissing : TPrinterDatabase::oeCannotOpen;
    text = name + ": " + (code != 0 ? std::strerror(code) : "cannot open the file");
    return nullptr;
  }
  if (const TContainerScan scan = CheckPrinterDatabase(*stream, true); !scan.Ok()) {
    error = TPrinterDatabase::oeDamaged;
    text = name + ": " + scan.Problems[0].Text + " (offset " + std::to_string(scan.Problems[0].Offset) + ")";
    return nullptr;
  }
  auto file = std::make_unique<TResourceFile>(std::move(stream));
  if (!file->Stream()->Ok()) {
    error = TPrinterDatabase::oeDamaged;
    text = name + ": " + StreamErrorText(*file->Stream());
    return nullptr;
  }
  error = TPrinterDatabase::oeNone;
  text.clear();
  return file;
}

}  // namespace

std::unique_ptr<TPrinterDatabase> TPrinterDatabase::Open(std::string_view fileName, bool writable,
                                                         TOpenError& error, std::string& errorText) {
  const std::string name(fileName);
  std::unique_ptr<TResourceFile> file = OpenFile(name, writable, error, errorText);
  if (!file) return nullptr;
  return std::unique_ptr<TPrinterDatabase>(new TPrinterDatabase(name, writable, std::move(file)));
}

TPrinterDatabase::TPrinterDatabase(std::string name, bool writable, std::unique_ptr<TResourceFile> file)
    : Name(std::move(name)), Writable(writable), File(std::move(file)) {}

TPrinterDatabase::~TPrinterDatabase() = default;

const TResourceIndex& TPrinterDatabase::Index() const {
  static const TResourceIndex kNone;
  return File ? File->Items() : kNone;
}

bool TPrinterDatabase::Contains(std::string_view name) const {
  int index = 0;
  return Index().Search(name, index);
}

std::unique_ptr<TPrinter> TPrinterDatabase::Get(std::string_view name) {
  if (!File) return nullptr;
  TStream& s = *File->Stream();
  std::unique_ptr<TObject> obj = File->Get(name);
  auto* printer = dynamic_cast<TPrinter*>(obj.get());
  if (printer == nullptr) {
    if (obj) {
      Error = Quoted(name) + " holds no printer record";
    } else if (!s.Ok()) {
      Error = Quoted(name) + " cannot be read: " + StreamErrorText(s);
      s.Reset();  // a record that failed to load leaves the file itself untouched
    } else {
      Error = Quoted(name) + " not found";
    }
    return nullptr;
  }
  obj.release();
  return std::unique_ptr<TPrinter>(printer);
}

bool TPrinterDatabase::Put(const TPrinter& printer, std::string_view name) {
  if (!File) return false;
  if (File->Put(&printer, name) && File->Flush()) return true;
  return WriteFailed(Quoted(name) + " cannot be written");
}

bool TPrinterDatabase::Delete(std::string_view name) {
  if (!File || !Contains(name)) return File != nullptr;
  File->Delete(name);
  if (File->Flush()) return true;
  return WriteFailed(Quoted(name) + " cannot be deleted");
}

bool TPrinterDatabase::WriteFailed(const std::string& what) {
  TStream& s = *File->Stream();
  Error = what + ": " + (s.Ok() ? std::string("the index is full") : StreamErrorText(s));
  // The index in memory may now differ from the file: take the file as it is on disk, where a
  // write cut short leaves either the state before the call or, once the header went out, the
  // state after it. The failed stream keeps the old resource file from writing anything more.
  if (s.Ok()) s.Error(stError, 0);
  File.reset();
  TOpenError error;
  std::string text;
  File = OpenFile(Name, Writable, error, text);
  if (!File) Error += "; the file cannot be used any more: " + text;
  return false;
}

void TPrinterDatabase::WriteEmpty(TStream& s) {
  static constexpr uint8_t kEmpty[] = {'F', 'B', 'P', 'R', 19, 0, 0, 0, 12, 0, 0, 0, 0, 0,
                                       0,   0,   8,   0,   0, 'F', 'B', 'B', 'L', 27, 0, 0, 0};
  s.Write(kEmpty, sizeof kEmpty);
}
