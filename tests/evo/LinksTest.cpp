// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "evo/EvoLinks.h"

#include <functional>

#include <gtest/gtest.h>

#include "evo/ModelTestSupport.h"

namespace {

using Evo::IEvoShareObject;
using Evo::MakeRef;
using Evo::Ref;
using Evo::TEvoLink;
using Evo::TEvoLinkManager;
using Evo::TEvoLinkTarget;
using EvoTest::FailsCheck;
using EvoTest::TestOwner;
using Readings = std::vector<int64_t>;

// Five objects with their targets, one link, and a fresh current manager.
class LinkWorld {
public:
    // The manager is made current first, then the targets are set up. None is registered yet, so
    // the first Create in a fresh world gives id 1.
    LinkWorld() {
        Evo::LinkManager = manager.Get();
        for (int32_t i = 0; i < 5; ++i) {
            fObjects.push_back(MakeRef<TestOwner>());
            fTargets.push_back(MakeRef<TEvoLinkTarget>(fObjects.back().Get()));
        }
    }
    ~LinkWorld() {
        // The targets go while their manager is still current and alive. The global is reset
        // afterwards so that no later test finds the manager of this world.
        fTargets.clear();
        Evo::LinkManager = nullptr;
    }

    TEvoLinkTarget& t(int32_t i) { return *fTargets[static_cast<std::size_t>(i)]; }
    IEvoShareObject* o(int32_t i) { return fObjects[static_cast<std::size_t>(i)].Get(); }
    // Targets 0, 1 and 2 get the ids 1, 2 and 3, so t(1) stands for id 2 in the scenarios below.
    // Targets 3 and 4 stay unregistered.
    void CreateThree() {
        for (int32_t i = 0; i < 3; ++i) t(i).Create();
    }

    Ref<TEvoLinkManager> manager = MakeRef<TEvoLinkManager>();
    Ref<TEvoLink> link = MakeRef<TEvoLink>();

private:
    std::vector<Ref<TestOwner>> fObjects;
    std::vector<Ref<TEvoLinkTarget>> fTargets;
};

// Each scenario returns its readings as numbers, with true as 1 and false as 0, and they are
// compared as one list. Create() returns the new id, while Create(id) returns whether that id was
// registered.
TEST(EvoLinks, Scenarios) {
    struct Scenario {
        const char* name;
        std::function<Readings(LinkWorld&)> run;
        Readings expected;
    };
    const Scenario scenarios[] = {
        {"three targets get 1, 2, 3",
         [](LinkWorld& w) -> Readings {
             // A braced list is evaluated from left to right. The scenarios rely on this when
             // several calls that change something stand in one list.
             return {w.t(0).Create(), w.t(1).Create(), w.t(2).Create()};
         },
         {1, 2, 3}},
        {"a destroyed id is given again",
         [](LinkWorld& w) -> Readings {
             w.CreateThree();
             w.t(1).Destroy();
             // Id 2 is free again after Destroy, and the next target gets it instead of 4.
             return {w.t(1).IsEmpty(), w.t(1).GetLinkID(), w.t(3).Create()};
         },
         {1, 0, 2}},
        {"a link to a target that is not valid reads 0 but keeps the object",
         [](LinkWorld& w) -> Readings {
             w.CreateThree();
             w.link->SetObject(w.o(1));
             w.t(1).SetValid(false);
             // An invalid target keeps its id, 2, and the link still finds the object. Just the
             // link's id reads 0, and it is 2 again once the target is valid.
             Readings r = {w.link->GetLinkID(), w.link->IsValid(), w.link->GetObject() == w.o(1),
                           w.t(1).GetLinkID(), w.t(1).IsValid()};
             w.t(1).SetValid(true);
             r.push_back(w.link->GetLinkID());
             return r;
         },
         {0, 0, 1, 2, 0, 2}},
        {"an id stays pending until its target registers",
         [](LinkWorld& w) -> Readings {
             // The link remembers id 5 before any target has it. When one registers as 5, the link
             // finds its object without being set again.
             w.link->SetLinkID(5);
             Readings r = {w.link->GetLinkID(), w.link->GetObject() == nullptr, w.link->IsValid()};
             r.push_back(w.t(0).Create(5));
             r.push_back(w.link->GetObject() == w.o(0));
             r.push_back(w.link->GetLinkID());
             return r;
         },
         {5, 1, 0, 1, 1, 5}},
        {"a new id ends reading ids from a file",
         [](LinkWorld& w) -> Readings {
             // Once a fresh id has been given, ids from a file are no longer taken: Create(7)
             // returns false and the target stays empty. Stored ids therefore have to be
             // registered before new ones are made.
             w.t(0).Create();
             return {w.t(1).Create(7), w.t(1).GetLinkID(), w.t(1).IsEmpty()};
         },
         {0, 0, 1}},
        {"an id read twice goes to the first object",
         [](LinkWorld& w) -> Readings {
             // The second target is refused and stays without an id, so links to 3 lead to the
             // first object.
             Readings r = {w.t(0).Create(3), w.t(1).Create(3), w.t(1).GetLinkID()};
             w.link->SetLinkID(3);
             r.push_back(w.link->GetObject() == w.o(0));
             return r;
         },
         {1, 0, 0, 1}},
        {"an object that is not registered leaves a link empty",
         [](LinkWorld& w) -> Readings {
             w.link->SetObject(w.o(0));
             return {w.link->GetLinkID(), w.link->GetObject() == nullptr, w.link->IsValid()};
         },
         {0, 1, 0}},
        {"ids of targets that are not valid stay taken",
         [](LinkWorld& w) -> Readings {
             w.CreateThree();
             w.t(1).SetValid(false);
             // Ids 1 to 3 are taken, although the target of 2 is not valid, so the next id is 4.
             // Giving out 2 would leave two targets with one id once the first is valid again.
             Readings r = {w.t(3).Create()};
             w.t(1).SetValid(true);
             w.link->SetLinkID(2);
             r.push_back(w.link->GetObject() == w.o(1));
             w.link->SetLinkID(4);
             r.push_back(w.link->GetObject() == w.o(3));
             return r;
         },
         {4, 1, 1}},
        {"while reading, an id that is not valid stays taken",
         [](LinkWorld& w) -> Readings {
             Readings r = {w.t(0).Create(2)};
             w.t(0).SetValid(false);
             r.push_back(w.t(1).Create(2));
             r.push_back(w.t(1).IsEmpty());
             return r;
         },
         {1, 0, 1}},
        {"an object may register its own id again",
         [](LinkWorld& w) -> Readings {
             // Both calls return the same record. Two of its three references are the ones held
             // here.
             const Ref<Evo::TEvoLinkRecord> first = w.manager->RegisterLink(w.o(0), 4);
             const Ref<Evo::TEvoLinkRecord> second = w.manager->RegisterLink(w.o(0), 4);
             return {first.Get() == second.Get(), first->RefCount};
         },
         {1, 3}},
        {"id 0 from a file registers nothing",
         [](LinkWorld& w) -> Readings {
             // Id 0 stands for no link, so Create(0) returns false. The target can still get an id
             // of its own afterwards.
             return {w.t(0).Create(0), w.t(0).IsEmpty(), w.t(0).Create()};
         },
         {0, 1, 1}},
        {"a registered target keeps its id",
         [](LinkWorld& w) -> Readings {
             // Asking a registered target for id 9 reports success but changes nothing: the id
             // stays 1.
             return {w.t(0).Create(), w.t(0).Create(), w.t(0).Create(9), w.t(0).GetLinkID()};
         },
         {1, 1, 1, 1}},
        {"a link to a destroyed target is left with nothing",
         [](LinkWorld& w) -> Readings {
             w.t(0).Create();
             w.link->SetObject(w.o(0));
             w.t(0).Destroy();
             return {w.link->GetLinkID(), w.link->GetObject() == nullptr, w.link->IsValid(),
                     w.manager->FindValidObjectByID(1) == nullptr};
         },
         {0, 1, 0, 1}},
        {"a target destroyed while another project is current leaves its own manager",
         [](LinkWorld& w) -> Readings {
             w.t(0).Create();
             const Ref<TEvoLinkManager> other = MakeRef<TEvoLinkManager>();
             // The target was registered with the world's manager, and another one is now current.
             // Destroy has to clear the entry in the first, or id 1 would still be found there and
             // could not be given again.
             Evo::LinkManager = other.Get();
             w.t(0).Destroy();
             Evo::LinkManager = w.manager.Get();
             return {w.manager->FindValidObjectByID(1) == nullptr, !w.manager->FindByID(1),
                     !w.manager->FindByObject(w.o(0)), w.t(1).Create()};
         },
         {1, 1, 1, 1}},
        {"an id read from a file whose record another project emptied is free again",
         [](LinkWorld& w) -> Readings {
             w.t(0).Create(7);
             const Ref<TEvoLinkManager> other = MakeRef<TEvoLinkManager>();
             Evo::LinkManager = other.Get();
             w.t(0).Destroy();
             // The world's manager is made current again before the other goes out of scope.
             Evo::LinkManager = w.manager.Get();
             // The id is free for a second object, and looking it up by id or by object has to
             // lead to one and the same record.
             return {w.t(1).Create(7), w.manager->FindByID(7)->Object == w.o(1),
                     w.manager->FindByObject(w.o(1)).Get() == w.manager->FindByID(7).Get()};
         },
         {1, 1, 1}},
    };
    for (const Scenario& scenario : scenarios) {
        SCOPED_TRACE(scenario.name);
        // A new world for each scenario makes the ids start at 1 again and ends the effect of
        // earlier calls to Create().
        LinkWorld world;
        EXPECT_EQ(scenario.run(world), scenario.expected);
    }
}

TEST(EvoLinks, SurviveTheirManager) {
    LinkWorld world;
    world.t(0).Create();
    world.link->SetObject(world.o(0));
    // Both the world's reference and the global are let go while the target and the link live on.
    // They must then read as empty instead of reaching for the manager.
    world.manager.Reset();
    Evo::LinkManager = nullptr;
    EXPECT_EQ(world.t(0).GetLinkID(), 0u);
    EXPECT_FALSE(world.t(0).IsValid());
    EXPECT_EQ(world.link->GetLinkID(), 0u);
    EXPECT_EQ(world.link->GetObject(), nullptr);
}

// Registering a target or setting a link needs a current manager and fails a check without one.
// Reading a link and destroying a target have to work without it.
TEST(EvoLinks, NeedACurrentManager) {
    LinkWorld world;
    world.t(0).Create();
    world.link->SetObject(world.o(0));
    const Ref<TEvoLink> pending = MakeRef<TEvoLink>();
    // This has to happen while a manager is current, since SetLinkID checks for one. Id 5 belongs
    // to no target, so the link stays pending.
    pending->SetLinkID(5);
    Evo::LinkManager = nullptr;

    struct Case {
        std::function<void()> call;
        const char* check;
        const char* function;
    };
    const Case cases[] = {
        {[&] { world.t(1).Create(); }, "LinkManager!=NULL", "TEvoLinkTarget::Create"},
        {[&] { world.t(1).Create(2); }, "LinkManager!=NULL", "TEvoLinkTarget::Create"},
        {[&] { world.link->SetObject(world.o(0)); }, "LinkManager != NULL", "TEvoLink::SetObject"},
        {[&] { world.link->SetLinkID(1); }, "LinkManager != NULL", "TEvoLink::SetLinkID"},
    };
    for (const Case& c : cases) EXPECT_TRUE(FailsCheck(c.call, c.check, c.function)) << c.function;

    EXPECT_EQ(pending->GetObject(), nullptr) << "stays unresolved";
    EXPECT_EQ(pending->GetLinkID(), 5u);
    // Destroy works with no current manager and still empties the link that led to this target.
    world.t(0).Destroy();
    EXPECT_EQ(world.link->GetLinkID(), 0u);
    EXPECT_EQ(world.link->GetObject(), nullptr);
}

}  // namespace
