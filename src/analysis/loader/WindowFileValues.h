#pragma once

#include "analysis/HeatMapData.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <utility>
#include <vector>

class ChunkLineReader;

// No run scans more than once a second through the 32000 minutes it may last;
// a larger scan number is damage, and would size the scan tables by it.
inline constexpr int kMostScans = 32000 * 60;

// A well of a window file: its name as the lines give it, its index, and its
// geometry from the file's first block.
struct WindowFileWell {
    QByteArray name;
    int well = -1;
    HeatWellGeometry g;
};

// What every stretch of one window file is read against; not changed while read.
struct WindowFileShape {
    std::vector<WindowFileWell> wells;
    bool holdsA1 = false;
    bool sizesTables = false; // camera 0's first window: sets the bounds
    int lastScan = 0;          // the last scan of camera 0's first window: no file holds a later one
    // That scan when the run did not finish it (-1: finished): the files the
    // run reached before it stopped hold it, and it is no value.
    int unfinishedScan = -1;
    char lineEnd = '\n'; // the file's: LF, or CR alone
    int formatWells = 0;       // the sums table's first extent
    int lastLine = -1;
    int lastCell = -1;
};

// The values of one stretch of a window file, from a scan line on: added up
// apart, so stretches can be read at once and joined in file order.
struct WindowFileValues {
    std::vector<qint64> sums; // shaped as HeatMapData::sumActivity
    qint64 maxScanActivity = 0;
    std::vector<std::pair<int, qint64>> scanStarts; // scan number, offset of its "scan," line
    std::vector<std::pair<int, double>> scanMinutes; // scan number, its time line
    // "Error processing files" at this point: the line that starts at
    // failedLine (-1: the file as a whole) and what it holds, as the cause
    // names it ("holds scan 5, past the run's last scan 2").
    bool failed = false;
    qint64 failedLine = -1;
    QString failure;
    // The first field that is no number (a cell, a time): where its line
    // starts in the file, and the field. Nothing of the file is to be used.
    qint64 damagedLine = -1;
    QByteArray damagedField;
    // A line's position of -1 keeps its well's last position; a stretch read
    // apart does not know the last position before it.
    std::array<int, kHeatMapWells> lastPosition{};
    std::array<bool, kHeatMapWells> positionKnown{};
    bool lostPosition = false;
};

// Reads lines until the reader ends, a fault, or a field that is no number;
// the first scan line sets the scan the values belong to. positionsKnown: the stretch starts the file, where
// every well's last position is 0.
void readWindowFileValues(ChunkLineReader& reader, const WindowFileShape& shape, bool positionsKnown,
                          WindowFileValues& values);
