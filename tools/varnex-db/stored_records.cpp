// Stored printer records: reading them from a database, building a database of them.
#include "tools/varnex-db/stored_records.h"

#include <cstring>

#include "framework/objects/buf_stream.h"
#include "framework/objects/memory_stream.h"
#include "framework/objects/resource_file.h"
#include "printers/printer_database.h"

namespace {

// The buffer in front of a new file: records go out in transfers of this size.
constexpr uint16_t kWriteBuffer = 65535;

// A stored record written back as its bytes: the type id through the registry, then the rest.
class TRecordBytes : public TObject {
 public:
  // Only a reference is kept, so the string must outlive this object; in BuildDatabase both last
  // for the whole loop pass.
  explicit TRecordBytes(const std::string& bytes) : Bytes(bytes) {}

  uint16_t ObjType() const override {
    // Low byte first: 0x34 0x12 gives 0x1234. The record must hold at least two bytes, here and in
    // Store, where a shorter size would wrap around.
    return static_cast<uint16_t>(static_cast<uint8_t>(Bytes[0]) | static_cast<uint8_t>(Bytes[1]) << 8);
  }
  void Store(TStream& s) const override { s.Write(Bytes.data() + 2, Bytes.size() - 2); }

 private:
  const std::string& Bytes;
};

// What a failed stream says of its cause: the system's error, where it gave one.
std::string StreamCause(const TStream& s) {
  return s.ErrorInfo > 0 && (s.Status == stError || s.Status == stWriteError) ? std::string(": ") + std::strerror(s.ErrorInfo)
                                                                              : std::string();
}

// Moves the stream's position: it reads from the start, wherever the last write ended.
std::string AllBytes(TStream& s) {
  std::string bytes(static_cast<size_t>(s.GetSize()), '\0');
  s.Seek(0);
  s.Read(bytes.data(), bytes.size());
  return bytes;
}

}  // namespace

platform::TError ReadStoredRecords(TPrinterDatabase& db, std::vector<TStoredRecord>& records) {
  records.clear();
  records.reserve(static_cast<size_t>(db.Index().Count()));
  return ReadStoredRecords(db, [&](const TStoredRecord& record) {
    records.push_back(record);
    return platform::TError();
  });
}

platform::TError ReadStoredRecords(TPrinterDatabase& db, const std::function<platform::TError(const TStoredRecord&)>& take) {
  const TResourceIndex& index = db.Index();
  TStoredRecord record;
  for (int i = 0; i < index.Count(); ++i) {
    record.Key = index.At(i).Key;
    if (platform::TError error = db.ReadStored(i, record.Bytes); !error.Ok()) return error;
    if (platform::TError error = take(record); !error.Ok()) return error;
  }
  return {};
}

TDatabaseWriter::TDatabaseWriter(std::unique_ptr<TStream> stream) : File(std::move(stream)) {}

std::unique_ptr<TDatabaseWriter> TDatabaseWriter::OnNewFile(int fd, platform::TError& error) {
  // A second descriptor of the new file itself, not of a name that could be replaced meanwhile.
  auto stream = std::make_unique<TBufStream>("/proc/self/fd/" + std::to_string(fd), stOpen, kWriteBuffer);
  if (!stream->Ok()) {
    error = {platform::TErrorCode::kCannotOpen, "", std::string("cannot be written: ") + std::strerror(stream->ErrorInfo)};
    return nullptr;
  }
  error = {};
  return std::make_unique<TDatabaseWriter>(std::move(stream));
}

platform::TError TDatabaseWriter::Put(const TStoredRecord& record) {
  const TRecordBytes object(record.Bytes);
  if (!File.Put(&object, record.Key)) {
    return {platform::TErrorCode::kIo, "", "the new database cannot take printer " + record.Key + StreamCause(Stream())};
  }
  return {};
}

platform::TError TDatabaseWriter::Finish() {
  // Without a record the resource file has nothing to write: the empty database is written whole.
  if (File.Count() == 0) {
    TPrinterDatabase::WriteEmpty(Stream());
    Stream().Flush();
  } else {
    File.Flush();
  }
  if (!Stream().Ok()) {
    return {platform::TErrorCode::kIo, "", "the new database cannot be written" + StreamCause(Stream())};
  }
  return {};
}

platform::TError BuildDatabase(std::span<const TStoredRecord> records, std::string& bytes) {
  TDatabaseWriter writer(std::make_unique<TMemoryStream>());
  for (const TStoredRecord& record : records) {
    if (platform::TError error = writer.Put(record); !error.Ok()) return error;
  }
  if (platform::TError error = writer.Finish(); !error.Ok()) return error;
  bytes = AllBytes(writer.Stream());
  return {};
}

std::unique_ptr<TPrinter> LoadRecord(const std::string& bytes) {
  TMemoryStream s(static_cast<int32_t>(bytes.size()));
  s.Write(bytes.data(), bytes.size());
  s.Seek(0);
  std::unique_ptr<TPrinter> printer = GetAs<TPrinter>(s);
  // The printer must use up the record exactly: if it ends at byte 98 of 100, the result is
  // nullptr.
  if (!s.Ok() || s.GetPos() != s.GetSize()) return nullptr;
  return printer;
}

// Put writes the type id along with the contents, so the result has the form that LoadRecord
// takes.
std::string StoreRecord(const TPrinter& printer) {
  TMemoryStream s;
  s.Put(&printer);
  return AllBytes(s);
}
