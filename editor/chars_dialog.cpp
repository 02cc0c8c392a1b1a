// TCharsDialog: building the conversion editor, the line in step with the chart, Delete.
#include "editor/chars_dialog.h"

#include <string>

#include "editor/char_chart.h"
#include "editor/char_report.h"
#include "editor/printer_commands.h"
#include "printers/prn_entry_list.h"

TCharsDialog::TCharsDialog(TStream& fields, TPrnEntryList& list)
    : TShellDialog(fields), List(&list) {}

std::unique_ptr<TCharsDialog> TCharsDialog::Create(TPrnEntryList& list) {
  std::unique_ptr<TCharsDialog> d = TShellDialog::LoadFitted<TCharsDialog>(
      kKey, [](TCharsDialog& d) { return ReplaceFields(d, kCharFields); }, list);
  if (!d) return nullptr;
  d->Palette = dpGrayDialog;
  // Insert puts a view ahead of those already there, so the report goes in first and the chart
  // after it ends up as the first subview.
  d->Report = d->Insert(std::make_unique<TCharReport>(TRect(3, 11, 35, 12)));
  d->Report->Options |= ofFramed;
  d->Report->EventMask |= evBroadcast;
  auto* chart = d->Insert(std::make_unique<TCharChart>(TRect(3, 2, 35, 10)));
  chart->HelpCtx = hcCharChart;
  chart->Options |= ofFramed | ofSelectable;
  chart->BlockCursor();
  chart->Select();
  return d;
}

TPrnCode* TCharsDialog::ConversionOf(uint8_t ch) const {
  int index = 0;
  // The name is built with length 1, so character 0 is searched as a one-byte name and not as an
  // empty one.
  const std::string name(1, static_cast<char>(ch));
  return List->Search(name, index) ? dynamic_cast<TPrnCode*>(List->At(index)) : nullptr;
}

TPrnCode* TCharsDialog::CurrentConversion() const {
  if (List == nullptr || List->Count() == 0 || Report == nullptr) return nullptr;
  return ConversionOf(static_cast<uint8_t>(Report->ShownChar & 0xFF));
}

void TCharsDialog::SetData(std::span<const uint8_t>) {
  // The argument is ignored. Without a conversion the zeroed record, code length 0, empties the
  // line.
  TPrnCodeRec rec{};
  if (TPrnCode* entry = CurrentConversion()) entry->GetData(RecordBytes(rec));
  TShellDialog::SetData(RecordBytes(rec));
  if (Report != nullptr) shownChar_ = static_cast<uint8_t>(Report->ShownChar & 0xFF);
}

void TCharsDialog::GetData(std::span<uint8_t>) { StoreLine(shownChar_); }

void TCharsDialog::StoreLine(uint8_t ch) {
  TPrnCodeRec rec{};
  TShellDialog::GetData(RecordBytes(rec));
  TPrnCode* entry = ConversionOf(ch);
  // An empty line with no entry falls through all three cases and adds nothing.
  if (entry != nullptr && rec.Code.Length == 0) {
    List->Free(entry);
  } else if (entry != nullptr) {
    entry->SetData(RecordBytes(rec));
  } else if (rec.Code.Length != 0) {
    List->Insert(std::make_unique<TPrnCode>(std::string(1, static_cast<char>(ch)), rec.Code.View()));
  }
}

void TCharsDialog::HandleEvent(TEvent& event) {
  TShellDialog::HandleEvent(event);
  if (event.what == evCommand && event.message.command == cmPrnDelete) {
    if (TPrnCode* entry = CurrentConversion()) List->Free(entry);
    // The line is reloaded without StoreLine, which would put the deleted code straight back.
    SetData({});
    ClearEvent(event);
  } else if (event.what == evBroadcast && event.message.command == cmCharFocused) {
    // The report has already taken the broadcast in the base call, while shownChar_ still names
    // the character left behind. Moving from 65 to 97 stores the line under 65, then loads that of
    // 97.
    StoreLine(shownChar_);
    SetData({});
  }
}
