// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "evo/EvoPathConverter.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "evo/EvoUtils.h"
#include "evo/EvoXMLParser.h"

namespace {

using Evo::TEvoPathConverter;
using Evo::TEvoXMLError;

// Reads one element with a fresh parser, so cases cannot affect each other through the cursor. The
// converter comes from the caller, because its base folder and hook decide the result.
std::string ReadPath(TEvoPathConverter& converter, const std::string& xml) {
    Evo::TEvoXMLParser parser;
    parser.BeginParseStr(xml);
    std::string path = converter.XMLToPath(parser);
    EXPECT_EQ(parser.GetNodeName(), "image_path") << "the cursor stays on the element";
    return path;
}

// Gives 0 when the reading succeeds. Only TEvoXMLError is turned into a code; any other exception
// leaves the helper and fails the test.
int ReadError(TEvoPathConverter& converter, const std::string& xml) {
    try {
        ReadPath(converter, xml);
    } catch (const TEvoXMLError& error) {
        return error.ErrorCode;
    }
    return 0;
}

// The space before each '=' and the closing line break matter: the result is compared byte for
// byte with what PathToXML writes. Content is always marked as encoded here, so tests of plain
// content spell out their own element.
std::string Element(const std::string& type, const std::string& content) {
    return "<image_path type =\"" + type + "\" encoded =\"1\" >" + Evo::EncodeBase64(content) +
           "</image_path>\r\n";
}

TEST(PathConverter, WritesAndReadsRelativeToTheBaseFolder) {
    struct Case {
        std::string path;
        std::string stored;
        std::string readUnderP;
        std::string readUnderQ;
    };
    // Each row holds a path, the text stored for it under "/P/", and what that text gives under
    // two base folders. A stored relative form follows the base folder: "img/a.png" becomes
    // "/Q/img/a.png" under "/Q/". A stored absolute form stays the same under both. "/P/img\a.png"
    // has to be stored whole, because a relative "img\a.png" would be read with its backslash as a
    // separator and come back as "/P/img/a.png".
    const Case cases[] = {
        {"/P/img/a.png", "img/a.png", "/P/img/a.png", "/Q/img/a.png"},
        {"/x.png", "../x.png", "/x.png", "/x.png"},
        // Stored absolute where the relative form would read back otherwise.
        {"/P/a/../b.png", "/P/a/../b.png", "/P/a/../b.png", "/P/a/../b.png"},
        {"/P/img//a.png", "/P/img//a.png", "/P/img//a.png", "/P/img//a.png"},
        {"/P/img\\a.png", "/P/img\\a.png", "/P/img\\a.png", "/P/img\\a.png"},
        {"/P/C:a.png", "/P/C:a.png", "/P/C:a.png", "/P/C:a.png"},
        {"D:\\x.png", "D:\\x.png", "D:\\x.png", "D:\\x.png"},
        {"\\\\srv\\x.png", "\\\\srv\\x.png", "\\\\srv\\x.png", "\\\\srv\\x.png"},
        {"already/relative.png", "already/relative.png", "/P/already/relative.png",
         "/Q/already/relative.png"},
        // Relative but not read back the same: inside the base folder, byte for byte.
        {"rel\\a.png", "/P/rel\\a.png", "/P/rel\\a.png", "/P/rel\\a.png"},
        {"rel//a.png", "/P/rel//a.png", "/P/rel//a.png", "/P/rel//a.png"},
    };
    for (const Case& c : cases) {
        TEvoPathConverter converter;
        converter.fBaseFolder = "/P/";
        const std::string xml = converter.PathToXML(c.path, "image_path");
        // The type is "0" even for rows stored absolute: with a base folder set, the reader has to
        // recognise an absolute path by its text and not by the type.
        EXPECT_EQ(xml, Element("0", c.stored)) << c.path;
        // The base folder was written with a closing slash and is read without one; both spellings
        // must mean the same folder.
        converter.fBaseFolder = "/P";
        EXPECT_EQ(ReadPath(converter, xml), c.readUnderP) << c.path;
        converter.fBaseFolder = "/Q/";
        EXPECT_EQ(ReadPath(converter, xml), c.readUnderQ) << c.path;
    }
}

TEST(PathConverter, ReadsPathsStoredByTheOriginalPlatform) {
    TEvoPathConverter converter;
    converter.fBaseFolder = "/P/";
    // In type 0 content that does not start with '/', backslashes are separators. A leading
    // backslash makes the path absolute, so the base folder is not put in front of it in the next
    // line.
    EXPECT_EQ(ReadPath(converter, Element("0", "img\\a.png")), "/P/img/a.png");
    EXPECT_EQ(ReadPath(converter, Element("0", "\\img\\a.png")), "/img/a.png");
    EXPECT_EQ(ReadPath(converter, Element("0", "/img\\a.png")), "/img\\a.png") << "a name may hold \\";
    // Type 1 content is returned untouched, backslashes included. This element and the two after
    // it also show that both attributes may be left out, and that content without encoded set to
    // "1" is taken as plain text.
    EXPECT_EQ(ReadPath(converter, "<image_path type=\"1\">C:\\x.png</image_path>"), "C:\\x.png");
    EXPECT_EQ(ReadPath(converter, "<image_path>/abs/x.png</image_path>"), "/abs/x.png");
    EXPECT_EQ(ReadPath(converter, "<image_path type=\"0\" encoded=\"0\">b.png</image_path>"), "/P/b.png");

    // With no base folder the path stays relative, but its separators are still converted.
    converter.fBaseFolder.clear();
    EXPECT_EQ(ReadPath(converter, Element("0", "img\\a.png")), "img/a.png");
}

TEST(PathConverter, WritesAbsoluteWithoutBaseFolder) {
    TEvoPathConverter converter;
    const std::string xml = converter.PathToXML("/P/img/a.png", "image_path");
    // The expected text is written out in full instead of being built with Element(), so a mistake
    // in EncodeBase64 cannot hide on both sides of the comparison. Type "1" appears here because
    // there is no base folder to be relative to.
    EXPECT_EQ(xml, "<image_path type =\"1\" encoded =\"1\" >L1AvaW1nL2EucG5n</image_path>\r\n");
    EXPECT_EQ(ReadPath(converter, xml), "/P/img/a.png");
}

TEST(PathConverter, KeepsAnEmptyPathEmpty) {
    TEvoPathConverter converter;
    int calls = 0;
    // The hook only counts. An empty path means that no picture is set, so it must skip both the
    // hook and the base folder; joined with the folder it would turn into "/P/" and no longer look
    // empty.
    converter.OnConvert = [&](TEvoPathConverter*, bool, const std::string&, std::string&) { ++calls; };
    converter.fBaseFolder = "/P/";
    EXPECT_EQ(converter.PathToXML("", "image_path"),
              "<image_path type =\"0\" encoded =\"1\" ></image_path>\r\n");
    EXPECT_EQ(ReadPath(converter, Element("0", "")), "");
    EXPECT_EQ(ReadPath(converter, Element("1", "")), "");
    EXPECT_EQ(converter.MakeAbsolute(""), "");
    EXPECT_EQ(converter.MakeRelative(""), "");
    EXPECT_EQ(calls, 0);
}

TEST(PathConverter, RefusesMalformedElements) {
    TEvoPathConverter converter;
    converter.fBaseFolder = "/P/";
    struct Case {
        std::string xml;
        int code;
    };
    // Code 10 is a type that parses but is not known, 4 a value that does not parse, and 3 an
    // attribute with the wrong name or in the wrong place. The content "YQ==" is valid base64, so
    // in the first five rows only the attributes can be at fault; "YQ=" fails on its padding. The
    // last row leaves out encoded, which is allowed.
    const Case cases[] = {
        {"<image_path type =\"2\" encoded =\"1\" >YQ==</image_path>", 10},
        {"<image_path type =\"x\" encoded =\"1\" >YQ==</image_path>", 4},
        {"<image_path encoded =\"1\" type =\"0\" >YQ==</image_path>", 3},
        {"<image_path type =\"0\" coded =\"1\" >YQ==</image_path>", 3},
        {"<image_path type =\"0\" encoded =\"yes\" >YQ==</image_path>", 4},
        {"<image_path type =\"0\" encoded =\"1\" >YQ=</image_path>", 4},
        {"<image_path type =\"1\" >plain</image_path>", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(ReadError(converter, c.xml), c.code) << c.xml;
}

TEST(PathConverter, LetsTheHookReplacePaths) {
    TEvoPathConverter converter;
    converter.fBaseFolder = "/P/";
    struct Call {
        bool toAbsolute;
        std::string source;
        std::string path;
    };
    std::vector<Call> calls;
    // The hook gets the path as it was given and the result of the conversion, and may overwrite
    // the result. The arguments are recorded before the replacement, so calls holds what the
    // converter itself worked out.
    converter.OnConvert = [&](TEvoPathConverter* self, bool toAbsolute, const std::string& source,
                              std::string& path) {
        EXPECT_EQ(self, &converter);
        calls.push_back({toAbsolute, source, path});
        if (path == "/P/missing.png") path = "/found/there.png";
    };
    // While writing, the hook sees the relative "missing.png", which does not match, so that is
    // what gets stored. While reading, it sees "/P/missing.png" and replaces it.
    const std::string xml = converter.PathToXML("/P/missing.png", "image_path");
    EXPECT_EQ(ReadPath(converter, xml), "/found/there.png");
    EXPECT_EQ(ReadPath(converter, "<image_path type =\"1\" >/abs.png</image_path>"), "/abs.png");
    // One call comes from writing and two from reading; the last one shows that type 1 paths pass
    // through the hook as well. This is an ASSERT because the lines below index the vector.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_FALSE(calls[0].toAbsolute);
    EXPECT_EQ(calls[0].source, "/P/missing.png");
    EXPECT_EQ(calls[0].path, "missing.png");
    EXPECT_TRUE(calls[1].toAbsolute);
    EXPECT_EQ(calls[1].source, "missing.png");
    EXPECT_EQ(calls[1].path, "/P/missing.png");
    EXPECT_TRUE(calls[2].toAbsolute);
    EXPECT_EQ(calls[2].source, "/abs.png");
}

TEST(PathConverter, RelativeBaseFolderMeansTheCurrentFolder) {
    TEvoPathConverter converter;
    converter.fBaseFolder = "project";
    // The expected path is built from the working directory at run time, so the test does not
    // depend on where it is started. Nothing has to exist on disk under "project".
    const std::string absolute = (std::filesystem::current_path() / "project/img/a.png").string();
    EXPECT_EQ(converter.MakeRelative(absolute), "img/a.png");
    EXPECT_EQ(converter.MakeAbsolute("img/a.png"), absolute);
}

TEST(PathConverter, TheGlobalConverterStartsEmpty) {
    // The lines below dereference the pointer, so a null one has to end the test here. The
    // converter is shared by the whole process: a test that changes it must put it back, or this
    // one fails.
    ASSERT_NE(Evo::PathConverter, nullptr);
    EXPECT_EQ(Evo::PathConverter->fBaseFolder, "");
    EXPECT_FALSE(Evo::PathConverter->OnConvert);
}

}  // namespace
