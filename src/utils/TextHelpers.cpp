// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "utils/TextHelpers.h"

#include <string_view>

namespace ZEZEVIVE {
namespace {

// Formats, quotes, converts and fits text for display. ReplaceAll serves the substitution
// functions; it resumes after the inserted text, so a replacement that contains the pattern does
// not loop, and the pattern must not be empty. The ClipString overloads fit text to a pixel width
// by asking the TextMeasurer about candidate strings, and cut through Characters so that a valid
// UTF-8 sequence is not split.
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// A text split into characters: whole UTF-8 sequences, or single bytes where
// the bytes are not UTF-8. Positions count from 1.
class Characters {
public:
    // Records the byte offset of each character plus one closing offset, the text's size, so Range
    // can look up the end of the last character too. For "aé" the offsets are 0, 1 and 3, and
    // Range(2, 2) yields bytes 1 and 2. The view is not a copy, so the text must outlive the
    // object.
    explicit Characters(std::string_view text) : fText(text) {
        size_t at = 0;
        while (at < text.size()) {
            fStarts.push_back(at);
            at += Length(at);
        }
        fStarts.push_back(text.size());
    }

    size_t Count() const { return fStarts.size() - 1; }
    // Characters first to last; empty when last < first.
    std::string Range(size_t first, size_t last) const {
        if (last < first) return {};
        return std::string(fText.substr(fStarts[first - 1], fStarts[last] - fStarts[first - 1]));
    }
    bool IsBlank(size_t position) const { return fText[fStarts[position - 1]] == ' '; }

private:
    size_t Length(size_t at) const {
        const auto lead = static_cast<unsigned char>(fText[at]);
        // The lead byte decides the length: 0xC3 starts two bytes, while a stray continuation byte
        // counts as one. Bytes from 0xF5 up land in the three-byte case here and are put back to
        // one on the next line.
        const size_t length = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 1;
        if (lead >= 0xF5 || at + length > fText.size()) return 1;
        for (size_t i = 1; i < length; ++i)
            if ((static_cast<unsigned char>(fText[at + i]) & 0xC0) != 0x80) return 1;
        return length;
    }

    std::string_view fText;
    std::vector<size_t> fStarts;
};

}  // namespace

std::string FormatString(const std::string& format, const std::string& a1, const std::string& a2,
                         const std::string& a3) {
    return ReplaceAll(ReplaceAll(ReplaceAll(format, "%1", a1), "%2", a2), "%3", a3);
}

std::string FormatString(const std::string& format, const std::string& a1, const std::string& a2,
                         const std::string& a3, const std::string& a4) {
    return ReplaceAll(FormatString(format, a1, a2, a3), "%4", a4);
}

// Text that is already quoted is unwrapped first, so quoting it twice adds nothing: a doubled
// quote becomes one, and a lone quote ends the content. Both a"b and "a""b" come out as "a""b".
std::string MakeQuotedString(const std::string& text) {
    std::string inner;
    if (!text.empty() && text.front() == '"') {
        for (size_t i = 1; i < text.size(); ++i) {
            if (text[i] == '"') {
                if (i + 1 >= text.size() || text[i + 1] != '"') break;
                ++i;
            }
            inner += text[i];
        }
    } else {
        inner = text;
    }
    return '"' + ReplaceAll(inner, "\"", "\"\"") + '"';
}

std::string ConvertToInternetSafe(const std::string& text) {
    return ReplaceAll(ReplaceAll(text, " ", "%20"), "\n", "%0d%0a");
}

std::string LastString(const std::string& text) {
    // Starts before the last character, so a closing line feed does not count as a break: "a\nb\n"
    // gives "b\n".
    for (size_t position = text.size() > 1 ? text.size() - 1 : 0; position >= 1; --position)
        if (text[position - 1] == '\n') return text.substr(position);
    return text;
}

double StringToDouble(const std::string& text) {
    const auto code = [&](size_t i) { return static_cast<int>(static_cast<unsigned char>(text[i])) - '0'; };
    double whole = 0;
    size_t i = 0;
    for (; i < text.size() && text[i] != '.' && text[i] != ','; ++i) whole = whole * 10 + code(i);
    double fraction = 0;
    // Works from the last digit inwards, so each pass shifts the earlier ones right: for "3,25" it
    // goes from 0.5 to 0.2 + 0.05 = 0.25. Both parts are expected to hold digits only.
    for (size_t j = text.size(); j > i + 1; --j) fraction = code(j - 1) * 0.1 + fraction * 0.1;
    return whole + fraction;
}

std::string LongToString(int32_t number, int32_t digits, const std::string& suffix) {
    // With -1 for digits a zero is shown as nothing at all, and the suffix is dropped too.
    if (digits == -1 && number == 0) return {};
    size_t zeros = 0;
    if ((digits == 2 || digits == 3) && number < 10) zeros = digits == 2 ? 1 : 2;
    // With three digits, 7 becomes "007" and 42 becomes "042".
    if (digits == 3 && number >= 10 && number <= 99) zeros = 1;
    return std::string(zeros, '0').append(std::to_string(number)).append(suffix);
}

std::string LongToStr(int32_t number, int32_t width) {
    std::string text = std::to_string(number);
    // Compared as signed, so a negative width adds no padding instead of turning into a huge
    // unsigned number.
    if (static_cast<int64_t>(text.size()) < width)
        text.insert(0, static_cast<size_t>(width) - text.size(), '0');
    return text;
}

std::string ClipString(const std::string& text, const Platform::TextMeasurer& canvas, int32_t maxWidth) {
    try {
        if (canvas.TextWidth(text) <= maxWidth) return text;
        const Characters characters(text);
        // Tries the longest prefix first. With characters 10 wide and a maxWidth of 60, "Progress"
        // becomes "Pro...". If not even one character fits with three dots, fewer dots are tried,
        // and the first character is returned even when it is too wide by itself.
        for (size_t n = characters.Count(); n >= 1; --n) {
            const std::string candidate = characters.Range(1, n) + "...";
            if (canvas.TextWidth(candidate) <= maxWidth) return candidate;
        }
        const std::string first = characters.Range(1, characters.Count() > 0 ? 1 : 0);
        for (const char* dots : {"..", "."})
            if (canvas.TextWidth(first + dots) <= maxWidth) return first + dots;
        return first;
    } catch (...) {
        return {};
    }
}

void ClipString(std::vector<std::string>* lines, const std::string& text,
                const Platform::TextMeasurer& canvas, int32_t maxWidth, int32_t maxLines) {
    if (lines == nullptr) return;
    const Characters characters(text);
    const size_t count = characters.Count();
    size_t start = 0;  // the current line begins after this position
    size_t blank = 0;  // the last blank seen
    for (size_t i = 1; i <= count; ++i) {
        if (canvas.TextWidth(characters.Range(start + 1, i)) > maxWidth) {
            // Only a blank after start lies in the current line and can break it; otherwise the
            // word itself is cut. With characters 10 wide and a maxWidth of 40, "abc def"
            // overflows at "d" and breaks at the blank into "abc" and "def".
            if (blank > start) {
                lines->push_back(characters.Range(start + 1, blank - 1));
                start = blank;
            } else {
                lines->push_back(characters.Range(start + 1, i - 1));
                // A blank that overflows ends the line; kept, it would open the next one and wrap to an empty
                // line.
                start = characters.IsBlank(i) ? i : i - 1;
            }
            // Keeps the last slot for the rest of the text, which is clipped after the loop. Lines
            // already in the vector when the call began count towards maxLines.
            if (static_cast<int64_t>(lines->size()) + 1 == maxLines) break;
        }
        if (characters.IsBlank(i)) blank = i;
    }
    if (start < count) lines->push_back(ClipString(characters.Range(start + 1, count), canvas, maxWidth));
}

// Counts lines by filling each with as many characters as fit, without regard to blanks, unlike
// the overload that collects lines. Ten characters 10 wide at a maxWidth of 40 take 4 + 4 + 2, so
// three lines. If measuring throws, the count so far is returned.
int32_t ClipString(const std::string& text, const Platform::TextMeasurer& canvas, int32_t maxWidth, int32_t,
                   int32_t maxLines) {
    int32_t lineCount = 0;
    try {
        if (canvas.TextWidth(text) <= maxWidth || maxWidth < canvas.TextWidth("W")) return 1;
        const Characters characters(text);
        for (size_t done = 0; done < characters.Count();) {
            // One character is taken even when none fits, so the loop moves on.
            size_t take = 1;
            for (size_t n = characters.Count() - done; n >= 1; --n) {
                if (canvas.TextWidth(characters.Range(done + 1, done + n)) <= maxWidth) {
                    take = n;
                    break;
                }
            }
            if (++lineCount == maxLines) return maxLines;
            done += take;
        }
    } catch (...) {
    }
    return lineCount;
}

}  // namespace ZEZEVIVE
