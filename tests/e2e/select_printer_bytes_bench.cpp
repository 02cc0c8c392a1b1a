// Bytes varnex writes for a key in the Select Printer list (Down, End, PgDn, then Home, PgUp and
// Up), on an 80 x 25 tmux pane, with a database of 2,000 printers: for each key the
// bytes, the cells it changed, and the bytes beyond the changed cells' own UTF-8 bytes against
// the allowance of one byte per changed cell + 16. Prints figures, asserts nothing.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/objects/dos_stream.h"
#include "framework/objects/scratch_dir_testing.h"
#include "printers/printer_database.h"
#include "tests/e2e/bench_testing.h"
#include "tests/e2e/tmux_session.h"

namespace {

using namespace std::chrono_literals;

constexpr int kPrinters = 2000;

bool WriteDatabase(const std::string& path) {
  {
    TDosStream s(path, stCreate);
    TPrinterDatabase::WriteEmpty(s);
  }
  platform::TError error;
  auto db = TPrinterDatabase::Open(path, true, error);
  if (!db) return false;
  for (int i = 0; i < kPrinters; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "Printer model %04d", i);
    if (!db->Put(TPrinter(), name).Ok()) return false;
  }
  return true;
}

}  // namespace

int main() {
  RegisterPrinters();
  ScratchDir dir;
  std::string error;
  auto s = e2e::TmuxSession::Create(80, 25, &error);
  if (!s) {
    std::printf("Select Printer list bytes: no tmux (%s)\n", error.c_str());
    return 0;
  }
  if (!WriteDatabase(s->Dir() + "/PRINTER.RES")) {
    std::printf("Select Printer list bytes: cannot write the database\n");
    return 1;
  }
  if (!s->PipeOutput("out") || !s->Run({VARNEX_PATH}, {"TERM=xterm-256color"}) ||
      !s->WaitForText("Select Printer", 20s) || !s->WaitForText("Printer model 0000")) {
    std::printf("Select Printer list bytes: the list did not show\n");
    return 1;
  }
  std::printf("Select Printer list, %d printers, bytes per key (beyond the changed cells' own "
              "characters; allowance 1 per changed cell + 16):\n", kPrinters);
  for (const char* key : {"Down", "End", "PgDn", "Home", "PgUp", "Up"}) {
    const e2e::ScreenChange change = e2e::MeasureChange(*s, [&] { s->SendKeys({key}); });
    const long beyond = static_cast<long>(change.bytes) - static_cast<long>(change.cellBytes);
    std::printf("  %-5s %5zu bytes, %4d cells changed, %4ld beyond their characters "
                "(allowance %d: %s)\n",
                key, change.bytes, change.cells, beyond, change.cells + 16,
                beyond <= change.cells + 16 ? "within" : "OVER");
  }
  return 0;
}
