// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstddef>
#include <cstdint>
#include <ios>
#include <limits>
#include <memory>
#include <streambuf>
#include <string>
#include <vector>

#include "skinned/RtfCanvas.h"

// Reads a Rich Text Format file and lays its plain text out, word-wrapped
// with a 4-pixel left margin, on a canvas in one font. Groups and control
// words are understood; the destinations that hold no text (font and colour
// tables, pictures, headers, information, ...) are skipped; paragraph and tab
// words become characters, hexadecimal escapes and binary runs bytes. A word
// that, drawn at the left margin, reaches the clip width is cut after the
// byte that reaches it, as the rest would be out of sight, or before the
// character of the canvas's code page that byte leaves unfinished.
// Character, paragraph, section and document properties are read and kept,
// not applied. The font table's character set is reported. One parse at a
// time; the caller's thread.
class RFTParser {
public:
    // Parse's results.
    enum Status : int32_t {
        kOk = 0,
        kUnmatchedClose = 1,    // '}' without its '{'
        kNoMemory = 2,          // no room for a group's saved state
        kOpenGroupAtEnd = 3,    // the file ends inside a group
        kBadHexDigit = 4,       // \' not followed by two hexadecimal digits
        kBadTable = 5,          // kept for the numbering: the typed keyword table cannot be wrong
        kBadInputState = 6,     // kept for the numbering: the input states are a closed set
        kEndInControlWord = 7,  // the file ends inside a control word
        kCannotOpen = 8,
    };

    struct CharacterProperties {
        uint8_t bold = 0;
        uint8_t underline = 0;
        uint8_t italic = 0;
    };
    // Indents in twips; justification 0 left, 1 right, 2 centred, 3 justified.
    struct ParagraphProperties {
        int32_t leftIndent = 0;
        int32_t rightIndent = 0;
        int32_t firstIndent = 0;
        uint8_t justification = 0;
    };
    // Break kind 0 none, 1 column, 2 even, 3 odd, 4 page; page-number format
    // 0 decimal, 1 and 2 upper and lower roman, 3 and 4 upper and lower letters.
    struct SectionProperties {
        int32_t columns = 0;
        uint8_t breakKind = 0;
        int32_t pageNumberX = 0;
        int32_t pageNumberY = 0;
        uint8_t pageNumberFormat = 0;
    };
    // Sizes in twips.
    struct DocumentProperties {
        int32_t paperWidth = 0;
        int32_t paperHeight = 0;
        int32_t marginLeft = 0;
        int32_t marginTop = 0;
        int32_t marginRight = 0;
        int32_t marginBottom = 0;
        int32_t startPage = 0;
        uint8_t facingPages = 0;
        uint8_t landscape = 0;
    };

    // A place in a layout to go on from: the reader's state between two
    // bytes of the file, the offset of the next one, and the pen's row.
    struct ResumePoint {
        std::shared_ptr<const RFTParser> state;
        std::streamoff offset = 0;
        int64_t row = 0;
    };
    // The places a parse records for later ones: one where the pen first
    // reaches spacing rows (positive) below the last or the top, in the
    // order of their rows.
    struct ResumePoints {
        int64_t spacing = 0;
        std::vector<ResumePoint> points;
    };

    // Lays the file out on canvas, starting afresh. On kOk, charset is the
    // last non-zero \fcharset that differs from the canvas's set (0 for none)
    // and height the height of the laid-out text, its last line counted with
    // or without a closing paragraph mark. Any other status leaves both 0 and
    // on the canvas what was drawn so far. A line past lastRow ends the
    // layout and the reading: what follows is neither drawn nor checked, and
    // height is lastRow. With resume, its points are replaced by those of
    // this parse; a place inside groups nested deeper than kMaxResumeDepth
    // is passed over for the next shallower one.
    int32_t Parse(const std::string& fileName, RtfCanvas& canvas, uint8_t& charset, int32_t& height,
                  int32_t lastRow = std::numeric_limits<int32_t>::max(), ResumePoints* resume = nullptr);
    // Lays out the rest of the file from a point an earlier parse of it
    // recorded, on a canvas of the same metrics and character set, as that
    // parse did, up to a line past lastRow. kCannotOpen when the file cannot
    // be opened at the point; other statuses as Parse's.
    int32_t Resume(const std::string& fileName, const ResumePoint& from, RtfCanvas& canvas, int32_t lastRow);

    // Groups open at a resume point, at most: a point holds a copy of them.
    static constexpr size_t kMaxResumeDepth = 64;

    // The properties as the parse left them: those of the outermost level.
    const CharacterProperties& Character() const { return fCharacter; }
    const ParagraphProperties& Paragraph() const { return fParagraph; }
    const SectionProperties& Section() const { return fSection; }
    const DocumentProperties& Document() const { return fDocument; }

private:
    // The keyword table's entries and what they stand for (RFTParser.cpp).
    enum class Property : uint8_t;
    enum class Special : uint8_t;
    struct Keyword;
    enum class Destination { Normal, Skip };
    enum class InputState { Normal, Binary, Hex };

    struct SavedState {
        CharacterProperties character;
        ParagraphProperties paragraph;
        SectionProperties section;
        DocumentProperties document;
        Destination destination;
        InputState inputState;
    };

    static const Keyword* FindKeyword(const std::string& word);
    // Reads input onto canvas from the state the parser is in.
    int32_t Run(std::streambuf& input, RtfCanvas& canvas);
    int32_t ParseStream();
    void RecordResumePoint();
    int32_t PushState();
    int32_t PopState();
    int32_t ReadControlWord();
    int32_t DoControlWord(const std::string& word, int32_t parameter, bool hasParameter);
    void SetProperty(Property property, int32_t value);
    void DoSpecialWord(Special special);
    void SkipDestination();
    int32_t HexDigit(int byte);
    void PutChar(char character);
    void DrawChar(char character);
    // Adds to the collected word until it is cut: at the clip width, or at
    // a length no line of glyphs needs.
    void AddToWord(char character);
    // Cuts the collected word after length bytes, or before the character
    // they split, and takes no more of it.
    void CutWord(size_t length);
    // Puts the collected word at the pen, on a new line when it would reach
    // the margin, and empties it.
    void PlaceWord();
    void NewLine();
    // The end of a successful parse: the last word and the last line.
    void FinishText();

    RtfCanvas* fCanvas = nullptr;
    std::streambuf* fInput = nullptr;
    // The pen, wide enough to pass the int range; a line past fLastRow, or a
    // word past the int range, ends the layout (fEnded) and the reading.
    int64_t fX = 4;
    int64_t fY = 0;
    int64_t fLastRow = std::numeric_limits<int32_t>::max();
    bool fEnded = false;
    std::string fWord;
    bool fWordCut = false;
    bool fSkipUnknown = false;
    int32_t fBinaryCount = 0;
    int32_t fLastParameter = 0;
    uint8_t fDetectedCharset = 0;
    Destination fDestination = Destination::Normal;
    InputState fInputState = InputState::Normal;
    uint8_t fHexValue = 0;
    int fHexDigits = 0;
    CharacterProperties fCharacter;
    ParagraphProperties fParagraph;
    SectionProperties fSection;
    DocumentProperties fDocument;
    std::vector<SavedState> fSavedStates;
    ResumePoints* fResume = nullptr;
    int64_t fNextResumeRow = 0;
};
