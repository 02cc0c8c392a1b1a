// Cutting the export text at its printer tables (table_splitter.h).
#include "tools/varnex-db/table_splitter.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// What is read at a time: enough that a read costs little beside the parsing of what it brings.
constexpr size_t kReadSize = size_t{1} << 20;

// Headers of longer names belong to the printer before them.
constexpr int kMaxCutKeys = 2;

}  // namespace

TTableSplitter::TTableSplitter(int fd) : Fd(fd) {}

TTableSplitter::TTableSplitter(std::string_view text) : Text(text), AtEnd(true) {}

bool TTableSplitter::Next(TTextPiece& piece, TTextError& error) {
  for (;;) {
    while (NextCut < Cuts.size()) {
      const TTableHeader& cut = Cuts[NextCut++];
      if (cut.Keys > kMaxCutKeys) continue;
      piece = {Text.substr(Begin, cut.Offset - Begin), BeginLine};
      Begin = cut.Offset;
      BeginLine = cut.Line;
      FirstGiven = true;
      return true;
    }
    if (!Fault.What.empty()) {
      error = Fault;
      return false;
    }
    if (AtEnd && Checked == Text.size()) {
      // The last piece (the first too, when the text has no header) runs to the end.
      if (FirstGiven && Begin == Text.size()) return false;
      piece = {Text.substr(Begin), BeginLine};
      Begin = Text.size();
      FirstGiven = true;
      return true;
    }
    ReadMore();
  }
}

void TTableSplitter::ReadMore() {
  if (!AtEnd) {
    // What was handed out is dropped; the piece under way moves to the front.
    Filled -= Begin;
    std::memmove(Buffer.data(), Buffer.data() + Begin, Filled);
    Checked -= Begin;
    Begin = 0;
    Cuts.clear();
    NextCut = 0;
    if (Buffer.size() - Filled < kReadSize) Buffer.resize(Filled + kReadSize);
    ssize_t n = 0;
    do {
      n = ::read(Fd, Buffer.data() + Filled, Buffer.size() - Filled);
    } while (n < 0 && errno == EINTR);
    if (n > 0) Filled += static_cast<size_t>(n);
    Text = std::string_view(Buffer.data(), Filled);
    if (n < 0) {
      Fault = {0, 0, std::strerror(errno)};
      return;
    }
    AtEnd = n == 0;
  }
  // The guard looks at whole lines only, until the end of the text is at hand.
  const size_t lineEnd = Text.rfind('\n');
  const size_t upTo = AtEnd ? Text.size() : lineEnd == std::string_view::npos ? 0 : lineEnd + 1;
  if (upTo <= Checked) return;
  const size_t from = Cuts.size();
  Guard.Check(Text.substr(Checked, upTo - Checked), Fault, Cuts);
  for (size_t k = from; k < Cuts.size(); ++k) Cuts[k].Offset += Checked;
  Checked = upTo;
}
