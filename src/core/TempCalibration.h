#pragma once

// The temperature-sensor factors: a raw reading of the analog stage controller
// becomes degrees as raw * slope + offset.
struct TempCalibration {
    static constexpr double kDefaultOffset = -16.34;
    static constexpr double kDefaultSlope = 1.732;

    double offset = kDefaultOffset;
    double slope = kDefaultSlope;

    double degrees(double raw) const { return raw * slope + offset; }
    bool operator==(const TempCalibration&) const = default;
};
