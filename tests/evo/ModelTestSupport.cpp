// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "evo/ModelTestSupport.h"

#include <algorithm>
#include <climits>
#include <fstream>
#include <iterator>

#include "evo/EvoException.h"
#include "evo/EvoTransform.h"
#include "evo/EvoXMLParser.h"

namespace EvoTest {

using namespace Evo;

// Implements a small model object that records its own changes and can restore them, together with
// helpers that check recording, XML, colours and reference counts. Each mutator asks Record for an
// action, fills it with what is needed to go back and forth, and passes it to Offer, which adds it
// to the global History. Undo and redo come back through OnRestoreAction, which changes the fields
// without going through the recording mutators. When recording is not possible the action is empty
// and the change still takes place.
int32_t TestOwner::Live = 0;

// The list owns one reference to each item and gives it back here. The parent pointer is cleared
// first, because Release may destroy the item, and an item that lives on through another reference
// must not point at a dead owner.
TestOwner::~TestOwner() {
    for (TestOwner* item : fItems) {
        item->fParent = nullptr;
        item->Release();
    }
    --Live;
}

// The action has to see the field before the assignment and again after it, since it takes the old
// value from one call and the new value from the other. There is no comparison with the old value
// here, so an equal value is offered as well.
template <class T>
void TestOwner::SetValue(int32_t propID, T& field, const T& value) {
    const Ref<TEvoValueAction> action = Record<TEvoValueAction>();
    if (action) action->BeginValueChange(propID, field);
    field = value;
    if (action) action->EndValueChange(field);
    Offer(action.Get());
}

void TestOwner::SetNumber(int32_t value) {
    SetValue(PROPID_NUMBER, fNumber, value);
}

void TestOwner::SetText(const std::string& value) {
    SetValue(PROPID_TEXT, fText, value);
}

// The old object is given to the action before the assignment, because the assignment drops this
// owner's reference, which may be the last one.
void TestOwner::SetObject(IEvoShareObject* object) {
    const Ref<TEvoShareObjectAction> action = Record<TEvoShareObjectAction>();
    if (action) action->BeginObjectChange(PROPID_OBJECT, fObject.Get());
    fObject = Ref<IEvoShareObject>::Share(object);
    if (action) action->EndObjectChange(fObject.Get());
    Offer(action.Get());
}

// The index runs from 0 to the size of the list, and the size itself appends.
void TestOwner::Insert(int32_t index, TestOwner* item) {
    fItems.insert(fItems.begin() + index, item);
    item->AddRef();
    item->fParent = this;
    const Ref<TEvoListAction> action = Record<TEvoListAction>();
    if (action) action->InsertChange(item, index);
    Offer(action.Get());
}

// The list's reference is released last: the action is still given the item, and its parent
// pointer is cleared while the item is sure to exist.
void TestOwner::Extract(int32_t index) {
    TestOwner* const item = fItems[static_cast<std::size_t>(index)];
    fItems.erase(fItems.begin() + index);
    const Ref<TEvoListAction> action = Record<TEvoListAction>();
    if (action) action->ExtractChange(item, index);
    Offer(action.Get());
    item->fParent = nullptr;
    item->Release();
}

// The new index counts in the list without the moved item. With A, B, C, Move(0, 2) first leaves
// B, C and then inserts at 2, giving B, C, A. The list keeps its reference throughout, so no count
// changes.
void TestOwner::Move(int32_t oldIndex, int32_t newIndex) {
    TestOwner* const item = fItems[static_cast<std::size_t>(oldIndex)];
    fItems.erase(fItems.begin() + oldIndex);
    fItems.insert(fItems.begin() + newIndex, item);
    const Ref<TEvoListAction> action = Record<TEvoListAction>();
    if (action) action->MoveChange(oldIndex, newIndex);
    Offer(action.Get());
}

// Changes no state of the owner; a later restore shows only as a log entry with this code.
void TestOwner::Notify(int32_t code) {
    const Ref<TEvoNotifyAction> action = Record<TEvoNotifyAction>();
    if (action) action->fNotifyCode = code;
    Offer(action.Get());
}

bool TestOwner::Load(const std::string& xml) {
    const Ref<TEvoXMLAction> action = Record<TEvoXMLAction>();
    if (action) action->fOldXML = GetXML("");
    const bool read = SetXML(xml);
    // Taken from the object and not from the argument, so redo returns to what the object really
    // held after the read, even when the read reported failure.
    if (action) action->fNewXML = GetXML("");
    Offer(action.Get());
    return read;
}

// The action is given the transform and not the points, so a restore moves the current points by
// the transform that RestoreTransform returns for the direction.
void TestOwner::ApplyTransform(const TEvoTransform* transform) {
    const Ref<TEvoTransformAction> action = Record<TEvoTransformAction>();
    if (action) action->SetTransform(transform);
    Offer(action.Get());
    for (float(&point)[2] : fPoints) transform->Apply(point[0], point[1]);
}

// Accepts the null pointer of an empty Ref, so the mutators can call it unconditionally and
// History is not touched when nothing was recorded.
void TestOwner::Offer(TEvoAction* action) {
    if (action) History->AddAction(action);
}

// Finds the kind of action by trying each type in turn; an unknown kind changes nothing and leaves
// no log entry. Redoing a change of the number logs the forward sign followed by "value 1".
void TestOwner::OnRestoreAction(TEvoAction* action, bool backward) {
    const std::string direction = backward ? "<" : ">";
    if (auto* value = dynamic_cast<TEvoValueAction*>(action)) {
        const TEvoValue& restored = backward ? value->fOldValue : value->fNewValue;
        if (value->fPropID == PROPID_NUMBER) fNumber = std::get<int32_t>(restored);
        if (value->fPropID == PROPID_TEXT) fText = std::get<std::string>(restored);
        fLog.push_back(direction + "value " + std::to_string(value->fPropID));
    } else if (auto* object = dynamic_cast<TEvoShareObjectAction*>(action)) {
        fObject = Ref<IEvoShareObject>::Share(backward ? object->fOldObject.Get() : object->fNewObject.Get());
        fLog.push_back(direction + "object");
    } else if (auto* list = dynamic_cast<TEvoListAction*>(action)) {
        RestoreList(list, backward);
        fLog.push_back(direction + "list");
    } else if (auto* xml = dynamic_cast<TEvoXMLAction*>(action)) {
        SetXML(backward ? xml->fOldXML : xml->fNewXML);
        fLog.push_back(direction + "xml");
    } else if (auto* notify = dynamic_cast<TEvoNotifyAction*>(action)) {
        fLog.push_back(direction + "notify " + std::to_string(notify->fNotifyCode));
    } else if (auto* transform = dynamic_cast<TEvoTransformAction*>(action)) {
        const TEvoTransform restored = transform->RestoreTransform(backward);
        for (float(&point)[2] : fPoints) restored.Apply(point[0], point[1]);
        fLog.push_back(direction + "transform");
    }
}

// An item back in the list gains the list's reference; one that left loses it.
void TestOwner::RestoreList(TEvoListAction* action, bool backward) {
    // The call edits fItems itself and returns the item concerned; with null, no reference changes
    // hands.
    TestOwner* const item = backward ? action->RestoreBackward(fItems) : action->RestoreForward(fItems);
    if (!item) return;
    // Membership after the edit decides, not the direction: undoing an insertion and redoing an
    // extraction both end with the item absent.
    if (std::find(fItems.begin(), fItems.end(), item) != fItems.end()) {
        item->fParent = this;
        item->AddRef();
    } else {
        item->fParent = nullptr;
        item->Release();
    }
}

// Accepts exactly two children, the number first and the text second, which is the order GetXML
// writes. Raise undoes the step into the children made by Explode.
void TestOwner::SetXML(TEvoXMLParser& parser) {
    parser.CheckChildNodeCount(2);
    parser.Explode();
    parser.CheckNodeName("number");
    fNumber = parser.GetIntNodeValue();
    parser.SelectNextNode();
    parser.CheckNodeName("text");
    fText = parser.GetStrNodeValue();
    parser.Raise();
}

std::string TestOwner::GetXML(const std::string& nodeName) {
    const std::string name = nodeName.empty() ? "owner" : nodeName;
    return "<" + name + ">\r\n<number>" + std::to_string(fNumber) + "</number>\r\n<text>" + fText +
           "</text>\r\n</" + name + ">\r\n";
}

// Gives an empty list when no operation is open. Notifications add nothing, and the negative
// constants cannot be confused with positive property ids.
std::vector<int32_t> HistoryFixture::RecordedIDs() {
    std::vector<int32_t> ids;
    TEvoOperation* const operation = history().GetOperation();
    for (int32_t i = 0; operation != nullptr && i < operation->GetCount(); ++i) {
        TEvoAction* const action = operation->GetAction(i);
        if (auto* value = dynamic_cast<TEvoValueAction*>(action)) ids.push_back(value->fPropID);
        if (auto* object = dynamic_cast<TEvoShareObjectAction*>(action)) ids.push_back(object->fPropID);
        if (dynamic_cast<TEvoTransformAction*>(action)) ids.push_back(kTransformAction);
        if (dynamic_cast<TEvoXMLAction*>(action)) ids.push_back(kXMLAction);
        if (dynamic_cast<TEvoListAction*>(action)) ids.push_back(kListAction);
    }
    return ids;
}

void HistoryFixture::CheckSetter(const SetterCase& setter) {
    SCOPED_TRACE(setter.name);
    const Ref<IEvoXMLObject> object = setter.make();
    const std::string before = object->GetXML("");
    history().BeginOperation("set");
    setter.set(*object);
    // Must run before EndOperation, because RecordedIDs looks at the open operation.
    EXPECT_EQ(RecordedIDs(), std::vector<int32_t>{setter.id});
    history().EndOperation();
    const std::string after = object->GetXML("");
    // A setter that left the XML unchanged would make the undo and redo comparisons below pass
    // without proving anything.
    EXPECT_NE(after, before);

    ASSERT_TRUE(history().Undo());
    EXPECT_EQ(object->GetXML(""), before);
    ASSERT_TRUE(history().Redo());
    EXPECT_EQ(object->GetXML(""), after);

    history().BeginOperation("same value");
    setter.set(*object);
    EXPECT_EQ(RecordedIDs().size(), setter.recordsWhenEqual ? 1u : 0u);
    history().EndOperation();
    // Leaves an empty history for the next setter of the table.
    history().Clear();
}

// Uses the parser form so that the exception arrives here with its code. Errors from parsing the
// text count too; exceptions of other types pass through.
int32_t ReadError(IEvoXMLObject& object, const std::string& xml) {
    TEvoXMLParser parser;
    try {
        parser.BeginParseStr(xml);
        object.SetXML(parser);
    } catch (const TEvoXMLError& error) {
        return error.ErrorCode;
    }
    return 0;
}

void CheckColor(const ColorCase& c) {
    const auto leaf = [&](const std::string& value) {
        return "<" + std::string(c.element) + ">" + value + "</" + c.element + ">";
    };
    // The element of the written text in another form.
    const auto replaced = [&](std::string text, const std::string& from, const std::string& to) {
        // Searches for the whole element, so the same digits elsewhere in the text are not
        // touched. If it is missing, the expectation fails and the text comes back unchanged.
        const size_t at = text.find(leaf(from));
        EXPECT_NE(at, std::string::npos) << text;
        return at == std::string::npos ? text : text.replace(at, leaf(from).size(), leaf(to));
    };
    // The first value reads the same signed and unsigned. The others differ: the last is
    // -2147483643 or 2147483653.
    const int32_t colors[] = {0xFFFFFF, -1, INT32_MIN, static_cast<int32_t>(0x80000005)};
    for (const int32_t color : colors) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(color));
        const Ref<IEvoXMLObject> written = c.make();
        c.color(*written) = color;
        const std::string xml = written->GetXML("");
        const std::string signedForm = std::to_string(color);
        const std::string unsignedForm = std::to_string(static_cast<uint32_t>(color));
        const std::string& form = c.writtenUnsigned ? unsignedForm : signedForm;
        EXPECT_NE(xml.find(leaf(form)), std::string::npos) << xml;
        for (const std::string& stored : {signedForm, unsignedForm}) {
            const Ref<IEvoXMLObject> read = c.make();
            EXPECT_EQ(ReadError(*read, replaced(xml, form, stored)), 0) << stored;
            EXPECT_EQ(c.color(*read), color) << stored;
            // Whichever form was read, writing again must give the class's own form.
            EXPECT_EQ(read->GetXML(""), xml) << stored;
        }
    }
    // Zero is written as "0" in both forms, so the replacement works for every class. The two
    // numbers lie just outside the range: 4294967295 is the largest unsigned value and -2147483648
    // the smallest signed one.
    const Ref<IEvoXMLObject> black = c.make();
    c.color(*black) = 0;
    for (const char* beyond : {"4294967296", "-2147483649"}) {
        EXPECT_EQ(ReadError(*c.make(), replaced(black->GetXML(""), "0", beyond)), xeInvalidValue)
            << c.name << " " << beyond;
    }
}

// Binary mode keeps line ends as they are. A file that cannot be opened fails the expectation and
// gives an empty string.
std::string ReadData(const std::string& name) {
    std::ifstream file(std::string(TESSALY_TEST_DATA) + "/" + name, std::ios::binary);
    EXPECT_TRUE(file.good()) << name;
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Release returns the count after its decrement: with two references AddRef makes three and
// Release returns two.
int32_t RefCount(IEvoShareObject* object) {
    object->AddRef();
    return object->Release();
}

::testing::AssertionResult FailsCheck(const std::function<void()>& call, const std::string& check,
                                      const std::string& function) {
    try {
        call();
    } catch (const TEvoException& error) {
        const std::string message = error.what();
        // The location must follow the check's text directly, so a longer check with the same
        // beginning does not match. File path and line number are not compared, which lets the
        // checked code move.
        if (message.starts_with("EVO Assertion faled:" + check + "\r\nLocation:\r\n\tFile:\t ") &&
            message.find("\r\n\tFunction: " + function + "\r\n\tLine: \t") != std::string::npos)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "another check failed: " << message;
    }
    return ::testing::AssertionFailure() << "no check failed";
}

}  // namespace EvoTest
