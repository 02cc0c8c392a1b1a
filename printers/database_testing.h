// Helpers for the database tests of this directory: files as byte strings, printers that carry
// a mark, databases built quickly, and a database's whole state to compare.
#pragma once

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>

#include "framework/objects/buf_stream.h"
#include "framework/objects/memory_stream.h"
#include "framework/objects/resource_file.h"
#include "framework/objects/scratch_dir_testing.h"
#include "printers/printer_database.h"

using TScratch = ScratchDir;

inline std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Writes bytes over the file in place (the same file, cut to their length).
inline void SetFileBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string NameOf(int i) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "Printer %05d", i);
  return buf;
}

// A printer whose general code "Mark" holds mark, with `fonts` fonts.
inline std::unique_ptr<TPrinter> MarkedPrinter(int mark, int fonts) {
  auto printer = std::make_unique<TPrinter>();
  TPrinter& p = *printer;
  p.Others.Insert(std::make_unique<TPrnCode>("Mark", std::to_string(mark)));
  for (int i = 0; i < fonts; ++i) {
    p.Fonts.Insert(std::make_unique<TPrnFont>("Font " + std::to_string(1000 + i), "\x1B" "F" + std::to_string(i), "",
                                              *Real48::FromDouble(10)));
  }
  return printer;
}

// A database of count printers (NameOf(0) on, marked with their number), written in one go.
inline void WriteDatabase(const std::string& path, int count, int fonts) {
  RegisterPrinters();
  {
    TBufStream s(path, stCreate, 1024);
    TPrinterDatabase::WriteEmpty(s);
  }
  TResourceFile file(std::make_unique<TBufStream>(path, stOpen, 32768));
  for (int i = 0; i < count; ++i) {
    file.Put(MarkedPrinter(i, fonts).get(), NameOf(i));
  }
  file.Flush();
}

inline std::unique_ptr<TPrinterDatabase> OpenDatabase(const std::string& path, bool writable, TFileOps& ops) {
  platform::TError error;
  auto db = TPrinterDatabase::Open(path, writable, error, ops);
  if (!db) ADD_FAILURE() << error.Text();
  return db;
}

// Every key with its record's stored bytes.
using TDatabaseState = std::map<std::string, std::string>;

inline TDatabaseState StateOf(TPrinterDatabase& db) {
  TDatabaseState state;
  for (int i = 0; i < db.Index().Count(); ++i) {
    const std::string key(db.Index().At(i).Key);
    platform::TError error;
    const auto printer = db.Get(key, &error);
    if (!printer) {
      ADD_FAILURE() << error.Text();
      continue;
    }
    TMemoryStream s;
    s.Put(printer.get());
    std::string bytes(static_cast<size_t>(s.GetSize()), '\0');
    s.Seek(0);
    s.Read(bytes.data(), bytes.size());
    state[key] = bytes;
  }
  return state;
}

// The state of the database in path, opened for writing (which recovers it) or for reading.
inline TDatabaseState StateOf(const std::string& path, bool writable = true) {
  auto db = OpenDatabase(path, writable, TFileOps::System());
  return db ? StateOf(*db) : TDatabaseState{{"", "cannot be opened"}};
}

// Leaves path as a writer killed in a Put of name leaves it: the journal whole and synced, the
// highest range of the change (its record over the old index) written, the header not, so that
// the file read without its journal is damaged. The writer is a child that ends right after
// that write.
inline void KillInAPut(const std::string& path, const std::string& name) {
  class TDyingOps : public TFileOps {
   public:
    int Create(const std::string& journal) override { return JournalFd = TFileOps::Create(journal); }
    int Write(int fd, const void* buf, size_t count, off_t at) override {
      const int result = TFileOps::Write(fd, buf, count, at);
      if (fd != JournalFd) ::_exit(0);
      return result;
    }

   private:
    int JournalFd = -1;
  };
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    TDyingOps ops;
    platform::TError error;
    auto db = TPrinterDatabase::Open(path, true, error, ops);
    if (db) db->Put(*MarkedPrinter(1, 20), name);
    ::_exit(1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the writer did not die in its Put";
}
