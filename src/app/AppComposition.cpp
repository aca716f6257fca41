#include "app/AppComposition.h"

#include "acquisition/panels/Frm_acquire.h"
#include "advanced/AdvancedPageHost.h"
#include "analysis/panels/Frrm_offline.h"
#include "core/Console.h"
#include "core/CoreLog.h"
#include "core/ProgramIdentity.h"
#include "link/port/PortInUseStatus.h"
#include "ui/ProgramAccessibility.h"
#include "ui/ProgramScreen.h"
#include "ui/TerminationSignals.h"

#include <QApplication>

namespace {

// Each trace line with its time, as a lab sends it; QT_MESSAGE_PATTERN, when
// set, takes precedence (Qt keeps the environment's pattern over this one).
const QString kTraceLinePattern =
    QStringLiteral("%{time yyyy-MM-dd hh:mm:ss.zzz} %{if-category}%{category} %{endif}%{type}: %{message}");

class MainWindowForAdvancedPage final : public AdvancedPageHost {
public:
    explicit MainWindowForAdvancedPage(Frm_acquire& main) : main_(main) {}
    QString plateFormat() const override { return main_.acquireState().plateFormat; }
    void showMainWindow() override
    {
        main_.show();
        main_.raise();
        main_.activateWindow();
    }
    void showInternalReferenceEnabled(bool enabled) override { main_.showInternalReferenceEnabled(enabled); }

private:
    Frm_acquire& main_;
};

class MainWindowForSavedDataPage final : public SavedDataPageHost {
public:
    explicit MainWindowForSavedDataPage(Frm_acquire& main) : main_(main) {}
    QWidget& window() override { return main_; }
    bool runRecording() const override { return main_.runPhase().is(RunPhase::Phase::Running); }

private:
    Frm_acquire& main_;
};

// The image-sequence page writes its report as the main window's report panel says.
class MainWindowReportChoices final : public SequenceReportChoices {
public:
    explicit MainWindowReportChoices(const Frm_acquire& main) : main_(main) {}
    QString fileType() const override { return main_.reportFileChoice(); }
    QString divider() const override { return main_.reportDividerChoice(); }

private:
    const Frm_acquire& main_;
};

} // namespace

AppComposition::AppComposition(AppSeams seams)
    : seams_(std::move(seams))
    , prompts_(seams_.prompts)
    , comm_(PortMapping(seams_.folder), seams_.serialDevices, seams_.clock)
    , sequencePage_([this](const QString& runFolder) {
        return BmpExportContext{runFolder, seams_.clock, prompts_, seams_.opener, *reportChoices_, screenArea()};
    })
    , mapPlot_(sequencePage_)
    , pages_([this] { return advancedPageContext(); }, [this] { return loadSavedDataPage(); },
             [this] { return screenArea(); })
{
    qSetMessagePattern(kTraceLinePattern);
    // Every window, the pages too, in the faces its sizes were designed for,
    // whatever face the desktop would give.
    QApplication::setFont(programSansFont());
    // Every control named for a screen reader as it is on screen, the pages windows.
    installProgramAccessibility();
    main_ = std::make_unique<Frm_acquire>(AppContext{globals_, seams_.folder, seams_.clock, prompts_,
                                                     seams_.opener, comm_, pages_, mapPlot_});
    advancedPageHost_ = std::make_unique<MainWindowForAdvancedPage>(*main_);
    savedDataPageHost_ = std::make_unique<MainWindowForSavedDataPage>(*main_);
    reportChoices_ = std::make_unique<MainWindowReportChoices>(*main_);
    // Owned by the window: log-out ends the program as closing the window does.
    new TerminationSignals(main_.get());
    // A port the advanced page opens or closes shows in the main window's
    // status line too; a lost port says so there already.
    portWatch_ = comm_.watchPortInUse([this](PortInUseChange change) {
        if (change != PortInUseChange::Lost)
            main_->console().setStatus(portInUseStatus(comm_, globals_.serialNumber));
    });
}

AppComposition::~AppComposition() { comm_.unwatchPortInUse(portWatch_); }

bool AppComposition::start()
{
    // The first line a lab sends: which program, on which toolkit, in which folder.
    qCDebug(veldoCoreLog).noquote() << "program start:" << softVersionText() << "- Qt" << qVersion() << "- folder"
                                    << seams_.folder.root();
    // Opened large: the layout rule sizes every control from the window's size.
    openOnScreenArea(*main_, screenArea());
    if (main_->Form_Load())
        return true;
    main_->hide();
    return false;
}

QRect AppComposition::screenArea() const
{
    return seams_.screenArea ? seams_.screenArea() : primaryScreenArea();
}

AdvanceContext AppComposition::advancedPageContext()
{
    return AdvanceContext{globals_,   seams_.folder,        seams_.clock, prompts_, comm_,
                          main_->stageOwner(), *advancedPageHost_};
}

QWidget* AppComposition::loadSavedDataPage()
{
    auto* page = new Frrm_offline(OfflineContext{globals_, seams_.folder, seams_.clock, prompts_, seams_.opener,
                                                 *savedDataPageHost_, mapPlot_});
    page->showPage();
    return page;
}
