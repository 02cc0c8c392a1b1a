// The databases that ship with the program: EMPTY.RES, the 27-byte database without printers,
// and PRINTER.RES, thirteen real printers of seven command-set families with the codes of their
// published command references.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "printers/printer.h"

// The sample printers with their names, in name order (the order they are written in).
std::vector<std::pair<std::string, std::unique_ptr<TPrinter>>> SamplePrinters();

// Writes EMPTY.RES and PRINTER.RES into dir; false with error text when a file cannot be
// written. The printer record types must be registered.
bool WriteExamples(const std::string& dir, std::string& error);
