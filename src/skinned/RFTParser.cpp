// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "skinned/RFTParser.h"

#include <algorithm>
#include <array>
#include <bit>
#include <limits>
#include <new>
#include <string_view>

#include "platform/RegularFile.h"

// Reads an RTF file byte by byte and draws its text, wrapped by words, on a canvas. ParseStream
// sends braces to a stack of saved states, backslashes to the control word reader and other bytes
// to PutChar, which drops them inside a skipped destination. Text gathers in fWord until a space
// or line break lets PlaceWord measure and draw it. Reading stops early once the pen passes
// fLastRow. While it reads, Parse can record copies of the parser with file offsets, from which
// Resume continues without reading the start again.
enum class RFTParser::Property : uint8_t {
    Bold,
    Underline,
    Italic,
    LeftIndent,
    RightIndent,
    FirstIndent,
    Columns,
    BreakKind,
    PageNumberX,
    PageNumberY,
    PageNumberFormat,
    Justification,
    PaperWidth,
    PaperHeight,
    MarginLeft,
    MarginRight,
    MarginTop,
    MarginBottom,
    StartPage,
    FacingPages,
    Landscape,
};

// These words change how the following bytes are read instead of setting a property or drawing a
// character.
enum class RFTParser::Special : uint8_t { Binary, SkipDestination, Hex };

// One row of the control word table. The kind decides which of the last three fields counts; the
// others hold fillers.
struct RFTParser::Keyword {
    enum class Kind : uint8_t { Character, Destination, Property, Special };

    std::string_view name;
    Kind kind;
    int32_t defaultValue = 0;
    // When set, a number in the file is ignored: \qc5 still gives 2. Otherwise the default stands
    // in for a missing number: \b gives 1 and \b0 gives 0.
    bool useDefault = false;
    char character = 0;
    Property property = Property::Bold;
    Special special = Special::Binary;
};

namespace {

// Kept free on both sides: a line starts here, and PlaceWord wraps before a word comes this close
// to the clip width.
constexpr int32_t kLeftMargin = 4;
// The last pen position a canvas takes.
constexpr int64_t kLastPosition = std::numeric_limits<int32_t>::max();
// Longer control words are read to their end; the letters after these are dropped.
constexpr size_t kMaxKeywordLetters = 31;
// Bytes are kept as int so that this value stays distinct from a data byte of 0xFF.
constexpr int kEnd = std::char_traits<char>::eof();
// A word is measured as it grows, each time its length doubles from this.
constexpr size_t kFirstMeasuredBytes = 32;
// A longer word is cut here even when it does not reach the clip width (glyphs
// without width), so that measuring and drawing it stay bounded.
constexpr size_t kMaxWordBytes = 4096;

// Takes an int so that the end of input counts as no letter and ends the reading loops.
bool IsLetter(int byte) {
    return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z');
}

bool IsDigit(int byte) {
    return byte >= '0' && byte <= '9';
}

// The value of a hexadecimal digit; -1 for any other byte.
int HexValue(int byte) {
    if (IsDigit(byte)) return byte - '0';
    if (byte >= 'a' && byte <= 'f') return byte - 'a' + 10;
    if (byte >= 'A' && byte <= 'F') return byte - 'A' + 10;
    return -1;
}

}  // namespace

// Matches the whole word, including case, and returns null for an unknown one. The result points
// into a static table, so it stays valid.
const RFTParser::Keyword* RFTParser::FindKeyword(const std::string& word) {
    using Kind = Keyword::Kind;
    constexpr auto prop = [](std::string_view name, int32_t value, bool useDefault, Property property) {
        return Keyword{name, Kind::Property, value, useDefault, 0, property, Special::Binary};
    };
    constexpr auto chr = [](std::string_view name, char character) {
        return Keyword{name, Kind::Character, 0, false, character, Property::Bold, Special::Binary};
    };
    constexpr auto special = [](std::string_view name, Special what) {
        return Keyword{name, Kind::Special, 0, false, 0, Property::Bold, what};
    };
    constexpr auto dest = [](std::string_view name) {
        return Keyword{name, Kind::Destination, 0, false, 0, Property::Bold, Special::Binary};
    };
    // The two empty names stand for a control symbol of a line break; no word matches them.
    static constexpr std::array<Keyword, 77> kKeywords = {
        prop("b", 1, false, Property::Bold),
        // Underline is \ul: \u is the Unicode escape, which this reader ignores.
        prop("ul", 1, false, Property::Underline),
        prop("i", 1, false, Property::Italic),
        prop("li", 0, false, Property::LeftIndent),
        prop("ri", 0, false, Property::RightIndent),
        prop("fi", 0, false, Property::FirstIndent),
        prop("cols", 1, false, Property::Columns),
        prop("sbknone", 0, true, Property::BreakKind),
        prop("sbkcol", 1, true, Property::BreakKind),
        prop("sbkeven", 2, true, Property::BreakKind),
        prop("sbkodd", 3, true, Property::BreakKind),
        prop("sbkpage", 4, true, Property::BreakKind),
        prop("pgnx", 0, false, Property::PageNumberX),
        prop("pgny", 0, false, Property::PageNumberY),
        prop("pgndec", 0, true, Property::PageNumberFormat),
        prop("pgnucrm", 1, true, Property::PageNumberFormat),
        prop("pgnlcrm", 2, true, Property::PageNumberFormat),
        prop("pgnucltr", 3, true, Property::PageNumberFormat),
        prop("pgnlcltr", 4, true, Property::PageNumberFormat),
        prop("qc", 2, true, Property::Justification),
        prop("ql", 0, true, Property::Justification),
        prop("qr", 1, true, Property::Justification),
        prop("qj", 3, true, Property::Justification),
        prop("paperw", 12240, false, Property::PaperWidth),
        prop("paperh", 15480, false, Property::PaperHeight),
        prop("margl", 1800, false, Property::MarginLeft),
        prop("margr", 1800, false, Property::MarginRight),
        prop("margt", 1440, false, Property::MarginTop),
        prop("margb", 1440, false, Property::MarginBottom),
        prop("pgnstart", 1, true, Property::StartPage),
        prop("facingp", 1, true, Property::FacingPages),
        prop("landscape", 1, true, Property::Landscape),
        chr("par", '\n'),
        chr("", '\n'),
        chr("", '\n'),
        chr("tab", '\t'),
        chr("ldblquote", '"'),
        chr("rdblquote", '"'),
        chr("{", '{'),
        chr("}", '}'),
        chr("\\", '\\'),
        special("bin", Special::Binary),
        special("*", Special::SkipDestination),
        special("'", Special::Hex),
        dest("author"),
        dest("buptim"),
        dest("colortbl"),
        dest("comment"),
        dest("creatim"),
        dest("doccomm"),
        dest("fonttbl"),
        dest("footer"),
        dest("footerf"),
        dest("footerl"),
        dest("footerr"),
        dest("footnote"),
        dest("ftncn"),
        dest("ftnsep"),
        dest("ftnsepc"),
        dest("header"),
        dest("headerf"),
        dest("headerl"),
        dest("headerr"),
        dest("info"),
        dest("keywords"),
        dest("operator"),
        dest("pict"),
        dest("printim"),
        dest("private1"),
        dest("revtim"),
        dest("rxe"),
        dest("stylesheet"),
        dest("subject"),
        dest("tc"),
        dest("title"),
        dest("txe"),
        dest("xe"),
    };
    if (word.empty()) return nullptr;
    const auto found = std::find_if(kKeywords.begin(), kKeywords.end(),
                                    [&word](const Keyword& keyword) { return keyword.name == word; });
    return found != kKeywords.end() ? &*found : nullptr;
}

// On failure charset and height stay 0, though text may already have been drawn and resume points
// recorded.
int32_t RFTParser::Parse(const std::string& fileName, RtfCanvas& canvas, uint8_t& charset, int32_t& height,
                         int32_t lastRow, ResumePoints* resume) {
    // Each parse starts afresh, so a second pass does not inherit a state the
    // first left open at the outermost level.
    *this = RFTParser();
    charset = 0;
    height = 0;
    if (resume != nullptr) resume->points.clear();
    Platform::RegularFile file(fileName);
    if (!file.IsOpen()) return kCannotOpen;
    // Set after the reset above, which would otherwise wipe these members.
    fLastRow = lastRow;
    fResume = resume;
    if (resume != nullptr) fNextResumeRow = resume->spacing;
    const int32_t status = Run(file, canvas);
    if (status == kOk) {
        charset = fDetectedCharset;
        // After an early stop fY lies past the last row: with fLastRow 100 and a line break that
        // moves the pen to 112, the height is 100.
        height = static_cast<int32_t>(std::min(fY, fLastRow));
    }
    return status;
}

// Picks up the recorded groups, pen position and half-read word, then reads on from the recorded
// offset. The state is copied, so one point can serve many calls. It must not be null.
int32_t RFTParser::Resume(const std::string& fileName, const ResumePoint& from, RtfCanvas& canvas,
                          int32_t lastRow) {
    *this = *from.state;
    Platform::RegularFile file(fileName);
    // A failed seek returns -1, which differs from the offset and is reported like a file that
    // does not open.
    if (!file.IsOpen() || file.pubseekpos(from.offset, std::ios_base::in) != from.offset) return kCannotOpen;
    fLastRow = lastRow;
    return Run(file, canvas);
}

int32_t RFTParser::Run(std::streambuf& input, RtfCanvas& canvas) {
    fCanvas = &canvas;
    fInput = &input;
    const int32_t status = ParseStream();
    // This has to come before the canvas pointer is cleared, as it may still measure and draw the
    // last word.
    if (status == kOk) FinishText();
    // The canvas and the input belong to the caller, so no pointer to them is kept after the run.
    fInput = nullptr;
    fCanvas = nullptr;
    fResume = nullptr;
    fSavedStates = {};
    return status;
}

int32_t RFTParser::ParseStream() {
    while (!fEnded) {
        // Tested before the next byte is taken, so the recorded offset is that of the first byte
        // the copied state has not seen.
        if (fResume != nullptr && fY >= fNextResumeRow) RecordResumePoint();
        const int byte = fInput->sbumpc();
        // The end of input is good only with all groups closed. An early stop through fEnded
        // returns kOk even inside open groups, because their ends are not read.
        if (byte == kEnd) return fSavedStates.empty() ? kOk : kOpenGroupAtEnd;
        int32_t status = kOk;
        // Must be tested first: in a binary run, braces and backslashes are plain data.
        if (fInputState == InputState::Binary) {
            PutChar(static_cast<char>(byte));
        } else if (byte == '{') {
            status = PushState();
        } else if (byte == '}') {
            status = PopState();
        } else if (byte == '\\') {
            status = ReadControlWord();
        } else if (byte == '\r' || byte == '\n') {
            // Raw line breaks in the file are not text; \par makes a line. As this comes before
            // the hex test, one between two hex digits is passed over too.
            continue;
        } else if (fInputState == InputState::Hex) {
            status = HexDigit(byte);
        } else {
            PutChar(static_cast<char>(byte));
        }
        if (status != kOk) return status;
    }
    return kOk;
}

void RFTParser::RecordResumePoint() {
    // Copying a deep stack of groups at every point would cost more than reading again.
    if (fSavedStates.size() > kMaxResumeDepth) return;
    const std::streamoff offset = fInput->pubseekoff(0, std::ios_base::cur, std::ios_base::in);
    if (offset < 0) {
        // Without a position there is nothing to resume from, so recording stops for the rest of
        // this parse.
        fResume = nullptr;
        return;
    }
    auto state = std::make_shared<RFTParser>(*this);
    // The copy outlives this pass, so it must not keep the pass's canvas, input or list of points.
    state->fCanvas = nullptr;
    state->fInput = nullptr;
    state->fResume = nullptr;
    fResume->points.push_back({std::move(state), offset, fY});
    // Counted from the row actually reached: with a spacing of 1000 and a point at row 1040, the
    // next is due at 2040.
    fNextResumeRow = fY + fResume->spacing;
}

// The destination is inherited, so a group nested in a skipped one is skipped as well. Running out
// of memory becomes a status instead of an exception.
int32_t RFTParser::PushState() {
    try {
        fSavedStates.push_back({fCharacter, fParagraph, fSection, fDocument, fDestination, fInputState});
    } catch (const std::bad_alloc&) {
        return kNoMemory;
    }
    fInputState = InputState::Normal;
    return kOk;
}

// Restoring the destination is what ends a skip at the group's closing brace. Pen and word are not
// restored, so a word may run across groups: a{\b b}c is drawn as the one word abc.
int32_t RFTParser::PopState() {
    if (fSavedStates.empty()) return kUnmatchedClose;
    const SavedState& saved = fSavedStates.back();
    fCharacter = saved.character;
    fParagraph = saved.paragraph;
    fSection = saved.section;
    fDocument = saved.document;
    fDestination = saved.destination;
    fInputState = saved.inputState;
    // Comes last because saved refers to the entry removed here.
    fSavedStates.pop_back();
    return kOk;
}

int32_t RFTParser::ReadControlWord() {
    int byte = fInput->sbumpc();
    if (byte == kEnd) return kEndInControlWord;
    // A control symbol such as \{ or \* is a single character; it takes no number, and a space
    // after it stays text.
    if (!IsLetter(byte)) return DoControlWord(std::string(1, static_cast<char>(byte)), 0, false);
    std::string word;
    for (; IsLetter(byte); byte = fInput->sbumpc())
        if (word.size() < kMaxKeywordLetters) word += static_cast<char>(byte);
    const bool negative = byte == '-';
    if (negative) {
        byte = fInput->sbumpc();
        if (byte == kEnd) return kEndInControlWord;
    }
    const bool hasParameter = IsDigit(byte);
    // Every digit is read; the value stops at the limits of the parameter's type.
    constexpr int64_t kLimit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
    // Capped at 2147483648, one above the largest int32_t, so that the smallest negative value can
    // still be formed. The next step, times 10 plus a digit, fits easily in 64 bits.
    int64_t magnitude = 0;
    for (; IsDigit(byte); byte = fInput->sbumpc())
        magnitude = std::min(kLimit, magnitude * 10 + (byte - '0'));
    const int64_t signedValue = negative ? -magnitude : magnitude;
    const auto parameter = static_cast<int32_t>(std::clamp<int64_t>(
        signedValue, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
    // DoSpecialWord gets no parameter and reads the byte count of \bin from here. Without digits
    // it is 0.
    fLastParameter = parameter;
    // One space after a control word belongs to it.
    if (byte != ' ' && byte != kEnd) fInput->sungetc();
    return DoControlWord(word, parameter, hasParameter);
}

int32_t RFTParser::DoControlWord(const std::string& word, int32_t parameter, bool hasParameter) {
    // Also inside the skipped font table, so the last such set wins.
    if (word == "fcharset" && hasParameter && parameter != 0 && parameter != fCanvas->Charset())
        fDetectedCharset = static_cast<uint8_t>(parameter);
    const Keyword* keyword = FindKeyword(word);
    if (keyword == nullptr) {
        // After \* an unknown word hides the rest of its group: {\*\generator X;} draws nothing.
        // Without \* the word alone is ignored and the group's text is drawn.
        if (fSkipUnknown) SkipDestination();
        fSkipUnknown = false;
        return kOk;
    }
    // Cleared before the switch, since \* itself sets it again there; it thus covers just the next
    // control word.
    fSkipUnknown = false;
    switch (keyword->kind) {
        case Keyword::Kind::Character:
            PutChar(keyword->character);
            break;
        case Keyword::Kind::Destination:
            SkipDestination();
            break;
        case Keyword::Kind::Property:
            SetProperty(keyword->property,
                        keyword->useDefault || !hasParameter ? keyword->defaultValue : parameter);
            break;
        case Keyword::Kind::Special:
            DoSpecialWord(keyword->special);
            break;
    }
    return kOk;
}

// Changes the current group's values, which PopState puts back at the closing brace. Byte-sized
// properties keep the low 8 bits of the value.
void RFTParser::SetProperty(Property property, int32_t value) {
    if (fDestination == Destination::Skip) return;
    const auto byte = static_cast<uint8_t>(value);
    switch (property) {
        case Property::Bold:
            fCharacter.bold = byte;
            break;
        case Property::Underline:
            fCharacter.underline = byte;
            break;
        case Property::Italic:
            fCharacter.italic = byte;
            break;
        case Property::LeftIndent:
            fParagraph.leftIndent = value;
            break;
        case Property::RightIndent:
            fParagraph.rightIndent = value;
            break;
        case Property::FirstIndent:
            fParagraph.firstIndent = value;
            break;
        case Property::Justification:
            fParagraph.justification = byte;
            break;
        case Property::Columns:
            fSection.columns = value;
            break;
        case Property::BreakKind:
            fSection.breakKind = byte;
            break;
        case Property::PageNumberX:
            fSection.pageNumberX = value;
            break;
        case Property::PageNumberY:
            fSection.pageNumberY = value;
            break;
        case Property::PageNumberFormat:
            fSection.pageNumberFormat = byte;
            break;
        case Property::PaperWidth:
            fDocument.paperWidth = value;
            break;
        case Property::PaperHeight:
            fDocument.paperHeight = value;
            break;
        case Property::MarginLeft:
            fDocument.marginLeft = value;
            break;
        case Property::MarginRight:
            fDocument.marginRight = value;
            break;
        case Property::MarginTop:
            fDocument.marginTop = value;
            break;
        case Property::MarginBottom:
            fDocument.marginBottom = value;
            break;
        case Property::StartPage:
            fDocument.startPage = value;
            break;
        case Property::FacingPages:
            fDocument.facingPages = byte;
            break;
        case Property::Landscape:
            fDocument.landscape = byte;
            break;
    }
}

void RFTParser::DoSpecialWord(Special special) {
    // \bin counts even in skipped text, because its data may contain braces that would upset the
    // group stack. Skipped hex digits need no decoding; PutChar drops them as ordinary bytes.
    if (fDestination == Destination::Skip && special != Special::Binary) return;
    switch (special) {
        case Special::Binary:
            // A run of no bytes takes none: the next byte is read as RTF again.
            if (fLastParameter > 0) {
                fInputState = InputState::Binary;
                fBinaryCount = fLastParameter;
            }
            break;
        case Special::SkipDestination:
            fSkipUnknown = true;
            break;
        case Special::Hex:
            fInputState = InputState::Hex;
            fHexValue = 0;
            fHexDigits = 0;
            break;
    }
}

// Lasts until PopState restores an outer destination; outside any group, it lasts to the end of
// the parse.
void RFTParser::SkipDestination() {
    fDestination = Destination::Skip;
}

// Two digits make one byte: for \'e9, 14 is stored first, then 14 * 16 + 9 = 233 goes to PutChar.
// Any other byte here fails the whole parse.
int32_t RFTParser::HexDigit(int byte) {
    const int digit = HexValue(byte);
    if (digit < 0) return kBadHexDigit;
    fHexValue = static_cast<uint8_t>(fHexValue << 4 | digit);
    if (++fHexDigits < 2) return kOk;
    fInputState = InputState::Normal;
    PutChar(static_cast<char>(fHexValue));
    return kOk;
}

void RFTParser::PutChar(char character) {
    // Counted before the skip test, so that a skipped run ends as well. With \bin3 the count goes
    // 2, 1, 0, and the third byte is still data while the one after it is read as RTF.
    if (fInputState == InputState::Binary && --fBinaryCount < 1) fInputState = InputState::Normal;
    if (fDestination == Destination::Skip) return;
    DrawChar(character);
}

void RFTParser::DrawChar(char character) {
    if (fEnded) return;
    if (character != ' ' && character != '\n') {
        AddToWord(character);
        return;
    }
    if (fWord.empty()) {
        NewLine();
        return;
    }
    // The space is measured and drawn with its word, which leaves the gap before the next one.
    if (character == ' ') fWord += ' ';
    PlaceWord();
    if (character == '\n') NewLine();
}

// Measuring at 32, 64, 128 bytes and so on, instead of at each byte, keeps the cost of a long word
// low.
void RFTParser::AddToWord(char character) {
    // The rest of a cut word is dropped until PlaceWord starts a new one.
    if (fWordCut) return;
    fWord += character;
    const size_t size = fWord.size();
    if (size < kFirstMeasuredBytes || !std::has_single_bit(size)) return;
    // Drawn at the left margin, the word's bytes past the clip width would not be seen.
    const int64_t room = fCanvas->ClipWidth() - kLeftMargin;
    if (fCanvas->TextWidth(fWord) < room) {
        if (size >= kMaxWordBytes) CutWord(size);
        return;
    }
    // The fewest bytes that reach it.
    size_t within = 0;
    size_t reaching = size;
    // The first within bytes are narrower than room, the first reaching bytes are not. With 6
    // units per byte, a room of 300 and 64 bytes, the search goes through 32, 48, 56, 52, 50 and
    // 49 and ends at 50.
    while (within + 1 < reaching) {
        const size_t middle = within + (reaching - within) / 2;
        if (fCanvas->TextWidth(std::string_view(fWord).substr(0, middle)) < room)
            within = middle;
        else
            reaching = middle;
    }
    CutWord(reaching);
}

void RFTParser::CutWord(size_t length) {
    const std::string_view word = fWord;
    size_t kept = fCanvas->CompleteLength(word.substr(0, length));
    // Should the first character be the one cut, it is kept whole.
    for (size_t end = length; kept == 0 && end < word.size();)
        kept = fCanvas->CompleteLength(word.substr(0, ++end));
    // Falls back to the plain length so that the word does not become empty, which DrawChar would
    // take for a new line. The view above must not be used after this.
    fWord.resize(kept > 0 ? kept : length);
    fWordCut = true;
}

void RFTParser::PlaceWord() {
    const int64_t width = fCanvas->TextWidth(fWord);
    // With a clip width of 200 and the pen at 150, a word 46 wide wraps (150 + 46 + 4 = 200) and
    // one 45 wide stays. A word wider than the line is still drawn, from the left margin.
    if (fX + width + kLeftMargin >= fCanvas->ClipWidth()) {
        fX = kLeftMargin;
        fY += fCanvas->TextHeight(fWord);
    }
    // Decided after the wrap and before drawing, so that no word lands past the last row and both
    // positions fit the int32_t casts.
    fEnded = fY > fLastRow || fX > kLastPosition;
    if (!fEnded) fCanvas->TextOut(static_cast<int32_t>(fX), static_cast<int32_t>(fY), fWord);
    fX += width;
    fWord.clear();
    fWordCut = false;
}

void RFTParser::NewLine() {
    // An empty line has no text to measure, so a sample letter gives its height.
    fY += fCanvas->TextHeight("L");
    fX = kLeftMargin;
    // A row that starts exactly at fLastRow is still drawn.
    fEnded = fY > fLastRow;
}

void RFTParser::FinishText() {
    if (fEnded) return;
    // The last word may have no space or line break after it to trigger its drawing.
    if (!fWord.empty()) PlaceWord();
    // Moves below a partly filled last row so that Parse's height includes it. After a closing
    // \par the pen is already at the margin, and no extra row is added.
    if (fX > kLeftMargin) NewLine();
}
