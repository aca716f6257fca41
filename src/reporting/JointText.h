#pragma once

#include <QByteArrayView>
#include <QIODevice>

#include <functional>
#include <optional>
#include <string_view>

// Reading the joint report's text files a line at a time without a copy per
// line or per field: runs of 100,000 scans go through here.

// A field's numeric value, the field a number as a whole (a sign, digits and
// one '.'; with decimalComma a ',' counts as the '.'); nothing for any other
// text ("x", "nan", "1e5", nothing at all).
std::optional<double> jointFieldValue(std::string_view field, bool decimalComma = false);

// The fields of a line, separated by blanks; runs of blanks separate once.
class JointFieldCursor {
public:
    explicit JointFieldCursor(std::string_view line) : line_(line) {}
    // The next field; false when the line has no more.
    bool next(std::string_view& field)
    {
        while (at_ < line_.size() && line_[at_] == ' ')
            ++at_;
        if (at_ >= line_.size())
            return false;
        const std::size_t end = line_.find(' ', at_);
        const std::size_t stop = end == std::string_view::npos ? line_.size() : end;
        field = line_.substr(at_, stop - at_);
        at_ = stop;
        return true;
    }

private:
    std::string_view line_;
    std::size_t at_ = 0;
};

// Hands every line of a device to `line`, without its line end ("\n" and the
// "\r"s before it) or a byte-order mark before the first, in big reads; a
// last piece without its line end (a cut file) is no record and is left out.
// `line` returns false to stop the reading.
// False when the device failed meanwhile.
bool forEachJointLine(QIODevice& device, const std::function<bool(std::string_view)>& line);
