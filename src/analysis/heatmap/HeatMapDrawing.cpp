#include "analysis/heatmap/HeatMapDrawing.h"

#include "analysis/heatmap/HeatMapColours.h"
#include "core/Clock.h"
#include "core/Rounding.h"
#include "picture/PictureCanvas.h"
#include "plate/geometry/WellNumbering.h"

#include <cmath>
#include <optional>

namespace {

const QColor kRed(255, 0, 0);
const QColor kWhite(255, 255, 255);
const QColor kBlack(0, 0, 0);

// Dotted red circles of radius 50 around every well's centre. The scan view
// draws them again after each well, so their pixels are worked out once.
class Outlines {
public:
    Outlines(const PictureCanvas& canvas, const PlateGrid& grid) : grid_(grid)
    {
        const QRect picture(0, 0, canvas.widthPx(), canvas.heightPx());
        pixels_.reserve(size_t(std::max(grid.wells(), 0)) * 51 * 4);
        forEachPoint([&](double x, double y) {
            const QPointF p = canvas.toPixel(x, y);
            const QPoint pixel(int(std::floor(p.x())), int(std::floor(p.y())));
            if (picture.contains(pixel))
                pixels_.push_back(pixel);
            last_ = {x, y};
        });
    }

    void draw(PictureCanvas& canvas) const
    {
        // Wider points are painted squares.
        if (canvas.drawWidth > 1) {
            forEachPoint([&](double x, double y) { canvas.point(x, y, kRed); });
            return;
        }
        PicturePixels direct = canvas.directPixels();
        const QRgb red = kRed.rgba();
        for (const QPoint& p : pixels_)
            direct.set(p.x(), p.y(), red);
        if (last_) {
            canvas.currentX = last_->x();
            canvas.currentY = last_->y();
        }
    }

private:
    template <typename Each>
    void forEachPoint(Each each) const
    {
        for (int c = 0; c < grid_.columns; ++c)
            for (int r = 0; r < grid_.rows; ++r) {
                const double cx = 100.0 * c + 50, cy = 100.0 * r + 50;
                for (int t = 0; t <= 50; ++t) {
                    const double d = std::sqrt(50.0 * 50.0 - double(t) * t);
                    each(cx + t, cy + d);
                    each(cx + t, cy - d);
                    each(cx - t, cy + d);
                    each(cx - t, cy - d);
                }
            }
    }

    PlateGrid grid_;
    std::vector<QPoint> pixels_; // inside the picture
    std::optional<QPointF> last_; // the current position the last point leaves
};

// The well names at their squares' top left corners, printed again after
// every well: the names and their two fonts are made once.
class WellNames {
public:
    WellNames(const PictureCanvas& canvas, const PlateGrid& grid, const HeatMapOptions& options)
        : plain_(canvas.font), normal_(canvas.font), marked_(canvas.font)
    {
        normal_.setBold(false);
        normal_.setUnderline(false);
        marked_.setBold(true);
        marked_.setUnderline(true);
        for (int c = 0; c < grid.columns; ++c)
            for (int r = 0; r < grid.rows; ++r) {
                const int index = c * grid.rows + r;
                names_.push_back({wellName(r, c), 100.0 * c, 100.0 * r,
                                  index < kHeatMapWells && options.highlight[size_t(index)]});
            }
    }

    void print(PictureCanvas& canvas) const
    {
        for (const Name& n : names_) {
            canvas.font = n.marked ? marked_ : normal_;
            canvas.currentX = n.x;
            canvas.currentY = n.y;
            canvas.print(n.text);
        }
        canvas.font = plain_;
    }

private:
    struct Name {
        QString text;
        double x, y;
        bool marked;
    };
    QFont plain_, normal_, marked_;
    std::vector<Name> names_;
};

// A cell's colour by its value; the values a map meets are few against its
// cells, so each colour is worked out once.
class CellColours {
public:
    CellColours(const HeatMapOptions& options, qint64 max)
        : scale_(options.areaExportActive ? HeatMapColour::BlackAndWhite : options.colour), max_(max),
          black_(kBlack.rgba())
    {
    }

    QRgb of(qint64 v)
    {
        if (scale_ == HeatMapColour::BlackAndWhite)
            return black_;
        // The scales limit the value to 0..max first.
        const qint64 key = max_ > 0 ? std::min(v, max_) : 0;
        if (key >= kTableSize)
            return colour(key);
        if (table_.empty())
            table_.assign(size_t(std::min<qint64>(std::max<qint64>(max_, 0), kTableSize - 1) + 1), 0);
        QRgb& known = table_[size_t(key)];
        if (known == 0) // every colour here is opaque, never 0
            known = colour(key);
        return known;
    }

private:
    static constexpr qint64 kTableSize = 1 << 16;
    QRgb colour(qint64 v) const
    {
        return (scale_ == HeatMapColour::Grey ? ScaleToGreyColour(v, max_) : ScaleToHeatColour(v, max_)).rgba();
    }

    HeatMapColour scale_;
    qint64 max_;
    QRgb black_;
    std::vector<QRgb> table_;
};

// Where the boxes of a well's cells go: a box's columns follow from its line
// alone and its rows from its cell alone, so both are worked out once a well.
struct CellPlaces {
    struct Span {
        double at;       // logical x of a line, y of a cell
        int first, last; // its pixels inside the picture; none when first > last
    };
    std::vector<Span> columns; // by line j
    std::vector<Span> rows;    // by cell i
};

CellPlaces cellPlaces(const PictureCanvas& canvas, const HeatWellGeometry& g, int c, int r, int lines, int cells)
{
    CellPlaces places;
    places.columns.reserve(size_t(lines));
    places.rows.reserve(size_t(cells));
    // With no extent the well's cells all stand at (0, 0).
    const bool placed = g.lineCount >= 1 && g.cellCount >= 1;
    for (int j = 0; j < lines; ++j) {
        const double x = placed ? 100.0 * c + double(roundHalfEven(double(j) / g.lineCount * 100)) : 0;
        const QRect box = canvas.pixelBox(x, 0, x + 2, 2);
        places.columns.push_back({x, std::max(box.left(), 0), std::min(box.right(), canvas.widthPx() - 1)});
    }
    for (int i = 0; i < cells; ++i) {
        const double y = placed ? 100.0 * r + 100 - double(roundHalfEven(double(i) / g.cellCount * 100)) : 0;
        const QRect box = canvas.pixelBox(0, y, 2, y + 2);
        places.rows.push_back({y, std::max(box.top(), 0), std::min(box.bottom(), canvas.heightPx() - 1)});
    }
    return places;
}

// One well's cells, line j = 0.. and cell i = 0.. up to its counts, as
// 2 x 2 boxes where the value is above 0; row(j) gives line j's values.
// Cells beyond the tables read as nothing: neither drawn nor counted.
struct WellCellsDrawing {
    PictureCanvas& canvas;
    const HeatWellGeometry& g;
    int c, r;
    bool countArea;
    CellColours& colours;
    qint64 active = 0;
    qint64 zero = 0;

    template <typename Row>
    void draw(int lines, int cells, Row row)
    {
        lines = std::min(g.lineCount + 1, lines);
        cells = std::min(g.cellCount + 1, cells);
        if (lines <= 0 || cells <= 0)
            return;
        const CellPlaces places = cellPlaces(canvas, g, c, r, lines, cells);
        PicturePixels direct = canvas.directPixels();
        const CellPlaces::Span* lastColumn = nullptr;
        const CellPlaces::Span* lastRow = nullptr;
        for (int j = 0; j < lines; ++j) {
            const auto values = row(j);
            const CellPlaces::Span& column = places.columns[size_t(j)];
            for (int i = 0; i < cells; ++i) {
                const qint64 v = values[i];
                if (countArea) {
                    active += v > 0 ? 1 : 0;
                    zero += v == 0 ? 1 : 0;
                }
                if (v <= 0)
                    continue;
                const CellPlaces::Span& place = places.rows[size_t(i)];
                if (column.first <= column.last && place.first <= place.last)
                    direct.fill(column.first, place.first, column.last, place.last, colours.of(v));
                lastColumn = &column;
                lastRow = &place;
            }
        }
        if (lastColumn) {
            canvas.currentX = lastColumn->at + 2;
            canvas.currentY = lastRow->at + 2;
        }
    }
};

} // namespace

void setHeatMapScale(PictureCanvas& canvas, const PlateGrid& grid)
{
    canvas.setScale(0, 0, 100.0 * std::max(grid.columns, 1), 100.0 * std::max(grid.rows, 1));
}

int heatMapScan(int scan, int lastScan)
{
    return std::max(std::min(std::max(scan, 1), lastScan), 0);
}

HeatMapDrawn DrawHeatMap(PictureCanvas& canvas, const HeatMapData& data, const PlateGrid& grid, HeatMapMode mode,
                         int scan, const HeatMapOptions& options, const std::function<bool()>& keepDrawing,
                         Clock& clock)
{
    HeatMapDrawn drawn;
    scan = mode == HeatMapMode::Sum ? 1 : heatMapScan(scan, data.lastScan);
    // The scan view numbered k shows the files' scan k - 1; with no scan to show, only outlines.
    const int s = scan - 1;
    if (s >= 0 && size_t(s) < data.scanMinutes.size())
        drawn.minutes = data.scanMinutes[size_t(s)];
    const Outlines outlines(canvas, grid);
    outlines.draw(canvas);
    if (mode == HeatMapMode::Sum)
        for (int n = 0; n < grid.wells(); ++n) {
            const int c = n / grid.rows, r = n % grid.rows;
            canvas.line(100.0 * c, 100.0 * r + 50, 100.0 * c + 100, 100.0 * r + 50, kRed);
            canvas.line(100.0 * c + 50, 0, 100.0 * c + 50, 100.0 * r + 100, kRed);
        }
    else
        drawn.scanCaption = QStringLiteral("Scan(%1) %2m").arg(scan).arg(roundHalfEven(drawn.minutes));

    const WellNames names(canvas, grid, options);
    CellColours colours(options, mode == HeatMapMode::Sum ? data.maxSumActivity : data.maxScanActivity);
    const bool withCells = data.loaded() && (mode == HeatMapMode::Sum || s >= 0);
    std::vector<qint64> active(size_t(std::max(grid.wells(), 0)), 0), zero(active.size(), 0);
    WellGrid scanCells;
    for (int n = 0; n < grid.wells(); ++n) {
        if (!keepDrawing()) {
            drawn.stopped = true;
            return drawn;
        }
        const int c = n / grid.rows, r = n % grid.rows;
        if (mode == HeatMapMode::Scan) {
            canvas.filledBox(100.0 * c, 100.0 * r, 100.0 * c + 100, 100.0 * r + 100, kWhite);
            outlines.draw(canvas);
        }
        if (withCells && n < kHeatMapWells && n < data.wells) {
            WellCellsDrawing cells{canvas, data.geometry[size_t(n)], c, r, options.areaExportActive, colours};
            const int lines = data.lastLine + 1, width = data.lastCell + 1;
            if (mode == HeatMapMode::Sum) {
                const qint64* sums = data.sumActivity.data() + size_t(n) * size_t(lines) * size_t(width);
                cells.draw(lines, width, [&](int j) { return sums + size_t(j) * size_t(width); });
            } else {
                if (const FileReadResult read = readScanGrid(data, n, s, scanCells); read.isDamaged()) {
                    drawn.damage = read;
                    drawn.stopped = true;
                    return drawn;
                }
                cells.draw(std::min(lines, scanCells.lines), std::min(width, scanCells.cells),
                           [&](int j) { return &scanCells.values[size_t(j) * size_t(scanCells.cells)]; });
            }
            active[size_t(n)] = cells.active;
            zero[size_t(n)] = cells.zero;
        }
        names.print(canvas);
        clock.processEvents();
    }
    if (options.areaExportActive)
        for (size_t n = 0; n < active.size(); ++n) {
            // A well with no cell in its mask has no active area.
            const qint64 seen = active[n] + zero[n];
            drawn.areaPercent.push_back(seen > 0 ? double(active[n]) / double(seen) * 100 : 0.0);
        }
    if (options.pauseAfterDrawing)
        clock.sleepMs(1);
    clock.processEvents();
    return drawn;
}
