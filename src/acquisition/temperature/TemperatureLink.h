#pragma once

#include "link/commands/StageOwner.h"

#include <QString>

// The instrument commands temperature control and light pulses send. The
// window passes the stage owner's senders; tests pass a recorder.
class TemperatureLink {
public:
    virtual ~TemperatureLink() = default;
    // Asks for a reading with a target code; the reply's reading becomes the
    // last temperature and is returned (-1 no reply, 0 port closed).
    virtual double readTemperature(int targetCode) = 0;
    // The reading the last reply of any temperature command carried (heat, cool
    // and off answer with it too); 0 when none is known.
    virtual double lastReading() const = 0;
    // The stage's controller as the link last learnt it from a reply: analog
    // (direction and drive level, raw readings) or digital (degrees).
    virtual bool analogController() const = 0;

    // The regulation takes the drive and its fan, or the pulses the light;
    // `by` names the step that drives it (Timer3, the run's step).
    virtual void take(StagePart part, const QString& by, const QString& cause) = 0;
    // An ending: the part switched off as a stop leaves it (Peltier off, the
    // fan at rest; the light off), whoever held it.
    virtual void end(StagePart part, const QString& cause) = 0;

    // Commands of the part's holder: none goes out while another holds it.
    virtual void peltierHeat(int power) = 0;
    virtual void peltierCool(int power) = 0;
    virtual void peltierOff() = 0;
    virtual void fanLevel(int level) = 0;
    virtual void lightPulse(int level) = 0;
};
