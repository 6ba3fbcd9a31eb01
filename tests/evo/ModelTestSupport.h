// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "evo/EvoActions.h"
#include "evo/EvoHistory.h"
#include "evo/EvoTransform.h"
#include "evo/EvoXMLObject.h"

namespace EvoTest {

// A small model object that records and restores each kind of action the way
// model classes do: two properties, an object reference, a list of items it
// holds, its whole XML, notifications and two points that transforms move.
// Every restore is logged, "<" backward and ">" forward.
class TestOwner : public Evo::TEvoHistoryObject, public Evo::IEvoXMLObject {
public:
    enum : int32_t { PROPID_NUMBER = 1, PROPID_TEXT = 2, PROPID_OBJECT = 3 };

    TestOwner() { ++Live; }
    ~TestOwner() override;

    // Instances alive now.
    static int32_t Live;

    void SetNumber(int32_t value);
    void SetText(const std::string& value);
    void SetObject(Evo::IEvoShareObject* object);
    // The list holds a reference to each item.
    void Insert(int32_t index, TestOwner* item);
    void Extract(int32_t index);
    void Move(int32_t oldIndex, int32_t newIndex);
    void Notify(int32_t code);
    // Replaces number and text from XML, recorded as one action.
    bool Load(const std::string& xml);
    void ApplyTransform(const Evo::TEvoTransform* transform);

    void OnRestoreAction(Evo::TEvoAction* action, bool backward) override;

    using IEvoXMLObject::SetXML;
    void SetXML(Evo::TEvoXMLParser& parser) override;
    std::string GetXML(const std::string& nodeName) override;

    int32_t fNumber = 0;
    std::string fText;
    Evo::Ref<Evo::IEvoShareObject> fObject;
    std::vector<TestOwner*> fItems;
    // The list that holds this item, or NULL.
    TestOwner* fParent = nullptr;
    float fPoints[2][2] = {};
    std::vector<std::string> fLog;

private:
    // An action of this owner when it may record, else an empty Ref.
    template <class A>
    Evo::Ref<A> Record() {
        return CanRecord() ? Evo::MakeRef<A>(this) : Evo::Ref<A>();
    }
    template <class T>
    void SetValue(int32_t propID, T& field, const T& value);
    void Offer(Evo::TEvoAction* action);
    void RestoreList(Evo::TEvoListAction* action, bool backward);
};

// Reads the element of the text with the object's parser form; the error
// code of the TEvoXMLError it raised, 0 when none.
int32_t ReadError(Evo::IEvoXMLObject& object, const std::string& xml);

// A file of tests/evo/data, byte for byte.
std::string ReadData(const std::string& name);

// The references an object has now, without changing them.
int32_t RefCount(Evo::IEvoShareObject* object);

// Success when call fails the model check with exactly this text in this function.
::testing::AssertionResult FailsCheck(const std::function<void()>& call, const std::string& check,
                                      const std::string& function);

// One setter of a model class for a table of setters: the property id its
// action carries and whether setting the value the object has records too.
struct SetterCase {
    const char* name;
    int32_t id;
    bool recordsWhenEqual;
    std::function<Evo::Ref<Evo::IEvoXMLObject>()> make;
    std::function<void(Evo::IEvoXMLObject&)> set;
};

template <class T>
SetterCase Setter(const char* name, int32_t id, bool recordsWhenEqual, std::function<void(T&)> set) {
    return {name, id, recordsWhenEqual, [] { return Evo::Ref<Evo::IEvoXMLObject>(Evo::MakeRef<T>()); },
            [set](Evo::IEvoXMLObject& object) { set(dynamic_cast<T&>(object)); }};
}

// A colour a model class stores, for a table of the classes that store one.
struct ColorCase {
    const char* name;
    const char* element;
    // The class writes its colours unsigned (4294967295), else signed (-1).
    bool writtenUnsigned;
    std::function<Evo::Ref<Evo::IEvoXMLObject>()> make;
    std::function<int32_t&(Evo::IEvoXMLObject&)> color;
};

template <class T>
ColorCase Color(const char* name, const char* element, bool writtenUnsigned, int32_t T::*field) {
    return {name, element, writtenUnsigned, [] { return Evo::Ref<Evo::IEvoXMLObject>(Evo::MakeRef<T>()); },
            [field](Evo::IEvoXMLObject& object) -> int32_t& { return dynamic_cast<T&>(object).*field; }};
}

// Colours with the top bit set and without are written in the class's one
// form and read back the same, and read from the other form as well; a
// number beyond 32 bits is refused.
void CheckColor(const ColorCase& color);

// Gives each test a fresh current history and leaves History NULL after it.
class HistoryFixture : public ::testing::Test {
protected:
    // What RecordedIDs gives for actions without a property id.
    static constexpr int32_t kTransformAction = -100;
    static constexpr int32_t kXMLAction = -200;
    static constexpr int32_t kListAction = -300;

    void SetUp() override { Evo::History = fHistory.Get(); }
    void TearDown() override { Evo::History = nullptr; }

    Evo::TEvoHistory& history() { return *fHistory; }
    // The property ids of the open operation's actions, in recording order.
    std::vector<int32_t> RecordedIDs();
    // The setter records one action with its id, which Undo and Redo replay
    // to the object's XML before and after; setting again records per the case.
    void CheckSetter(const SetterCase& setter);

    Evo::Ref<Evo::TEvoHistory> fHistory = Evo::MakeRef<Evo::TEvoHistory>();
};

}  // namespace EvoTest
