#pragma once

#include "flash/FlashSectionRead.h"
#include "link/protocol/LinkContext.h"

#include <QString>

class PictureCanvas;
class ProgramFolder;

// The readers that turn the calibration kept in the instrument's flash back
// into files of the unit folder: at the first start with a new instrument and
// from the flash panel. Each returns its result, 0 when every section it reads
// was written, -1 when one failed (its status text shown) or something
// unexpected stopped it (its message shown), with its tally: the pages that
// got no good reply and the file it could not write. A section that fails
// writes nothing; a file it would have written keeps its old content. A file
// is written whole or not at all.

// w6_col.dat, w6_row.dat, p35_col.dat, p35_row.dat, w24_col.dat, w24_row.dat
// into the unit folder named (relative to the program folder; "config" for none).
FlashReadBack ReadWellFormatFromFlash(LinkContext& ctx, const ProgramFolder& folder, const QString& folderName,
                               FlashWriteFailureTold told = FlashWriteFailureTold::ByReader);

// ledxy.dat into the unit folder named, printing its progress on the flash
// panel's progress picture.
FlashReadBack ReadLedXyFromFlash(LinkContext& ctx, const ProgramFolder& folder, PictureCanvas& progress,
                          const QString& folderName, FlashWriteFailureTold told = FlashWriteFailureTold::ByReader);

// tempfactor.dat into the unit folder named.
FlashReadBack ReadTempFactorFromFlash(LinkContext& ctx, const ProgramFolder& folder, const QString& folderName,
                               FlashWriteFailureTold told = FlashWriteFailureTold::ByReader);

// intfactor_w6.dat, intfactor_p35.dat, intfactor_w24.dat into "config_" and the
// serial suffix ("SN12"; "config" without a suffix).
FlashReadBack ReadIntFactorFromFlash(LinkContext& ctx, const ProgramFolder& folder, const QString& serialSuffix,
                              FlashWriteFailureTold told = FlashWriteFailureTold::ByReader);

// blank_w6.dat, blank_p35.dat, blank_w24.dat into the same folder.
FlashReadBack ReadBlankFromFlash(LinkContext& ctx, const ProgramFolder& folder, const QString& serialSuffix,
                          FlashWriteFailureTold told = FlashWriteFailureTold::ByReader);
