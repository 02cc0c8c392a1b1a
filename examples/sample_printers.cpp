// The sample printers: Epson ESC/P2 24-pin, HP PCL 5 laser and IBM Proprinter codes, written in
// the printable notation (ESC, SI, NUL ..., $hh for other control bytes).
#include "examples/sample_printers.h"

#include "framework/objects/dos_stream.h"
#include "printers/notation.h"
#include "printers/printer_database.h"

namespace {

class TSample {
 public:
  explicit TSample(std::string name) : Name(std::move(name)), Printer(std::make_unique<TPrinter>()) {}

  TSample& Font(const char* name, const char* code, const char* propCode, double cpi) {
    Printer->Fonts.Insert(std::make_unique<TPrnFont>(name, TextToCode(code), TextToCode(propCode),
                                                     *Real48::FromDouble(cpi)));
    return *this;
  }
  TSample& Mode(const char* name, const char* on, const char* off) {
    Printer->Modes.Insert(std::make_unique<TPrnMode>(name, TextToCode(on), TextToCode(off)));
    return *this;
  }
  TSample& Feeder(const char* name, const char* code) {
    Printer->Feeders.Insert(std::make_unique<TPrnCode>(name, TextToCode(code)));
    return *this;
  }
  TSample& Char(char ch, const char* code) {
    Printer->Chars.Insert(std::make_unique<TPrnCode>(std::string(1, ch), TextToCode(code)));
    return *this;
  }
  TSample& Other(const char* key, const char* code) {
    Printer->Others.Insert(std::make_unique<TPrnCode>(key, TextToCode(code)));
    return *this;
  }
  // Options: the spacing value of one line; bit 0 reposition on font change, bit 1 tabs
  // relative to the left margin.
  TSample& Options(int16_t lineValue, uint16_t flags) {
    Printer->Others.Insert(std::make_unique<TPrnOption>("Options", lineValue, flags));
    return *this;
  }

  std::string Name;
  std::unique_ptr<TPrinter> Printer;
};

// Epson ESC/P2, 24 pins: ESC x selects draft or letter quality, ESC k the typeface, ESC P / M /
// g the pitch, SI condensed; cut-sheet feeder bins through ESC EM; German characters through
// the international set of ESC R.
TSample EpsonLq() {
  TSample p("Epson LQ-570 (ESC/P2)");
  p.Font("Roman 10 cpi", "ESC x1 ESC k NUL ESC P", "ESC p1", 10)
      .Font("Roman 12 cpi", "ESC x1 ESC k NUL ESC M", "ESC p1", 12)
      .Font("Roman 15 cpi", "ESC x1 ESC k NUL ESC g", "", 15)
      .Font("Sans Serif 10 cpi", "ESC x1 ESC k $01 ESC P", "ESC p1", 10)
      .Font("Sans Serif 12 cpi", "ESC x1 ESC k $01 ESC M", "ESC p1", 12)
      .Font("Condensed 17 cpi", "ESC P SI", "", 17.14)
      .Font("Condensed 20 cpi", "ESC M SI", "", 20)
      .Font("Draft 10 cpi", "ESC x0 ESC P", "", 10);
  p.Mode("Bold", "ESC E", "ESC F")
      .Mode("Italic", "ESC 4", "ESC 5")
      .Mode("Underline", "ESC -1", "ESC -0")
      .Mode("Double strike", "ESC G", "ESC H")
      .Mode("Double width", "ESC W1", "ESC W0")
      .Mode("Double height", "ESC w1", "ESC w0")
      .Mode("Superscript", "ESC S0", "ESC T")
      .Mode("Subscript", "ESC S1", "ESC T");
  p.Feeder("Tractor", "ESC $19 0").Feeder("Sheet bin 1", "ESC $19 1").Feeder("Sheet bin 2", "ESC $19 2");
  p.Char('\x84', "ESC R $02 { ESC R NUL")
      .Char('\x94', "ESC R $02 | ESC R NUL")
      .Char('\x81', "ESC R $02 } ESC R NUL")
      .Char('\x8E', "ESC R $02 [ ESC R NUL")
      .Char('\x99', "ESC R $02 \\ ESC R NUL")
      .Char('\x9A', "ESC R $02 ] ESC R NUL")
      .Char('\xE1', "ESC R $02 ~ ESC R NUL");
  p.Other("Reset", "ESC @")
      .Other("FormLen", "ESC C")
      .Other("LeftMar", "ESC l")
      .Other("Tabs", "ESC D")
      .Other("LineDist", "ESC 3")
      .Other("FormFeed", "FF")
      .Options(30, 1);  // ESC 3 counts in 1/180 inch: 30 is 6 lines per inch
  return p;
}

// HP LaserJet, PCL 5: fonts by symbol set (10U, PC-8) and the (s attributes, with the pitch in
// characters per inch; paper sources through ESC &l#H. PC-8 holds every character of code page
// 437, so no character needs converting.
TSample LaserJet() {
  TSample p("HP LaserJet 4 (PCL 5)");
  p.Font("Courier 10 cpi", "ESC (10U ESC (s0p10h12v0s0b4099T", "", 10)
      .Font("Courier 12 cpi", "ESC (10U ESC (s0p12h10v0s0b4099T", "", 12)
      .Font("Line Printer", "ESC (10U ESC (s0p16.67h8.5v0s0b0T", "", 16.67)
      .Font("Letter Gothic 12 cpi", "ESC (10U ESC (s0p12h12v0s0b4102T", "", 12)
      .Font("CG Times", "ESC (10U ESC (s0p10h12v0s0b4101T", "ESC (10U ESC (s1p12v0s0b4101T", 10)
      .Font("Univers", "ESC (10U ESC (s0p10h12v0s0b4148T", "ESC (10U ESC (s1p12v0s0b4148T", 10);
  p.Mode("Bold", "ESC (s3B", "ESC (s0B")
      .Mode("Italic", "ESC (s1S", "ESC (s0S")
      .Mode("Underline", "ESC &d0D", "ESC &d@")
      .Mode("Landscape", "ESC &l1O", "ESC &l0O")
      .Mode("Duplex", "ESC &l1S", "ESC &l0S");
  p.Feeder("Tray 1", "ESC &l1H")
      .Feeder("Tray 2", "ESC &l4H")
      .Feeder("Manual feed", "ESC &l2H")
      .Feeder("Envelope feeder", "ESC &l6H");
  p.Other("Reset", "ESC E")
      .Other("FormLen", "ESC &l")
      .Other("LeftMar", "ESC &a")
      .Other("Tabs", "ESC &a")
      .Other("LineDist", "ESC &l")
      .Other("FormFeed", "FF")
      .Options(8, 2);  // vertical motion index in 1/48 inch: 8 is 6 lines per inch
  return p;
}

// IBM Proprinter X24: DC2 / ESC : / SI for 10, 12 and 17 characters per inch, ESC P for
// proportional spacing; code page 437 is the printer's own character set.
TSample Proprinter() {
  TSample p("IBM Proprinter X24");
  p.Font("Pica 10 cpi", "DC2", "ESC P $01", 10)
      .Font("Elite 12 cpi", "ESC :", "", 12)
      .Font("Condensed 17 cpi", "SI", "", 17.14);
  p.Mode("Emphasized", "ESC E", "ESC F")
      .Mode("Double strike", "ESC G", "ESC H")
      .Mode("Underline", "ESC - $01", "ESC - NUL")
      .Mode("Double width", "ESC W $01", "ESC W NUL")
      .Mode("Overscore", "ESC _ $01", "ESC _ NUL")
      .Mode("Superscript", "ESC S NUL", "ESC T")
      .Mode("Subscript", "ESC S $01", "ESC T");
  p.Feeder("Continuous forms", "").Feeder("Sheet feeder", "ESC $19 1");
  p.Other("Reset", "CAN DC2 ESC F ESC H ESC - NUL")  // no reset command: clear and cancel
      .Other("FormLen", "ESC C")
      .Other("LeftMar", "ESC X")
      .Other("Tabs", "ESC D")
      .Other("LineDist", "ESC 3")
      .Other("FormFeed", "FF")
      .Options(36, 2);  // ESC 3 counts in 1/216 inch: 36 is 6 lines per inch
  return p;
}

}  // namespace

std::vector<std::pair<std::string, std::unique_ptr<TPrinter>>> SamplePrinters() {
  std::vector<std::pair<std::string, std::unique_ptr<TPrinter>>> printers;
  for (TSample (*make)() : {EpsonLq, LaserJet, Proprinter}) {
    TSample sample = make();
    printers.emplace_back(std::move(sample.Name), std::move(sample.Printer));
  }
  return printers;
}

bool WriteExamples(const std::string& dir, std::string& error) {
  for (const char* name : {"EMPTY.RES", "PRINTER.RES"}) {
    TDosStream s(dir + "/" + name, stCreate);
    TPrinterDatabase::WriteEmpty(s);
    if (!s.Ok()) {
      error = dir + "/" + name + ": cannot be written";
      return false;
    }
  }
  platform::TError openError;
  auto db = TPrinterDatabase::Open(dir + "/PRINTER.RES", true, openError);
  if (!db) {
    error = openError.Text();
    return false;
  }
  for (const auto& [name, printer] : SamplePrinters()) {
    if (const platform::TError failure = db->Put(*printer, name); !failure.Ok()) {
      error = failure.Text();
      return false;
    }
  }
  return true;
}
