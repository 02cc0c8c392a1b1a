// The sample printers, with the codes of their published command references written in the
// printable notation (ESC, SI, NUL ..., $hh for other control bytes): Epson ESC/P on 9 pins
// (Epson FX-850 and LX-300, Citizen 120D), ESC/P2 on 24 pins (Epson LQ-570 and LQ-1170, NEC
// Pinwriter P6), HP PCL 5 (LaserJet 4 and III) and PCL 3 (DeskJet 500), the IBM Proprinter set
// (Proprinter X24 and II), Star (LC-10) and the Okidata standard set (Microline 320).
#include "examples/sample_printers.h"

#include <algorithm>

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

// The German characters of the international character sets that ESC R selects (2 is Germany),
// each printed by switching to that set for the one character and back to the USA set.
TSample& GermanByEscR(TSample& p) {
  return p.Char('\x84', "ESC R $02 { ESC R NUL")
      .Char('\x94', "ESC R $02 | ESC R NUL")
      .Char('\x81', "ESC R $02 } ESC R NUL")
      .Char('\x8E', "ESC R $02 [ ESC R NUL")
      .Char('\x99', "ESC R $02 \\ ESC R NUL")
      .Char('\x9A', "ESC R $02 ] ESC R NUL")
      .Char('\xE1', "ESC R $02 ~ ESC R NUL")
      .Char('\x15', "ESC R $02 @ ESC R NUL");  // the section sign
}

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
  GermanByEscR(p);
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

// Epson FX-850, ESC/P on 9 pins: ESC x for draft or near letter quality, ESC P / M for 10 and 12
// characters per inch, SI condensed, ESC p proportional; line spacing ESC 3 in 1/216 inch.
TSample EpsonFx() {
  TSample p("Epson FX-850 (ESC/P)");
  p.Font("Draft 10 cpi", "ESC x0 ESC P", "ESC p1", 10)
      .Font("Draft 12 cpi", "ESC x0 ESC M", "", 12)
      .Font("Draft condensed", "ESC x0 ESC P SI", "", 17.16)
      .Font("Elite condensed", "ESC x0 ESC M SI", "", 20)
      .Font("NLQ Roman 10 cpi", "ESC x1 ESC k NUL ESC P", "ESC p1", 10)
      .Font("NLQ Sans Serif", "ESC x1 ESC k $01 ESC P", "ESC p1", 10);
  p.Mode("Emphasized", "ESC E", "ESC F")
      .Mode("Double strike", "ESC G", "ESC H")
      .Mode("Italic", "ESC 4", "ESC 5")
      .Mode("Underline", "ESC - $01", "ESC - NUL")
      .Mode("Double width", "ESC W $01", "ESC W NUL")
      .Mode("Superscript", "ESC S NUL", "ESC T")
      .Mode("Subscript", "ESC S $01", "ESC T");
  p.Feeder("Tractor", "ESC $19 NUL").Feeder("Cut sheet feeder", "ESC $19 1");
  GermanByEscR(p);
  p.Other("Reset", "ESC @")
      .Other("FormLen", "ESC C")
      .Other("LeftMar", "ESC l")
      .Other("Tabs", "ESC D")
      .Other("LineDist", "ESC 3")
      .Other("FormFeed", "FF")
      .Options(36, 3);  // 36/216 inch is 6 lines per inch
  return p;
}

// Epson LX-300, ESC/P on 9 pins: the FX commands with the two NLQ typefaces of ESC k and 15
// characters per inch (ESC g) added.
TSample EpsonLx() {
  TSample p("Epson LX-300 (ESC/P)");
  p.Font("Draft 10 cpi", "ESC x0 ESC P", "", 10)
      .Font("Draft 12 cpi", "ESC x0 ESC M", "", 12)
      .Font("Draft 15 cpi", "ESC x0 ESC g", "", 15)
      .Font("Draft condensed", "ESC x0 ESC P SI", "", 17.14)
      .Font("Roman 10 cpi", "ESC x1 ESC k NUL ESC P", "ESC p1", 10)
      .Font("Roman 12 cpi", "ESC x1 ESC k NUL ESC M", "", 12)
      .Font("Sans Serif 10 cpi", "ESC x1 ESC k $01 ESC P", "ESC p1", 10);
  p.Mode("Bold", "ESC E", "ESC F")
      .Mode("Double strike", "ESC G", "ESC H")
      .Mode("Italic", "ESC 4", "ESC 5")
      .Mode("Underline", "ESC -1", "ESC -0")
      .Mode("Double width", "ESC W1", "ESC W0")
      .Mode("Double height", "ESC w1", "ESC w0")
      .Mode("Superscript", "ESC S0", "ESC T")
      .Mode("Subscript", "ESC S1", "ESC T");
  p.Feeder("Push tractor", "ESC $19 0").Feeder("Single sheets", "ESC $19 1");
  GermanByEscR(p);
  p.Other("Reset", "ESC @")
      .Other("FormLen", "ESC C")
      .Other("LeftMar", "ESC l")
      .Other("Tabs", "ESC D")
      .Other("LineDist", "ESC 3")
      .Other("FormFeed", "FF")
      .Options(36, 3);
  return p;
}

// Epson LQ-1170, ESC/P2 on 24 pins, wide carriage: the typefaces of ESC k (Roman, Sans Serif,
// Courier, Prestige, Script), the scalable Roman and Sans Serif of ESC X, two sheet bins.
TSample EpsonLq1170() {
  TSample p("Epson LQ-1170 (ESC/P2)");
  p.Font("Courier 10 cpi", "ESC x1 ESC k $02 ESC P", "", 10)
      .Font("Prestige 12 cpi", "ESC x1 ESC k $03 ESC M", "", 12)
      .Font("Roman 10 cpi", "ESC x1 ESC k NUL ESC P", "ESC p1", 10)
      .Font("Roman 15 cpi", "ESC x1 ESC k NUL ESC g", "", 15)
      .Font("Roman scalable 12pt", "ESC x1 ESC k NUL ESC X $24 $18 NUL", "ESC x1 ESC k NUL ESC X $01 $18 NUL", 10)
      .Font("Sans Serif 12 cpi", "ESC x1 ESC k $01 ESC M", "ESC p1", 12)
      .Font("Script 10 cpi", "ESC x1 ESC k $04 ESC P", "", 10)
      .Font("Draft condensed", "ESC x0 ESC P SI", "", 17.14);
  p.Mode("Bold", "ESC E", "ESC F")
      .Mode("Italic", "ESC 4", "ESC 5")
      .Mode("Underline", "ESC -1", "ESC -0")
      .Mode("Double strike", "ESC G", "ESC H")
      .Mode("Double width", "ESC W1", "ESC W0")
      .Mode("Outline", "ESC q $01", "ESC q NUL")
      .Mode("Shadow", "ESC q $02", "ESC q NUL")
      .Mode("Superscript", "ESC S0", "ESC T")
      .Mode("Subscript", "ESC S1", "ESC T");
  p.Feeder("Tractor", "ESC $19 0")
      .Feeder("Sheet bin 1", "ESC $19 1")
      .Feeder("Sheet bin 2", "ESC $19 2");
  GermanByEscR(p);
  p.Other("Reset", "ESC @")
      .Other("FormLen", "ESC C")
      .Other("LeftMar", "ESC l")
      .Other("Tabs", "ESC D")
      .Other("LineDist", "ESC 3")
      .Other("FormFeed", "FF")
      .Options(30, 3);  // 30/180 inch is 6 lines per inch
  return p;
}

// HP LaserJet III, PCL 5: the Roman-8 symbol set (8U) with the internal Courier, Line Printer
// and the scalable CG Times and Univers; upper and lower tray, manual feed.
TSample LaserJet3() {
  TSample p("HP LaserJet III (PCL 5)");
  p.Font("Courier 10 cpi", "ESC (8U ESC (s0p10h12v0s0b3T", "", 10)
      .Font("Courier 12 cpi", "ESC (8U ESC (s0p12h10v0s0b3T", "", 12)
      .Font("Line Printer", "ESC (8U ESC (s0p16.67h8.5v0s0b0T", "", 16.67)
      .Font("CG Times 12pt", "ESC (8U ESC (s0p10h12v0s0b4101T", "ESC (8U ESC (s1p12v0s0b4101T", 10)
      .Font("Univers 10pt", "ESC (8U ESC (s0p12h10v0s0b4148T", "ESC (8U ESC (s1p10v0s0b4148T", 12);
  p.Mode("Bold", "ESC (s3B", "ESC (s0B")
      .Mode("Italic", "ESC (s1S", "ESC (s0S")
      .Mode("Underline", "ESC &d0D", "ESC &d@")
      .Mode("Landscape", "ESC &l1O", "ESC &l0O");
  p.Feeder("Upper tray", "ESC &l1H").Feeder("Lower tray", "ESC &l4H").Feeder("Manual feed", "ESC &l2H");
  // Roman-8 holds the accented letters at other places than code page 437.
  p.Char('\x84', "$CC").Char('\x94', "$CE").Char('\x81', "$CF").Char('\x8E', "$D8").Char('\x99', "$DA");
  p.Char('\x9A', "$DB").Char('\xE1', "$DE").Char('\x82', "$C5").Char('\x8A', "$C9").Char('\x85', "$C8");
  p.Other("Reset", "ESC E")
      .Other("FormLen", "ESC &l")
      .Other("LeftMar", "ESC &a")
      .Other("Tabs", "ESC &a")
      .Other("LineDist", "ESC &l")
      .Other("FormFeed", "FF")
      .Options(8, 2);
  return p;
}

// HP DeskJet 500, PCL 3: Courier in 10, 12 and 16.67 characters per inch and the proportional
// CG Times, print quality through ESC (s#Q; paper from the tray, by hand, envelopes.
TSample DeskJet() {
  TSample p("HP DeskJet 500 (PCL 3)");
  p.Font("Courier 10 cpi", "ESC (10U ESC (s0p10h12v0s0b3T", "", 10)
      .Font("Courier 12 cpi", "ESC (10U ESC (s0p12h12v0s0b3T", "", 12)
      .Font("Courier compressed", "ESC (10U ESC (s0p16.67h12v0s0b3T", "", 16.67)
      .Font("CG Times", "ESC (10U ESC (s0p10h12v0s0b5T", "ESC (10U ESC (s1p12v0s0b5T", 10);
  p.Mode("Bold", "ESC (s3B", "ESC (s0B")
      .Mode("Italic", "ESC (s1S", "ESC (s0S")
      .Mode("Underline", "ESC &d0D", "ESC &d@")
      .Mode("Draft quality", "ESC (s1Q", "ESC (s2Q");
  p.Feeder("Paper tray", "ESC &l1H").Feeder("Manual feed", "ESC &l2H").Feeder("Envelope", "ESC &l3H");
  p.Other("Reset", "ESC E")
      .Other("FormLen", "ESC &l")
      .Other("LeftMar", "ESC &a")
      .Other("Tabs", "ESC &a")
      .Other("LineDist", "ESC &l")
      .Other("FormFeed", "FF")
      .Options(8, 2);  // 8/48 inch is 6 lines per inch
  return p;
}

// IBM Proprinter II, 9 pins: DC2 / ESC : / SI for the pitches, ESC E and ESC G for emphasis,
// ESC - for underline; code page 437 is the printer's own.
TSample Proprinter2() {
  TSample p("IBM Proprinter II");
  p.Font("Pica 10 cpi", "DC2", "", 10)
      .Font("Elite 12 cpi", "ESC :", "", 12)
      .Font("Condensed 17 cpi", "SI", "", 17.1)
      .Font("Near letter quality", "DC2 ESC G", "", 10);
  p.Mode("Emphasized", "ESC E", "ESC F")
      .Mode("Double strike", "ESC G", "ESC H")
      .Mode("Underline", "ESC - $01", "ESC - NUL")
      .Mode("Double width", "ESC W $01", "ESC W NUL")
      .Mode("Superscript", "ESC S NUL", "ESC T")
      .Mode("Subscript", "ESC S $01", "ESC T");
  p.Feeder("Continuous forms", "").Feeder("Single sheets", "ESC $19 1");
  p.Other("Reset", "CAN DC2 ESC F ESC H ESC - NUL")
      .Other("FormLen", "ESC C")
      .Other("LeftMar", "ESC X")
      .Other("Tabs", "ESC D")
      .Other("LineDist", "ESC 3")
      .Other("FormFeed", "FF")
      .Options(36, 2);
  return p;
}

// Star LC-10 in its standard (ESC/P-compatible) mode: Courier and Sanserif near letter quality
// through ESC k, draft through ESC x0; the automatic sheet feeder through ESC EM.
TSample StarLc10() {
  TSample p("Star LC-10");
  p.Font("Draft 10 cpi", "ESC x0 ESC P", "ESC p1", 10)
      .Font("Draft 12 cpi", "ESC x0 ESC M", "", 12)
      .Font("Draft condensed", "ESC x0 ESC P SI", "", 17.1)
      .Font("NLQ Courier", "ESC x1 ESC k NUL ESC P", "ESC p1", 10)
      .Font("NLQ Sanserif", "ESC x1 ESC k $01 ESC P", "ESC p1", 10);
  p.Mode("Emphasized", "ESC E", "ESC F")
      .Mode("Double strike", "ESC G", "ESC H")
      .Mode("Italic", "ESC 4", "ESC 5")
      .Mode("Underline", "ESC - $01", "ESC - NUL")
      .Mode("Double width", "ESC W $01", "ESC W NUL")
      .Mode("Double height", "ESC h $01", "ESC h NUL")
      .Mode("Superscript", "ESC S NUL", "ESC T")
      .Mode("Subscript", "ESC S $01", "ESC T");
  p.Feeder("Tractor", "ESC $19 NUL").Feeder("Sheet feeder", "ESC $19 $04");
  GermanByEscR(p);
  p.Other("Reset", "ESC @")
      .Other("FormLen", "ESC C")
      .Other("LeftMar", "ESC l")
      .Other("Tabs", "ESC D")
      .Other("LineDist", "ESC 3")
      .Other("FormFeed", "FF")
      .Options(36, 3);
  return p;
}

// Oki Microline 320 in the Okidata standard mode: the pitches are single control bytes (RS 10,
// FS 12, GS 17.1 characters per inch), ESC 1 / ESC 0 near letter quality or utility, ESC Y / ESC
// Z proportional, emphasis and enhancement ended by ESC I; line spacing ESC % 9 in 1/144 inch.
TSample OkiMl320() {
  TSample p("Oki Microline 320");
  p.Font("Utility 10 cpi", "ESC 0 $1E", "ESC 0 $1E ESC Y", 10)
      .Font("Utility 12 cpi", "ESC 0 $1C", "", 12)
      .Font("Utility 17 cpi", "ESC 0 $1D", "", 17.1)
      .Font("NLQ 10 cpi", "ESC 1 $1E", "ESC 1 $1E ESC Y", 10)
      .Font("NLQ 12 cpi", "ESC 1 $1C", "", 12);
  p.Mode("Emphasized", "ESC T", "ESC I")
      .Mode("Enhanced", "ESC H", "ESC I")
      .Mode("Underline", "ESC C", "ESC D")
      .Mode("Double width", "$1F", "$1E")
      .Mode("Superscript", "ESC J", "ESC K")
      .Mode("Subscript", "ESC L", "ESC M");
  p.Feeder("Tractor", "").Feeder("Cut sheet feeder", "ESC $19 1");
  p.Other("Reset", "CAN ESC I $1E")  // no reset command: clear, end emphasis, 10 cpi
      .Other("FormLen", "ESC F")
      .Other("LeftMar", "ESC %C")
      .Other("Tabs", "ESC HT")
      .Other("LineDist", "ESC %9")
      .Other("FormFeed", "FF")
      .Options(24, 1);  // 24/144 inch is 6 lines per inch
  return p;
}

// Citizen 120D in its Epson FX mode: ESC/P on 9 pins with near letter quality through ESC x.
TSample Citizen120d() {
  TSample p("Citizen 120D");
  p.Font("Draft 10 cpi", "ESC x0 ESC P", "ESC p1", 10)
      .Font("Draft 12 cpi", "ESC x0 ESC M", "", 12)
      .Font("Draft condensed", "ESC x0 ESC P SI", "", 17.1)
      .Font("NLQ 10 cpi", "ESC x1 ESC P", "ESC p1", 10)
      .Font("NLQ 12 cpi", "ESC x1 ESC M", "", 12);
  p.Mode("Emphasized", "ESC E", "ESC F")
      .Mode("Double strike", "ESC G", "ESC H")
      .Mode("Italic", "ESC 4", "ESC 5")
      .Mode("Underline", "ESC -1", "ESC -0")
      .Mode("Double width", "ESC W1", "ESC W0")
      .Mode("Superscript", "ESC S0", "ESC T")
      .Mode("Subscript", "ESC S1", "ESC T");
  p.Feeder("Push tractor", "ESC $19 0").Feeder("Sheet feeder", "ESC $19 1");
  GermanByEscR(p);
  p.Other("Reset", "ESC @")
      .Other("FormLen", "ESC C")
      .Other("LeftMar", "ESC l")
      .Other("Tabs", "ESC D")
      .Other("LineDist", "ESC 3")
      .Other("FormFeed", "FF")
      .Options(36, 3);
  return p;
}

// NEC Pinwriter P6, 24 pins, with the NEC P-series commands of the Epson LQ set: ESC x letter
// quality, the Courier and Times typefaces of ESC k, ESC P / M / g pitches.
TSample NecP6() {
  TSample p("NEC Pinwriter P6");
  p.Font("Courier 10 cpi", "ESC x1 ESC k NUL ESC P", "ESC p1", 10)
      .Font("Courier 12 cpi", "ESC x1 ESC k NUL ESC M", "", 12)
      .Font("Courier 15 cpi", "ESC x1 ESC k NUL ESC g", "", 15)
      .Font("Times 10 cpi", "ESC x1 ESC k $01 ESC P", "ESC p1", 10)
      .Font("Draft 10 cpi", "ESC x0 ESC P", "", 10)
      .Font("Draft condensed", "ESC x0 ESC P SI", "", 17.14);
  p.Mode("Bold", "ESC E", "ESC F")
      .Mode("Italic", "ESC 4", "ESC 5")
      .Mode("Underline", "ESC -1", "ESC -0")
      .Mode("Double strike", "ESC G", "ESC H")
      .Mode("Double width", "ESC W1", "ESC W0")
      .Mode("Superscript", "ESC S0", "ESC T")
      .Mode("Subscript", "ESC S1", "ESC T");
  p.Feeder("Tractor", "ESC $19 0").Feeder("Sheet feeder", "ESC $19 1");
  GermanByEscR(p);
  p.Other("Reset", "ESC @")
      .Other("FormLen", "ESC C")
      .Other("LeftMar", "ESC l")
      .Other("Tabs", "ESC D")
      .Other("LineDist", "ESC 3")
      .Other("FormFeed", "FF")
      .Options(30, 3);
  return p;
}

}  // namespace

std::vector<std::pair<std::string, std::unique_ptr<TPrinter>>> SamplePrinters() {
  std::vector<std::pair<std::string, std::unique_ptr<TPrinter>>> printers;
  for (TSample (*make)() : {EpsonFx, EpsonLx, Citizen120d, EpsonLq, EpsonLq1170, NecP6, LaserJet, LaserJet3, DeskJet,
                            Proprinter, Proprinter2, StarLc10, OkiMl320}) {
    TSample sample = make();
    printers.emplace_back(std::move(sample.Name), std::move(sample.Printer));
  }
  // Written in name order, the file holds its records in index order, as a compacted one does.
  std::sort(printers.begin(), printers.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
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
