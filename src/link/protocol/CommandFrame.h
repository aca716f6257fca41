#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <array>
#include <optional>
#include <span>

enum class TemperatureSubCommand : quint8;

namespace frame_letter_detail {
// Never defined: named only by the compiler's refusal of the stage's letter.
void theStagesLetterIsBuiltByItsOwnerAlone();
} // namespace frame_letter_detail

// The letter of a frame, a constant the compiler checks where the frame is
// built. It is never the stage's "T", in whatever spelling ('T', 84, a reply's
// letter, a sum): the stage's drive, fan and light frames come only from its
// own builder in link/commands, which its owner uses. Its copy is its own
// (not a trivial one), so that std::bit_cast cannot make one from a char.
class FrameLetter {
public:
    consteval FrameLetter(char letter) : letter_(letter)
    {
        if (letter == kStageLetter)
            frame_letter_detail::theStagesLetterIsBuiltByItsOwnerAlone();
    }
    constexpr FrameLetter(const FrameLetter& other) noexcept : letter_(other.letter_) {}
    constexpr FrameLetter& operator=(const FrameLetter&) noexcept = default;
    constexpr operator char() const { return letter_; }

private:
    static constexpr char kStageLetter = 'T';
    char letter_;
};

class StageFrameKey;

// The five bytes of a framed command: start byte 0xFF, letter, A, B, and the
// check letter XOR A XOR B (the start byte is not part of the check). Only its
// builders make one, so every frame sent has a letter they allowed; its copy is
// its own, so that std::bit_cast cannot make one from five bytes either.
class CommandFrame {
public:
    static constexpr quint8 kStart = 0xFF;

    CommandFrame(const CommandFrame& other) noexcept : bytes_(other.bytes_) {}
    CommandFrame& operator=(const CommandFrame&) noexcept = default;

    const std::array<quint8, 5>& bytes() const { return bytes_; }
    quint8 letter() const { return bytes_[1]; }
    quint8 a() const { return bytes_[2]; }
    quint8 b() const { return bytes_[3]; }
    quint8 check() const { return bytes_[4]; }

    QByteArray toByteArray() const;
    std::span<const quint8> span() const { return bytes_; }
    // The five bytes as characters, as the "sending " lines show them.
    QString characters() const;
    // The same frame with the check byte `letter`'s frame would have (a
    // second phase that the receiver tells by its check).
    CommandFrame checkedAs(FrameLetter letter) const;

private:
    CommandFrame(quint8 letter, quint8 a, quint8 b);
    friend std::optional<CommandFrame> makeCommandFrame(FrameLetter letter, int a, int b);
    friend std::optional<CommandFrame> makeStageFrame(StageFrameKey key, int a, int b);

    std::array<quint8, 5> bytes_{};
};

quint8 frameCheck(quint8 letter, quint8 a, quint8 b);

// A command as the trace names it: a frame by its letter, A and B ("T,2,128"),
// other bytes as their characters when printable, else in hex ("0x41 0x0A").
QString commandTraceText(const QByteArray& sent);

// The frame for a letter and two arguments; none when A or B lies outside 0 to
// 255, in which case the sender sends nothing.
std::optional<CommandFrame> makeCommandFrame(FrameLetter letter, int a, int b);

// A value above a byte travels as A = the value divided by 256 rounded down,
// B = the value minus 256 times A.
struct WordBytes {
    int high;
    int low;
};
WordBytes splitWord(int value);

// The frame carrying a value as high and low byte; none when the value does
// not fit 0 to 65535.
std::optional<CommandFrame> makeWordFrame(FrameLetter letter, int value);

// What lets a frame of the stage's letter be built: only the stage's builder
// in link/commands, its one friend, can make one.
class StageFrameKey {
    StageFrameKey() = default;
    friend inline std::optional<CommandFrame> makeTemperatureCommand(TemperatureSubCommand sub, int value);
};

// The stage's frame "T", A, B; none when A or B lies outside 0 to 255.
std::optional<CommandFrame> makeStageFrame(StageFrameKey key, int a, int b);
