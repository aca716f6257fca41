#pragma once

#include "core/DesktopOpener.h"
#include "core/Prompts.h"
#include "reporting/ReportChoices.h"
#include "reporting/ReportGenerator.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <string_view>
#include <vector>

class LongWorkPacer;

// Turns the lines of a joint table into the lines of its report. Every data
// line's time and values are numbers, in either mode. With no bin width
// ("ScanTime") every line is copied. With a width in minutes each block
// (a "Time" line, its data lines, a line without a blank that closes it and is
// not written) becomes its header and the sums of its bins: each data line's
// values count once for every whole minute since the line before (its time
// rounded half to even), and at most one bin closes per line. Minutes after the
// last closed bin are not written. Every written line has "," made "." and each
// blank made the divider.
class JointTableRebinner {
public:
    // binWidth 0 or less copies the table as it is.
    JointTableRebinner(double binWidth, QByteArray divider);

    // One line of the table without its line end; appends the report's lines,
    // each with CR LF. Once the table is damaged nothing more is added.
    void addLine(std::string_view line, QByteArray& out);

    // Data lines were read but none closed a bin: the width is longer than
    // every block, and the report would be headings alone.
    bool leftNoBin() const { return binWidth_ > 0 && dataLines_ > 0 && binsClosed_ == 0; }

    // Why the table is damaged: a data line whose time or value is no number
    // ("x", "nan"), or one short of its block's wells. Empty while it is sound.
    const QString& damage() const { return damage_; }

private:
    void copy(std::string_view line, QByteArray& out) const;
    void openBlock(std::string_view line);
    void dataLine(std::string_view line, QByteArray& out);
    void closeBin(QByteArray& out);

    double binWidth_;
    QByteArray divider_;
    bool inBlock_ = false;
    double binEnd_ = 0;
    double previous_ = 0;
    std::vector<double> lineValue_;
    std::vector<double> binSum_;
    int dataLines_ = 0;
    int binsClosed_ = 0;
    qsizetype lineIndex_ = -1;
    QString damage_;
};

// The bin text a joint report works with: "ScanTime" as it is; any other text
// whose value is below 10 becomes "10".
QString jointBinText(const QString& binText);

// The report of a whole joint table as bytes; the same rules as the file.
QByteArray rebinJointTable(const QStringList& tableLines, const QString& binText, const QString& divider);

// "yyymmddhhmmss": two-digit year, day of the year without leading zeros, then
// month, day, hour, minute and second in two digits each.
QString jointReportStamp(const QDateTime& when);

struct JointReportContext {
    QString tablePath; // the joint table in reports/default_project
    QString folder;    // runFolder: where the report goes, as it is
    QDateTime when;    // names the report
};

// The joint branch of "Generate": writes "report" + stamp + extension into the
// folder, copied or re-binned by the choices' bin text and divider, and opens
// it (or says where it was written). A table that is gone, or a file that
// cannot be read or written, shows "Report Error" and leaves the panel open and
// no report file; so does a joining time that leaves no bin, with its own
// message. The result's bin text is what the panel shows afterwards.
ReportResult generateJointReport(const ReportChoices& choices, const JointReportContext& context,
                                 Prompts& prompts, DesktopOpener& opener);

// What a joint report written on the window's thread shows as it goes.
class JointReportProgress {
public:
    virtual ~JointReportProgress() = default;
    // The share of the table turned into the report so far; 100 only once
    // the report is whole in its place.
    virtual void showJointReport(int percent) = 0;
    // No report came of it: the share shown so far no longer holds.
    virtual void withdrawJointReport() = 0;
};

// The window's side of a joint report: its events run while the report is
// written, a stop asked meanwhile leaves no report and nothing said, and the
// report's progress is shown.
struct JointReportWork {
    LongWorkPacer& pacer;
    JointReportProgress& progress;
};
ReportResult generateJointReport(const ReportChoices& choices, const JointReportContext& context,
                                 Prompts& prompts, DesktopOpener& opener, const JointReportWork& work);
