#pragma once

#include "link/search/PortSearch.h"

#include <QString>
#include <QStringList>

class PictureCanvas;
struct PixelSetSelection;
struct SerialLabel;

// What start-up asks of the main window: what only the window can show or do.
// The window implements it; start-up decides what and when.
class StartupWindow : public PortSearchWindow {
public:
    // closing(): true once closing was asked for; start-up goes no further.
    virtual void layOut() = 0; // the layout rule at the window's size
    // The main frames and the communication line, hidden while start-up runs.
    virtual void hideMainFrames() = 0;
    virtual void showMainFrames() = 0;
    virtual void showSerialLabel(const SerialLabel& label) = 0; // lbl_myserial

    // The command column.
    virtual void fillSetPoints(const QStringList& items, const QString& shown) = 0;
    virtual void closeLightPanel() = 0;
    virtual void showFormatControls() = 0; // every panel shows the format controls' texts
    virtual void showCameraFlags() = 0;    // the camera menu's check marks

    // The group column in place of the report panel and of Picact2.
    virtual void showGroupColumn() = 0;
    virtual void fillProjects(const QString& chosen) = 0;
    virtual void chooseShownProject() = 0; // as a click on the project box does

    // The report panel's lists.
    virtual void fillInternalReferences(const QStringList& items, const QString& shown) = 0;
    virtual void fillReportBins(const QStringList& items, const QString& shown) = 0;
    virtual void fillReportFileKinds(const QStringList& items, const QString& shown) = 0;
    virtual void fillReportDividers(const QStringList& items, const QString& shown) = 0;

    // Panels that stay closed: the blank panel and the well calibration's "Close".
    virtual void closeBlankPanel() = 0;
    virtual void hideWellCalibrationClose() = 0;

    // The pixel-set panel.
    virtual void showPixelSetLists(const QStringList& rows, const QStringList& columns) = 0;
    virtual PixelSetSelection& pixelSetSelection() = 0;

    // The plate picture and the live picture; the live one shown again after drawing.
    virtual PictureCanvas& platePicture() = 0;
    virtual PictureCanvas& livePicture() = 0;
    virtual void repaintLivePicture() = 0;
};
