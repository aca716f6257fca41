#pragma once

#include "flash/FlashSectionRead.h"
#include "link/port/LinkGuard.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class ProgramFolder;

// What a reader shows when it fails: the status text when a section was not
// found, the message when something unexpected stopped it.
struct FlashReaderTexts {
    QString notFound;
    QString error;
};

// The unit folder a reader writes into: the name given, or "config" for none.
QString unitFolderFromName(const QString& folderName);
// "config_" and the serial suffix ("SN12"), or "config" without a suffix.
QString unitFolderFromSuffix(const QString& serialSuffix);

// One pass of a reader over its sections: where its files go, whether a
// section failed, and how the reader ends.
class FlashReaderRun {
public:
    FlashReaderRun(LinkContext& ctx, const ProgramFolder& folder, QString unitFolder, FlashReaderTexts texts,
                   FlashWriteFailureTold told = FlashWriteFailureTold::ByReader);

    LinkContext& link() { return ctx_; }
    // "yyyymmdd hh:mm" in double quotes: the time of reading.
    QString readingTimeLine() const;

    // The section's pages joined when they passed every check; a section that
    // did not is remembered as failed.
    std::optional<QByteArray> read(const FlashSection& section, const FlashPageStep& afterPage = {});

    // Writes one file of the unit folder whole, or leaves it as it was. A
    // failure when the folder does not exist or the file cannot be written:
    // the reader then stops, and the failure is kept in the tally.
    FileWriteResult write(const QString& fileName, const QStringList& lines);
    FileWriteResult write(const QString& fileName, const std::function<FileWriteResult(const QString& path)>& writeAt);

    // An unexpected error: the message box, and -1. After a file that could
    // not be written the box names it and why instead, unless the caller
    // tells the user.
    FlashReadBack stop();
    // After the last section: 0 when every section was written, else the
    // not-found text in the status line, a pause to read it, and -1. A port
    // lost during the reader leaves what the flash holds known in part: its
    // files are put back as they were and no section is called missing.
    FlashReadBack finish();

private:
    // A file the reader replaced and what it held before; none: it was not there.
    struct ReplacedFile {
        QString path;
        std::optional<QByteArray> before;
    };
    bool cutByLostPort() const;
    void putBackReplacedFiles();
    // "flash read-back: rewrote in <unit folder>: <files>", once the reader ends.
    void traceRewritten() const;

    LinkContext& ctx_;
    const ProgramFolder& folder_;
    QString unitFolder_;
    FlashReaderTexts texts_;
    FlashWriteFailureTold told_;
    FlashPageTally tally_;
    bool anyFailed_ = false;
    PortCut portCut_; // the port the reader began on closed or lost since
    std::vector<ReplacedFile> replaced_;
    QStringList rewritten_; // the files written, by name, in order
};
