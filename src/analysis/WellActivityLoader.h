#pragma once

#include "analysis/HeatMapData.h"

#include <QString>

#include <functional>

class Prompts;

// Where the load reports and is stopped: the page's progress label
// (txt_cframe), its pending events and its drawRunning flag. With the page's
// events the window files are read on other threads while the page's events
// run; without, the calling thread reads its share.
struct WellActivityLoadView {
    std::function<void(const QString&)> progress;
    std::function<void()> processEvents;
    std::function<bool()> stopRequested;
};

// How a load ended. Every outcome but Loaded keeps nothing, and every one
// but Loaded and Stopped is told once, naming the window file and its cause,
// after the page's own words when it has them (the words given below).
enum class WellActivityLoad {
    Loaded,          // "100% OK"
    Stopped,         // the page asked to stop between window files
    ErrorFile,       // "error file": no scan line, no first window file of camera 0, or no well in it
    NoTimeLine,      // "error file": the first scan line is not followed by its time line
    FileError,       // "File error c<c>b<w>.csv": too few wells, or a well line without a comma
    ProcessingError, // "Error processing files": a line past the map's bounds, a scan past the run's, a file that cannot be read
    Damaged,         // a field that is no number, or a file cut short
    NotDrawn,        // a format the heat map does not draw: said so, nothing loaded
    Missing,         // a window file of a camera the run used, or the file that tells how far the run got
    NoFinishedScan,  // the run was stopped during its first scan: no scan is a value
};

// The window layouts of the formats the loader knows: "w24" (two windows of
// two wells a camera), "w6" and "p35" (one of one); other formats load nothing.
struct HeatMapLayout {
    int windows = 0;
    int wellsPerWindow = 0;
    int wells = 0;
    int rows = 0; // rows of the well index
};
HeatMapLayout heatMapLayout(const QString& plateFormat);

// What the user is told when the heat map of a format it does not draw is
// asked for, naming the formats it draws; empty for one it draws.
QString heatMapFormatRefusal(const QString& plateFormat);

// How a long window file is cut into stretches read on several threads at
// once: at most maxStretches (0: as many as the machine runs at once), none
// shorter than minStretchBytes.
struct WellActivityLoadTuning {
    int maxStretches = 0;
    qint64 minStretchBytes = qint64(32) << 20;
};

// LoadWellActivityFiles: the run folder's wellactivity<c><w>.csv into the data,
// each window file read once. Messages go through the prompts. A load that
// stops short leaves the data empty: a map of part of the wells is no map of
// the run. A format without a layout is refused as the heat map refuses it.
WellActivityLoad LoadWellActivityFiles(const QString& runFolder, const QString& plateFormat, HeatMapData& data,
                                       const WellActivityLoadView& view, Prompts& prompts,
                                       const WellActivityLoadTuning& tuning = {});
