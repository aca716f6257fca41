/*
 * Builds the page's transmit line: a label, the program box bound to the frames' boxes, and a
 * button that hands the transmission to the transmitter.
 */
#include "advanced/panels/Frm_advance.h"

#include "advanced/AdvancedConsoleController.h"
#include "advanced/AdvancedPageFrames.h"
#include "advanced/panels/PageWidgets.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using pagewidgets::button;
using pagewidgets::named;

// The page's raw command console.

void Frm_advance::buildConsoleControls(QWidget* panel, const ControlLine& line)
{
    txtprogram = boundBox(panel, "txtprogram", frames_->boxes.txtprogram);
    txtprogram->setMaximumWidth(120);
    cmd_transmit = button(panel, "cmd_transmit", QStringLiteral("Transmit"));
    line({named<QLabel>(panel, "lbl_tx", QStringLiteral("TX:")), txtprogram, cmd_transmit});
    // The button only triggers the transmitter, and no text is passed from here.
    connect(cmd_transmit, &QPushButton::clicked, this, [this] { transmitter_->transmit(); });
}
