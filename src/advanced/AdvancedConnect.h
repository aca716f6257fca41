#pragma once

#include <QString>

class ModCOMM;
class StageOwner;
struct LinkContext;

inline constexpr int kAdvancedBaudRate = 1000000;

// The advanced page's port box and connect button, with their designer texts.
struct AdvancedPortControls {
    QString txtcom = QStringLiteral("3");
    QString cmdopen = QStringLiteral("Connected"); // the button's caption
};

// The port box as the page opens: the port in use (also when it was lost or
// closed since), or the designer's "3" while none has been used yet; a
// disconnect and a connect then open the port that was in use.
QString advancedPortBoxText(const ModCOMM& comm);

// The connect button: closes the open port, or opens the port typed in txtcom
// at 1000000 baud. The port it opens is the one every window uses afterwards.
// A port closed on purpose is an ending: `stage` switches the drive, fan and
// light off as a stop leaves them, and lets their holders go, before the port
// closes (both after the exchange under way, when one is). The caption is the
// port's as it is afterwards. A port box that holds no whole number is
// refused naming its text, nothing opened or changed; a port that fails to
// open gives "COMPORT not opened. ", the port with its device, and the
// system's text. Either is told as a failure; anything else gives an empty text.
QString connectAdvancedPort(LinkContext& link, StageOwner& stage, AdvancedPortControls& controls);

// The button's caption for the port in use as it is now, also after the port
// was lost or closed elsewhere.
QString advancedPortCaption(bool portOpen);
