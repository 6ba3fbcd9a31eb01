// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// The timeline control as a user sees it: the ruler over groups, lines and
// clips, a row and a clip being dragged with the mouse, the move cursor, and
// the control without a ruler.
#include <gtest/gtest.h>
#include <QApplication>
#include <QCursor>
#include <QPainter>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Screenshot.h"
#include "TimelineRows.h"
#include "timeline/LineGroup.h"
#include "timeline/ScaleSlider.h"
#include "timeline/TimeLine.h"

namespace {

using Platform::RGB;

using Screenshots::Clip;

class Form {
public:
    explicit Form(bool withRuler) {
        fWindow.resize(720, 300);
        fTimeline = new TORBTimeLine2(&fWindow);
        fTimeline->setGeometry(0, 0, 720, 300);
        fTimeline->SetColorBack(RGB(96, 96, 104));
        fTimeline->SetSuperposition(spInsertIn);
        fTimeline->SetLineHeight(44);
        if (withRuler) {
            fRuler = new TORBScaleSlider2(&fWindow);
            fRuler->SetMaxPos(250 * 25);
            fRuler->SetViewRange(0, 250 * 25);
            fRuler->SetRecalcFramerate(25);
            fTimeline->SetScale(fRuler);
        }
        fWindow.show();
        TORBLineContainer2& rows = *fTimeline->Container();
        TORBLineGroup2* titles = rows.AddGroup();
        titles->SetCaption("Titles");
        AddLine(titles, "Main feature", {{0, 2500, "Feature"}, {2700, 4000, "Epilogue"}});
        AddLine(titles, "Extras", {{250, 1000, "Trailer"}, {1500, 2200, "Interview"}});
        AddLine(nullptr, "Chapters", {{250, 1750, "Intro"}, {2000, 3500, "Part 1"}});
        AddLine(nullptr, "Subtitles", {{500, 1500, "English"}, {3000, 4500, "French"}});
    }

    TORBTimeLine2& Timeline() { return *fTimeline; }
    TORBLineContainer2& Rows() { return *fTimeline->Container(); }
    TORBLine2& Line(int lineIndex) { return *Rows().GetLine(lineIndex); }

    // A point in the middle of a line's header, or of one of its clips.
    QPoint Header(int lineIndex) { return {20, Middle(lineIndex)}; }
    QPoint OnClip(int lineIndex, int clip) {
        const Platform::RECT& rect = Line(lineIndex).GetSelection(clip)->DrawRect();
        return {Rows().HeadWidth + (rect.left + rect.right) / 2, Middle(lineIndex)};
    }

    // Comes over from, presses and moves the mouse to to in small steps, as a hand does.
    void Drag(QPoint from, QPoint to, Qt::KeyboardModifiers keys) {
        Rows().MouseMove(Qt::NoModifier, from.x(), from.y());
        Rows().MouseDown(Qt::LeftButton, keys, from.x(), from.y());
        constexpr int kSteps = 12;
        for (int k = 1; k <= kSteps; ++k) {
            const QPoint at = from + (to - from) * k / kSteps;
            Rows().MouseMove(keys, at.x(), at.y());
        }
        fMouse = to;
    }

    // The window with the mouse cursor drawn where the drag left it.
    void Save(const std::string& name) {
        fTimeline->RedrawLines();
        QImage picture = fWindow.grab().toImage();
        const QPixmap cursor = Rows().cursor().pixmap();
        if (fMouse && !cursor.isNull()) {
            QPainter painter(&picture);
            painter.drawPixmap(Rows().mapTo(&fWindow, *fMouse) - Rows().cursor().hotSpot(), cursor);
        }
        Screenshots::Save(picture, name);
    }

private:
    int Middle(int lineIndex) {
        const Platform::RECT& row = Line(lineIndex).DrawRect();
        return (row.top + row.bottom) / 2;
    }

    void AddLine(TORBLineGroup2* group, const char* caption, const std::vector<Clip>& clips) {
        Screenshots::AddCaptionedLine(Rows(), group, caption, clips);
    }

    QWidget fWindow;
    TORBTimeLine2* fTimeline = nullptr;
    TORBScaleSlider2* fRuler = nullptr;
    std::optional<QPoint> fMouse;
};

TEST(TimeLine, States) {
    const struct {
        const char* name;
        bool withRuler;
        std::function<void(Form&)> set;
    } states[] = {
        {"timeline-idle", true, [](Form&) {}},
        {"timeline-row-drag", true,
         [](Form& form) { form.Drag(form.Header(0), form.Header(3), Qt::NoModifier); }},
        {"timeline-clip-copy-drag", true,
         [](Form& form) {
             form.Drag(form.OnClip(2, 0), form.OnClip(3, 0) + QPoint(120, 0), Qt::ControlModifier);
         }},
        {"timeline-move-cursor", true,
         [](Form& form) {
             form.Timeline().BeginMoveCursor();
             form.Timeline().Scale()->DrawMoveCursor(1900);
             form.Timeline().DrawMoveCursor(1900);
         }},
        {"timeline-no-ruler", false, [](Form&) {}},
    };
    for (const auto& state : states) {
        Form form(state.withRuler);
        state.set(form);
        form.Save(state.name);
    }
}

}  // namespace
