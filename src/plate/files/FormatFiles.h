#pragma once

#include "core/StoredFile.h"
#include "core/TextFile.h"

#include "core/ProgramFolder.h"
#include "plate/geometry/PlateGeometry.h"

#include <QString>

// The column file "<code>_col.dat" and the row file "<code>_row.dat" in the unit
// folder ("config_SN<n>", or "config" for serial number 0).
QString columnFilePath(const ProgramFolder& folder, int serialNumber, const QString& code);
QString rowFilePath(const ProgramFolder& folder, int serialNumber, const QString& code);

// What ReadWellFormatFiles met of each file.
struct FormatReadReport {
    FileReadResult columnFile = FileReadResult::missing(QString());
    FileReadResult rowFile = FileReadResult::missing(QString());
    FileReadResult wellTable = FileReadResult::missing(QString());
    int rowsSkipped = 0; // lines of the column and row files outside the tables
};

// Fills the camera window tables of a format from its column and row files and
// the labels from its well table in the shared config folder. Every camera first
// sees nothing (-1); spans and labels beyond what the files name keep their values.
// A damaged column or row file (a field that is no whole number of 16 bits, a
// line short of its four fields, a cut last line, ...) leaves every camera
// seeing nothing in that file.
FormatReadReport ReadWellFormatFiles(const ProgramFolder& folder, int serialNumber, const QString& code,
                                     CameraWindowTables& tables);

// Writes the tables into the format's column and row files, creating the unit
// folder when missing; cameras that see nothing get no line. The result names
// the folder or file that could not be written; a file not written stays as it was.
FileWriteResult WriteFormatFiles(const ProgramFolder& folder, int serialNumber, const QString& code,
                                 const CameraWindowTables& tables);
