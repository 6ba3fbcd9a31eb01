// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "skinned/CharsetDecoder.h"

#include <iconv.h>
#include <array>
#include <cerrno>
#include <string>

#include "platform/TextEncoding.h"

namespace {

struct CodePage {
    uint8_t charset;
    const char* name;
};

constexpr std::array<CodePage, 14> kCodePages = {{
    {238, "CP1250"},
    {204, "CP1251"},
    {161, "CP1253"},
    {162, "CP1254"},
    {177, "CP1255"},
    {178, "CP1256"},
    {186, "CP1257"},
    {163, "CP1258"},
    {222, "CP874"},
    {128, "CP932"},
    {129, "CP949"},
    {134, "CP936"},
    {136, "CP950"},
    {255, "CP437"},
}};

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

const char* CodePageOf(uint8_t charset) {
    for (const CodePage& page : kCodePages)
        if (page.charset == charset) return page.name;
    return nullptr;
}

iconv_t Converter(void* handle) {
    return static_cast<iconv_t>(handle);
}

// Moves what the converter wrote into buffer over to out.
void Drain(std::string& out, const char* buffer, const char* end) {
    out.append(buffer, static_cast<size_t>(end - buffer));
}

}  // namespace

CharsetDecoder::CharsetDecoder(uint8_t charset) {
    const char* name = CodePageOf(charset);
    if (name == nullptr) return;
    const iconv_t converter = iconv_open("UTF-8", name);
    // A C library without the code page reads it as Windows-1252 as well.
    if (converter != reinterpret_cast<iconv_t>(-1)) fConverter = converter;
}

CharsetDecoder::~CharsetDecoder() {
    if (fConverter != nullptr) iconv_close(Converter(fConverter));
}

QString CharsetDecoder::Decode(std::string_view bytes) const {
    if (fConverter == nullptr) return QString::fromStdString(Platform::Windows1252ToUtf8(bytes));
    std::string out;
    Convert(bytes, out);
    return QString::fromStdString(out);
}

size_t CharsetDecoder::CompleteLength(std::string_view bytes) const {
    if (fConverter == nullptr) return bytes.size();
    std::string out;
    return Convert(bytes, out);
}

size_t CharsetDecoder::Convert(std::string_view bytes, std::string& out) const {
    const iconv_t converter = Converter(fConverter);
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    size_t complete = bytes.size();
    std::array<char, 256> buffer{};
    // iconv takes a non-const input pointer but does not write through it.
    char* in = const_cast<char*>(bytes.data());
    size_t inLeft = bytes.size();
    while (inLeft > 0) {
        char* written = buffer.data();
        size_t room = buffer.size();
        const size_t result = iconv(converter, &in, &inLeft, &written, &room);
        const int error = errno;
        Drain(out, buffer.data(), written);
        if (result != static_cast<size_t>(-1) || error == E2BIG) continue;
        // EINVAL: a character cut off at the end; EILSEQ: a byte that starts none.
        if (error == EINVAL) complete = bytes.size() - inLeft;
        out += kReplacement;
        ++in;
        --inLeft;
    }
    // Code pages that combine characters (CP1258) hold the last one back.
    char* written = buffer.data();
    size_t room = buffer.size();
    iconv(converter, nullptr, nullptr, &written, &room);
    Drain(out, buffer.data(), written);
    return complete;
}
