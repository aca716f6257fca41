#pragma once

#include "core/ProgramFolder.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

class LongWorkPacer;
class ReportFileWriter;

// One line of the project and run list as the joint report reads it.
struct JointListEntry {
    QString text;
    bool selected = false;
};

// A project line begins with "+"; a run line has ">" as its third character.
bool isJointProjectEntry(const QString& entry);
bool isJointRunEntry(const QString& entry);

// The project folder named by a project line: the text after its first tab.
QString projectFolderOfEntry(const QString& projectEntry);

// The run folder's name prefix "yyyymmdd_hhmm" rebuilt from a run line; empty
// when the line lacks one of its parts.
QString jointRunPrefix(const QString& runEntry);

// Where a run line of the list leads.
struct JointRun {
    QString project;       // the nearest project line above; empty when none
    QString folderName;    // empty when no folder begins with the prefix
    QString folderPath;
    QString formatCode;    // from the run's subpj.dat; empty when unreadable
};

// Finds the run of the list entry at `index`: its project from the nearest
// project line above, its folder as the first by name in that project that
// begins with the rebuilt prefix.
JointRun locateJointRun(const ProgramFolder& program, const std::vector<JointListEntry>& entries,
                        std::size_t index);

// "joint" + "yyyymmddhhmmss" + ".txt".
QString jointTableFileName(const QDateTime& when);

// The folder of joint tables, reports/default_project, and a table in it.
QString jointTableFolder(const ProgramFolder& program);
QString jointTablePath(const ProgramFolder& program, const QString& jointFileName);

// Writes one run's block: "\" project, "\" run folder " [" format "]", the
// header of the format's wells down the columns, one line per complete time
// point (outliers replaced when asked), an empty line. A run without a known
// format gets a bare "Time" header and no time points; a run without its
// adjusted_activity.txt no time points. A damaged adjusted_activity.txt
// (a folder, a row short of its fields, a number field that is no number) is
// traced and told ("<file> is damaged: <cause>."), and the block is left unfinished.
[[nodiscard]] QString writeJointRunBlock(ReportFileWriter& table, const JointRun& run, bool outlierRemoval);

// What a joint table written on the window's thread shows as it goes.
class JointTableProgress {
public:
    virtual ~JointTableProgress() = default;
    // Run `run` (counted from 1) of the `runs` selected is being joined.
    virtual void showJointRun(int run, int runs) = 0;
};

// The window's side of a joint table: its events run while the runs are read
// (a stop asked meanwhile ends the table, which is then not there), and the
// table's progress is shown.
struct JointTableWork {
    LongWorkPacer& pacer;
    JointTableProgress& progress;
};

struct JointTableResult {
    QString fileName;      // jointFileName
    QString filePath;
    bool written = false;  // false: the table could not be written whole, and is not there
    bool stopped = false;  // the window's work was stopped: no table, nothing to tell
    QString failure;       // then: the file and the cause, for the user
    int runs = 0;          // run entries joined
    // reports and the project of the last run entry joined; reports alone when none.
    QString runFolder;
    // The runs' files whose cut last line was left out, to be told once.
    QStringList cutFiles;
    // A run's file found damaged ("<file> is damaged: <cause>."): then no table.
    QString damage;
};

// Writes the joint table of the selected run entries, top to bottom, into
// reports/default_project (created when missing); project entries are skipped
// even when selected. The table is created anew.
JointTableResult writeJointTable(const ProgramFolder& program, const std::vector<JointListEntry>& entries,
                                 bool outlierRemoval, const QDateTime& when);
JointTableResult writeJointTable(const ProgramFolder& program, const std::vector<JointListEntry>& entries,
                                 bool outlierRemoval, const QDateTime& when, const JointTableWork& work);
