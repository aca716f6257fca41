#pragma once

#include "acquisition/run/RunParts.h"
#include "acquisition/run/RunSettings.h"
#include "core/ProgramFolder.h"

#include <QString>

#include <optional>

struct InternalReferenceSources;

class LongWork;
class RunConfirmationView;
class RunControllerView;
class RunLoopDriver;
class RunPhase;
class StageTemperature;
struct BlankRecord;
struct Globals;
struct RunRecord;

// What starting a run works on; the run controller owns it.
struct RunStarterParts {
    // The run's own, which the controller holds.
    RunPhase& phase;
    RunRecord& run; // its blank set as the run starts
    LongWork& work; // the start lets events run: STOP and closing wait for it
    StageTemperature& stage;
    RunLoopDriver& loop; // takes the run over once it is started, or stops it
    RunControllerView& view;
    RunConfirmationView& confirmation;
    // The window's state and tables the start reads and fills: the plate
    // format, cameras and project the panel opens with, the format's tables
    // read again at a run's start.
    RunPlateTables plate;
    RunInstrument instrument;
    Globals& globals;
    ProgramFolder folder;
};

// Starting a run: the Start button's checks, the confirmation panel, the
// cameras' set-up and the run folder at PLAY, then the lighting round before
// the loop takes over.
class RunStarter {
public:
    explicit RunStarter(RunStarterParts parts) : p_(parts) {}

    // Start with the time and format boxes as typed: refused with a box, or the panel opens.
    void offerRun(const QString& lapseText, const QString& formatText);
    // The panel's reference box clicked to `ticked`: the reference run's names, locked.
    void chk_internalref_Click(bool ticked);
    // PLAY with the boxes it found: the cameras, the run folder, then the run.
    void confirm(const RunSettings& settings, const ConfirmationBoxes& typed);
    void cmd_cancelacq_Click();
    void txtlapse_Change(const QString& lapseText);
    // A blank measurement's names in the panel, its reference box cleared;
    // the run it starts measures a blank.
    void prepareBlankRun(const QString& project, const QString& acquisition);
    bool blankRun() const { return blankRun_; }
    // The folder of the run last started here; empty before any.
    const QString& startedRunFolder() const { return startedRunFolder_; }
    void cancelBlankRun() { blankRun_ = false; }

private:
    void openRunConfirmation(const QString& lapseText);
    // Each check tells the user why a run cannot begin, and gives that reason
    // for the trace: the file and what is wrong with it, as the box said.
    // Nothing when the run may begin.
    std::optional<QString> setUpRunCameras(const RunSettings& settings);
    // "Configuration error" when the factory factors of the format are damaged.
    std::optional<QString> factoryFactorsRefusal(const InternalReferenceSources& sources);
    // "Configuration error" when an LED table file is damaged.
    std::optional<QString> ledTablesRefusal();
    void StartAcquisitionRun(const RunSettings& settings, const QString& runFolder, const BlankRecord& blank);
    void RunAutoreferenceRound(const QString& format);

    RunStarterParts p_;
    bool blankRun_ = false; // the run about to start or going on measures a blank
    QString lastRunStamp_;  // "yyyymmdd_hhmmss" of the last run made
    QString startedRunFolder_;
};
