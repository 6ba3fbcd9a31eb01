// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <gtest/gtest.h>

#include "evo/EvoException.h"
#include "evo/EvoXMLObject.h"
#include "evo/EvoXMLParser.h"

namespace {

using Evo::TEvoException;

// A model object with three integer children a, b, c; a negative c breaks
// one of its rules.
class TestObject : public Evo::IEvoXMLObject {
public:
    // The flag is optional. It is written when the object dies, so it has to outlive every
    // reference; copies made by the implicit copy constructor carry the same pointer.
    explicit TestObject(bool* destroyed = nullptr) : fDestroyed(destroyed) {}
    ~TestObject() override {
        if (fDestroyed) *fDestroyed = true;
    }

    using IEvoXMLObject::SetXML;
    // Children are read strictly in order and stored as they come, so a failure at one leaves the
    // earlier ones changed. The name of the root is not checked.
    void SetXML(Evo::TEvoXMLParser& parser) override {
        parser.CheckChildNodeCount(3);
        parser.Explode();
        parser.CheckNodeName("a");
        a = parser.GetIntNodeValue();
        parser.SelectNextNode();
        parser.CheckNodeName("b");
        b = parser.GetIntNodeValue();
        parser.SelectNextNode();
        parser.CheckNodeName("c");
        // Held in a local until the rule is checked, so a negative value leaves c as it was.
        const int32_t value = parser.GetIntNodeValue();
        EvoAssert(value >= 0, "Value>=0", "TestObject::SetXML");
        c = value;
        parser.Raise();
    }
    // An empty nodeName stands for the default root "test". The line breaks are part of the text
    // the tests compare.
    std::string GetXML(const std::string& nodeName) override {
        const std::string name = nodeName.empty() ? "test" : nodeName;
        return "<" + name + ">\r\n<a>" + std::to_string(a) + "</a>\r\n<b>" + std::to_string(b) +
               "</b>\r\n<c>" + std::to_string(c) + "</c>\r\n</" + name + ">\r\n";
    }

    int32_t a = 0, b = 0, c = 0;

private:
    bool* fDestroyed;
};

TEST(ShareObject, CountsReferences) {
    bool destroyed = false;
    // A new object already counts one reference, its creator's, so the first AddRef gives 2 and
    // the second Release below deletes it.
    auto* object = new TestObject(&destroyed);
    EXPECT_EQ(object->AddRef(), 2);
    EXPECT_EQ(object->Release(), 1);
    EXPECT_FALSE(destroyed);
    EXPECT_EQ(object->Release(), 0);
    EXPECT_TRUE(destroyed);
}

TEST(ShareObject, RefHoldsOneReference) {
    bool destroyed = false;
    {
        // Adopt takes over the creator's reference without adding one. The copy makes it 2, which
        // is why the extra AddRef returns 3.
        Evo::Ref<TestObject> first = Evo::Ref<TestObject>::Adopt(new TestObject(&destroyed));
        Evo::Ref<TestObject> second = first;
        EXPECT_EQ(first->AddRef(), 3);
        EXPECT_EQ(first->Release(), 2);
        first.Reset();
        EXPECT_FALSE(destroyed);
        // Detach empties the Ref without releasing, so raw still owns one reference. Share adds a
        // second, raw->Release() gives up the first, and third drops the last at the end of the
        // block.
        TestObject* raw = second.Detach();
        EXPECT_FALSE(second);
        Evo::Ref<TestObject> third = Evo::Ref<TestObject>::Share(raw);
        EXPECT_EQ(raw->Release(), 1);
    }
    EXPECT_TRUE(destroyed);
}

TEST(ShareObject, ACopyStartsWithItsOwnReference) {
    Evo::Ref<TestObject> original = Evo::MakeRef<TestObject>();
    original->AddRef();
    // The original stands at 2 here. Had the count been copied, the AddRef below would return 3
    // instead of 2.
    Evo::Ref<TestObject> copy = Evo::MakeRef<TestObject>(*original);
    EXPECT_EQ(copy->AddRef(), 2);
    copy->Release();
    original->Release();
}

TEST(XMLObject, SetXMLFromTextReportsBadXML) {
    Evo::Ref<TestObject> object = Evo::MakeRef<TestObject>();
    EXPECT_TRUE(object->SetXML("<test><a>1</a><b>2</b><c>3</c></test>"));
    EXPECT_EQ(object->c, 3);
    EXPECT_EQ(object->GetXML(""), "<test>\r\n<a>1</a>\r\n<b>2</b>\r\n<c>3</c>\r\n</test>\r\n");
    // A different root name is accepted, because only the children are checked.
    EXPECT_TRUE(object->SetXML(object->GetXML("other")));

    // Not well-formed: nothing changes.
    EXPECT_FALSE(object->SetXML("<test><a>9</a>"));
    EXPECT_EQ(object->a, 1);

    // A misnamed third child: the first two are already read.
    EXPECT_FALSE(object->SetXML("<test><a>7</a><b>8</b><x>9</x></test>"));
    EXPECT_EQ(object->a, 7);
    EXPECT_EQ(object->b, 8);
    EXPECT_EQ(object->c, 3);
}

TEST(XMLObject, AssertionsPassThroughSetXML) {
    Evo::Ref<TestObject> object = Evo::MakeRef<TestObject>();
    try {
        object->SetXML("<test><a>1</a><b>2</b><c>-1</c></test>");
        FAIL() << "the broken rule was not reported";
    } catch (const Evo::TEvoXMLError&) {
        FAIL() << "an assertion is not an XML error";
    } catch (const TEvoException& error) {
        // The text overload turns XML errors into false but lets a broken rule through as an
        // exception.
        const std::string message = error.what();
        EXPECT_TRUE(message.starts_with("EVO Assertion faled:Value>=0\r\nLocation:\r\n\tFile:\t "))
            << message;
        // The checks skip the file path and the line number, which this test leaves open.
        EXPECT_NE(message.find("\r\n\tFunction: TestObject::SetXML\r\n\tLine: \t"), std::string::npos);
        EXPECT_EQ(error.Description, message);
    }
}

TEST(Assertion, BuildsTheModelsText) {
    // The assertion must stay exactly two lines below this one, because the expected message
    // contains its line number. Nothing may be inserted between them.
    const int line = __LINE__ + 2;
    try {
        EvoAssert(false, "fData!=NULL", "TEvoListAction::RestoreBackward");
        FAIL();
    } catch (const TEvoException& error) {
        // The path is written out relative to the source root, so moving or renaming this file
        // means changing it here.
        const std::string expected =
            "EVO Assertion faled:fData!=NULL\r\nLocation:\r\n\tFile:\t tests/evo/ShareObjectTest.cpp"
            "\r\n\tFunction: TEvoListAction::RestoreBackward\r\n\tLine: \t" +
            std::to_string(line);
        EXPECT_EQ(error.what(), expected);
    }
}

}  // namespace
