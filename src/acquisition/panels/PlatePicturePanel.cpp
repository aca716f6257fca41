/*
 * Turns the window's picture box into the interactive plate. It draws the layout and the group
 * overlays, feeds mouse and key presses into well selection and the well cursor, and reports the
 * wells to a screen reader as cells. The grid size lives in the shared AcquireState:
 * DrawPlateLayout writes it and grid() reads it back, so every cell query depends on the last
 * layout drawn. Values a run printed are kept per plate well and added to the spoken names. A
 * mouse press, a release, a loss of focus or a redraw first ends any keyboard drag.
 */
#include "acquisition/panels/PlatePicturePanel.h"

#include "plate/pictures/PlatePicture.h"
#include "plate/pictures/PlatePictureGeometry.h"
#include "plate/pictures/WellGroupOverlay.h"
#include "ui/ProgramColours.h"

#include <QKeyEvent>
#include <QWidget>

#include <optional>

namespace {

// Any button other than left or right reaches the selection code as Other.
PlateMouseButton plateButton(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return PlateMouseButton::Left;
    case Qt::RightButton:
        return PlateMouseButton::Right;
    default:
        return PlateMouseButton::Other;
    }
}

// Unlisted keys give nullopt, and the event is then left to the picture.
std::optional<PlateKey> plateKey(int key)
{
    switch (key) {
    case Qt::Key_Left:
        return PlateKey::Left;
    case Qt::Key_Right:
        return PlateKey::Right;
    case Qt::Key_Up:
        return PlateKey::Up;
    case Qt::Key_Down:
        return PlateKey::Down;
    case Qt::Key_Space:
        return PlateKey::Select;
    case Qt::Key_Delete:
        return PlateKey::TakeOut;
    default:
        return std::nullopt;
    }
}

} // namespace

// The panel's Qt parent is the picture's parent widget. pictureAlive_ tracks the picture
// separately, because the picture can be deleted first.
PlatePicturePanel::PlatePicturePanel(AcquireState& state, const RunPhase& phase, WellGroupTable& groups,
                                     PictureBox& picture, const PlateSelectionGroup& selectionGroup)
    : QObject(picture.parentWidget()), picture_(picture), selectionGroup_(selectionGroup), state_(state),
      phase_(phase), groups_(groups), pictureAlive_(&picture)
{
    // The picture takes the page's colours until a drawing sets others.
    takePageColours(picture_.canvas());
    connect(&picture_, &PictureBox::mousePressed, this,
            [this](Qt::MouseButton button, double x, double y) { Picact_MouseDown(button, x, y); });
    connect(&picture_, &PictureBox::mouseReleased, this,
            [this](Qt::MouseButton button, double x, double y) { Picact_MouseUp(button, x, y); });
    // Tab reaches the plate; a click keeps the focus where it was.
    picture_.setFocusPolicy(Qt::TabFocus);
    picture_.setAccessibleName(QStringLiteral("Plate"));
    // The panel answers the picture's cell queries (count, name, place and current cell).
    picture_.setCells(this);
    // Key presses and focus loss reach the panel through eventFilter.
    picture_.installEventFilter(this);
}

// Unregisters the panel so the picture no longer asks it about cells. The QPointer is null when
// the picture is already gone.
PlatePicturePanel::~PlatePicturePanel()
{
    // The window may take the picture down first.
    if (pictureAlive_)
        pictureAlive_->setCells(nullptr);
}

void PlatePicturePanel::DrawPlateLayout(const PlateFormat& format)
{
    // The drawing returns the grid it laid out. Its rows and columns go into the shared state, and
    // grid() and every cell index are derived from them.
    const PlateGrid grid = ::DrawPlateLayout(picture_.canvas(), format, state_.cameraEnabled);
    format_ = format;
    // Values printed on the old layout no longer match its wells, so they are dropped.
    wellValues_.clear();
    state_.plateRows = grid.rows;
    state_.plateColumns = grid.columns;
    // Ends any keyboard drag, since it was made over the previous grid.
    endWellDrag(wellCursor_);
    emit plateSizeDrawn(grid.rows, grid.columns);
    picture_.currentCellChanged();
}

void PlatePicturePanel::DrawWellGroupOverlay(int wellIndex)
{
    // Indexes outside 0..kWellSlots-1 are ignored rather than used to index wellGroup.
    if (wellIndex < 0 || wellIndex >= kWellSlots)
        return;
    ::DrawWellGroupOverlay(picture_.canvas(), format_, wellIndex, groups_.wellGroup[wellIndex], state_.cameraEnabled);
    wellValues_.erase(wellIndex); // drawn over
    picture_.update();
    // What a screen reader hears changed when the cursor's well did.
    const std::optional<WellPosition> well = wellPosition(wellIndex, grid());
    // Cells are numbered row by row. On a 12-column grid, the well at row 2, column 3 is cell
    // 2*12+3 = 27. The spoken name is refreshed only when that cell is the cursor's.
    if (well && well->row * grid().columns + well->column == currentCell())
        picture_.cellNameChanged(currentCell());
}

void PlatePicturePanel::showWellValues(const std::vector<WellValueShown>& values)
{
    // A later entry for the same well overwrites an earlier one.
    for (const WellValueShown& shown : values) {
        wellValues_[shown.plateWell] = shown.text;
        const std::optional<WellPosition> well = wellPosition(shown.plateWell, grid());
        if (well && well->row * grid().columns + well->column == currentCell())
            picture_.cellNameChanged(currentCell());
    }
}

void PlatePicturePanel::Picact_MouseDown(Qt::MouseButton button, double x, double y)
{
    endWellDrag(wellCursor_);
    // holdsWindow tells the selection code whether a run holds the plate.
    beginWellSelection(wellSelection_, phase_.holdsWindow(), grid(), plateButton(button), x, y);
}

void PlatePicturePanel::Picact_MouseUp(Qt::MouseButton button, double x, double y)
{
    endWellDrag(wellCursor_);
    // The release completes the rectangle against the group panel's current group. Only a result
    // that changed the group list is passed on.
    selectionChanged(endWellSelection(wellSelection_, phase_.holdsWindow(), grid(), plateButton(button), x, y,
                                      selectionGroup_.currentGroup(), groups_, *this));
}

bool PlatePicturePanel::Picact_KeyDown(const QKeyEvent& event)
{
    const std::optional<PlateKey> key = plateKey(event.key());
    // Shift is left out of this mask because Shift with an arrow is the keyboard drag.
    const Qt::KeyboardModifiers other = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    // Over a camera frame there are no wells to walk.
    if (!key || (event.modifiers() & other) || !showsPlateLayout(picture_.canvas()))
        return false;
    const PlateKeyResult result =
        pressPlateKey(wellCursor_, *key, event.modifiers().testFlag(Qt::ShiftModifier), phase_.holdsWindow(), grid(),
                      selectionGroup_.currentGroup(), groups_, *this);
    selectionChanged(result.changed);
    // Only a cursor that actually moved updates the accessible current cell.
    if (result.moved)
        picture_.currentCellChanged();
    return true;
}

void PlatePicturePanel::selectionChanged(const WellSelectionResult& result)
{
    if (result.combogrup)
        emit groupListChanged(*result.combogrup);
}

bool PlatePicturePanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &picture_)
        return false;
    // Focus loss ends any keyboard drag still in progress.
    if (event->type() == QEvent::FocusOut)
        endWellDrag(wellCursor_);
    if (event->type() == QEvent::KeyPress)
        return Picact_KeyDown(*static_cast<QKeyEvent*>(event));
    return false;
}

int PlatePicturePanel::cellCount() const
{
    // While a camera frame is shown there are zero cells, so cellName and cellPlace refuse every
    // index.
    return showsPlateLayout(picture_.canvas()) ? grid().wells() : 0;
}

QString PlatePicturePanel::cellName(int cell) const
{
    if (cell < 0 || cell >= cellCount())
        return QString();
    // With 12 columns, cell 27 gives column 27 % 12 = 3 and row 27 / 12 = 2.
    const WellPosition well{cell % grid().columns, cell / grid().columns};
    const QString name = wellSpokenName(well, grid(), groups_);
    // wellValues_ is keyed by the plate well index that WellIndex builds from column, row and row
    // count, not by cell number.
    const auto value = wellValues_.find(WellIndex(well.column, well.row, grid().rows));
    return value == wellValues_.end() ? name : name + QStringLiteral(", count ") + value->second;
}

QRectF PlatePicturePanel::cellPlace(int cell) const
{
    if (cell < 0 || cell >= cellCount())
        return QRectF();
    return wellCellPlace(grid(), WellPosition{cell % grid().columns, cell / grid().columns});
}

int PlatePicturePanel::currentCell() const
{
    // Gives -1 when the cursor has no well or no layout is shown.
    const std::optional<WellPosition> well = cursorWell(wellCursor_, grid());
    if (!well || cellCount() == 0)
        return -1;
    return well->row * grid().columns + well->column;
}
