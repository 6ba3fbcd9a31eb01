// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "skinned/DragFiles.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTreeView>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

namespace {

// A control with drop handling of its own, which counts what reaches it.
class OwnDrops : public QWidget {
public:
    // One flag sets both Qt's accept property and the answer of the two handlers. The counters
    // rise whatever the flag says, so an event that reaches a refusing control still shows up.
    explicit OwnDrops(bool takesDrops) : fTakesDrops(takesDrops) { setAcceptDrops(takesDrops); }

    int enters = 0;
    int drops = 0;

protected:
    void dragEnterEvent(QDragEnterEvent* event) override {
        ++enters;
        if (fTakesDrops) event->acceptProposedAction();
    }
    void dropEvent(QDropEvent* event) override {
        ++drops;
        if (fTakesDrops) event->acceptProposedAction();
    }

private:
    bool fTakesDrops;
};

// What the receiver made of one drag that enters, moves and drops.
struct DragOutcome {
    bool entered = false;
    bool moved = false;
    bool dropped = false;
    Qt::DropAction action = Qt::IgnoreAction;
};

// The order matters: Qt passes the move and the drop on to the widget that accepted the enter, so
// neither arrives without it. All three are sent even when the enter is refused, and such a drag
// should then report false throughout. sendEvent runs the handlers before it returns, so the data
// may live on the stack.
DragOutcome Drag(QWidget* receiver, const QList<QUrl>& urls) {
    QMimeData data;
    data.setUrls(urls);
    const QPoint pos(5, 5);
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
    DragOutcome outcome;
    QDragEnterEvent enter(pos, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(receiver, &enter);
    outcome.entered = enter.isAccepted();
    QDragMoveEvent move(pos, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(receiver, &move);
    outcome.moved = move.isAccepted();
    QDropEvent drop(QPointF(pos), actions, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(receiver, &drop);
    outcome.dropped = drop.isAccepted();
    outcome.action = drop.dropAction();
    return outcome;
}

class DragFilesTest : public ::testing::Test {
protected:
    DragFilesTest() {
        target.resize(200, 100);
        target.show();
        // Each call adds one entry to heard, so its size counts deliveries and each entry holds
        // the paths of one drop.
        files.OnDragFinish = [this](TNCTDragFiles* sender, const QStringList& str) {
            EXPECT_EQ(sender, &files);
            heard.push_back(str);
        };
    }

    // A file of that name in the temporary folder, as a file URL.
    QUrl File(const QString& name) const {
        const QString path = fFolder.filePath(name);
        QFile file(path);
        // Opening for writing creates an empty file, which QFile closes in its destructor. EXPECT
        // is used since ASSERT needs a function that returns void.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        return QUrl::fromLocalFile(path);
    }

    QTemporaryDir fFolder;
    OwnDrops target{false};
    TNCTDragFiles files;
    std::vector<QStringList> heard;
};

TEST_F(DragFilesTest, OneDropOfTwoFilesGivesBothExactPathsOnceInOrder) {
    files.SetDADComponent(&target);
    EXPECT_EQ(files.GetDragDropComponent(), &target);
    EXPECT_TRUE(target.acceptDrops());
    // The accents, the dash and the blank have to be encoded in a URL, so equal paths show that
    // they come back decoded.
    const QUrl accented = File(QStringLiteral("Ära – Übersicht ñ.mpg"));
    const QUrl blank = File(QStringLiteral("two words.vob"));

    const DragOutcome outcome = Drag(&target, {accented, blank});

    EXPECT_TRUE(outcome.entered);
    EXPECT_TRUE(outcome.moved);
    EXPECT_TRUE(outcome.dropped);
    EXPECT_EQ(outcome.action, Qt::CopyAction);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0], QStringList({fFolder.filePath(QStringLiteral("Ära – Übersicht ñ.mpg")),
                                     fFolder.filePath(QStringLiteral("two words.vob"))}));
    EXPECT_EQ(target.enters + target.drops, 0) << "the control's own handling never sees a file drop";
}

TEST_F(DragFilesTest, OnlyLocalFilesAreTakenAndDelivered) {
    files.SetDADComponent(&target);
    const QUrl clip = File(QStringLiteral("clip.mpg"));
    const QUrl web(QStringLiteral("http://example.org/clip.mpg"));
    const QUrl ftp(QStringLiteral("ftp://example.org/menu.png"));
    // One local file is enough for the drag to be taken: web, clip and ftp together give a single
    // list with just the clip's path. For the refused rows heard must have no entry at all, which
    // also rules out a call with an empty list.
    const struct {
        const char* name;
        QList<QUrl> urls;
        bool taken;
        std::vector<QStringList> heard;
    } cases[] = {
        {"web only", {web}, false, {}},
        {"no URL", {}, false, {}},
        {"mixed", {web, clip, ftp}, true, {{clip.toLocalFile()}}},
    };
    for (const auto& c : cases) {
        heard.clear();
        const DragOutcome outcome = Drag(&target, c.urls);
        EXPECT_EQ(outcome.entered, c.taken) << c.name;
        EXPECT_EQ(outcome.moved, c.taken) << c.name;
        EXPECT_EQ(outcome.dropped, c.taken) << c.name;
        EXPECT_EQ(heard, c.heard) << c.name;
    }
}

TEST_F(DragFilesTest, WithoutAHandlerTheDropIsTakenAndIgnored) {
    // This replaces the fixture's handler. The file drop is still accepted, and the zero count
    // shows that it isn't passed to the control instead.
    files.OnDragFinish = nullptr;
    files.SetDADComponent(&target);
    const DragOutcome outcome = Drag(&target, {File(QStringLiteral("clip.mpg"))});
    EXPECT_TRUE(outcome.dropped);
    EXPECT_EQ(target.drops, 0);
}

TEST_F(DragFilesTest, RetargetingGivesTheOldControlBackItsOwnDropHandling) {
    OwnDrops second(false);
    second.show();
    files.SetDADComponent(&target);
    files.SetDADComponent(&second);
    EXPECT_EQ(files.GetDragDropComponent(), &second);
    EXPECT_FALSE(target.acceptDrops());
    const QUrl clip = File(QStringLiteral("clip.mpg"));

    EXPECT_FALSE(Drag(&target, {clip}).dropped);
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(Drag(&second, {clip}).dropped);
    EXPECT_EQ(heard.size(), 1u);

    files.SetDADComponent(nullptr);
    EXPECT_EQ(files.GetDragDropComponent(), nullptr);
    EXPECT_FALSE(second.acceptDrops());
}

TEST_F(DragFilesTest, AControlThatTookDropsKeepsItsOwnForOtherDrags) {
    // Built with true, so the control has a state and handling of its own to keep. The web link
    // goes to its dropEvent and raises drops to 1; the file goes to heard and leaves drops at 1.
    OwnDrops own(true);
    own.show();
    files.SetDADComponent(&own);
    const QUrl web(QStringLiteral("http://example.org/page.html"));

    EXPECT_TRUE(Drag(&own, {web}).dropped);
    EXPECT_EQ(own.drops, 1);
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(Drag(&own, {File(QStringLiteral("clip.mpg"))}).dropped);
    EXPECT_EQ(own.drops, 1);
    EXPECT_EQ(heard.size(), 1u);

    files.SetDADComponent(nullptr);
    // Letting go restores the earlier value instead of clearing it: true here, but false for
    // second in the retargeting test.
    EXPECT_TRUE(own.acceptDrops());
}

TEST_F(DragFilesTest, ATreeViewTakesFilesThroughItsViewport) {
    QTreeView tree;
    tree.resize(200, 100);
    tree.show();
    files.SetDADComponent(&tree);
    EXPECT_EQ(files.GetDragDropComponent(), &tree);
    // Item views are scroll areas, whose drag events arrive at the viewport. That is the widget
    // which must accept drops, yet GetDragDropComponent still gives the tree it was handed.
    EXPECT_TRUE(tree.viewport()->acceptDrops());

    EXPECT_TRUE(Drag(tree.viewport(), {File(QStringLiteral("clip.mpg"))}).dropped);
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(DragFilesTest, AHandlerMayDeleteItsComponent) {
    auto owned = std::make_unique<TNCTDragFiles>();
    owned->SetDADComponent(&target);
    // The reset destroys the component in the middle of its own call. The lambda then still uses
    // its captured this and str, so both must outlive the component that made the call.
    owned->OnDragFinish = [&owned, this](TNCTDragFiles*, const QStringList& str) {
        owned.reset();
        heard.push_back(str);
    };
    EXPECT_TRUE(Drag(&target, {File(QStringLiteral("clip.mpg"))}).dropped);
    EXPECT_EQ(owned, nullptr);
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_FALSE(target.acceptDrops());
}

// The widget a drop is sent to, for a target of either kind.
using MakeTarget = std::function<std::unique_ptr<QWidget>()>;
// The table holds functions because it is initialized before main, when no QApplication exists yet
// and a QWidget can't be made. Each pass of a loop then gets a fresh widget.
const struct {
    const char* name;
    MakeTarget make;
} kTargets[] = {
    {"plain control", [] { return std::make_unique<QWidget>(); }},
    {"tree view", [] { return std::make_unique<QTreeView>(); }},
};

QWidget* Receiver(QWidget* target) {
    auto* tree = qobject_cast<QTreeView*>(target);
    return tree ? tree->viewport() : target;
}

TEST_F(DragFilesTest, TheTargetMayGoFirst) {
    for (const auto& kind : kTargets) {
        auto control = kind.make();
        control->show();
        {
            TNCTDragFiles component;
            component.SetDADComponent(control.get());
            // The component must notice the deletion and forget its pointer. The null call
            // afterwards, and the destructor at the end of the block, run with the widget already
            // gone.
            control.reset();
            EXPECT_EQ(component.GetDragDropComponent(), nullptr) << kind.name;
            component.SetDADComponent(nullptr);
        }
    }
}

TEST_F(DragFilesTest, TheComponentMayGoFirst) {
    const QUrl clip = File(QStringLiteral("clip.mpg"));
    for (const auto& kind : kTargets) {
        const auto control = kind.make();
        control->show();
        {
            TNCTDragFiles component;
            component.SetDADComponent(control.get());
            // With a handler set, a drop that is still delivered after the component's end would
            // show in heard.
            component.OnDragFinish = [this](TNCTDragFiles*, const QStringList& str) { heard.push_back(str); };
        }
        EXPECT_FALSE(Receiver(control.get())->acceptDrops()) << kind.name;
        EXPECT_FALSE(Drag(Receiver(control.get()), {clip}).dropped) << kind.name;
    }
    EXPECT_TRUE(heard.empty());
}

}  // namespace
