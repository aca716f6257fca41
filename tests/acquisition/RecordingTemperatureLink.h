#pragma once

#include "acquisition/temperature/TemperatureLink.h"

#include <QString>

#include <vector>

// Records what would go to the instrument; reads give the scripted reading,
// which becomes the last reading when it is a valid one, as the link keeps it.
struct RecordingLink final : TemperatureLink {
    double reading = 25;
    double replied = 0; // the link's last reading: what the last reply carried; 0: none
    bool analog = false; // the controller's kind as the link knows it
    std::vector<QString> sent;
    double readTemperature(int code) override
    {
        sent.push_back("read " + QString::number(code));
        if (reading > 0 && reading < 100)
            replied = reading;
        return reading;
    }
    double lastReading() const override { return replied; }
    bool analogController() const override { return analog; }
    void take(StagePart part, const QString& by, const QString&) override
    {
        sent.push_back(QStringLiteral("take %1 for %2").arg(partText(part), by));
    }
    void end(StagePart part, const QString&) override { sent.push_back("end " + partText(part)); }
    void peltierHeat(int p) override { sent.push_back("heat " + QString::number(p)); }
    void peltierCool(int p) override { sent.push_back("cool " + QString::number(p)); }
    void peltierOff() override { sent.push_back("off"); }
    void fanLevel(int l) override { sent.push_back("fan " + QString::number(l)); }
    void lightPulse(int l) override { sent.push_back("light " + QString::number(l)); }

    static QString partText(StagePart part)
    {
        return part == StagePart::Drive ? QStringLiteral("drive") : QStringLiteral("light");
    }
};
