// TError: the one value that says why an operation above the streams failed: a code that callers
// can branch on, the file it concerns (empty when there is none) and a message for the user that
// says what went wrong, naming the offset where there is one ("the index at 1234 lies past the
// end of the file"). Text() joins them: "PRINTER.RES: the index at 1234 lies past the end of the
// file". A default TError is success. Streams keep their own status word; the layers above them
// (databases, file objects, the terminal, resource access, the file checks) report through this
// type, as a result value or, for factories that return an empty pointer on failure, through a
// TError& they fill.
#pragma once

#include <string>
#include <utility>

namespace platform {

enum class TErrorCode {
  kNone = 0,
  kNotFound,      // the file, key or name does not exist
  kCannotOpen,    // it exists but cannot be opened (permissions, not a regular file, ...)
  kReadOnly,      // opened for reading only, or write-protected
  kInUse,         // another program holds it for writing
  kDamaged,       // its bytes do not form what they should
  kIo,            // a read or write failed or came up short (disk full, I/O error)
  kUnsupported,   // the request cannot be met here (a terminal that cannot run the program, ...)
};

struct TError {
  TErrorCode Code = TErrorCode::kNone;
  std::string File;
  std::string Message;

  TError() = default;
  TError(TErrorCode code, std::string file, std::string message)
      : Code(code), File(std::move(file)), Message(std::move(message)) {}

  bool Ok() const { return Code == TErrorCode::kNone; }
  std::string Text() const { return File.empty() ? Message : File + ": " + Message; }
};

}  // namespace platform
