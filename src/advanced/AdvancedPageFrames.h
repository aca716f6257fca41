#pragma once

#include "advanced/AdvancedConsole.h"
#include "advanced/AdvancedFrameReaders.h"
#include "advanced/AdvancedGridOverlay.h"
#include "link/commands/CameraBoxes.h"
#include "link/frames/FrameImage.h"
#include "picture/FramePicture.h"
#include "picture/PictureCanvas.h"

#include <QRandomGenerator>
#include <QString>

// What the advanced page's frames are made of, shared by its video, console
// and LED calibrations: the boxes they read and rewrite (the page binds its
// line edits to them), the page's own frame buffer and picture, the geometry
// and grid drawn over it.
class AdvancedPageFrames {
public:
    explicit AdvancedPageFrames(PictureCanvas& canvas) : Picact(canvas), picture(Picact, boxes, image) {}
    AdvancedPageFrames(const AdvancedPageFrames&) = delete;
    AdvancedPageFrames& operator=(const AdvancedPageFrames&) = delete;

    AdvancedFramePage framePage() { return {boxes, txtCrc, image, picture}; }
    AdvancedConsolePage consolePage() { return {boxes, txtCrc, geometry, image, picture, Picact}; }

    // "set": the grid overlay on or off for the main window's plate format; its new caption.
    QString toggleGrid(const QString& plateFormat);

    CameraBoxes boxes = CameraBoxes::advancedPage();
    QString txtCrc = QStringLiteral("0"); // "#CRC:", the check bytes of a line
    PageFrameGeometry geometry;
    FrameImage image;
    PictureCanvas& Picact;
    FramePicture picture;
    GridOverlay grid;
    QRandomGenerator random; // dummy frames, seeded from the clock at each click
};
