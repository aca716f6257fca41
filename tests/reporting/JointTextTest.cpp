#include "core/NumberText.h"
#include "reporting/JointText.h"

#include <QBuffer>
#include <gtest/gtest.h>

#include <cstring>
#include <random>

namespace {

// Bit for bit, as the general reading gives it: -0 stays -0.
bool sameValue(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(JointText, FieldsReadAsTypedNumbersAre)
{
    const char* cases[] = {"0", "-0", "+7", "12", "0.5", "1,5", ".5", "5.", "-.25", "007", "3.14159265358979",
                           "123456789012345678", "0.000000000000000000000001234", "1.2.3", "1,2,3", "12abc", "abc",
                           "", "-", ".", " \t42", "\"7\"", "9007199254740993", "2.2250738585072014", "99999999999999999999999",
                           "1e5", "4.35", "0.1", "1234567.1234567"};
    for (const char* c : cases) {
        const QString text = QString::fromLatin1(c);
        EXPECT_TRUE(sameValue(jointFieldValue(c), textValue(text))) << c;
        EXPECT_TRUE(sameValue(jointFieldValue(c, true), textValue(withDecimalPoint(text)))) << c;
    }
    // Times and counts as runs write them, and odder ones.
    std::mt19937 random(76);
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
        ASSERT_TRUE(sameValue(jointFieldValue(s), textValue(text))) << s;
        ASSERT_TRUE(sameValue(jointFieldValue(s, true), textValue(withDecimalPoint(text)))) << s;
    }
}

TEST(JointText, LinesAsReadLineGivesThemButACutLastLine)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        std::vector<std::string> lines;
    };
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
        EXPECT_TRUE(forEachJointLine(buffer, [&](std::string_view line) {
            lines.emplace_back(line);
            return true;
        })) << c.name;
        EXPECT_EQ(lines, c.lines) << c.name;
    }
}

} // namespace
