#include "acquisition/panels/PlatePicturePanel.h"

#include "plate/pictures/PlatePicture.h"
#include "plate/pictures/WellGroupOverlay.h"
#include "ui/PictureBox.h"

#include <QPalette>
#include <QWidget>

namespace {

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

} // namespace

PlatePicturePanel::PlatePicturePanel(AcquireState& state, const RunPhase& phase, WellGroupTable& groups,
                                     PictureBox& picture, const PlateSelectionGroup& selectionGroup)
    : QObject(picture.parentWidget()), picture_(picture), selectionGroup_(selectionGroup), state_(state),
      phase_(phase), groups_(groups)
{
    // The picture takes the system's window colours until a drawing sets others.
    picture_.canvas().backColor = picture_.palette().color(QPalette::Base);
    picture_.canvas().foreColor = picture_.palette().color(QPalette::Text);
    connect(&picture_, &PictureBox::mousePressed, this,
            [this](Qt::MouseButton button, double x, double y) { Picact_MouseDown(button, x, y); });
    connect(&picture_, &PictureBox::mouseReleased, this,
            [this](Qt::MouseButton button, double x, double y) { Picact_MouseUp(button, x, y); });
}

void PlatePicturePanel::DrawPlateLayout(const PlateFormat& format)
{
    const PlateGrid grid = ::DrawPlateLayout(picture_.canvas(), format, state_.cameraEnabled);
    format_ = format;
    state_.plateRows = grid.rows;
    state_.plateColumns = grid.columns;
    emit plateSizeDrawn(grid.rows, grid.columns);
    picture_.update();
}

void PlatePicturePanel::DrawWellGroupOverlay(int wellIndex)
{
    if (wellIndex < 0 || wellIndex >= kWellSlots)
        return;
    ::DrawWellGroupOverlay(picture_.canvas(), format_, wellIndex, groups_.wellGroup[wellIndex], state_.cameraEnabled);
    picture_.update();
}

void PlatePicturePanel::Picact_MouseDown(Qt::MouseButton button, double x, double y)
{
    beginWellSelection(wellSelection_, phase_.holdsWindow(), PlateGrid{state_.plateRows, state_.plateColumns},
                       plateButton(button), x, y);
}

void PlatePicturePanel::Picact_MouseUp(Qt::MouseButton button, double x, double y)
{
    const WellSelectionResult result =
        endWellSelection(wellSelection_, phase_.holdsWindow(), PlateGrid{state_.plateRows, state_.plateColumns},
                         plateButton(button), x, y, selectionGroup_.currentGroup(), groups_, *this);
    if (result.combogrup)
        emit groupListChanged(*result.combogrup);
}
