#pragma once

#include "support/FixtureFiles.h"
#include "support/SimulatedLink.h"

// Unit 12 on the simulated instrument, its folder holding the w6 format's
// tables, connected on the fake clock: the rig of the well calibration's tests.
template <typename ConsoleType = MemoryConsole>
class SimulatedW6Unit : public SimulatedLinkTest<FakeClock, ConsoleType> {
protected:
    void SetUp() override
    {
        SimulatedLinkTest<FakeClock, ConsoleType>::SetUp();
        this->sim.setSerialNumber(12);
        this->globals.applySerialNumber(12);
        ASSERT_TRUE(copyFormatFixtures("w6", this->folder.path("config"), this->folder.path("config_SN12")));
        this->connect();
    }
};
