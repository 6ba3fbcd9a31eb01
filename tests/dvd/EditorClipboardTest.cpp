// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dvd/EditorTestSupport.h"
#include "evo/ContentTestSupport.h"
#include "evo/EvoException.h"
#include "evo/EvoShapes.h"
#include "evo/EvoText.h"
#include "platform/XmlDom.h"
#include "support/NestedXml.h"
#include "support/XmlDeclarations.h"

namespace {

using namespace Evo;
using DvdTest::AddButton;
using DvdTest::NamesOf;
using EvoTest::ContentAt;
using EvoTest::RectAt;
using TestSupport::NestedXml;
using Names = std::vector<std::string>;
using namespace std::string_literals;

// Checks copying, cutting and pasting of layers and styles through the bytes on a test clipboard.
// Both payloads share one format and one root element: type 0 holds layers, type 1 holds a content
// id and a style, and a zero byte ends the text. CheckClipboard judges what is there and sets
// fCanPaste, and UpdateCommandStates then settles fCanPasteStyle, so tests that put bytes on the
// clipboard themselves call these before reading the flags. The paste methods have to refuse bad
// data on their own, since some tests call them whatever the flags say.
const std::string kFormat = "ORBCBObjectFormat";

class EditorClipboard : public DvdTest::EditorFixture {
protected:
    // The closing zero byte is part of the returned string; tests compare it or take it off.
    std::string Payload() { return fClipboard.Text(kFormat); }
};

// Copied back to front whatever the order of selection, so that a paste
// stacks them as they were; framed as other instances read it.
TEST_F(EditorClipboard, CopiedLayersGoBackToFront) {
    const std::vector<TEvoLayer*> layers = Drawings(5);
    // Selected as 4, 1, 2, the layers have to come out as 1, 2, 4.
    for (const int32_t index : {4, 1, 2}) fEditor->SelectObject(layers[index], true);
    ASSERT_TRUE(fEditor->fCanCopy);
    fEditor->CopyLayers();
    // The s suffix makes the last piece a std::string that keeps its zero byte; a plain literal
    // would end before it and the comparison would fail.
    EXPECT_EQ(Payload(), "<orbcbdata type=\"0\">" + layers[1]->GetXML("") + layers[2]->GetXML("") +
                             layers[4]->GetXML("") + "</orbcbdata>\0"s);
    EXPECT_TRUE(fEditor->fCanPaste);
    EXPECT_EQ(fEditor->fClipboardContentId, 0);
    EXPECT_EQ(history().GetUndoCount(), 0) << "copying changes nothing";
}

TEST_F(EditorClipboard, CopiedStyleNamesItsContent) {
    fEditor->SelectObject(Drawings(1)[0], false);
    // Set by hand so that the false expected below can only come from CopyStyle.
    fEditor->fCanPaste = true;
    fEditor->CopyStyle();
    const std::string payload = Payload();
    // The style's root has a tab before its attribute where the layers' root has a space. The
    // comparison is byte for byte, so the difference matters.
    const std::string opening = "<orbcbdata\ttype=\"1\"><content_id>2</content_id><style>\r\n<pen_style>";
    const std::string closing = "</brush_style><text_style></text_style></style>\r\n</orbcbdata>\0"s;
    EXPECT_EQ(payload.substr(0, opening.size()), opening);
    ASSERT_GT(payload.size(), closing.size());
    // Only the start and the end are compared; the pen and brush values between them are left
    // open.
    EXPECT_EQ(payload.substr(payload.size() - closing.size()), closing);
    EXPECT_EQ(fEditor->fClipboardContentId, 2);
    EXPECT_FALSE(fEditor->fCanPaste) << "a style never pastes as layers";
    fEditor->UpdateCommandStates();
    EXPECT_TRUE(fEditor->fCanPasteStyle);
}

// Another program may put our format on the clipboard under a declaration.
TEST_F(EditorClipboard, DeclarationsAreReadOrRefusedByTheirEncoding) {
    fEditor->SelectObject(Drawings(1)[0], false);
    fEditor->CopyLayers();
    // Both payloads are kept before the loop, because each Put replaces what the clipboard holds.
    const std::string layers = Payload();
    fEditor->CopyStyle();
    const std::string style = Payload();
    for (const TestSupport::XmlDeclaration& d : TestSupport::XmlDeclarations()) {
        SCOPED_TRACE(d.name);
        // An empty refused text marks a declaration that has to be read.
        const bool read = d.refused.empty();
        fClipboard.Put(kFormat, d.text + layers);
        fEditor->CheckClipboard();
        EXPECT_EQ(fEditor->fCanPaste, read);
        // Called even when fCanPaste is false, so a refused declaration has to stop the paste
        // itself. The step is recorded either way, which lets the Undo below succeed in both
        // cases.
        Step([&] { fEditor->PasteLayers(); });
        EXPECT_EQ(NamesOf(*fPage->fLayers), (read ? Names{"L0", "L0"} : Names{"L0"}));
        // Takes the page back to its single layer, or the pasted ones would pile up from one
        // declaration to the next.
        ASSERT_TRUE(history().Undo());

        fClipboard.Put(kFormat, d.text + style);
        fEditor->CheckClipboard();
        fEditor->UpdateCommandStates();
        EXPECT_EQ(fEditor->fCanPasteStyle, read);
    }
}

// Each paste lands on top, under the copied names, and is the selection.
TEST_F(EditorClipboard, PastesOnTopAndSelectsThePaste) {
    const std::vector<TEvoLayer*> layers = Drawings(3);
    // A value other than 0, to show that a pasted layer starts with options 0 instead of those of
    // its source.
    layers[0]->fOptions = 5;
    fEditor->SelectObject(layers[0], true);
    fEditor->SelectObject(layers[2], true);
    fEditor->CopyLayers();

    Step([&] { fEditor->PasteLayers(); });
    EXPECT_EQ(NamesOf(*fPage->fLayers), (Names{"L0", "L1", "L2", "L0", "L2"}));
    EXPECT_EQ(SelectedNames(), (Names{"L0", "L2"}));
    // Compared as pointers, since the copies bear the same names as the originals. Three layers
    // were there, so the first paste starts at index 3 and the second at index 5.
    EXPECT_EQ(fPage->fSelection->GetItem(0), fPage->fLayers->GetItem(3));
    EXPECT_EQ(fPage->fLayers->GetItem(3)->fOptions, 0);
    EXPECT_EQ(fPage->fLayers->GetItem(3)->fContent->GetXML(""), layers[0]->fContent->GetXML(""))
        << "nothing is moved";
    EXPECT_TRUE(fEditor->fRefresh.fPageObjectsChanged && fEditor->fRefresh.fPageImageChanged);

    Step([&] { fEditor->PasteLayers(); });
    EXPECT_EQ(NamesOf(*fPage->fLayers), (Names{"L0", "L1", "L2", "L0", "L2", "L0", "L2"}));
    EXPECT_EQ(fPage->fSelection->GetItem(0), fPage->fLayers->GetItem(5));

    ASSERT_TRUE(history().Undo());
    ASSERT_TRUE(history().Undo());
    EXPECT_EQ(NamesOf(*fPage->fLayers), (Names{"L0", "L1", "L2"}));
    EXPECT_EQ(SelectedNames(), (Names{"L0", "L2"}));
}

TEST_F(EditorClipboard, CutIsUndone) {
    const std::vector<TEvoLayer*> layers = Drawings(3);
    fEditor->SelectObject(layers[1], false);
    Step([&] { fEditor->CutLayers(); });
    EXPECT_EQ(NamesOf(*fPage->fLayers), (Names{"L0", "L2"}));
    EXPECT_TRUE(fEditor->fCanPaste);
    ASSERT_TRUE(history().Undo());
    EXPECT_EQ(NamesOf(*fPage->fLayers), (Names{"L0", "L1", "L2"}));
    EXPECT_EQ(SelectedNames(), (Names{"L1"}));
    // Undo brings the layer back but leaves the clipboard alone, so the cut layer can still be
    // pasted and lands on top as a second "L1".
    Step([&] { fEditor->PasteLayers(); });
    EXPECT_EQ(NamesOf(*fPage->fLayers), (Names{"L0", "L1", "L2", "L1"}));
}

TEST_F(EditorClipboard, LayersNeedACurrentPage) {
    fEditor->SelectObject(Drawings(1)[0], false);
    fEditor->CopyLayers();
    // The clipboard holds a readable copy by now, so the missing page is the only reason left for
    // refusing it.
    fEditor->SetCurrentPage(nullptr);
    fEditor->CheckClipboard();
    EXPECT_FALSE(fEditor->fCanPaste);
    fEditor->PasteLayers();
    EXPECT_EQ(NamesOf(*fPage->fLayers), (Names{"L0"}));
}

// A style changes how an object is drawn, never its font size, and never
// the alignment of a button's text.
TEST_F(EditorClipboard, PastedStyleKeepsSizeAndButtonAlignment) {
    // Pen, brush, font, size and alignment all differ from what the targets start with, so each
    // property shows whether it was carried over. Size 40 must not arrive: the targets keep 24.
    const Ref<TEvoText> source = ContentAt<TEvoText>(0, 0, 50, 20);
    source->fPen->fColor = 0x0000FF;
    source->fBrush->fColor1 = 0x00FF00;
    source->fTextSettings->fFontName = "Serif";
    source->fTextSettings->fFontSize = 40;
    source->fTextSettings->fAlignH = 2;
    const Ref<TEvoRect> rect = RectAt(0, 0, 10, 10);
    rect->fPen->fColor = 0xFF0000;
    const Ref<TEvoText> text = ContentAt<TEvoText>(0, 0, 50, 20);
    const Ref<TEvoText> buttonText = ContentAt<TEvoText>(0, 0, 50, 20);
    AddDrawing(*fPage, "Source", source.Get());
    AddDrawing(*fPage, "Rect", rect.Get());
    AddDrawing(*fPage, "Text", text.Get());
    TDVDButton* const button = AddButton(*fPage, "Play", buttonText.Get());

    // Copying and pasting both work on the selection, so the source's layer is selected and copied
    // before the target's layer is selected.
    const auto paste = [&](TEvoContent* from, TEvoContent* onto) {
        fEditor->SelectObject(from->Owner, false);
        fEditor->CopyStyle();
        fEditor->SelectObject(onto->Owner, false);
        ASSERT_TRUE(fEditor->fCanPasteStyle);
        Step([&] { fEditor->PasteStyle(); });
    };
    paste(rect.Get(), text.Get());
    EXPECT_EQ(text->fPen->fColor, 0xFF0000);
    EXPECT_EQ(text->fTextSettings->fFontName, "Arial") << "a rectangle has no text settings";

    // A plain text takes the alignment as well, which sets it apart from the button further down.
    paste(source.Get(), text.Get());
    EXPECT_EQ(text->fPen->fColor, 0x0000FF);
    EXPECT_EQ(text->fBrush->fColor1, 0x00FF00);
    EXPECT_EQ(text->fTextSettings->fFontName, "Serif");
    EXPECT_EQ(text->fTextSettings->fFontSize, 24.0f);
    EXPECT_EQ(text->fTextSettings->fAlignH, 2);

    // The button is the content of its layer, so the style has to pass through it to the text
    // inside. The same source that gave the plain text alignment 2 leaves this text's alignment
    // alone.
    paste(source.Get(), button);
    EXPECT_EQ(buttonText->fTextSettings->fFontName, "Serif");
    EXPECT_EQ(buttonText->fTextSettings->fFontSize, 24.0f);
    EXPECT_NE(buttonText->fTextSettings->fAlignH, 2);
    EXPECT_TRUE(fEditor->fRefresh.fPageImageChanged && fEditor->fRefresh.fSelectionChanged);

    ASSERT_TRUE(history().Undo());
    EXPECT_EQ(buttonText->fTextSettings->fFontName, "Arial");
}

// What another program, or a damaged instance, leaves on the clipboard.
struct HostileCase {
    // Becomes part of the test's name, so it has to be unique and made of letters, digits and
    // underscores.
    const char* name;
    // The clipboard format the bytes are put under; one case uses another format than the
    // editor's.
    std::string format;
    // A std::string, so that a case may be empty or hold zero bytes.
    std::string bytes;
    // A readable layer payload enables Paste; the paste itself still fails.
    bool canPaste = false;
};

// A content kind whose reader breaks a rule of the model, as a content of a
// later version might.
constexpr uint32_t kRuleBreakingContent = 300;
// Derives from TEvoRect, so only its id and its reader differ from an ordinary rectangle. The
// check in SetXML fails on each read, and a paste that meets it has to give up without letting the
// exception out.
class RuleBreakingContent : public TEvoRect {
public:
    uint32_t GetContentID() override { return kRuleBreakingContent; }
    using IEvoXMLObject::SetXML;
    void SetXML(TEvoXMLParser&) override { EvoAssert(false, "Readable", "RuleBreakingContent::SetXML"); }
};

class EditorHostileClipboard : public EditorClipboard, public ::testing::WithParamInterface<HostileCase> {
protected:
    void SetUp() override {
        EditorClipboard::SetUp();
        // Ids other than 300 still go to the project's own factory, so ordinary contents load as
        // usual and 77 stays unknown.
        fAllocator->SetDefaultAllocator([](uint32_t id) -> TEvoContent* {
            return id == kRuleBreakingContent ? new RuleBreakingContent() : TDVDProject::CreateContent(id);
        });
    }
};

// A layer named "L" (in base64) as a copy writes it, its content an unknown kind.
const std::string kUnknownContent = "77";
// Both arguments go into the text unescaped, so the id has to be fit for an attribute and the body
// has to be well-formed XML.
std::string LayerWithContent(const std::string& contentID, const std::string& contentBody = "") {
    return "<layer name=\"TA==\" enabled=\"1\" options=\"0\">\r\n<content content_id=\"" + contentID +
           "\" >\r\n" + contentBody + "</content>\r\n<layer_list>\r\n</layer_list>\r\n</layer>\r\n";
}
// Built from kUnknownContent, so it has to stay below it: constants of one file are initialised in
// the order they are written.
const std::string kLayer = LayerWithContent(kUnknownContent);
const std::string kStyle =
    "<style>\r\n<pen_style></pen_style><brush_style></brush_style><text_style></text_style>"
    "</style>\r\n";

TEST_P(EditorHostileClipboard, EnablesAndPastesNothing) {
    TEvoLayer* const layer = Drawings(1)[0];
    fEditor->SelectObject(layer, false);
    // The layer's whole XML is kept, so that any trace of a style being applied shows up in the
    // comparison after the pastes.
    const std::string before = layer->GetXML("");
    fClipboard.Put(GetParam().format, GetParam().bytes);

    EXPECT_NO_THROW(fEditor->CheckClipboard());
    EXPECT_EQ(fEditor->fCanPaste, GetParam().canPaste);
    EXPECT_EQ(fEditor->fClipboardContentId, 0);
    fEditor->UpdateCommandStates();
    EXPECT_FALSE(fEditor->fCanPasteStyle);

    // Turned on against the check's verdict, so that PasteStyle has to turn the payload down by
    // itself.
    fEditor->fCanPasteStyle = true;
    EXPECT_NO_THROW(Step([&] {
        fEditor->PasteLayers();
        fEditor->PasteStyle();
    }));
    EXPECT_EQ(NamesOf(*fPage->fLayers), (Names{"L0"}));
    EXPECT_EQ(layer->GetXML(""), before);
    // Both pastes ran in one step, and that step is recorded although nothing changed. One Undo
    // therefore leaves no step to undo and one to redo.
    ASSERT_TRUE(history().Undo());
    EXPECT_EQ(history().GetUndoCount(), 0);
    EXPECT_EQ(history().GetRedoCount(), 1);
    // A failed paste must not leave an operation open, or later changes would be added to it.
    EXPECT_TRUE(history().GetOperation() == nullptr);
}

// The three cases with true have the right root and type 0, which is enough to enable Paste; their
// layers are missing or fail to load only when the paste reads them. The others fail earlier.
// "Empty" and "ZeroFirst" leave no text to read, as the payload ends at its first zero byte, and
// "PlainText" has a good root under a format the editor does not look at.
INSTANTIATE_TEST_SUITE_P(
    Payloads, EditorHostileClipboard,
    ::testing::Values(
        HostileCase{"NotXml", kFormat, "hello <"},
        HostileCase{"AnotherRoot", kFormat, "<other type=\"0\">" + kLayer + "</other>"},
        HostileCase{"TypeTwo", kFormat, "<orbcbdata type=\"2\">" + kLayer + "</orbcbdata>"},
        HostileCase{"NoType", kFormat, "<orbcbdata>" + kLayer + "</orbcbdata>"},
        HostileCase{"NoLayers", kFormat, "<orbcbdata type=\"0\"></orbcbdata>", true},
        HostileCase{"UnknownContent", kFormat, "<orbcbdata type=\"0\">" + kLayer + "</orbcbdata>", true},
        HostileCase{"ContentBreakingARule", kFormat,
                    "<orbcbdata type=\"0\">" +
                        LayerWithContent(std::to_string(kRuleBreakingContent), "<rect>\r\n</rect>\r\n") +
                        "</orbcbdata>",
                    true},
        HostileCase{"StyleOfNoContent", kFormat,
                    "<orbcbdata\ttype=\"1\"><content_id>0</content_id>" + kStyle + "</orbcbdata>"},
        HostileCase{"StyleWithoutItsStyle", kFormat,
                    "<orbcbdata\ttype=\"1\"><content_id>0</content_id></orbcbdata>"},
        // With the root and the content id, as deep as a document may be.
        HostileCase{"ContentIdAsDeepAsLoads", kFormat,
                    "<orbcbdata\ttype=\"1\"><content_id>" + NestedXml("a", Dom::Document::kMaxDepth - 2) +
                        "</content_id>" + kStyle + "</orbcbdata>"},
        HostileCase{"ContentIdNestedTooDeeply", kFormat,
                    "<orbcbdata\ttype=\"1\"><content_id>" + NestedXml("a", 40000, "2") + "</content_id>" +
                        kStyle + "</orbcbdata>"},
        HostileCase{"Empty", kFormat, ""},
        HostileCase{"ZeroFirst", kFormat, "\0<orbcbdata type=\"0\"></orbcbdata>"s},
        HostileCase{"PlainText", "text/plain", "<orbcbdata type=\"0\">" + kLayer + "</orbcbdata>"}),
    [](const ::testing::TestParamInfo<HostileCase>& info) { return info.param.name; });

// The unknown kind is all that keeps the hostile layer out.
TEST_F(EditorClipboard, PastesALayerWithoutContent) {
    // The same frame as the "UnknownContent" case with id 0 instead of 77. Id 0 means no content,
    // so the layer is pasted with a null fContent.
    fClipboard.Put(kFormat, "<orbcbdata type=\"0\">" + LayerWithContent("0") + "</orbcbdata>");
    fEditor->PasteLayers();
    EXPECT_EQ(NamesOf(*fPage->fLayers), (Names{"L"}));
    EXPECT_EQ(fPage->fLayers->GetItem(0)->fContent.Get(), nullptr);
}

// The payload ends at its zero byte or at the end of the data.
TEST_F(EditorClipboard, ReadsUpToTheZeroByteOrTheEnd) {
    fEditor->SelectObject(Drawings(1)[0], false);
    fEditor->CopyLayers();
    std::string payload = Payload();
    ASSERT_EQ(payload.back(), '\0');
    // Takes off the closing zero byte, so that each case below decides where the payload ends.
    payload.pop_back();
    struct Case {
        const char* name;
        std::string bytes;
        size_t pasted;
    };
    // In the second case the junk would break the XML if it were read. In the third the root's
    // opening tag takes 20 characters, so a cut after 30 falls inside the first layer, and the
    // unfinished text pastes nothing even though the rest follows the zero byte.
    const Case cases[] = {
        {"without its zero byte", payload, 1},
        {"with more after the zero byte", payload + "\0<junk"s, 1},
        {"cut short by a zero byte", payload.substr(0, 30) + "\0"s + payload.substr(30), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fClipboard.Put(kFormat, c.bytes);
        // Counted anew for each case, because earlier pastes stay on the page: it goes from 1 to
        // 2, then to 3, and remains at 3.
        const int32_t count = fPage->fLayers->GetCount();
        fEditor->PasteLayers();
        EXPECT_EQ(static_cast<size_t>(fPage->fLayers->GetCount() - count), c.pasted);
    }
}

}  // namespace
