/*
 * Checks how joint table text is read. jointFieldValue must give, bit for bit, what
 * strictNumberValue gives for a field, or for the field after withDecimalPoint when its flag is
 * set, over fixed odd cases and 20000 generated ones. forEachJointLine must hand over each line
 * once it ends and drop a last line that has no end.
 */
#include "core/NumberText.h"
#include "reporting/JointText.h"

#include <QBuffer>
#include <gtest/gtest.h>

#include <cstring>
#include <random>

namespace {

// Bit for bit, as the general reading gives it: -0 stays -0; no number is none.
bool sameValue(std::optional<double> a, std::optional<double> b)
{
    // memcmp tells -0 from 0, which == would not; two empty optionals also match.
    return a.has_value() == b.has_value() && (!a || std::memcmp(&*a, &*b, sizeof(double)) == 0);
}

// A joint table's fields obey the one rule of a stored number: what
// strictNumberValue takes, and nothing it refuses. Once "12abc" read as 12,
// "abc" and "" as 0.
TEST(JointText, FieldsReadAsTypedNumbersAre)
{
    // Signs, commas, bare points, leading zeros, blanks, quotes, values past double precision,
    // exponents and words.
    const char* cases[] = {"0", "-0", "+7", "12", "0.5", "1,5", ".5", "5.", "-.25", "007", "3.14159265358979",
                           "123456789012345678", "0.000000000000000000000001234", "1.2.3", "1,2,3", "12abc", "abc",
                           "", "-", ".", " \t42", "\"7\"", "9007199254740993", "2.2250738585072014", "99999999999999999999999",
                           "1e5", "4.35", "0.1", "1234567.1234567", "nan", "inf", "x"};
    for (const char* c : cases) {
        const QString text = QString::fromLatin1(c);
        EXPECT_TRUE(sameValue(jointFieldValue(c), strictNumberValue(text))) << c;
        // With true, the field is compared with the text after withDecimalPoint.
        EXPECT_TRUE(sameValue(jointFieldValue(c, true), strictNumberValue(withDecimalPoint(text)))) << c;
    }
    // These must give no value, even those that begin with digits or are empty.
    for (const char* none : {"12abc", "abc", "", "nan", "x", "1e5"})
        EXPECT_FALSE(jointFieldValue(none).has_value()) << none;
    // Times and counts as runs write them, and odder ones.
    std::mt19937 random(76);
    // Seed 76 makes the 20000 strings the same on every run: a minus one time in five, 0 to 18
    // whole digits, and, half of the time, a point (or a comma one time in four) with 0 to 25
    // digits, so "-", "." and "" also occur.
    for (int i = 0; i < 20000; ++i) {
        std::string s = random() % 5 == 0 ? "-" : "";
        const int whole = int(random() % 19);
        for (int d = 0; d < whole; ++d)
            s += char('0' + random() % 10);
        if (random() % 2) {
            s += random() % 4 == 0 ? ',' : '.';
            const int fraction = int(random() % 26);
            for (int d = 0; d < fraction; ++d)
                s += char('0' + random() % 10);
        }
        const QString text = QString::fromStdString(s);
        ASSERT_TRUE(sameValue(jointFieldValue(s), strictNumberValue(text))) << s;
        ASSERT_TRUE(sameValue(jointFieldValue(s, true), strictNumberValue(withDecimalPoint(text)))) << s;
    }
}

TEST(JointText, LinesAsReadLineGivesThemButACutLastLine)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        std::vector<std::string> lines;
    };
    // 3 << 20 is 3 MiB, longer than one read; a CR is stripped only right before LF, and a last
    // line without LF, short or long, is dropped.
    const Case cases[] = {
        {"CR LF and LF", "a b\r\nc\n\r\n", {"a b", "c", ""}},
        {"a last line without its end is no record", "x\r\ny", {"x"}},
        {"nor is a cut line longer than one read", "x\n" + QByteArray(3 << 20, 'q'), {"x"}},
        {"stray CRs inside stay", "a\rb\r\r\n", {"a\rb"}},
        {"empty", "", {}},
        {"a line longer than one read", QByteArray(3 << 20, 'q') + "\nz\n", {std::string(3 << 20, 'q'), "z"}},
    };
    for (const Case& c : cases) {
        QByteArray bytes = c.bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        std::vector<std::string> lines;
        // The callback returns true to go on, and each case expects forEachJointLine itself to
        // return true.
        EXPECT_TRUE(forEachJointLine(buffer, [&](std::string_view line) {
            lines.emplace_back(line);
            return true;
        })) << c.name;
        EXPECT_EQ(lines, c.lines) << c.name;
    }
}

} // namespace
