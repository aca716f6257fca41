#pragma once

#include "acquisition/AcquireState.h"
#include "acquisition/run/RunPhase.h"
#include "core/Globals.h"
#include "plate/geometry/PlateFormat.h"
#include "plate/pictures/WellValueMap.h"
#include "projects/GroupCombo.h"
#include "projects/PlateRedraw.h"
#include "projects/WellCursor.h"
#include "projects/WellSelection.h"
#include "ui/PictureBox.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <map>
#include <vector>

class QKeyEvent;
class QWidget;

// The group a selection of wells goes to, as the group panel shows it.
class PlateSelectionGroup {
public:
    virtual ~PlateSelectionGroup() = default;
    virtual QString currentGroup() const = 0;
};

// The plate picture Picact: the plate drawn in the current format with its
// wells' groups, and a rectangle of wells selected with the mouse into the
// group of the group list (left button) or none (right button). By keyboard
// the picture is a tab stop whose arrows move a well cursor, marked on it:
// Space puts the well into the group, Shift with an arrow drags as the mouse
// does, Delete takes the well (or the rectangle dragged) out of its group; a
// screen reader hears the cursor's well and its group. The window owns the
// picture box, and its layout rule places and sizes it.
class PlatePicturePanel : public QObject, public PlateRedraw, private PictureCells {
    Q_OBJECT
public:
    // `phase`: the window's run, which holds the plate while it runs.
    PlatePicturePanel(AcquireState& state, const RunPhase& phase, WellGroupTable& groups, PictureBox& picture,
                      const PlateSelectionGroup& selectionGroup);
    ~PlatePicturePanel() override;

    void DrawPlateLayout(const PlateFormat& format) override;
    void DrawWellGroupOverlay(int wellIndex) override;
    // The values a run printed in its wells: each well is heard with its own
    // until the plate or the well is drawn again.
    void showWellValues(const std::vector<WellValueShown>& values);

    // The format the picture shows (the last one drawn).
    const PlateFormat& format() const { return format_; }

signals:
    // The picture was drawn with a grid of that many rows and columns.
    void plateSizeDrawn(int rows, int columns);
    // A selection changed the group list.
    void groupListChanged(const GroupComboList& list);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Picact_MouseDown(Qt::MouseButton button, double x, double y);
    void Picact_MouseUp(Qt::MouseButton button, double x, double y);
    bool Picact_KeyDown(const QKeyEvent& key);
    void selectionChanged(const WellSelectionResult& result);

    // The wells as cells, read row by row.
    PlateGrid grid() const { return PlateGrid{state_.plateRows, state_.plateColumns}; }
    int cellCount() const override;
    QString cellName(int cell) const override;
    QRectF cellPlace(int cell) const override;
    int currentCell() const override;

    PictureBox& picture_; // Picact, the window's
    const PlateSelectionGroup& selectionGroup_;
    WellSelectionState wellSelection_;
    WellCursor wellCursor_;
    AcquireState& state_;
    const RunPhase& phase_;
    WellGroupTable& groups_;
    PlateFormat format_;
    std::map<int, QString> wellValues_; // by plate well: the value printed in it
    QPointer<PictureBox> pictureAlive_;
};
